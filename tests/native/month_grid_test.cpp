#include "widget/CalendarLayout.h"
#include "widget/MonthGrid.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace tulma {
namespace {

// Weekdays and month lengths checked against Python's calendar module.
TEST(MonthGrid, LayoutOfMonths) {
    struct Case {
        int year, month;
        int firstColumn; // 1 = Sunday
        int days;
        int lastRow;
        int lunarY;
    };
    const Case cases[] = {
        {2026, 2, 1, 28, 4, 145}, // common February starting on a Sunday: four rows
        {2015, 2, 1, 28, 4, 145},  {2026, 3, 1, 31, 5, 162}, // Sunday start, 31 days
        {2025, 11, 7, 30, 6, 179},                           // 30 days from a Saturday: six rows
        {2025, 8, 6, 31, 6, 179},                            // 31 days from a Friday: six rows
        {2024, 2, 5, 29, 5, 162},                            // leap February
        {2026, 12, 3, 31, 5, 162},
    };
    for (const Case& c : cases) {
        const DayGrid g = BuildMonthGrid(c.year, c.month);
        const int col0 = c.firstColumn - 1;
        EXPECT_EQ(g[col0][0], 1) << c.year << "-" << c.month;
        for (int col = 0; col < col0; ++col)
            EXPECT_EQ(g[col][0], 0) << c.year << "-" << c.month;
        // Days run left to right, row by row, with nothing after the last.
        int expected = 0;
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 7; ++col) {
                // The day number a cell would have if days ran on without limit. February 2024 has
                // col0 = 4, so row 0 there gives 1 and row 4 gives 29, the last day; numbers
                // outside the month must show as 0.
                const int index = r * 7 + col - col0 + 1;
                expected = index >= 1 && index <= c.days ? index : 0;
                EXPECT_EQ(g[col][r], expected)
                    << c.year << "-" << c.month << " cell " << col << "," << r;
            }
        EXPECT_EQ(LastGridRow(g), c.lastRow) << c.year << "-" << c.month;
        // The line sits on the bottom edge of the last used row: 77 + 4 * 17 = 145 for four rows,
        // 179 for six.
        EXPECT_EQ(LunarLineY(LastGridRow(g)), c.lunarY) << c.year << "-" << c.month;
    }
}

// Weeks from Monday: the first day's column is its ISO weekday; a month
// beginning on a Sunday starts in the last column, and may need six rows.
// Weekdays from Python's calendar module (calendar.monthrange).
TEST(MonthGrid, WeeksFromMonday) {
    struct Case {
        int year, month;
        int firstColumn; // 1 = Monday
        int days;
        int lastRow;
    };
    const Case cases[] = {
        {2026, 2, 7, 28, 5},  // begins on a Sunday: the last column, five rows
        {2026, 3, 7, 31, 6},  // Sunday and 31 days: six rows
        {2020, 11, 7, 30, 6}, // Sunday and 30 days: six rows
        {2021, 2, 1, 28, 4},  // February from a Monday: four rows
        {2025, 9, 1, 30, 5},  // Monday
        {2025, 11, 6, 30, 5}, // Saturday
        {2024, 2, 4, 29, 5},  // leap February from a Thursday
        {2026, 12, 2, 31, 5}, // Tuesday
        {2027, 1, 5, 31, 5},  // Friday
    };
    for (const Case& c : cases) {
        const DayGrid g = BuildMonthGrid(c.year, c.month, true);
        const int col0 = c.firstColumn - 1;
        int filled = 0;
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 7; ++col) {
                const int index = r * 7 + col - col0 + 1;
                const int expected = index >= 1 && index <= c.days ? index : 0;
                EXPECT_EQ(g[col][r], expected)
                    << c.year << "-" << c.month << " cell " << col << "," << r;
                filled += g[col][r] > 0;
                // The day's column is its weekday, whichever day starts the week.
                if (expected > 0) {
                    EXPECT_EQ(WeekdayOfColumn(col + 1, true),
                              IsoWeekday({c.year, c.month, expected}));
                }
            }
        EXPECT_EQ(filled, c.days) << c.year << "-" << c.month;
        EXPECT_EQ(LastGridRow(g), c.lastRow) << c.year << "-" << c.month;
        // The same month from Sunday: every day in the column of its weekday.
        const DayGrid sunday = BuildMonthGrid(c.year, c.month, false);
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 7; ++col)
                if (sunday[col][r] > 0) {
                    EXPECT_EQ(WeekdayOfColumn(col + 1, false),
                              IsoWeekday({c.year, c.month, sunday[col][r]}));
                }
    }
}

