/*
 * Builds the text of the start-up box from what could not be read, leaving out what the stored
 * value already remembers. The stored fingerprints are loaded first; then each damaged setting and
 * own-day fault is turned into a key, hashed, and looked up among them. All hashes of this run are
 * gathered and written back in place of the old list, so damage that is gone drops out and would
 * be named again if it returned.
 */
#include "settings/StartupNotice.h"

#include "settings/RegistryReader.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>

namespace tulma {
namespace {

// By UTF-16 units, so a fingerprint is the same where wchar_t is 32 bits.
std::wstring Fingerprint(std::wstring_view key) {
    std::uint64_t h = 14695981039346656037ULL;
    auto add = [&h](std::uint32_t unit) {
        for (std::uint32_t byte : {unit & 0xFF, unit >> 8}) {
            h ^= byte;
            h *= 1099511628211ULL;
        }
    };
    for (wchar_t c : key) {
        const auto u = static_cast<std::uint32_t>(c);
        if (u > 0xFFFF) {
            // Splits into a surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives 0xD83D and
            // 0xDE00.
            add(0xD800 + ((u - 0x10000) >> 10));
            add(0xDC00 + ((u - 0x10000) & 0x3FF));
        } else {
            add(u);
        }
    }
    wchar_t buf[20];
    std::swprintf(buf, 20, L"%016llX", static_cast<unsigned long long>(h));
    return buf;
}

// The stored type and bytes are part of the key, so a setting damaged in a new way counts as new.
// When the value cannot be read, the name alone is the key.
std::wstring SettingKey(RegistryHive& hive, const std::wstring& name) {
    std::wstring key = L"setting\n" + name;
    RegValue v;
    if (hive.ReadValue(kSettingsKey, name, v) == HiveStatus::Ok) {
        key += L"\n" + std::to_wstring(v.type) + L"\n";
        for (std::uint8_t b : v.data)
            key += static_cast<wchar_t>(b);
    }
    return key;
}

std::set<std::wstring> Reported(RegistryHive& hive, std::wstring& text) {
    RegValue v;
    if (hive.ReadValue(kSettingsKey, kReportedDamageValue, v) == HiveStatus::Ok)
        text = RegValueText(v).value_or(std::wstring());
    std::set<std::wstring> found;
    // A last line without a newline ends at the text's size, and empty lines are skipped.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(L'\n', at), text.size());
        if (end > at) found.insert(text.substr(at, end - at));
        at = end + 1;
    }
    return found;
}

} // namespace

std::wstring StartupNotice(RegistryHive& hive, const std::vector<std::wstring>& unreadSettings,
                           const OwnDaysLoad& ownDays) {
    std::wstring storedText;
    const std::set<std::wstring> reported = Reported(hive, storedText);
    std::set<std::wstring> found;
    // True for what no earlier start named; remembered as found either way.
    auto isNew = [&](const std::wstring& key) {
        const std::wstring print = Fingerprint(key);
        found.insert(print);
        return !reported.count(print);
    };

    std::vector<std::wstring> newSettings;
    for (const std::wstring& name : unreadSettings)
        if (isNew(SettingKey(hive, name))) newSettings.push_back(name);

    OwnDaysLoad newOwn;
    for (std::size_t i = 0; i < ownDays.problems.size(); ++i) {
        // A problem without a key is named every time and leaves no fingerprint.
        const std::wstring key = i < ownDays.problemKeys.size() ? ownDays.problemKeys[i] : L"";
        if (key.empty() || isNew(key)) newOwn.problems.push_back(ownDays.problems[i]);
    }
    for (const UnreadOwnDay& entry : ownDays.unreadLines)
        if (isNew(UnreadKey(entry))) newOwn.unreadLines.push_back(entry);

    std::wstring remembered;
    for (const std::wstring& print : found)
        remembered += (remembered.empty() ? L"" : L"\n") + print;
    // The set is sorted, so unchanged damage gives the same text and the registry is not written.
    if (remembered != storedText) {
        if (remembered.empty())
            hive.DeleteValue(kSettingsKey, kReportedDamageValue);
        else
            hive.WriteString(kSettingsKey, kReportedDamageValue, remembered);
    }

    std::wstring message;
    for (const std::wstring& part : {UnreadSettingsMessage(newSettings), ProblemsMessage(newOwn)})
        if (!part.empty()) message += (message.empty() ? L"" : L"\r\n\r\n") + part;
    return message;
}

} // namespace tulma
