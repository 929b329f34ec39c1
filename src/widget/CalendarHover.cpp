/*
 * Finds the day drawn at a point by testing the point against the cells of the 7 by 6 grid, and
 * joins a day's hint lines into one text.
 */
#include "widget/CalendarHover.h"

#include "lunar/DayHint.h"
#include "widget/CalendarLayout.h"

namespace tulma {

std::optional<CivilDate> DayAtPoint(const CivilDate& shown, const DayGrid& grid, bool gridShown,
                                    Point p) {
    if (!gridShown) return std::nullopt;
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 6; ++r) {
            const Rect cell = CellRect(c, r);
            const int day = grid[c - 1][r - 1];
            // Right and bottom are excluded, so neighbours never share a point: x = 28 belongs to
            // column 2, not column 1.
            if (day > 0 && p.x >= cell.left && p.x < cell.right && p.y >= cell.top &&
                p.y < cell.bottom)
                return CivilDate{shown.year, shown.month, day};
        }
    return std::nullopt;
}

std::wstring DayHintText(const CivilDate& date, const DayItems& items) {
    std::wstring text;
    for (const std::wstring& line : DayHintLines(date, items)) {
        if (!text.empty()) text += L'\n';
        text += line;
    }
    return text;
}

} // namespace tulma
