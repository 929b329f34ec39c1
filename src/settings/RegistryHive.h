// The seam between the settings store and the registry: one hive (the
// current user's), keys named by their path below it ("Software\\X").
// The Win32 side is WinRegistryHive; MemoryHive serves the native tests.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

// Registry value types, numbered as the registry numbers them.
namespace regtype {
inline constexpr std::uint32_t None = 0;
inline constexpr std::uint32_t Sz = 1;
inline constexpr std::uint32_t ExpandSz = 2;
inline constexpr std::uint32_t Binary = 3;
inline constexpr std::uint32_t Dword = 4;
inline constexpr std::uint32_t DwordBigEndian = 5;
inline constexpr std::uint32_t Link = 6;
inline constexpr std::uint32_t MultiSz = 7;
inline constexpr std::uint32_t Qword = 11;
} // namespace regtype

struct RegValue {
    std::uint32_t type = regtype::None;
    std::vector<std::uint8_t> data;
    friend bool operator==(const RegValue&, const RegValue&) = default;
};

RegValue RegString(std::wstring_view text); // REG_SZ with its terminating NUL
RegValue RegDword(std::uint32_t value);

enum class HiveStatus {
    Ok,
    Missing,           // key or value absent: not an error
    OpenForReadFailed, // the key exists but cannot be opened for reading
    CreateKeyFailed,   // a missing key cannot be created
    OpenForWriteFailed,
    AccessValueFailed, // the key opened, the value could not be read or written
};

class RegistryHive {
  public:
    virtual ~RegistryHive() = default;
    virtual bool KeyExists(std::wstring_view key) = 0;
    virtual HiveStatus ReadValue(std::wstring_view key, std::wstring_view name, RegValue& out) = 0;
    // Writes create the key and its parents when missing.
    virtual HiveStatus WriteString(std::wstring_view key, std::wstring_view name,
                                   std::wstring_view text) = 0;
    virtual HiveStatus WriteDword(std::wstring_view key, std::wstring_view name,
                                  std::uint32_t value) = 0;
    virtual HiveStatus DeleteValue(std::wstring_view key, std::wstring_view name) = 0;
};

// The text the user sees for a failed registry step; empty for Ok and Missing.
std::wstring RegistryErrorMessage(HiveStatus status, std::wstring_view key, std::wstring_view name);

} // namespace tulma
