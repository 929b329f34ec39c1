/*
 * Splits calendar occurrences into reminders due at a given moment and the time of the nearest one
 * still ahead, and words the notification for one occurrence. PlanEventReminders keeps no state of
 * its own: the caller has to put the key of each reminder it showed into `shown`, or the same one
 * is due again on the next call until its event is over.
 */
#include "feeds/EventReminders.h"

#include "core/Texts.h"
#include "ical/Values.h"
#include "lunar/DayHint.h"
#include "lunar/Reminders.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace tulma {
namespace {

// FNV-1a of the UID (of the title when a feed gives none).
std::uint64_t Fingerprint(const EventOccurrence& e) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (wchar_t c : e.uid.empty() ? e.title : e.uid) {
        // Four bytes are taken per character, low byte first, so a wide wchar_t is hashed whole.
        // Another width or order would change the keys, and reminders already recorded would show
        // again.
        for (int i = 0; i < 4; ++i) {
            h ^= (static_cast<std::uint64_t>(c) >> (8 * i)) & 0xFF;
            h *= 0x100000001b3ull;
        }
    }
    return h;
}

// "2027-01-04 event 30 1799999999 <fingerprint>"; an all-day one has
// "day" for its start. The date (a timed event's UTC one) lets the record
// be pruned as the own days' keys are; "event" never reads as their lead.
std::wstring KeyOf(const EventOccurrence& e) {
    // For a timed event this can differ from the local day: 08:00 on the 5th at UTC+9 is 23:00 UTC
    // on the 4th, so the key starts with the 4th.
    const CivilDate date = e.allDay ? e.day : ical::DateOfWall(e.start);
    wchar_t key[96];
    std::swprintf(key, 96, L"%04d-%02d-%02d event %d %ls %016llx", date.year, date.month, date.day,
                  e.lead, e.allDay ? L"day" : std::to_wstring(e.start).c_str(),
                  static_cast<unsigned long long>(Fingerprint(e)));
    return key;
}

} // namespace

EventReminderPlan
PlanEventReminders(const std::vector<EventOccurrence>& events, FeedSeconds nowUtc,
                   int reminderMinuteOfDay,
                   const std::function<FeedSeconds(const CivilDate&, int minuteOfDay)>& wallToUtc,
                   const std::set<std::wstring>& shown) {
    EventReminderPlan plan;
    std::vector<std::pair<FeedSeconds, DueEventReminder>> due;
    for (const EventOccurrence& e : events) {
        if (e.lead == kNoEventLead) continue;
        FeedSeconds at = 0, over = 0;
        if (e.allDay) {
            // A lead of 1440 or more moves the moment to the day before; a shorter one, such as
            // 30, counts as the day itself. The end is the next local midnight, not 24 hours on,
            // since a day with a clock change is longer or shorter.
            at = wallToUtc(e.lead >= kDayLead ? AddDays(e.day, -1) : e.day, reminderMinuteOfDay);
            over = wallToUtc(AddDays(e.day, 1), 0);
        } else {
            // With a start of 36000 and a lead of 30, the reminder is due from 34200 until just
            // before 36060.
            at = e.start - static_cast<FeedSeconds>(e.lead) * 60;
            // Begun is counted to the minute, so "at the start" has its minute.
            over = e.start + 60;
        }
        // An event that is over gives neither a due reminder nor a `next`, so no timer is armed
        // for it.
        if (nowUtc >= over) continue;
        std::wstring key = KeyOf(e);
        if (shown.count(key)) continue;
        if (at <= nowUtc)
            due.push_back({at, {std::move(key), e}});
        else
            plan.next = plan.next ? std::min(*plan.next, at) : at;
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& d : due)
        plan.due.push_back(std::move(d.second));
    return plan;
}

EventNotice EventReminderNotice(const EventOccurrence& e, const CivilDate& today) {
    std::wstring name = e.title;
    for (wchar_t& c : name)
        if (static_cast<unsigned long>(c) < 0x20) c = L' ';
    EventNotice notice;
    notice.title = FitToNotification(name, L"", kNotificationTitleMax);
    // Day numbers keep this right across months: from 31 January to 1 February is 1. Other
    // distances, past days included, name the date.
    const auto days = DayNumber(e.day) - DayNumber(today);
    // The remainder turns ISO Sunday, 7, into 0 and leaves Monday to Saturday as 1 to 6.
    const std::wstring date =
        texts::DateWithWeekday(e.day.year, e.day.month, e.day.day, IsoWeekday(e.day) % 7);
    if (e.allDay) {
        notice.text = days == 0   ? texts::Format(texts::kReminderToday, date)
                      : days == 1 ? texts::Format(texts::kReminderTomorrow, date)
                                  : date;
    } else {
        const std::wstring time = ClockTime(e.minuteOfDay);
        notice.text = days == 0   ? texts::Format(texts::kEventStartsToday, time)
                      : days == 1 ? texts::Format(texts::kEventStartsTomorrow, time)
                                  : texts::Format(texts::kEventStartsOn, date, time);
    }
    return notice;
}

} // namespace tulma
