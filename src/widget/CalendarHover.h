// What the calendar's hover hint shows, apart from its window: the day under
// a point of the calendar, and that day's hint.
#pragma once
#include "core/Date.h"
#include "core/Geometry.h"
#include "lunar/DayItems.h"
#include "widget/MonthGrid.h"

#include <optional>
#include <string>
#include <vector>

namespace tulma {

// The day of `shown`'s month whose cell (CellRect) holds `point`, in the
// calendar's design coordinates; none off the cells, on an empty cell and
// while the grid is hidden.
std::optional<CivilDate> DayAtPoint(const CivilDate& shown, const DayGrid& grid, bool gridShown,
                                    Point point);

// The day's hint (DayHint.h) with what falls on it, lines separated by '\n'
// as the hover controls take them.
std::wstring DayHintText(const CivilDate& date, const DayItems& items);

} // namespace tulma
