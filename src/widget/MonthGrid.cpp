/*
 * Numbers the cells in sequence from a day at or before the 1st and leaves those outside the month
 * 0.
 */
#include "widget/MonthGrid.h"

namespace tulma {

DayGrid BuildMonthGrid(int year, int month) {
    const int n = DaysInMonth(year, month);
    int w = 1;
    if (year >= 1 && year <= 9999) w = IsoWeekday({year, month, 1});
    DayGrid grid{};
    // A 1st on Wednesday (w = 3) starts at -2, so day 1 falls in column 3.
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
