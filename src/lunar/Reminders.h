// Reminders before the own days (and, when asked, before public holidays):
// which are due at a moment and when the next one comes, for a caller that
// arms one timer and shows what is due.
//
// Rules:
// - A day's reminder comes `reminder` days before its nearest occurrence on
//   or after today, at the one time of day of every reminder. Only that
//   occurrence counts: after a week switched off, each day is announced
//   once, for its next date; a day already past is not announced.
// - Once shown, an occurrence and lead is recorded by its key and never
//   shown again, also after the clock is moved back. The key holds the
//   day's date as set and its name, so an edited day is a new one.
// - A public holiday's reminder comes the day before the first day of a run
//   of holidays (설날's three days give one reminder).
#pragma once
#include "core/Date.h"
#include "lunar/OwnDays.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

inline constexpr int kDefaultReminderMinute = 9 * 60; // 09:00

struct ReminderSettings {
    int minuteOfDay = kDefaultReminderMinute; // 0..1439, the same for every reminder
    bool holidayEve = false;                  // the day before public holidays
};

struct Reminder {
    std::wstring key;   // for the shown state; one per occurrence and lead
    CivilDate day;      // the day announced, for the calendar to open on
    std::wstring title; // "어머니 생신 · 음력 3월 15일"; a one-time day's name alone
    std::wstring text;  // "내일 · 2027년 4월 21일 수요일 · 쉬는 날"
};

// The longest title and text a notification shows (the shell cuts the rest
// off without a sign): a longer name is shortened, with "…", to fit.
inline constexpr std::size_t kNotificationTitleMax = 63, kNotificationTextMax = 255;
// `name` followed by `rest`, the name shortened so that the whole fits `max`.
std::wstring FitToNotification(std::wstring_view name, std::wstring_view rest, std::size_t max);

struct ReminderPlan {
    std::vector<Reminder> due; // by the day announced, then in the list's order
    // The first moment after `now` at which another comes due, taking the due
    // ones as shown; none when nothing is left to announce.
    std::optional<LocalDateTime> next;
};

ReminderPlan PlanReminders(const std::vector<OwnDay>& days, const ReminderSettings& settings,
                           const LocalDateTime& now, const std::set<std::wstring>& shown);

// The shown state without the keys of days more than a year past, which no
// plan asks for again unless the clock goes back that far.
std::set<std::wstring> PrunedShown(const std::set<std::wstring>& shown, const CivilDate& today);

// From `from` to `to` in milliseconds; negative when `to` is earlier.
std::int64_t MillisecondsBetween(const LocalDateTime& from, const LocalDateTime& to);

} // namespace tulma
