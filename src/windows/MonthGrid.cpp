/*
 * Does Gregorian date arithmetic on plain integers and uses the month length and first weekday it
 * yields to lay a month out in seven columns by six rows.
 */
#include "windows/MonthGrid.h"

namespace tulma {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month out of range has length 0, which leaves BuildMonthGrid's grid empty.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : len[m - 1];
}

int IsoWeekday(const CivilDate& d) {
    // Days from civil (Howard Hinnant's algorithm); 1970-01-01 was a Thursday.
    int y = d.year - (d.month <= 2 ? 1 : 0);
    // Subtracting 399 first makes the truncating division round down, so y = -1 falls in era -1
    // with yoe 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (d.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = static_cast<long long>(era) * 146097 + doe - 719468;
    const long long wd = ((days % 7) + 7 + 3) % 7; // 0 = Monday
    return static_cast<int>(wd) + 1;
}

CivilDate AddMonths(const CivilDate& d, int months) {
    int index = d.year * 12 + (d.month - 1) + months;
    // Division rounded down by hand: index -1 gives year -1, month 12.
    int y = index >= 0 ? index / 12 : -((-index + 11) / 12);
    int m = index - y * 12 + 1;
    int day = d.day;
    const int n = DaysInMonth(y, m);
    if (day > n) day = n;
    return {y, m, day};
}

DayGrid BuildMonthGrid(int year, int month) {
    const int n = DaysInMonth(year, month);
    int w = 1;
    if (year >= 1 && year <= 9999) w = IsoWeekday({year, month, 1});
    DayGrid grid{};
    // Column 0 is Sunday, so the count starts below 1 to leave blanks: a first on Thursday (w = 4)
    // starts at -3 and puts day 1 in column 4.
    int d = (w == 7) ? 1 : 1 - w;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c, ++d)
            if (d >= 1 && d <= n) grid[c][r] = d;
    return grid;
}

int LastGridRow(const DayGrid& grid) {
    int last = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            if (grid[c][r] > 0) last = r + 1;
    return last;
}

} // namespace tulma
