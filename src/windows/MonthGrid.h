// The month grid shared by the calendar window and the wallpaper image, and
// the plain civil-date helpers around it.
#pragma once
#include <array>

namespace tulma {

struct CivilDate {
    int year = 1, month = 1, day = 1;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

bool IsLeapYear(int year);        // Gregorian rule
int DaysInMonth(int year, int month);
int IsoWeekday(const CivilDate& d); // 1 = Monday ... 7 = Sunday
// The same day `months` later (earlier when negative), clamped to the end
// of the target month.
CivilDate AddMonths(const CivilDate& d, int months);

// DayGrid[column 0..6 (Sunday first)][row 0..5], 0 for an empty cell.
using DayGrid = std::array<std::array<int, 6>, 7>;

DayGrid BuildMonthGrid(int year, int month);
// 1-based row of the last week holding a day (4 to 6).
int LastGridRow(const DayGrid& grid);

} // namespace tulma
