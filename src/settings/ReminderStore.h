// What the reminders keep in the registry beside the own days, in the same
// key (HKEY_CURRENT_USER\Software\TulmaCalendar\Days):
//   "ReminderTime"   REG_SZ "HH:MM", 24-hour, the time of day of every
//                    reminder; missing or unreadable: 09:00.
//   "RemindersShown" REG_SZ, the reminders already shown, one key a line
//                    (LF): "YYYY-MM-DD L ID", the day announced, the days
//                    before it and which day (Reminders.h). Kept for a year
//                    after the day, so that neither a restart nor a second
//                    session of the same user shows one again.
#pragma once
#include "settings/RegistryHive.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tulma {

inline constexpr wchar_t kReminderTimeValue[] = L"ReminderTime";
inline constexpr wchar_t kRemindersShownValue[] = L"RemindersShown";

// "09:00" for 540; minutes of the day from "HH:MM" (00:00..23:59), none for
// anything else.
std::wstring ReminderTimeText(int minuteOfDay);
std::optional<int> ParseReminderTime(std::wstring_view text);

int LoadReminderTime(RegistryHive& hive);
// Empty when saved; otherwise the message for the user.
std::wstring SaveReminderTime(RegistryHive& hive, int minuteOfDay);

// A missing or unreadable value is an empty set: at worst a reminder comes
// once more, never one too few.
std::set<std::wstring> LoadShownReminders(RegistryHive& hive);
// One value write, so a failure leaves the previous state whole.
bool SaveShownReminders(RegistryHive& hive, const std::set<std::wstring>& shown);

} // namespace tulma
