// An iCalendar feed as read: its name, refresh interval, zones and events.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ical/RecurrenceRule.h"
#include "ical/TimeZones.h"
#include "ical/Values.h"

namespace tulma::ical {

struct Event {
    std::string uid, summary, location;
    DateTime start;
    std::optional<DateTime> end;
    std::optional<Duration> duration;
    bool allDay = false;
    bool cancelled = false; // STATUS:CANCELLED
    std::optional<RecurrenceRule> rule;
    std::vector<DateTime> dates;          // RDATE
    std::vector<DateTime> exceptions;     // EXDATE
    std::optional<DateTime> recurrenceId; // an override of one instance of a series
};

enum class ReadStatus {
    Ok,
    NotICalendar, // it does not begin with BEGIN:VCALENDAR
    Truncated,    // no END:VCALENDAR: what came before it is kept
};

struct Calendar {
    std::string name;                       // X-WR-CALNAME
    std::optional<Seconds> refreshInterval; // REFRESH-INTERVAL, else X-PUBLISHED-TTL
    std::vector<VTimeZone> zones;
    std::vector<Event> events;
    int brokenEvents = 0; // skipped, each for a value that could not be read
    int brokenZones = 0;
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    Calendar calendar;
};

// Unknown properties and components are passed over; an event with a value
// that cannot be read is left out and counted, the rest of the feed stays.
ReadResult ReadCalendar(std::string_view text);

} // namespace tulma::ical
