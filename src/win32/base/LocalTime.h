// The one place the program reads the system clock.
#pragma once
#include "core/Date.h"

#include <windows.h>

namespace tulma {

LocalDateTime ToDateTime(const SYSTEMTIME& t);
LocalDateTime LocalNow();
LocalDateTime UtcNow();

} // namespace tulma
