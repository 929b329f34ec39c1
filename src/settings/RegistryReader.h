// Reading typed registry data into settings: what each registry type and
// content gives for a boolean or an integer setting.
#pragma once
#include "settings/RegistryHive.h"
#include "settings/SettingValue.h"

#include <optional>

namespace tulma {

// REG_SZ, REG_EXPAND_SZ and REG_BINARY data as UTF-16 text, cut at the first
// NUL; other types have no text.
std::optional<std::wstring> RegValueText(const RegValue& v);
// The same types' data by its stored length: only the NULs that end it are
// dropped, those inside are kept.
std::optional<std::wstring> RegValueWholeText(const RegValue& v);

// A decimal 32-bit integer with an optional sign, nothing else around it.
std::optional<std::int32_t> ParseDecimal(std::wstring_view text);

// REG_DWORD; REG_QWORD or REG_BINARY of at most 8 bytes, little-endian and
// cut to 32 bits; REG_SZ or REG_EXPAND_SZ as decimal text. Anything else has
// no integer.
std::optional<std::int32_t> RegValueInteger(const RegValue& v);

// The setting a stored value gives, read by the kind of `current`: a
// boolean from its texts or any integer type (non-zero is on), an integer
// from any integer type or decimal text. Nothing when the value cannot be
// read as that kind; a name of no kind keeps `current`.
std::optional<SettingValue> ReadSetting(const RegValue& v, const SettingValue& current);

// Words of a position text, split at commas and blanks.
std::vector<std::wstring> SplitWords(std::wstring_view text);

} // namespace tulma
