// An editable event as plain values: where an account's event lives on its
// server, and the fields the event form fills in. Shared by the day items,
// the iCalendar writer, the form and the accounts, so it sits in the core.
#pragma once
#include "core/Date.h"

#include <string>

namespace tulma {

// Where an account's event lives, as much as changing or deleting it needs.
// A subscription's events have none: they are read-only.
struct EventSource {
    std::string calendarKey; // the writable calendar holding it (WritableCalendar::key)
    std::string href;        // the object's address on the server, as the server listed it
    std::string uid;         // the UID of the object's events
    std::string etag;        // the object's ETag as last read; empty while not yet on the server
    // One occurrence of a repeating event: its RECURRENCE-ID value in the
    // form of the series' DTSTART ("20270105T090000Z", "20270105T090000",
    // "20270105"); empty for an event that does not repeat.
    std::string recurrenceId;
    std::string recurrenceZone; // the TZID of that value; empty for UTC, floating or a date

    bool Repeats() const { return !recurrenceId.empty(); }
    friend bool operator==(const EventSource&, const EventSource&) = default;
};

// When the event's reminder comes (its VALARM).
enum class EventReminder { None, AtStart, Minutes10, Minutes30, Hour1, Day1 };

// A repeating event is changed or deleted as a whole or in one occurrence.
enum class EditScope {
    Series,     // the whole series (the master and its overrides)
    Occurrence, // the one occurrence the source's recurrenceId names
};

// An event as the form fills it in, on the computer's local clock.
struct EventFields {
    std::wstring title; // SUMMARY: trimmed, never empty
    bool allDay = false;
    // Timed: from and to (end after start, possibly days later). All-day:
    // the dates of the first and the last day it covers; times are ignored.
    LocalDateTime start, end;
    EventReminder reminder = EventReminder::None;
    friend bool operator==(const EventFields&, const EventFields&) = default;
};

} // namespace tulma
