/*
 * Keeps keys and their values in plain vectors searched from the front, comparing names without
 * regard to case. Reads and writes through the hive interface first consult the lists of injected
 * failures, while Put, Get, Values, CreateKey and DeleteKey go straight to the data. Interface
 * writes pass through OpenForWrite, which creates a missing key, and enter the write log only once
 * they have succeeded.
 */
#include "support/MemoryHive.h"

#include "settings/SettingValue.h"

namespace tulma {

// The pointer leads into the key vector and goes stale as soon as a key is added or removed.
MemoryHive::Key* MemoryHive::FindKey(std::wstring_view key) {
    for (auto& k : keys_)
        if (SameNameIgnoringCase(k.path, key)) return &k;
    return nullptr;
}

const MemoryHive::Key* MemoryHive::FindKey(std::wstring_view key) const {
    for (const auto& k : keys_)
        if (SameNameIgnoringCase(k.path, key)) return &k;
    return nullptr;
}

bool MemoryHive::Listed(const std::vector<std::wstring>& list, std::wstring_view item) {
    for (const auto& l : list)
        if (SameNameIgnoringCase(l, item)) return true;
    return false;
}

void MemoryHive::FailValue(std::wstring_view key, std::wstring_view name) {
    // Key and name are joined by a line break into one string, so a single list and the same
    // case-blind comparison serve for pairs.
    valueFail_.push_back(std::wstring(key) + L'\n' + std::wstring(name));
}

bool MemoryHive::KeyExists(std::wstring_view key) {
    return FindKey(key) != nullptr;
}

// A missing key is reported before any injected failure, but a value set to fail does so even when
// it was never stored. The output is written only on Ok.
HiveStatus MemoryHive::ReadValue(std::wstring_view key, std::wstring_view name, RegValue& out) {
    const Key* k = FindKey(key);
    if (!k) return HiveStatus::Missing;
    if (Listed(readFail_, key)) return HiveStatus::OpenForReadFailed;
    if (Listed(valueFail_, std::wstring(key) + L'\n' + std::wstring(name)))
        return HiveStatus::AccessValueFailed;
    for (const auto& e : k->values)
        if (SameNameIgnoringCase(e.name, name)) {
            out = e.value;
            return HiveStatus::Ok;
        }
    return HiveStatus::Missing;
}

// The create failures apply to a key that is missing, the write failures to one that exists: a
// missing key listed only for write failure is created and opened.
HiveStatus MemoryHive::OpenForWrite(std::wstring_view key, Key*& out) {
    out = FindKey(key);
    if (!out) {
        if (Listed(createFail_, key)) return HiveStatus::CreateKeyFailed;
        CreateKey(key);
        // Searched again because adding a key may have moved the vector's storage.
        out = FindKey(key);
    } else if (Listed(writeFail_, key)) {
        return HiveStatus::OpenForWriteFailed;
    }
    return HiveStatus::Ok;
}

HiveStatus MemoryHive::Write(std::wstring_view key, std::wstring_view name, RegValue value) {
    Key* k = nullptr;
    if (HiveStatus s = OpenForWrite(key, k); s != HiveStatus::Ok) return s;
    if (Listed(valueFail_, std::wstring(key) + L'\n' + std::wstring(name)))
        return HiveStatus::AccessValueFailed;
    Put(key, name, std::move(value));
    writes_.emplace_back(name);
    return HiveStatus::Ok;
}

HiveStatus MemoryHive::WriteString(std::wstring_view key, std::wstring_view name,
                                   std::wstring_view text) {
    return Write(key, name, RegString(text));
}

HiveStatus MemoryHive::WriteDword(std::wstring_view key, std::wstring_view name,
                                  std::uint32_t value) {
    return Write(key, name, RegDword(value));
}

HiveStatus MemoryHive::DeleteValue(std::wstring_view key, std::wstring_view name) {
    Key* k = nullptr;
    if (HiveStatus s = OpenForWrite(key, k); s != HiveStatus::Ok) return s;
    for (auto it = k->values.begin(); it != k->values.end(); ++it)
        if (SameNameIgnoringCase(it->name, name)) {
            // Erasing invalidates the iterator, so the loop must be left at once.
            k->values.erase(it);
            writes_.emplace_back(name);
            return HiveStatus::Ok;
        }
    return HiveStatus::Missing;
}

// A key that exists keeps its values and the spelling it was created with.
void MemoryHive::CreateKey(std::wstring_view key) {
    if (!FindKey(key)) keys_.push_back(Key{std::wstring(key), {}});
}

void MemoryHive::DeleteKey(std::wstring_view key) {
    std::erase_if(keys_, [&](const Key& k) { return SameNameIgnoringCase(k.path, key); });
}

// Overwriting leaves the entry in its place under its first spelling; only a new name is appended.
void MemoryHive::Put(std::wstring_view key, std::wstring_view name, RegValue value) {
    CreateKey(key);
    Key* k = FindKey(key);
    for (auto& e : k->values)
        if (SameNameIgnoringCase(e.name, name)) {
            e.value = std::move(value);
            return;
        }
    k->values.push_back(Entry{std::wstring(name), std::move(value)});
}

std::optional<RegValue> MemoryHive::Get(std::wstring_view key, std::wstring_view name) const {
    if (const Key* k = FindKey(key))
        for (const auto& e : k->values)
            if (SameNameIgnoringCase(e.name, name)) return e.value;
    return std::nullopt;
}

// Null means there is no such key; a key without values gives an empty list.
const std::vector<MemoryHive::Entry>* MemoryHive::Values(std::wstring_view key) const {
    const Key* k = FindKey(key);
    return k ? &k->values : nullptr;
}

} // namespace tulma
