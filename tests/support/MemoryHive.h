// A registry hive held in memory, for tests: keys and value names match
// ignoring case like the registry's, values keep their order of creation,
// and single keys or values can be made to fail.
#pragma once
#include "settings/RegistryHive.h"

#include <optional>

namespace tulma {

class MemoryHive : public RegistryHive {
  public:
    struct Entry {
        std::wstring name;
        RegValue value;
    };

    bool KeyExists(std::wstring_view key) override;
    HiveStatus ReadValue(std::wstring_view key, std::wstring_view name, RegValue& out) override;
    HiveStatus WriteString(std::wstring_view key, std::wstring_view name,
                           std::wstring_view text) override;
    HiveStatus WriteDword(std::wstring_view key, std::wstring_view name,
                          std::uint32_t value) override;
    HiveStatus DeleteValue(std::wstring_view key, std::wstring_view name) override;

    // Direct access, bypassing the failures below.
    void Put(std::wstring_view key, std::wstring_view name, RegValue value);
    std::optional<RegValue> Get(std::wstring_view key, std::wstring_view name) const;
    const std::vector<Entry>* Values(std::wstring_view key) const;
    void CreateKey(std::wstring_view key);
    void DeleteKey(std::wstring_view key);
    // The names of the values written or deleted through the hive's
    // interface, in order, since the last ForgetWrites().
    const std::vector<std::wstring>& Writes() const { return writes_; }
    void ForgetWrites() { writes_.clear(); }

    // Failure injection.
    void FailOpenForRead(std::wstring_view key) { readFail_.emplace_back(key); }
    void FailOpenForWrite(std::wstring_view key) { writeFail_.emplace_back(key); }
    void FailCreate(std::wstring_view key) { createFail_.emplace_back(key); }
    void FailValue(std::wstring_view key, std::wstring_view name);

  private:
    struct Key {
        std::wstring path;
        std::vector<Entry> values;
    };
    Key* FindKey(std::wstring_view key);
    const Key* FindKey(std::wstring_view key) const;
    static bool Listed(const std::vector<std::wstring>& list, std::wstring_view item);
    HiveStatus OpenForWrite(std::wstring_view key, Key*& out);
    HiveStatus Write(std::wstring_view key, std::wstring_view name, RegValue value);

    std::vector<Key> keys_;
    std::vector<std::wstring> writes_;
    std::vector<std::wstring> readFail_, writeFail_, createFail_, valueFail_;
};

} // namespace tulma
