/*
 * Stores the reminder time and the set of reminders already shown as two text values in the key of
 * the own days. Loading answers a missing or unreadable value with a default, the standard time or
 * an empty set, and reports nothing. Saving the time returns a message for the user, while saving
 * the set returns just success or failure.
 */
#include "settings/ReminderStore.h"

#include "core/Texts.h"
#include "lunar/Reminders.h"
#include "settings/OwnDaysStore.h"
#include "settings/RegistryReader.h"

#include <cstdio>

namespace tulma {

// 545 gives hour 9 and minute 5, so "09:05".
std::wstring ReminderTimeText(int minuteOfDay) {
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%02d:%02d", minuteOfDay / 60, minuteOfDay % 60);
    return buf;
}

std::optional<int> ParseReminderTime(std::wstring_view s) {
    const auto digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    // The length is tested first, so the indexes after it exist. "9:05" is refused for having four
    // characters.
    if (s.size() != 5 || s[2] != L':' || !digit(s[0]) || !digit(s[1]) || !digit(s[3]) ||
        !digit(s[4]))
        return std::nullopt;
    const int hour = (s[0] - L'0') * 10 + (s[1] - L'0');
    const int minute = (s[3] - L'0') * 10 + (s[4] - L'0');
    if (hour > 23 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

int LoadReminderTime(RegistryHive& hive) {
    RegValue value;
    if (hive.ReadValue(kOwnDaysKey, kReminderTimeValue, value) != HiveStatus::Ok)
        return kDefaultReminderMinute;
    const auto text = RegValueText(value);
    const auto minute = text ? ParseReminderTime(*text) : std::nullopt;
    return minute.value_or(kDefaultReminderMinute);
}

std::wstring SaveReminderTime(RegistryHive& hive, int minuteOfDay) {
    // Refused before writing, because a text such as "24:00" would not pass ParseReminderTime on
    // the next load.
    if (minuteOfDay < 0 || minuteOfDay >= 24 * 60) return texts::kReminderTimeRange.Get();
    const HiveStatus status =
        hive.WriteString(kOwnDaysKey, kReminderTimeValue, ReminderTimeText(minuteOfDay));
    return RegistryErrorMessage(status, kOwnDaysKey, kReminderTimeValue);
}

std::set<std::wstring> LoadShownReminders(RegistryHive& hive) {
    RegValue value;
    std::set<std::wstring> shown;
    if (hive.ReadValue(kOwnDaysKey, kRemindersShownValue, value) != HiveStatus::Ok) return shown;
    const auto text = RegValueText(value);
    if (!text) return shown;
    std::wstring_view rest = *text;
    while (!rest.empty()) {
        const std::size_t at = rest.find(L'\n');
        // Without a further LF, `at` is npos and substr takes the whole remainder; the last step
        // then empties `rest` and ends the loop.
        std::wstring_view line = rest.substr(0, at);
        // Lines ending in CR LF give the same keys as lines ending in LF.
        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
        if (!line.empty()) shown.emplace(line);
        rest = at == std::wstring_view::npos ? std::wstring_view{} : rest.substr(at + 1);
    }
    return shown;
}

bool SaveShownReminders(RegistryHive& hive, const std::set<std::wstring>& shown) {
    std::wstring text;
    // The separator goes before a key, not after it, so the text has no trailing LF. An empty set
    // writes an empty text, which loads as an empty set.
    for (const std::wstring& key : shown)
        text += (text.empty() ? L"" : L"\n") + key;
    return hive.WriteString(kOwnDaysKey, kRemindersShownValue, text) == HiveStatus::Ok;
}

} // namespace tulma
