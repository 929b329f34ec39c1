// The hover hint's logic: which day a point of the calendar hits (the cells
// of the window's layout, 20 by 17 pixels from (8, 77)), and a day's hint
// with its public holidays (2026 as the government's list has it) and own
// days (lunar dates from the official tables).
#include "widget/CalendarHover.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

TEST(CalendarHover, DayUnderAPoint) {
    // February 2026 starts on a Sunday and fills four rows exactly.
    const DayGrid february = BuildMonthGrid(2026, 2);
    const struct {
        Point point;
        bool gridShown;
        int day; // 0: none
    } cases[] = {
        {{8, 77}, true, 1},     // the first cell's top-left pixel
        {{27, 93}, true, 1},    // its bottom-right pixel
        {{28, 77}, true, 2},    // the next cell begins at once
        {{8, 94}, true, 8},     // and the next row
        {{147, 144}, true, 28}, // Saturday of row 4, its last pixel
        {{7, 77}, true, 0},     // left of the grid
        {{8, 76}, true, 0},     // on the weekday headers
        {{148, 100}, true, 0},  // right of the grid
        {{50, 150}, true, 0},   // row 5, empty this month
        {{60, 190}, true, 0},   // below row 6
        {{8, 77}, false, 0},    // the grid hidden
    };
    for (const auto& c : cases) {
        const auto day = DayAtPoint({2026, 2, 14}, february, c.gridShown, c.point);
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        if (c.day == 0) {
            EXPECT_FALSE(day.has_value());
        } else {
            ASSERT_TRUE(day.has_value());
            EXPECT_EQ(*day, (CivilDate{2026, 2, c.day}));
        }
    }
}

// Weeks from Monday with the week numbers' column: February 2026 starts in
// the last column and takes five rows; the column right of the grid (148
// to 168) holds no day.
TEST(CalendarHover, DayUnderAPointFromMonday) {
    const DayGrid february = BuildMonthGrid(2026, 2, true);
    const struct {
        Point point;
        int day; // 0: none
    } cases[] = {
        {{8, 77}, 0},     // Monday 26 January: not this month
        {{128, 77}, 1},   // Sunday 1st, the last column
        {{147, 93}, 1},   // its bottom-right pixel
        {{8, 94}, 2},     // Monday 2nd opens row 2
        {{108, 94}, 7},   // Saturday 7th
        {{28, 145}, 24},  // Tuesday 24th, row 5
        {{28, 162}, 0},   // no row 6
        {{147, 161}, 0},  // row 5 ends with Sunday 1 March: empty
        {{127, 145}, 28}, // Saturday 28th, row 5's sixth cell
        {{148, 77}, 0},   // the week numbers' column
        {{160, 100}, 0},  {{167, 161}, 0},
    };
    for (const auto& c : cases) {
        const auto day = DayAtPoint({2026, 2, 14}, february, true, c.point);
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        if (c.day == 0) {
            EXPECT_FALSE(day.has_value());
        } else {
            ASSERT_TRUE(day.has_value());
            EXPECT_EQ(*day, (CivilDate{2026, 2, c.day}));
        }
    }
}

// Whole hints where the day's lines are known: 2026-09-25 as in the day
// hint's tests (lunar 8/15, 壬寅), 2026-09-22 three days before it (lunar
// 8/12, 己亥; no solar term). 2025-05-05 carries two holidays on one line
// after DayHint's lines.
TEST(CalendarHover, HintOfADay) {
    const std::vector<OwnDay> ownDays{
        {L"어머니 생신", OwnDayKind::Lunar, 0, 8, 15, false, false},
        {L"결혼기념일", OwnDayKind::Solar, 0, 9, 25, false, false},
    };
    const struct {
        CivilDate date;
        const wchar_t* hint;
    } cases[] = {
        {{2026, 9, 25},
         L"2026년 9월 25일 금요일\n음력 8월 15일\n임인(壬寅)일\n추석\n어머니 생신, 결혼기념일"},
        {{2026, 9, 22}, L"2026년 9월 22일 화요일\n음력 8월 12일\n기해(己亥)일"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayHintText(c.date, ItemsOfDay(c.date, ownDays)), c.hint);
    const std::wstring children = DayHintText({2025, 5, 5}, ItemsOfDay({2025, 5, 5}, ownDays));
    EXPECT_EQ(children.substr(0, children.find(L'\n')), L"2025년 5월 5일 월요일");
    EXPECT_EQ(children.substr(children.rfind(L'\n') + 1), L"부처님 오신 날, 어린이날");
}

} // namespace
} // namespace tulma
