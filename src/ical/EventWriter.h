// Writing events into iCalendar objects as a CalDAV server keeps them: a new
// object for a new event, and changes to an object read from the server that
// keep whatever this program does not know about (other properties, other
// components, other events' overrides) as they were.
//
// New times are written in UTC (DTSTART:20270105T000000Z): every server
// takes it, it needs no VTIMEZONE, and the reader turns it into the
// computer's local time. All-day events are dates with the end exclusive. A
// series and its overrides keep the form of the series' DTSTART (a TZID the
// object or the platform knows, floating or UTC) when their times change.
#pragma once
#include "core/EventFields.h"
#include "ical/TimeZones.h"
#include "ical/Values.h"

#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace tulma::ical {

// The clocks a change is written with.
struct WriteClock {
    const Zone* local = nullptr;         // the computer's zone; null: UTC
    const ZoneResolver* zones = nullptr; // TZIDs the object does not define; may be null
    Seconds now = 0;                     // UTC, for DTSTAMP and LAST-MODIFIED
};

// \\ \; \, and \n for a TEXT value.
std::string EscapeText(std::string_view text);
// One content line folded at 75 octets, never inside a UTF-8 sequence, each
// piece ending in CRLF.
std::string FoldLine(std::string_view logical);
// "20270105", "20270105T090000", "20270105T000000Z" (Zoned: its wall clock).
std::string FormatDateTime(const DateTime& value);

// A fresh UID: 128 random bits in the RFC 4122 version 4 layout.
std::string NewUid(std::mt19937_64& random);
std::string NewUid(); // seeded from the system's random device

// A VCALENDAR holding one VEVENT with `uid`.
std::string NewEventObject(const EventFields& event, std::string_view uid, const WriteClock& clock);

// The event of `source` (scope Occurrence: its one occurrence) as the form
// shows it, on the local clock; none when the object holds no such event.
std::optional<EventFields> ReadEventFields(std::string_view object, const EventSource& source,
                                           EditScope scope, const WriteClock& clock);

// The object with the event changed: Series rewrites the master (exceptions
// and overrides move with its start), Occurrence adds or replaces the
// override of `source.recurrenceId`. None when the event is not in it.
std::optional<std::string> ChangeEventInObject(std::string_view object, const EventSource& source,
                                               EditScope scope, const EventFields& event,
                                               const WriteClock& clock);

// The object without the one occurrence of `source`: an EXDATE on the master,
// its override dropped. None when the series is not in it. (A whole event is
// deleted with its object.)
std::optional<std::string> DeleteOccurrenceFromObject(std::string_view object,
                                                      const EventSource& source,
                                                      const WriteClock& clock);

} // namespace tulma::ical
