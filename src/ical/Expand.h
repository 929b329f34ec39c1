// The instances of a feed's events that touch a window of time: series
// expanded, exceptions and overrides applied, cancelled ones left out.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ical/Calendar.h"
#include "ical/TimeZones.h"

namespace tulma::ical {

// No feed may cost more than this, however its rules are written.
struct ExpandLimits {
    int instancesPerEvent = 1000;
    int instancesTotal = 100000;
    int emptyPeriods = 10000;           // periods of a rule without an occurrence in a row
    std::int64_t daysTotal = 5'000'000; // days looked at by all rules and zones together
};

struct ExpandOptions {
    Seconds windowStart = 0, windowEnd = 0; // UTC, end exclusive
    // The computer's zone: floating times and all-day dates are on its
    // clock. Null: UTC.
    const Zone* localZone = nullptr;
    // TZIDs the feed does not define. Null: none; such times float.
    const ZoneResolver* zones = nullptr;
    ExpandLimits limits;
};

struct Instance {
    const Event* event = nullptr; // summary, location, uid
    bool allDay = false;
    // Timed: UTC instants. All-day: midnights of the dates (DateOfWall), the
    // end exclusive: a one-day event ends the day after it starts.
    Seconds start = 0, end = 0;
    // An instance of a repeating event: the start it has in the series (its
    // RECURRENCE-ID), in the form of the series' DTSTART. None for an event
    // that does not repeat.
    std::optional<DateTime> occurrence = std::nullopt;
};

struct Expansion {
    std::vector<Instance> instances;       // in order of start
    int cappedEvents = 0;                  // events with more instances in the window than the cap
    bool capped = false;                   // the total cap or the work budget was reached
    std::vector<std::string> unknownZones; // TZIDs neither the feed nor the resolver knows
};

Expansion ExpandCalendar(const Calendar& calendar, const ExpandOptions& options);

} // namespace tulma::ical
