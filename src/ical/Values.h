// The value types of an iCalendar feed: dates and times on their clock,
// durations, and the text escapes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Date.h"

namespace tulma::ical {

// Seconds since 1970-01-01 00:00 on some clock: UTC for instants, a zone's
// wall clock (or no zone's: floating) for local times.
using Seconds = std::int64_t;
inline constexpr Seconds kSecondsPerDay = 86400;

Seconds WallSeconds(const CivilDate& date, int secondOfDay = 0);
CivilDate DateOfWall(Seconds wall);
int SecondOfDay(Seconds wall);

struct DateTime {
    enum class Kind { Date, Floating, Utc, Zoned };
    Kind kind = Kind::Floating;
    // Utc: the instant; Date: midnight of the date; otherwise the wall clock.
    Seconds wall = 0;
    std::string tzid; // Zoned only
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Days are nominal (a day on the wall clock, 23 or 25 hours across a
// daylight-saving change); the seconds are exact.
struct Duration {
    std::int64_t days = 0;
    Seconds seconds = 0;
    friend bool operator==(const Duration&, const Duration&) = default;
};

// "20270103", "20270103T093000", "20270103T093000Z". A date when `asDate`
// or when the value has no time; a time with a TZID is zoned unless it ends
// in Z. Years 1..9999, a leap second read as :59.
std::optional<DateTime> ParseDateTime(std::string_view value, bool asDate, std::string_view tzid);
// "P1D", "-PT15M", "P2W", "P1DT2H3M4S".
std::optional<Duration> ParseDuration(std::string_view value);
// "+0900", "-0430", "+053045".
std::optional<int> ParseUtcOffset(std::string_view value);
// \\ \; \, \n \N; a backslash before anything else is dropped.
std::string UnescapeText(std::string_view value);

} // namespace tulma::ical
