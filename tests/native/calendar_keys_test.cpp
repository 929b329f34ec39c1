// The calendar's keys while it has the focus, and the shortcut's text.
#include "widget/CalendarKeys.h"
#include "widget/CalendarLayout.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

// Each row is one press from a given day, with nothing carried over to the next row. A step that
// would leave the years is refused whole, not cut short at the edge: Down from 9999-12-28 would
// land in year 10000, so it marks nothing, while Up from 1-1-8 is exactly seven days and still
// reaches 1-1-1.
TEST(CalendarKeys, EachKeyMarksADayOrAsksForItsEffect) {
    using K = CalendarKey;
    using E = CalendarKeyEffect;
    // Two rows worked: Up from 2027-01-03 is 3 - 7 = -4, and 31 - 4 gives December 27; Down from
    // 2028-02-25 is 32, less that February's 29 days, March 3.
    const struct {
        CalendarKey key;
        CivilDate marked;
        CalendarKeyResult expected;
    } cases[] = {
        {K::Left, {2026, 12, 16}, {E::MarkDay, {2026, 12, 15}}},
        {K::Right, {2026, 12, 16}, {E::MarkDay, {2026, 12, 17}}},
        {K::Up, {2026, 12, 16}, {E::MarkDay, {2026, 12, 9}}},
        {K::Down, {2026, 12, 16}, {E::MarkDay, {2026, 12, 23}}},
        // Across the month's edge, and the year's.
        {K::Left, {2026, 12, 1}, {E::MarkDay, {2026, 11, 30}}},
        {K::Right, {2026, 12, 31}, {E::MarkDay, {2027, 1, 1}}},
        {K::Up, {2027, 1, 3}, {E::MarkDay, {2026, 12, 27}}},
        {K::Down, {2028, 2, 25}, {E::MarkDay, {2028, 3, 3}}},
        // Paging keeps the day number, or takes the shorter month's last.
        {K::PageUp, {2026, 12, 16}, {E::MarkDay, {2026, 11, 16}}},
        {K::PageDown, {2026, 12, 16}, {E::MarkDay, {2027, 1, 16}}},
        {K::PageDown, {2027, 1, 31}, {E::MarkDay, {2027, 2, 28}}},
        {K::PageUp, {2028, 3, 31}, {E::MarkDay, {2028, 2, 29}}},
        // The ends of the years the calendar shows.
        {K::Left, {1, 1, 1}, {E::None, {}}},
        {K::PageUp, {1, 1, 20}, {E::None, {}}},
        {K::Right, {9999, 12, 31}, {E::None, {}}},
        {K::Down, {9999, 12, 28}, {E::None, {}}},
        {K::PageDown, {9999, 12, 1}, {E::None, {}}},
        {K::Up, {1, 1, 8}, {E::MarkDay, {1, 1, 1}}},
        {K::Home, {2026, 5, 5}, {E::ShowToday, {}}},
        {K::Enter, {2026, 5, 5}, {E::OpenHint, {2026, 5, 5}}},
        {K::Menu, {2026, 5, 5}, {E::OpenMenu, {2026, 5, 5}}},
        {K::Escape, {2026, 5, 5}, {E::GiveBackFocus, {}}},
    };
    for (const auto& c : cases) {
        const CalendarKeyResult r = PressCalendarKey(c.key, c.marked);
        EXPECT_EQ(r.effect, c.expected.effect) << static_cast<int>(c.key) << " " << c.marked.year
                                               << "-" << c.marked.month << "-" << c.marked.day;
        // Checked for effects without a day too: there the day has to stay a default CivilDate, so
        // a leftover marked day fails.
        EXPECT_EQ(r.day, c.expected.day) << static_cast<int>(c.key) << " " << c.marked.year << "-"
                                         << c.marked.month << "-" << c.marked.day;
    }
}

