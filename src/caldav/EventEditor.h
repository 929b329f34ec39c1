// What the widget asks of the accounts to write events: the calendars it
// may write to, and adding, changing and deleting events. The widget calls it
// and shows the change at once; the implementation sends it to the server
// (or keeps it until the server can be reached) and keeps the day items
// current. Platform-free.
#pragma once
#include "core/EventFields.h"
#include "core/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace tulma {

// A calendar of an account that events can be written to.
struct WritableCalendar {
    std::string key;   // stable across runs; EventSource::calendarKey names it
    std::wstring name; // its display name, as the account page shows it
    Colour colour = 0; // the colour its events have on the widget
    friend bool operator==(const WritableCalendar&, const WritableCalendar&) = default;
};

class EventEditor {
  public:
    virtual ~EventEditor() = default;

    // The calendars events can be added to, in the account page's order; empty without accounts.
    virtual std::vector<WritableCalendar> WritableCalendars() const = 0;
    // The fields of the event (of its occurrence for Occurrence) as they stand, for the form; none
    // when unknown.
    virtual std::optional<EventFields> Fields(const EventSource& source, EditScope scope) const = 0;
    // Adds a new event to the calendar `calendarKey`; false (nothing changed) when it is not
    // writable.
    virtual bool AddEvent(const std::string& calendarKey, const EventFields& event) = 0;
    // Rewrites the event (Series) or overrides its one occurrence; false when the source is
    // unknown.
    virtual bool ChangeEvent(const EventSource& source, EditScope scope,
                             const EventFields& event) = 0;
    // Removes the event (Series) or excludes its one occurrence; false when the source is unknown.
    virtual bool DeleteEvent(const EventSource& source, EditScope scope) = 0;
};

} // namespace tulma
