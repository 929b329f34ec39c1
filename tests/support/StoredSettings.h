// The settings store is read and written typed; what it keeps as stored, a
// value outside its range included, is seen through its copy of every stored
// value and set the way another program would: in the registry, then loaded.
#pragma once
#include "settings/RegistryHive.h"
#include "settings/SettingsStore.h"

#include <cstdint>
#include <string_view>

namespace tulma {

// Nothing for a name that is no setting of the table.
inline SettingValue StoredValueOf(const SettingsStore& store, std::wstring_view name) {
    for (const StoredValue& v : store.StoredValues())
        if (SameNameIgnoringCase(v.name, name)) return v.value;
    return {};
}

// `value` written under the settings key as the program writes its kind
// (a switch as TRUE or FALSE, a number as a DWORD), then the store loaded.
inline RestoreResult LoadStoredValue(RegistryHive& hive, SettingsStore& store,
                                     std::wstring_view name, const SettingValue& value) {
    if (value.IsBool())
        hive.WriteString(kSettingsKey, name, value.AsBool() ? L"TRUE" : L"FALSE");
    else
        hive.WriteDword(kSettingsKey, name, static_cast<std::uint32_t>(value.AsInt()));
    return store.RestoreSettings();
}

} // namespace tulma
