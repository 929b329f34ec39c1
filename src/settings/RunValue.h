// The start-with-Windows value in the current user's Run key.
#pragma once
#include "settings/RegistryHive.h"

namespace tulma {

inline constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kRunValueName[] = L"TulmaCalendar";

// The path in double quotes, so a path with blanks ("C:\Program Files\...")
// cannot be taken for a shorter program path by the shell.
std::wstring RunCommand(std::wstring_view exePath);

// Errors are ignored: the widget runs on whether or not the value changed.
void WriteRunValue(RegistryHive& hive, std::wstring_view exePath);
void DeleteRunValue(RegistryHive& hive);

} // namespace tulma