TEST(MonthGrid, WeekdaysOfTheColumns) {
    const int fromSunday[7] = {7, 1, 2, 3, 4, 5, 6}, fromMonday[7] = {1, 2, 3, 4, 5, 6, 7};
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(WeekdayOfColumn(c, false), fromSunday[c - 1]) << c;
        EXPECT_EQ(WeekdayOfColumn(c, true), fromMonday[c - 1]) << c;
    }
}

// ISO 8601 weeks at the years' edges: week 53 reaches into January, and
// late December is in week 1 of the next year.
TEST(MonthGrid, IsoWeekNumbersAtYearEdges) {
    struct Case {
        CivilDate date;
        int week;
    };
    const Case cases[] = {
        {{2020, 12, 31}, 53}, {{2021, 1, 3}, 53},   {{2021, 1, 4}, 1},   {{2026, 12, 28}, 53},
        {{2027, 1, 3}, 53},   {{2027, 1, 4}, 1},    {{2024, 12, 30}, 1}, {{2025, 12, 29}, 1},
        {{2026, 1, 1}, 1},    {{2015, 12, 31}, 53}, {{2016, 1, 3}, 53},  {{2008, 12, 29}, 1},
        {{2010, 1, 3}, 53},   {{2026, 6, 15}, 25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsoWeekNumber(c.date), c.week)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

// Every day of tests/data/iso_weeks.tsv (tools/calendar/make-iso-weeks, from
// Python's datetime.date.isocalendar).
TEST(MonthGrid, IsoWeekNumbersAsPythonCountsThem) {
    std::ifstream in(std::string(TULMA_TEST_DATA_DIR) + "/iso_weeks.tsv");
    ASSERT_TRUE(in) << "tests/data/iso_weeks.tsv";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        CivilDate d;
        int isoYear = 0, week = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d-%d-%d\t%d\t%d", &d.year, &d.month, &d.day, &isoYear,
                              &week),
                  5)
            << line;
        EXPECT_EQ(IsoWeekNumber(d), week) << line;
        ++checked;
    }
    EXPECT_GT(checked, 3000);
}

// The number beside each row: the ISO week of the row's Monday, its first
// day from Monday, its second from Sunday.
TEST(MonthGrid, WeekNumbersOfTheRows) {
    struct Case {
        int year, month;
        bool mondayFirst;
        std::vector<int> weeks; // rows 1 to the last
    };
    const std::vector<Case> cases = {
        {2021, 1, true, {53, 1, 2, 3, 4}},     // from Fri 1 January, in 2020's week 53
        {2021, 1, false, {53, 1, 2, 3, 4, 5}}, // Sun 27 Dec row: its Monday, 28 Dec
        {2026, 12, true, {49, 50, 51, 52, 53}},
        {2027, 1, true, {53, 1, 2, 3, 4}},
        {2027, 1, false, {53, 1, 2, 3, 4, 5}},
        {2026, 3, true, {9, 10, 11, 12, 13, 14}}, // from Sunday 1 March: six rows
        {2026, 2, false, {6, 7, 8, 9}},           // Sunday 1 Feb's row: Monday 2 Feb
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) +
                     (c.mondayFirst ? " from Monday" : " from Sunday"));
        const int last = LastGridRow(BuildMonthGrid(c.year, c.month, c.mondayFirst));
        ASSERT_EQ(last, static_cast<int>(c.weeks.size()));
        for (int r = 1; r <= last; ++r)
            EXPECT_EQ(GridRowWeekNumber(c.year, c.month, r, c.mondayFirst), c.weeks[r - 1]) << r;
    }
}

