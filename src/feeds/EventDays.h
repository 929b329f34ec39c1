// The events of the subscribed calendars by the computer's local day, as
// items of the one "what falls on this day" answer (DayItems.h): expanded
// once, when a feed or the list changes, over the months around today that
// the program shows, capped as ExpandCalendar caps any feed.
#pragma once
#include "core/Date.h"
#include "core/Geometry.h"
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
    bool daysOff = false; // its all-day events are days off
    // An account's writable calendar: its key (EventSource::calendarKey),
    // and the object of each UID in `calendar`. Empty for a subscription:
    // its events carry no source and cannot be edited.
    std::string writableKey = {};
    std::map<std::string, ObjectAddress> objects = {}; // by UID
};

// How far around today's month events are expanded, in months each way.
inline constexpr int kEventMonthsAround = 12;

class EventDays {
  public:
    EventDays() = default; // no events
    // The days `first` to `last`; `local` is the computer's zone, `zones`
    // resolves the TZIDs a feed does not define.
    EventDays(const std::vector<SubscribedCalendar>& calendars, const CivilDate& first,
              const CivilDate& last, const ical::Zone& local, const ical::ZoneResolver* zones);

    // The months around `today` that the program expands.
    static std::pair<CivilDate, CivilDate> WindowAround(const CivilDate& today);

    bool Empty() const { return days_.empty(); }
    // A day's events: those of the whole day first, then by their start.
    const std::vector<DayItem>& Of(const CivilDate& date) const;
    // Adds the month's events to its days, after what they hold.
    void AddTo(MonthItems& month) const;
    // The first event of `date` starting at or after `minute`; none when
    // none is left that day.
    std::optional<DayItem> NextOn(const CivilDate& date, int minute) const;

  private:
    std::map<CivilDate, std::vector<DayItem>> days_;
};

// "다음 일정 14:00 회의": the next event of today that has not begun;
// empty when none is left.
std::wstring NextEventTip(const EventDays& events, const LocalDateTime& now);

// The items of a day with its events added.
DayItems WithEvents(DayItems items, const CivilDate& date, const EventDays& events);

} // namespace tulma
