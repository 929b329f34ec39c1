/*
 * Expands calendars over a range of days into day items, kept in a map sorted by date, and
 * collects the occurrences that may need a reminder. All the work happens in the constructor; the
 * other methods read the finished map. Timed events are moved from UTC to the local clock before
 * they are split into days, so each day's items follow local midnights. The free functions at the
 * end combine the result with a tooltip or with a day's other items.
 */
#include "feeds/EventDays.h"

#include "core/Texts.h"
#include "core/Utf8.h"
#include "ical/EventWriter.h"
#include "ical/Expand.h"
#include "lunar/DayHint.h"

#include <algorithm>

namespace tulma {
namespace {

// Items that compare equal, such as two whole-day ones, keep the order they were added in, because
// the constructor uses a stable sort.
bool EarlierInDay(const DayItem& a, const DayItem& b) {
    // The whole day's first; the others by their start.
    if (a.minuteOfDay.has_value() != b.minuteOfDay.has_value()) return !a.minuteOfDay;
    return a.minuteOfDay.value_or(0) < b.minuteOfDay.value_or(0);
}

// Gives no source when the calendar lists no object for the event's UID. The recurrence fields
// stay empty unless the instance names an occurrence, and that emptiness is how
// EventSource::Repeats tells a single event.
std::optional<EventSource> SourceOf(const SubscribedCalendar& c, const ical::Instance& instance) {
    const auto object = c.objects.find(instance.event->uid);
    if (object == c.objects.end()) return std::nullopt;
    EventSource source{
        c.writableKey, object->second.href, instance.event->uid, object->second.etag, {}, {}};
    if (instance.occurrence) {
        source.recurrenceId = ical::FormatDateTime(*instance.occurrence);
        source.recurrenceZone = instance.occurrence->tzid;
    }
    return source;
}

} // namespace

std::pair<CivilDate, CivilDate> EventDays::WindowAround(const CivilDate& today) {
    // Months are counted from year 0 so that stepping crosses year ends by itself: January 2026 is
    // 24312, and one month back, 24311, divides into year 2025 and month 11 + 1 = 12. The window
    // covers whole months.
    int firstMonth = today.year * 12 + (today.month - 1) - kEventMonthsAround;
    int lastMonth = today.year * 12 + (today.month - 1) + kEventMonthsAround;
    const CivilDate first{firstMonth / 12, firstMonth % 12 + 1, 1};
    const int lastYear = lastMonth / 12, lastMonthOfYear = lastMonth % 12 + 1;
    return {first, {lastYear, lastMonthOfYear, DaysInMonth(lastYear, lastMonthOfYear)}};
}

bool EventDays::SameWindow(const CivilDate& expandedFor, const CivilDate& today) {
    // WindowAround uses only the year and month of today, so the window stays the same until the
    // month changes.
    return expandedFor.year == today.year && expandedFor.month == today.month;
}

std::pair<CivilDate, CivilDate> EventDays::ReminderDaysAround(const CivilDate& today) {
    const int nextYear = today.month == 12 ? today.year + 1 : today.year;
    // December gives 12 % 12 + 1 = 1, January of the next year. The range runs from the first of
    // this month to the end of the next.
    const int nextMonth = today.month % 12 + 1;
    return {{today.year, today.month, 1}, {nextYear, nextMonth, DaysInMonth(nextYear, nextMonth)}};
}

EventDays::EventDays(const std::vector<SubscribedCalendar>& calendars, const CivilDate& first,
                     const CivilDate& last, const ical::Zone& local,
                     const ical::ZoneResolver* zones,
                     std::optional<std::pair<CivilDate, CivilDate>> remind) {
    ical::ExpandOptions options;
    options.windowStart = ical::WallToUtc(local, ical::WallSeconds(first));
    // The end is the local midnight after the last day, so that the last day is covered in full.
    options.windowEnd = ical::WallToUtc(local, ical::WallSeconds(AddDays(last, 1)));
    options.localZone = &local;
    options.zones = zones;
    for (const SubscribedCalendar& c : calendars) {
        if (!c.calendar) continue;
        const ical::Expansion expansion = ical::ExpandCalendar(*c.calendar, options);
        std::size_t items = 0;
        for (const ical::Instance& instance : expansion.instances) {
            // The cap is for one calendar and counts day entries, not events: an event over five
            // days uses five. Once it is reached, the calendar's remaining instances add no
            // reminders either.
            if (items >= kEventDayItemsCap) break;
            DayItem item;
            item.kind = DayItemKind::Event;
            item.name = FromUtf8(instance.event->summary);
            // The placeholder is stored in the language of this moment; a later language switch
            // shows only after the events are expanded again.
            if (item.name.empty()) item.name = texts::kEventWithoutTitle.Get();
            item.colour = c.colour;
            if (!c.writableKey.empty()) item.source = SourceOf(c, instance);
            // All-day dates are already on the local clock.
            const ical::Seconds start =
                instance.allDay ? instance.start : ical::UtcToWall(local, instance.start);
            const ical::Seconds end =
                instance.allDay ? instance.end : ical::UtcToWall(local, instance.end);
            const CivilDate startDay = ical::DateOfWall(start);
            // Without a reminder range each start in the expansion counts. With one, only the
            // start day is tested, so an event already running when the range begins is left out.
            if (c.lead != kNoEventLead &&
                (!remind || (startDay >= remind->first && startDay <= remind->second))) {
                EventOccurrence o;
                o.uid = FromUtf8(instance.event->uid);
                o.title = item.name;
                o.allDay = instance.allDay;
                // Kept as the expansion gave it: UTC for a timed event, local wall time for an
                // all-day one. The day and minute next to it are local for both.
                o.start = instance.start;
                o.day = startDay;
                o.minuteOfDay = instance.allDay ? 0 : ical::SecondOfDay(start) / 60;
                o.lead = c.lead;
                reminding_.push_back(std::move(o));
            }
            // An end at midnight belongs to the day before; an instant to its day.
            const CivilDate lastDay = end > start ? ical::DateOfWall(end - 1) : startDay;
            // Starts at the window's first day when the event began earlier. An event from 22:00
            // on the 3rd to 00:00 on the 4th fills only the 3rd, as its last second is 23:59:59.
            for (CivilDate d = std::max(startDay, first);
                 d <= lastDay && d <= last && items < kEventDayItemsCap;
                 d = AddDays(d, 1), ++items) {
                DayItem on = item;
                if (instance.allDay) {
                    // Only all-day events can make a day off; a timed event never does, even in a
                    // calendar marked so.
                    on.dayOff = c.daysOff;
                } else if (d == startDay) {
                    // A timed event shows its start on its first day, the
                    // days after as the whole day.
                    on.minuteOfDay = ical::SecondOfDay(start) / 60;
                    if (lastDay == startDay && end > start)
                        on.endMinuteOfDay = ical::SecondOfDay(end) / 60;
                }
                days_[d].push_back(std::move(on));
            }
        }
    }
    // Sorting waits until all calendars are in, since each adds to the same days. NextOn depends
    // on this order.
    for (auto& [day, items] : days_)
        std::stable_sort(items.begin(), items.end(), EarlierInDay);
}

const std::vector<DayItem>& EventDays::Of(const CivilDate& date) const {
    // A shared empty list lets the method return a reference for days without events. Other
    // references point into this object and last no longer than it does.
    static const std::vector<DayItem> kNone;
    const auto it = days_.find(date);
    return it == days_.end() ? kNone : it->second;
}

void EventDays::AddTo(MonthItems& month) const {
    // The map is ordered by date, so the month's days lie together and the loop can stop at the
    // first day of another month.
    for (auto it = days_.lower_bound({month.Year(), month.Month(), 1});
         it != days_.end() && it->first.year == month.Year() && it->first.month == month.Month();
         ++it)
        for (const DayItem& item : it->second)
            month.Add(it->first.day, item);
}

std::optional<DayItem> EventDays::NextOn(const CivilDate& date, int minute) const {
    for (const DayItem& item : Of(date))
        if (item.minuteOfDay && *item.minuteOfDay >= minute) return item;
    return std::nullopt;
}

std::wstring NextEventTip(const EventDays& events, const LocalDateTime& now) {
    // One that begins this minute is still next.
    const std::optional<DayItem> next = events.NextOn(now.date, now.hour * 60 + now.minute);
    if (!next) return {};
    // NextOn returns only items with a start minute, so reading it needs no further test.
    return texts::Format(texts::kTipNextEvent, ClockTime(*next->minuteOfDay), next->name);
}

DayItems WithEvents(DayItems items, const CivilDate& date, const EventDays& events) {
    for (const DayItem& item : events.Of(date)) {
        // An event can turn the day into a day off but cannot undo one. Events go after the items
        // already there, in their own order.
        items.dayOff = items.dayOff || item.dayOff;
        items.items.push_back(item);
    }
    return items;
}

} // namespace tulma
