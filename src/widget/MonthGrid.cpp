#include "widget/MonthGrid.h"

namespace tulma {

namespace {

// The column (0..6) of the month's first day.
int FirstColumn(int year, int month, bool mondayFirst) {
    // Outside the calendar's years the first goes to the Monday column.
    const int weekday = year >= 1 && year <= 9999 ? IsoWeekday({year, month, 1}) : 1;
    return mondayFirst ? weekday - 1 : weekday % 7;
}

} // namespace

DayGrid BuildMonthGrid(int year, int month, bool mondayFirst) {
    const int n = DaysInMonth(year, month);
    DayGrid grid{};
    int d = 1 - FirstColumn(year, month, mondayFirst);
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

int WeekdayOfColumn(int column, bool mondayFirst) {
    return mondayFirst ? column : (column + 5) % 7 + 1;
}

int GridRowWeekNumber(int year, int month, int row, bool mondayFirst) {
    const int first = FirstColumn(year, month, mondayFirst);
    // The day number of the row's first cell, then of its Monday.
    std::int64_t day = DayNumber({year, month, 1}) - first + 7 * (row - 1);
    if (!mondayFirst) ++day;
    return IsoWeekNumber(DateOfDayNumber(day));
}

} // namespace tulma
