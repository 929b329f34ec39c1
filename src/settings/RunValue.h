// The start-with-Windows value in the current user's Run key.
#pragma once
#include "settings/RegistryHive.h"

namespace tulma {

inline constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kRunValueName[] = L"TulmaCalendar";

// The path in double quotes, so a path with blanks ("C:\Program Files\...")
// cannot be taken for a shorter program path by the shell.
std::wstring RunCommand(std::wstring_view exePath);

// Where the installer notes the folder it installed the program into
// (packaging/TulmaCalendar.wxs), with a backslash at its end.
inline constexpr wchar_t kInstallKey[] = L"Software\\Tulma Utility\\Tulma Calendar";
inline constexpr wchar_t kInstallFolderName[] = L"InstallFolder";

// Whether `exePath` is the installed copy: a program right in the folder the
// installer noted. A copy from the portable zip, wherever it is unpacked, is
// not; it registers itself only when the user asks for it in the options.
bool IsInstalledCopy(RegistryHive& hive, std::wstring_view exePath);

// Errors are ignored: the widget runs on whether or not the value changed.
void WriteRunValue(RegistryHive& hive, std::wstring_view exePath);
void DeleteRunValue(RegistryHive& hive);

} // namespace tulma
