// The events of the subscribed calendars by the computer's local day, as
// items of the one "what falls on this day" answer (DayItems.h): expanded
// once, when a feed or the list changes, over the months around today that
// the program shows, capped as ExpandCalendar caps any feed.
#pragma once
#include "core/Date.h"
#include "core/Geometry.h"
#include "feeds/EventReminders.h"
#include "ical/Calendar.h"
#include "ical/TimeZones.h"
#include "lunar/DayItems.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tulma {

// Where one iCalendar object of an account's calendar lives on the server.
struct ObjectAddress {
    std::string href; // as the server listed it
    std::string etag; // as last read; empty while not yet on the server
};

struct SubscribedCalendar {
    std::shared_ptr<const ical::Calendar> calendar;
    Colour colour = 0;
    bool daysOff = false;    // its all-day events are days off
    int lead = kNoEventLead; // its events' reminders, minutes before
    // An account's writable calendar: its key (EventSource::calendarKey),
    // and the object of each UID in `calendar`. Empty for a subscription:
    // its events carry no source and cannot be edited.
    std::string writableKey = {};
    std::map<std::string, ObjectAddress> objects = {}; // by UID
};

// How far around today's month events are expanded, in months each way.
inline constexpr int kEventMonthsAround = 12;
// The most day items one calendar gives: the expansion caps its instances,
// this their days, so that long events repeated often cannot fill the memory.
inline constexpr std::size_t kEventDayItemsCap = 200000;

class EventDays {
  public:
    EventDays() = default; // no events
    // The days `first` to `last`; `local` is the computer's zone, `zones`
    // resolves the TZIDs a feed does not define. The occurrences of the
    // calendars that remind are kept for the days of `remind` (none: the
    // whole window).
    EventDays(const std::vector<SubscribedCalendar>& calendars, const CivilDate& first,
              const CivilDate& last, const ical::Zone& local, const ical::ZoneResolver* zones,
              std::optional<std::pair<CivilDate, CivilDate>> remind = std::nullopt);

    // The months around `today` that the program expands.
    static std::pair<CivilDate, CivilDate> WindowAround(const CivilDate& today);
    // Whether the window around `expandedFor` is the one around `today`: it
    // is expanded anew when today's month is another (the month's turn, a
    // resume across it, a clock set far).
    static bool SameWindow(const CivilDate& expandedFor, const CivilDate& today);
    // The days whose events' reminders are kept, expanded around `today`:
    // its month and the next. Nothing before can come due, also with the
    // clock set back within the month; the month's turn renews them.
    static std::pair<CivilDate, CivilDate> ReminderDaysAround(const CivilDate& today);

    bool Empty() const { return days_.empty(); }
    // A day's events: those of the whole day first, then by their start.
    const std::vector<DayItem>& Of(const CivilDate& date) const;
    // Adds the month's events to its days, after what they hold.
    void AddTo(MonthItems& month) const;
    // The first event of `date` starting at or after `minute`; none when
    // none is left that day.
    std::optional<DayItem> NextOn(const CivilDate& date, int minute) const;
    // The occurrences of the calendars that remind, in the window, for
    // PlanEventReminders.
    const std::vector<EventOccurrence>& Reminding() const { return reminding_; }

  private:
    std::map<CivilDate, std::vector<DayItem>> days_;
    std::vector<EventOccurrence> reminding_;
};

// "다음 일정 14:00 회의": the next event of today that has not begun;
// empty when none is left.
std::wstring NextEventTip(const EventDays& events, const LocalDateTime& now);

// The items of a day with its events added.
DayItems WithEvents(DayItems items, const CivilDate& date, const EventDays& events);

} // namespace tulma
