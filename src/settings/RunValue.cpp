/*
 * Decides whether a program path lies directly in the folder the installer noted, and writes or
 * removes the quoted start-up command. Both folders pass through one normal form before they are
 * compared, so slash style, letter case and closing backslashes make no difference.
 */
#include "settings/RunValue.h"

#include "settings/RegistryReader.h"

#include <cwctype>

namespace tulma {

namespace {

// A folder as Windows compares it: either slash, no slash at the end,
// letters in one case.
std::wstring FolderKey(std::wstring_view folder) {
    std::wstring key(folder);
    for (wchar_t& c : key)
        c = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    while (!key.empty() && key.back() == L'\\')
        key.pop_back();
    return key;
}

} // namespace

bool IsInstalledCopy(RegistryHive& hive, std::wstring_view exePath) {
    RegValue value;
    if (hive.ReadValue(kInstallKey, kInstallFolderName, value) != HiveStatus::Ok) return false;
    if (value.type != regtype::Sz && value.type != regtype::ExpandSz) return false;
    const std::optional<std::wstring> noted = RegValueText(value);
    const size_t slash = exePath.find_last_of(L"\\/");
    if (slash == std::wstring_view::npos) return false;
    // `C:\Apps\T\x.exe` gives `c:\apps\t`, which equals a noted `C:/Apps/T/`. An empty folder is
    // refused below, or `\x.exe` would match an empty note.
    const std::wstring folder = FolderKey(exePath.substr(0, slash));
    return noted && !folder.empty() && folder == FolderKey(*noted);
}

std::wstring RunCommand(std::wstring_view exePath) {
    return L"\"" + std::wstring(exePath) + L"\"";
}

void WriteRunValue(RegistryHive& hive, std::wstring_view exePath) {
    (void)hive.WriteString(kRunKey, kRunValueName, RunCommand(exePath));
}

void DeleteRunValue(RegistryHive& hive) {
    (void)hive.DeleteValue(kRunKey, kRunValueName);
}

} // namespace tulma
