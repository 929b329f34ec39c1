// The month grid shared by the calendar window and the wallpaper image.
#pragma once
#include "core/Date.h"

#include <array>

namespace tulma {

// DayGrid[column 0..6][row 0..5], 0 for an empty cell; the first column is
// Sunday, or Monday when the week starts on Monday.
using DayGrid = std::array<std::array<int, 6>, 7>;

DayGrid BuildMonthGrid(int year, int month, bool mondayFirst = false);
// 1-based row of the last week holding a day (4 to 6).
int LastGridRow(const DayGrid& grid);

// The weekday (1 = Monday ... 7 = Sunday) of the grid's column 1..7.
int WeekdayOfColumn(int column, bool mondayFirst);

// The ISO 8601 week number shown beside row 1..6 of the month's grid: the
// week of the row's Monday, which a week from Monday is whole and a week
// from Sunday holds six days of.
int GridRowWeekNumber(int year, int month, int row, bool mondayFirst);

} // namespace tulma
