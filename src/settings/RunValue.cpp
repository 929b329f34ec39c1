/*
 * Writes the quoted program path as the start-up value or deletes that value, dropping the hive's
 * status both times.
 */
#include "settings/RunValue.h"

namespace tulma {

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