// December 2026 starts on a Tuesday: the 1st in the third column of the first week.
TEST(CalendarKeys, FocusFrameRunsAlongTheMarkedDaysCell) {
    const DayGrid grid = BuildMonthGrid(2026, 12);
    // The 16th has index 2 + 15 = 17 from the first cell: 17 % 7 = 3 is column 4, 17 / 7 = 2 is
    // row 3. Day 0 must give no frame although the grid has cells without a day.
    const struct {
        int day;
        int column, row; // 1-based, 0 for none
    } cases[] = {{1, 3, 1}, {16, 4, 3}, {31, 5, 5}, {32, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        const std::vector<Rect> frame = FocusFrame(grid, c.day);
        if (c.column == 0) {
            EXPECT_TRUE(frame.empty()) << c.day;
            continue;
        }
        const Rect cell = CellRect(c.column, c.row);
        // Top, bottom, left, right, in that order, since the vectors compare element by element.
        // Right and bottom edges are exclusive, so every strip lies inside the cell; the corner
        // pixels belong to two strips.
        const std::vector<Rect> expected{{cell.left, cell.top, cell.right, cell.top + 1},
                                         {cell.left, cell.bottom - 1, cell.right, cell.bottom},
                                         {cell.left, cell.top, cell.left + 1, cell.bottom},
                                         {cell.right - 1, cell.top, cell.right, cell.bottom}};
        EXPECT_EQ(frame, expected) << c.day;
    }
}

TEST(CalendarKeys, TabVisitsTheButtonsCaptionAndGridInReadingOrder) {
    using P = FocusPart;
    // With the grid shown the eight parts form a ring. With it hidden the walk still starts from
    // the grid, which is no longer a stop: forwards it enters at the first button, backwards at
    // the last.
    const struct {
        bool gridShown, backwards;
        std::vector<FocusPart> visits; // from the grid
    } cases[] = {
        {true,
         false,
         {P::Menu, P::Clock, P::Calendar, P::Close, P::PrevMonth, P::Caption, P::NextMonth, P::Grid,
          P::Menu}},
        {true,
         true,
         {P::NextMonth, P::Caption, P::PrevMonth, P::Close, P::Calendar, P::Clock, P::Menu,
          P::Grid}},
        // The grid hidden: the top buttons only, round and round.
        {false, false, {P::Menu, P::Clock, P::Calendar, P::Close, P::Menu}},
        {false, true, {P::Close, P::Calendar, P::Clock, P::Menu, P::Close}},
    };
    for (const auto& c : cases) {
        FocusPart at = P::Grid;
        std::vector<FocusPart> seen;
        // Each answer is the next call's start, so one wrong step also shows in the visits after
        // it.
        for (size_t i = 0; i < c.visits.size(); ++i)
            seen.push_back(at = NextFocusPart(at, c.backwards, c.gridShown));
        EXPECT_EQ(seen, c.visits) << c.gridShown << c.backwards;
    }
    // A button's frame runs one pixel outside it; a part not shown has none.
    const DayGrid grid = BuildMonthGrid(2026, 12);
    // The rectangles are indexed by the button's enum value, so both must keep the same order.
    const Rect menu = CalendarButtonRects()[static_cast<size_t>(CalendarButton::Menu)];
    const std::vector<Rect> frame = FocusPartFrame(P::Menu, grid, 16, true);
    // The lines below index the vector, so a wrong size has to end the test here.
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0], (Rect{menu.left - 1, menu.top - 1, menu.right + 1, menu.top}));
    // The right edge is exclusive, so the column at menu.right is already the first one outside
    // the button.
    EXPECT_EQ(frame[3], (Rect{menu.right, menu.top - 1, menu.right + 1, menu.bottom + 1}));
    EXPECT_EQ(FocusPartFrame(P::Grid, grid, 16, true), FocusFrame(grid, 16));
    EXPECT_TRUE(FocusPartFrame(P::Caption, grid, 16, false).empty());
}

TEST(CalendarKeys, ShortcutText) {
    // The key name matters for Home, while letters, digits and function keys get their text from
    // the code alone: 0x7B is 11 past F1's 0x70, hence F12. Modifiers without a key give no text.
    const struct {
        int hotkey;
        std::wstring keyName;
        std::wstring text;
    } cases[] = {
        {kDefaultFocusHotkey, L"", L"Ctrl+Alt+K"},
        {kHotkeyControl | kHotkeyShift | '7', L"", L"Ctrl+Shift+7"},
        {kHotkeyAlt | 0x7B, L"", L"Alt+F12"},
        {kHotkeyControl | 0x24, L"Home", L"Ctrl+Home"},
        {kHotkeyControl | kHotkeyAlt, L"", L""},
        {0, L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HotkeyText(c.hotkey, c.keyName), c.text) << c.hotkey;
}

} // namespace
} // namespace tulma
