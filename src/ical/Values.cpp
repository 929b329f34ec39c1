/*
 * Reads dates, durations, UTC offsets and escaped text from strings, and converts between civil
 * dates and counts of seconds on some clock. A parser takes the whole value or gives nullopt, so
 * no partial result gets out. ParseDateTime builds its count through WallSeconds and applies no
 * zone: it records the TZID and leaves the wall time as written. DateOfWall and SecondOfDay split
 * such a count again, before 1970 too.
 */
#include "ical/Values.h"

#include <charconv>

namespace tulma::ical {

Seconds WallSeconds(const CivilDate& date, int secondOfDay) {
    return DayNumber(date) * kSecondsPerDay + secondOfDay;
}

// Rounds down where plain division rounds towards zero, so that times before 1970 fall on the
// right day: second -1 belongs to day -1 at 86399, not to day 0.
static std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

CivilDate DateOfWall(Seconds wall) {
    return DateOfDayNumber(FloorDiv(wall, kSecondsPerDay));
}

int SecondOfDay(Seconds wall) {
    return static_cast<int>(wall - FloorDiv(wall, kSecondsPerDay) * kSecondsPerDay);
}

// Takes exactly `count` decimal digits, with no sign or space among them; `out` is written only on
// success.
static bool Digits(std::string_view s, std::size_t at, std::size_t count, int& out) {
    if (at + count > s.size()) return false;
    int v = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

std::optional<DateTime> ParseDateTime(std::string_view value, bool asDate, std::string_view tzid) {
    CivilDate date;
    if (!Digits(value, 0, 4, date.year) || !Digits(value, 4, 2, date.month) ||
        !Digits(value, 6, 2, date.day) || date.year < 1 || !IsValidDate(date))
        return std::nullopt;
    DateTime result;
    // With no time part the value is a date whatever `asDate` says, and the TZID is ignored.
    if (value.size() == 8) {
        result.kind = DateTime::Kind::Date;
        result.wall = WallSeconds(date);
        return result;
    }
    int hour = 0, minute = 0, second = 0;
    if (value.size() < 15 || value[8] != 'T' || !Digits(value, 9, 2, hour) ||
        !Digits(value, 11, 2, minute) || !Digits(value, 13, 2, second) || hour > 23 ||
        minute > 59 || second > 60)
        return std::nullopt;
    const bool utc = value.size() == 16 && value[15] == 'Z';
    if (value.size() != 15 && !utc) return std::nullopt;
    // Keeps the moment inside its minute: 23:59:60 would otherwise count as midnight of the next
    // day.
    if (second == 60) second = 59;
    // The time has been checked by now, so a malformed one fails even where only the date is kept.
    if (asDate) {
        result.kind = DateTime::Kind::Date;
        result.wall = WallSeconds(date);
        return result;
    }
    result.wall = WallSeconds(date, hour * 3600 + minute * 60 + second);
    if (utc) {
        result.kind = DateTime::Kind::Utc;
    } else if (!tzid.empty()) {
        result.kind = DateTime::Kind::Zoned;
        result.tzid = std::string(tzid);
    }
    return result;
}

std::optional<Duration> ParseDuration(std::string_view s) {
    bool negative = false;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || s[i] != 'P') return std::nullopt;
    ++i;
    Duration d;
    bool inTime = false, any = false, anyTime = false;
    while (i < s.size()) {
        // T may come once and changes which units are accepted: M is minutes after it and is
        // refused before it.
        if (s[i] == 'T') {
            if (inTime) return std::nullopt;
            inTime = true;
            ++i;
            continue;
        }
        std::int64_t n = 0;
        const auto [end, error] = std::from_chars(s.data() + i, s.data() + s.size(), n);
        // A number must have a unit letter after it, which also keeps the read of s[i++] inside
        // the view.
        if (error != std::errc() || end == s.data() + i || end == s.data() + s.size() ||
            n > 100'000'000)
            return std::nullopt;
        i = static_cast<std::size_t>(end - s.data());
        const char unit = s[i++];
        if (!inTime && unit == 'W')
            d.days += 7 * n;
        else if (!inTime && unit == 'D')
            d.days += n;
        else if (inTime && unit == 'H')
            d.seconds += 3600 * n;
        else if (inTime && unit == 'M')
            d.seconds += 60 * n;
        else if (inTime && unit == 'S')
            d.seconds += n;
        else
            return std::nullopt;
        any = true;
        anyTime |= inTime;
    }
    // Rejects a bare P, and a T that no time unit follows, as in P1DT.
    if (!any || (inTime && !anyTime)) return std::nullopt;
    if (negative) d = {-d.days, -d.seconds};
    return d;
}

std::optional<int> ParseUtcOffset(std::string_view s) {
    if (s.size() != 5 && s.size() != 7) return std::nullopt;
    if (s[0] != '+' && s[0] != '-') return std::nullopt;
    int h = 0, m = 0, sec = 0;
    if (!Digits(s, 1, 2, h) || !Digits(s, 3, 2, m) || (s.size() == 7 && !Digits(s, 5, 2, sec)) ||
        h > 23 || m > 59 || sec > 59)
        return std::nullopt;
    // "-0430" gives 4 * 3600 + 30 * 60 = 16200, returned as -16200.
    const int v = h * 3600 + m * 60 + sec;
    return s[0] == '-' ? -v : v;
}

std::string UnescapeText(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += next == 'n' || next == 'N' ? '\n' : next;
    }
    return out;
}

} // namespace tulma::ical
