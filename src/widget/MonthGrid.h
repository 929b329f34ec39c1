// The month grid shared by the calendar window and the wallpaper image.
#pragma once
#include "core/Date.h"

#include <array>

namespace tulma {

// DayGrid[column 0..6 (Sunday first)][row 0..5], 0 for an empty cell.
using DayGrid = std::array<std::array<int, 6>, 7>;

DayGrid BuildMonthGrid(int year, int month);
// 1-based row of the last week holding a day (4 to 6).
int LastGridRow(const DayGrid& grid);

} // namespace tulma
