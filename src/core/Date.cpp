/*
 * Does calendar arithmetic by turning a date into a running day count and back. Adding days,
 * weekdays and week numbers go through that count, while adding months works on a month index and
 * clamps with the month's length. The conversions do not check their input; IsValidDate is the
 * separate test.
 */
#include "core/Date.h"

namespace tulma {

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 has 0 days, so IsValidDate refuses it whatever the day.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : len[m - 1];
}

bool IsValidDate(const CivilDate& d) {
    return d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

// Howard Hinnant's days-from-civil and civil-from-days.
std::int64_t DayNumber(const CivilDate& d) {
    // Years run from March here, which puts the leap day last: 1970-01-01 counts in 1969, and
    // comes to 4 * 146097 + 135080 - 719468 = 0.
    const std::int64_t y = static_cast<std::int64_t>(d.year) - (d.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (d.month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate DateOfDayNumber(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

CivilDate AddDays(const CivilDate& d, int days) {
    return DateOfDayNumber(DayNumber(d) + days);
}

int IsoWeekday(const CivilDate& d) {
    // 1970-01-01 was a Thursday.
    const std::int64_t wd = ((DayNumber(d) % 7) + 7 + 3) % 7; // 0 = Monday
    return static_cast<int>(wd) + 1;
}

int IsoWeekNumber(const CivilDate& d) {
    // The week belongs to the year of its Thursday.
    const std::int64_t thursday = DayNumber(d) + 4 - IsoWeekday(d);
    const CivilDate of = DateOfDayNumber(thursday);
    // For 2021-01-03 the Thursday is 2020-12-31, 365 days after that year's January 1, and 365 / 7
    // + 1 gives 53.
    return static_cast<int>((thursday - DayNumber({of.year, 1, 1})) / 7) + 1;
}

CivilDate AddMonths(const CivilDate& d, int months) {
    int index = d.year * 12 + (d.month - 1) + months;
    // Rounds down for a negative index too, so m stays within 1 to 12: index -1 gives year -1,
    // month 12.
    int y = index >= 0 ? index / 12 : -((-index + 11) / 12);
    int m = index - y * 12 + 1;
    int day = d.day;
    const int n = DaysInMonth(y, m);
    if (day > n) day = n;
    return {y, m, day};
}

} // namespace tulma