TEST(MonthGrid, OutsideTheDateRange) {
    // Year 10000 has no valid weekday: the first goes to the Monday column.
    const DayGrid g = BuildMonthGrid(10000, 1);
    EXPECT_EQ(g[0][0], 0);
    EXPECT_EQ(g[1][0], 1);
    // Month 13 has no days, so the grid stays empty and no row is used.
    EXPECT_EQ(LastGridRow(BuildMonthGrid(2026, 13)), 0);
}

TEST(MonthGrid, IsoWeekday) {
    // Here Monday is 1 and Sunday 7, while the grid puts Sunday in its first column.
    struct Case {
        CivilDate date;
        int weekday;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 4}, {{2000, 1, 1}, 6},   {{2024, 2, 29}, 4}, {{2026, 2, 1}, 7},
        {{1, 1, 1}, 1},    {{9999, 12, 31}, 5}, {{1900, 3, 1}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsoWeekday(c.date), c.weekday)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST(MonthGrid, DaysInMonthAndLeapYears) {
    struct Case {
        int year, month, days;
    };
    const Case cases[] = {{2024, 2, 29}, {2025, 2, 28},  {1900, 2, 28}, {2000, 2, 29},
                          {2025, 4, 30}, {2025, 12, 31}, {2025, 0, 0},  {2025, 13, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(MonthGrid, AddMonthsClampsToTheMonthEnd) {
    struct Case {
        CivilDate from;
        int months;
        CivilDate to;
    };
    // The day is clamped once, against the target month: 31 March less two months is 31 January,
    // whatever February's length. Going back 29 months from May 2025 crosses three year ends to
    // December 2022.
    const Case cases[] = {
        {{2024, 3, 31}, -1, {2024, 2, 29}},   {{2025, 3, 31}, -1, {2025, 2, 28}},
        {{2025, 3, 31}, -2, {2025, 1, 31}},   {{2025, 1, 31}, 1, {2025, 2, 28}},
        {{2025, 12, 15}, 1, {2026, 1, 15}},   {{2026, 1, 15}, -1, {2025, 12, 15}},
        {{2025, 3, 15}, 2, {2025, 5, 15}},    {{2025, 8, 31}, 13, {2026, 9, 30}},
        {{2025, 5, 10}, -29, {2022, 12, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddMonths(c.from, c.months), c.to)
            << c.from.year << "-" << c.from.month << " + " << c.months;
}

TEST(MonthGrid, CellAndButtonPlaces) {
    // Columns and rows count from 1 here, unlike the grid's own indices. Cell 7, 6 starts at 8 + 6
    // * 20 = 128 and 77 + 5 * 17 = 162.
    EXPECT_EQ(CellRect(1, 1), (Rect{8, 77, 28, 94}));
    EXPECT_EQ(CellRect(7, 6), (Rect{128, 162, 148, 179}));
    EXPECT_EQ(TodayEllipseRect(1, 1), (Rect{8, 77, 27, 94}));
    const std::vector<Rect> top = {
        {27, 3, 43, 19}, {47, 3, 63, 19}, {67, 3, 83, 19}, {87, 3, 103, 19}, {107, 3, 123, 19}};
    std::vector<Rect> all = top;
    all.push_back({3, 35, 15, 51});
    all.push_back({136, 35, 148, 51});
    EXPECT_EQ(CalendarShapeButtons(false), top);
    EXPECT_EQ(CalendarShapeButtons(true), all);
}

} // namespace
} // namespace tulma
