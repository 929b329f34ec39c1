// Reminders before the events of the user's calendars: which are due now
// and when the next comes, for the caller that arms one timer and shows
// them through the same notifications and once-only record as the own
// days' reminders.
//
// Rules:
// - A timed event's reminder comes `lead` minutes before it starts (0: at
//   its start), and not once the event has begun (counted to the minute): a
//   computer woken after the start says nothing late.
// - An all-day event's comes at the reminders' time of day (09:00 unless
//   set), on its day, or the day before for a lead of a day; it may still
//   come late during that day, not after it.
// - Each occurrence and lead is shown once, by its key; a changed start or
//   lead is a new one. The key starts with a date, as the own days' keys
//   do, so the shown record drops it a year later; it holds the event's UID
//   only as a fingerprint, never the feed's text.
#pragma once
#include "core/Date.h"
#include "feeds/FetchPolicy.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tulma {

inline constexpr int kNoEventLead = -1;
inline constexpr int kDayLead = 24 * 60;

struct EventOccurrence {
    std::wstring uid;
    std::wstring title;
    bool allDay = false;
    FeedSeconds start = 0;   // timed: UTC
    CivilDate day;           // its first local day
    int minuteOfDay = 0;     // timed: its local start
    int lead = kNoEventLead; // minutes before: 0, 10, 30, 60 or a day; none
};

struct DueEventReminder {
    std::wstring key; // for the shown record
    EventOccurrence occurrence;
};

struct EventReminderPlan {
    std::vector<DueEventReminder> due; // by their moment, then in the given order
    std::optional<FeedSeconds> next;   // the first moment after now that another comes
};

// `wallToUtc` gives the UTC moment of a local date and minute of the day.
EventReminderPlan
PlanEventReminders(const std::vector<EventOccurrence>& events, FeedSeconds nowUtc,
                   int reminderMinuteOfDay,
                   const std::function<FeedSeconds(const CivilDate&, int minuteOfDay)>& wallToUtc,
                   const std::set<std::wstring>& shown);

// What the notification says: the event's name, then when it starts
// ("오늘 14:00에 시작", "내일 · 2027년 1월 5일 화요일" for a whole day).
struct EventNotice {
    std::wstring title, text;
};
EventNotice EventReminderNotice(const EventOccurrence& event, const CivilDate& today);

} // namespace tulma
