// A setting's value: a boolean or a 32-bit signed integer, or null for a
// name the store does not hold. The kind decides how it is written to and
// read from the registry.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tulma {

class SettingValue {
  public:
    enum class Kind { Null, Boolean, Integer };

    SettingValue() = default;
    static SettingValue Bool(bool b) { return SettingValue(Kind::Boolean, b ? 1 : 0); }
    static SettingValue Int(std::int32_t i) { return SettingValue(Kind::Integer, i); }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Boolean; }
    bool IsInt() const { return kind_ == Kind::Integer; }
    // Readers convert: an integer is true when non-zero, a boolean is 1 or 0.
    bool AsBool() const { return value_ != 0; }
    std::int32_t AsInt() const { return value_; }

    friend bool operator==(const SettingValue&, const SettingValue&) = default;

  private:
    SettingValue(Kind k, std::int32_t v) : kind_(k), value_(v) {}
    Kind kind_ = Kind::Null;
    std::int32_t value_ = 0;
};

struct StoredValue {
    std::wstring name; // as declared; lookups ignore letter case
    SettingValue value;
};

// Letter case is ignored the way the registry ignores it.
bool SameNameIgnoringCase(std::wstring_view a, std::wstring_view b);

} // namespace tulma
