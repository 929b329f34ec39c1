// The current user's registry hive (HKEY_CURRENT_USER) behind RegistryHive.
#pragma once
#include "settings/RegistryHive.h"

namespace tulma {

// Keeps no state: each call names its key path, and the outcome comes back as a HiveStatus, or as
// a bool from KeyExists. ReadValue assigns its out argument only when it returns Ok.
class WinRegistryHive : public RegistryHive {
  public:
    bool KeyExists(std::wstring_view key) override;
    HiveStatus ReadValue(std::wstring_view key, std::wstring_view name, RegValue& out) override;
    HiveStatus WriteString(std::wstring_view key, std::wstring_view name,
                           std::wstring_view text) override;
    HiveStatus WriteDword(std::wstring_view key, std::wstring_view name,
                          std::uint32_t value) override;
    HiveStatus DeleteValue(std::wstring_view key, std::wstring_view name) override;
};

} // namespace tulma
