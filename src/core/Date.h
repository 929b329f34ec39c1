// The civil-date types every part of the program shares: a Gregorian date,
// a local date with its time of day, and the plain arithmetic on them.
#pragma once
#include <compare>
#include <cstdint>

namespace tulma {

struct CivilDate {
    int year = 1, month = 1, day = 1;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

// A local date with its time of day.
struct LocalDateTime {
    CivilDate date;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

bool IsLeapYear(int year); // Gregorian rule
int DaysInMonth(int year, int month);
// Whether the month is 1..12 and the day exists in it.
bool IsValidDate(const CivilDate& d);
int IsoWeekday(const CivilDate& d); // 1 = Monday ... 7 = Sunday
// The ISO 8601 week of the date: 1 to 53, the weeks from Monday, week 1 the
// one with the year's first Thursday (so 2021-01-03 is in week 53).
int IsoWeekNumber(const CivilDate& d);
// The same day `months` later (earlier when negative), clamped to the end
// of the target month.
CivilDate AddMonths(const CivilDate& d, int months);

// Days since 1970-01-01 on the proleptic Gregorian calendar, and back.
std::int64_t DayNumber(const CivilDate& d);
CivilDate DateOfDayNumber(std::int64_t days);
CivilDate AddDays(const CivilDate& d, int days);

} // namespace tulma
