// Names derived from the executable's path.
#pragma once
#include <string>
#include <string_view>

namespace tulma {

// The title on the program's taskbar button: the file name up to its first
// dot, every letter after the first in lower case (TulmaCalendar.exe gives
// Tulmacalendar).
std::wstring ApplicationTitleFor(std::wstring_view exePath);

} // namespace tulma
