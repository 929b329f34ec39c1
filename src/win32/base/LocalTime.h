// The one place the program reads the system clock.
#pragma once
#include "core/Date.h"

#include <windows.h>

namespace tulma {

LocalDateTime LocalNow();
LocalDateTime UtcNow();

} // namespace tulma
