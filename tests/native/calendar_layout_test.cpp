#include "widget/CalendarLayout.h"
#include "lunar/ModelEngine.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <tuple>
#include <string>
#include <vector>

namespace tulma {
namespace {

using Kind = RecordingCanvas::Kind;
using Op = RecordingCanvas::Op;

UserSettings DistinctColours() {
    UserSettings s = DefaultSettings();
    s.yearColour = Rgb(1, 0, 0);
    s.monthColour = Rgb(2, 0, 0);
    s.sundayColour = Rgb(3, 0, 0);
    s.weekdayColour = Rgb(4, 0, 0);
    s.saturdayColour = Rgb(5, 0, 0);
    // Far from the near-black others, so every number on the disc keeps its colour.
    s.todayColour = Rgb(6, 250, 250);
    s.lunarColour = Rgb(7, 0, 0);
    return s;
}

// Text has a point and a font but no rectangle or pen; those stay empty, and ExpectSameOps does
// not compare them for text.
Op TextOp(std::wstring text, int x, int y, int points, Colour color) {
    Op op{Kind::Text, {}, x, y, std::move(text), Font{L"MS Sans Serif", points, true}, color, 0};
    return op;
}

struct MonthCase {
    const char* name;
    CivilDate shown;
    bool english, lunar;
    const wchar_t* yearText;
    const wchar_t* monthText;
    int firstColumn; // of day 1, 1 = the week's first day
    int days;
    int lunarY;
    bool mondayFirst = false;
};

// The expected draw list, from the window's layout: cells 20 pixels apart
// from x 8 and 17 pixels apart from y 77.
std::vector<Op> Expected(const MonthCase& c, const UserSettings& s, const wchar_t* lunarText) {
    static const wchar_t* const ko[7] = {L"일", L"월", L"화", L"수", L"목", L"금", L"토"};
    static const int koX[7] = {10, 30, 50, 70, 90, 110, 130};
    static const wchar_t* const en[7] = {L"Su", L"Mo", L"Tu", L"We", L"Th", L"Fr", L"Sa"};
    static const int enX[7] = {9, 28, 49, 68, 89, 111, 129};
    const Colour sundayFirstColour[7] = {s.sundayColour,  s.weekdayColour, s.weekdayColour,
                                         s.weekdayColour, s.weekdayColour, s.weekdayColour,
                                         s.saturdayColour};
    // From Monday each header keeps its place within its cell, one cell left,
    // and Sunday's goes to the last.
    int weekday[7];
    for (int i = 0; i < 7; ++i)
        weekday[i] = c.mondayFirst ? (i + 1) % 7 : i;
    Colour columnColour[7];
    for (int i = 0; i < 7; ++i)
        columnColour[i] = sundayFirstColour[weekday[i]];

    std::vector<Op> ops;
    ops.push_back({Kind::Fill, {0, 0, 150, 200}, 0, 0, {}, {}, 0, 0});
    ops.push_back(TextOp(c.yearText, 20, 20, 24, s.yearColour));
    ops.push_back(TextOp(c.monthText, 99, 32, 12, s.monthColour));
    for (int i = 0; i < 7; ++i) {
        const int w = weekday[i], shift = 20 * (i - w);
        ops.push_back(c.english ? TextOp(en[w], enX[w] + shift, 60, 9, columnColour[i])
                                : TextOp(ko[w], koX[w] + shift, 60, 10, columnColour[i]));
    }
    for (int d = 1; d <= c.days; ++d) {
        const int index = c.firstColumn - 1 + d - 1;
        const int col = index % 7, row = index / 7;
        const int x = 8 + 20 * col, y = 77 + 17 * row;
        if (d == c.shown.day)
            ops.push_back({Kind::Ellipse,
                           {x, y, x + 19, y + 17},
                           0,
                           0,
                           {},
                           {},
                           s.todayColour,
                           s.todayColour});
        ops.push_back(d < 10 ? TextOp(L" " + std::to_wstring(d), x, y, 10, columnColour[col])
                             : TextOp(std::to_wstring(d), x + 1, y, 10, columnColour[col]));
    }
    if (c.lunar) ops.push_back(TextOp(lunarText, 17, c.lunarY, 10, s.lunarColour));
    return ops;
}

// Compares the parts that have a meaning for each kind of call: place, text and font for text, the
// rectangle for the others, and the colour for both.
void ExpectSameOps(const std::vector<Op>& actual, const std::vector<Op>& expected,
                   const char* name) {
    // Different lengths end this helper alone, so the caller goes on with its next month. The
    // check also keeps expected[i] in range.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Op& a = actual[i];
        const Op& e = expected[i];
        EXPECT_EQ(a.kind, e.kind) << name << " op " << i;
        if (a.kind == Kind::Text) {
            EXPECT_EQ(a.text, e.text) << name << " op " << i;
            EXPECT_EQ(a.x, e.x) << name << " op " << i;
            EXPECT_EQ(a.y, e.y) << name << " op " << i;
            EXPECT_EQ(a.font, e.font) << name << " op " << i;
        } else {
            EXPECT_EQ(a.rect, e.rect) << name << " op " << i;
        }
        EXPECT_EQ(a.color, e.color) << name << " op " << i;
        // The pen is the disc's outline; a wrong one would leave a ring of another colour around
        // it.
        if (a.kind == Kind::Ellipse) {
            EXPECT_EQ(a.pen, e.pen) << name << " op " << i;
        }
    }
}

TEST(CalendarLayout, DrawListsOfMonths) {
    // Weekdays of the firsts checked against Python's calendar module.
    const MonthCase cases[] = {
        {"Korean, leap February", {2024, 2, 14}, false, true, L"2024", L"2월", 5, 29, 162},
        {"English, leap February", {2024, 2, 14}, true, true, L"2024", L"Feb", 5, 29, 162},
        {"Korean, four rows, first marked", {2026, 2, 1}, false, true, L"2026", L"2월", 1, 28, 145},
        {"English, six rows, last marked", {2025, 11, 30}, true, true, L"2025", L"Nov", 7, 30, 179},
        {"Korean, December, no lunar line",
         {2026, 12, 9},
         false,
         false,
         L"2026",
         L"12월",
         3,
         31,
         0},
        {"English, small year", {33, 5, 10}, true, true, L"0033", L"May", 1, 31, 162},
        // Weeks from Monday: a first on a Sunday in the last column.
        {"Korean from Monday, Sunday first",
         {2026, 3, 3},
         false,
         true,
         L"2026",
         L"3월",
         7,
         31,
         179,
         true},
        {"English from Monday, Sunday first",
         {2026, 2, 1},
         true,
         true,
         L"2026",
         L"Feb",
         7,
         28,
         162,
         true},
        {"Korean from Monday, Monday first",
         {2021, 2, 28},
         false,
         false,
         L"2021",
         L"2월",
         1,
         28,
         0,
         true},
        {"English from Monday, leap February",
         {2024, 2, 14},
         true,
         true,
         L"2024",
         L"Feb",
         4,
         29,
         162,
         true},
    };
    for (const MonthCase& c : cases) {
        const UserSettings s = [&] {
            UserSettings v = DistinctColours();
            v.english = c.english;
            v.showLunarLine = c.lunar;
            v.weekFromMonday = c.mondayFirst;
            return v;
        }();
        std::vector<CivilDate> asked;
        const LunarLookup lookup = [&](int y, int m, int d) {
            asked.push_back({y, m, d});
            return LunarDay{2024, 1, 5, false};
        };
        // Glyphs as narrow as the raster face's: the headers at their places.
        RecordingCanvas canvas(60);
        PaintCalendar(canvas, c.shown, c.shown,
                      BuildMonthGrid(c.shown.year, c.shown.month, c.mondayFirst), {}, s, lookup);
        ExpectSameOps(canvas.ops,
                      Expected(c, s, c.english ? L"Lunar 2024.01.05" : L"(음력 : 2024.01.05)"),
                      c.name);
        // The lunar engine is asked once for the shown day, and only for the line.
        EXPECT_EQ(asked, c.lunar ? std::vector<CivilDate>{c.shown} : std::vector<CivilDate>{})
            << c.name;
    }
}

// The week numbers' column right of the grid: the window 20 wider, a header
// and each row's ISO week in the middle of column 8, in the month's colour,
// after the weekday headers; the grid's own drawing as without it.
TEST(CalendarLayout, WeekNumbersInAColumnOfTheirOwn) {
    struct Case {
        const char* name;
        CivilDate shown;
        bool mondayFirst, english;
        std::vector<int> weeks;
    };
    const std::vector<Case> cases = {
        {"January 2021 from Monday", {2021, 1, 4}, true, false, {53, 1, 2, 3, 4}},
        {"January 2021 from Sunday", {2021, 1, 4}, false, true, {53, 1, 2, 3, 4, 5}},
        {"December 2026 from Monday", {2026, 12, 28}, true, true, {49, 50, 51, 52, 53}},
        {"January 2027 from Sunday", {2027, 1, 4}, false, false, {53, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserSettings s = DistinctColours();
        s.english = c.english;
        s.weekFromMonday = c.mondayFirst;
        const DayGrid grid = BuildMonthGrid(c.shown.year, c.shown.month, c.mondayFirst);
        const auto lunar = [](int, int, int) { return LunarDay{2020, 11, 21}; };
        RecordingCanvas without(60);
        PaintCalendar(without, c.shown, c.shown, grid, {}, s, lunar);
        s.weekNumbers = true;
        EXPECT_EQ(CalendarWidth(s), 170);
        RecordingCanvas with(60);
        PaintCalendar(with, c.shown, c.shown, grid, {}, s, lunar);
        ASSERT_FALSE(with.ops.empty());
        EXPECT_EQ(with.ops[0].rect, (Rect{0, 0, 170, 200}));
        // The column's ops come right after the seven headers (ops 3 to 9).
        const std::size_t first = 10, count = 1 + c.weeks.size();
        ASSERT_EQ(with.ops.size(), without.ops.size() + count);
        std::vector<std::wstring> texts;
        for (std::size_t i = first; i < first + count; ++i) {
            const Op& op = with.ops[i];
            ASSERT_EQ(op.kind, Kind::Text);
            texts.push_back(op.text);
            EXPECT_EQ(op.color, s.monthColour);
            const Rect place = WeekNumberRect(i == first ? 1 : static_cast<int>(i - first));
            EXPECT_EQ(op.y, i == first ? 60 : place.top);
            const int width = with.TextExtent(op.text, op.font).cx;
            EXPECT_GE(op.x, 148);
            EXPECT_LE(op.x + width, 168);
            EXPECT_LE(std::abs((op.x - place.left) - (place.right - op.x - width)), 1) << op.x;
        }
        std::vector<std::wstring> expected = {c.english ? L"Wk" : L"주"};
        for (int w : c.weeks)
            expected.push_back(std::to_wstring(w));
        EXPECT_EQ(texts, expected);
        // Everything else as without the column.
        std::vector<Op> rest = with.ops;
        rest.erase(rest.begin() + first, rest.begin() + first + count);
        rest[0].rect = without.ops[0].rect;
        ExpectSameOps(rest, without.ops, c.name);
    }
}

// September 2026: 추석 전날, 추석 and 추석 다음 날 on the 24th to the 26th, a
// Thursday to a Saturday, as the government's list of 2026 public holidays
// has them; 어머니 생신 on lunar 8/15, which is 추석 (the official tables).
// The first is a Tuesday (column 3).
TEST(CalendarLayout, HolidaysInTheSundayColourAndOwnDaysMarked) {
    const std::vector<OwnDay> ownDays{
        {L"결혼기념일", OwnDayKind::Solar, 0, 9, 3, false, false},
        {L"창립 기념일", OwnDayKind::Once, 2026, 9, 10, false, true},
        {L"어머니 생신", OwnDayKind::Lunar, 0, 8, 15, false, false},
    };
    const MonthItems marks = ItemsOfMonth(2026, 9, ownDays);
    UserSettings s = DistinctColours();
    s.ownDayColour = Rgb(8, 0, 0);
    const Colour sun = s.sundayColour, weekday = s.weekdayColour, sat = s.saturdayColour;
    const struct {
        bool holidaysRed;
        int day;
        Colour colour;
        bool marked;
    } cases[] = {
        {true, 23, weekday, false}, {true, 24, sun, false},  {true, 25, sun, true},
        {true, 26, sun, false},     {true, 27, sun, false},  {true, 19, sat, false},
        {true, 3, weekday, true},   {true, 10, sun, true},   {false, 24, weekday, false},
        {false, 25, weekday, true}, {false, 26, sat, false}, {false, 10, weekday, true},
        {false, 3, weekday, true},  {false, 27, sun, false},
    };
    for (bool holidaysRed : {true, false}) {
        s.holidaysInSundayColour = holidaysRed;
        RecordingCanvas canvas;
        PaintCalendar(canvas, {2026, 9, 25}, {2026, 9, 25}, BuildMonthGrid(2026, 9), marks, s,
                      [](int, int, int) {
                          return LunarDay{2026, 8, 15};
                      });
        std::vector<Rect> expectedMarks;
        for (const auto& c : cases) {
            if (c.holidaysRed != holidaysRed) continue;
            SCOPED_TRACE(testing::Message() << "red " << holidaysRed << " day " << c.day);
            const int column = (2 + c.day - 1) % 7 + 1, row = (2 + c.day - 1) / 7 + 1;
            const Rect cell = CellRect(column, row);
            const Op* text = canvas.TextAt(c.day < 10 ? cell.left : cell.left + 1, cell.top);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text, (c.day < 10 ? L" " : L"") + std::to_wstring(c.day));
            EXPECT_EQ(text->color, c.colour);
            if (c.marked) expectedMarks.push_back(OwnDayMarkRect(column, row));
        }
        // The marks in the own days' colour, and nothing else in it.
        std::vector<Rect> drawn = canvas.FillsIn(s.ownDayColour);
        const auto byPlace = [](const Rect& a, const Rect& b) {
            return std::tie(a.top, a.left) < std::tie(b.top, b.left);
        };
        std::sort(drawn.begin(), drawn.end(), byPlace);
        std::sort(expectedMarks.begin(), expectedMarks.end(), byPlace);
        EXPECT_EQ(drawn, expectedMarks);
        // The marked day's mark comes after its disc, so the disc cannot hide it.
        const auto disc = std::find_if(canvas.ops.begin(), canvas.ops.end(),
                                       [](const Op& op) { return op.kind == Kind::Ellipse; });
        const auto mark = std::find_if(canvas.ops.begin(), canvas.ops.end(), [&](const Op& op) {
            return op.kind == Kind::Fill && op.rect == OwnDayMarkRect(6, 4);
        });
        ASSERT_NE(mark, canvas.ops.end());
        EXPECT_LT(disc, mark);
        // The headers keep their columns' colours.
        EXPECT_EQ(canvas.TextAt(130, 60)->color, sat);
    }
}

// Every mark lies in its cell's lower right corner: at least 5 long and 2
// thick, below the number's rows, inside its cell, and with every pixel
// outside the marked day's disc (the ellipse inscribed in its box). How GDI
// draws them, at every scale, the Windows tests look at.
TEST(CalendarLayout, OwnDayMarksStayOffTheDisc) {
    // Goes through the 42 cells, since a month can use six weeks.
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 6; ++r) {
            const Rect cell = CellRect(c, r), mark = OwnDayMarkRect(c, r),
                       disc = TodayEllipseRect(c, r);
            EXPECT_GE(mark.left, cell.left);
            EXPECT_LE(mark.right, cell.right);
            // A cell is 17 high, so the mark has its last three rows to lie in.
            EXPECT_GE(mark.top, cell.top + 14);
            EXPECT_LE(mark.bottom, cell.bottom);
            EXPECT_GE(mark.right - mark.left, 5);
            EXPECT_GE(mark.bottom - mark.top, 2);
            // Centre and half axes of the ellipse in the disc's box. For the first cell, with the
            // box from (8, 77) to (27, 94), they are (17.5, 85.5), 9.5 and 8.5.
            const double cx = (disc.left + disc.right) / 2.0, cy = (disc.top + disc.bottom) / 2.0;
            const double rx = (disc.right - disc.left) / 2.0, ry = (disc.bottom - disc.top) / 2.0;
            for (int y = mark.top; y < mark.bottom; ++y)
                for (int x = mark.left; x < mark.right; ++x) {
                    // Measures from the pixel's middle in units of the half axes, so that a sum of
                    // squares of 1 is the ellipse's edge and 1.05 asks for a little room beyond
                    // it. In the first cell the pixel (26, 93) gives about 1.78 and would pass;
                    // (22, 92) gives about 0.96 and would fail.
                    const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                    EXPECT_GT(dx * dx + dy * dy, 1.05) << c << "," << r << " " << x << "," << y;
                }
        }
}

// The disc under today's number, and the ring of a marked day that is not
// today. The default colours are the settings' defaults: the Sunday red
// 0x8080FF on the orange 0x71B8FF melts into it, the weekday white reads.
TEST(CalendarLayout, TodayHasTheOnlyDiscAndANumberThatReadsOnIt) {
    const UserSettings defaults = DefaultSettings();
    const Colour white = Rgb(255, 255, 255), dark = Rgb(24, 24, 24);
    struct Case {
        const char* name;
        CivilDate shown, today;
        Colour sunday, weekday, disc;
        bool ring;
        Colour number; // the marked day's
    };
    // 2026-09: the 6th a Sunday, the 25th (추석) a Friday, the 9th a Wednesday.
    const Case cases[] = {
        {"a Sunday today", {2026, 9, 6}, {2026, 9, 6}, 0x8080FF, 0xFFFFFF, 0x71B8FF, false, dark},
        {"a holiday today",
         {2026, 9, 25},
         {2026, 9, 25},
         0x8080FF,
         0xFFFFFF,
         0x71B8FF,
         false,
         dark},
        {"a weekday today",
         {2026, 9, 9},
         {2026, 9, 9},
         0x8080FF,
         0xFFFFFF,
         0x71B8FF,
         false,
         0xFFFFFF},
        {"a dark disc",
         {2026, 9, 6},
         {2026, 9, 6},
         Rgb(120, 0, 0),
         0xFFFFFF,
         Rgb(90, 0, 0),
         false,
         white},
        {"the day's colour is the disc's",
         {2026, 9, 9},
         {2026, 9, 9},
         0x8080FF,
         0x71B8FF,
         0x71B8FF,
         false,
         dark},
        {"a red that stands out",
         {2026, 9, 6},
         {2026, 9, 6},
         Rgb(255, 0, 0),
         0xFFFFFF,
         Rgb(0, 160, 255),
         false,
         Rgb(255, 0, 0)},
        {"another month",
         {2026, 10, 6},
         {2026, 9, 6},
         0x8080FF,
         0xFFFFFF,
         0x71B8FF,
         true,
         0xFFFFFF},
        {"another year, a Sunday",
         {2025, 9, 7},
         {2026, 9, 6},
         0x8080FF,
         0xFFFFFF,
         0x71B8FF,
         true,
         0x8080FF},
        {"a day before today",
         {2026, 9, 5},
         {2026, 9, 6},
         0x8080FF,
         0xFFFFFF,
         0x71B8FF,
         true,
         defaults.saturdayColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserSettings s = defaults;
        s.holidaysInSundayColour = true;
        s.sundayColour = c.sunday;
        s.weekdayColour = c.weekday;
        s.todayColour = c.disc;
        const DayGrid grid = BuildMonthGrid(c.shown.year, c.shown.month);
        const MonthItems marks = ItemsOfMonth(c.shown.year, c.shown.month, {});
        RecordingCanvas canvas;
        PaintCalendar(canvas, c.shown, c.today, grid, marks, s, [](int, int, int) {
            return LunarDay{2026, 1, 1};
        });
        int column = 0, row = 0;
        for (int col = 1; col <= 7; ++col)
            for (int r = 1; r <= 6; ++r)
                if (grid[col - 1][r - 1] == c.shown.day) column = col, row = r;
        ASSERT_GT(column, 0);
        std::vector<Op> ellipses;
        for (const Op& op : canvas.ops)
            if (op.kind == Kind::Ellipse) ellipses.push_back(op);
        // The disc in the today colour; a ring keeps only its edge.
        ASSERT_EQ(ellipses.size(), c.ring ? 2u : 1u);
        EXPECT_EQ(ellipses[0].rect, TodayEllipseRect(column, row));
        EXPECT_EQ(ellipses[0].color, c.disc);
        EXPECT_EQ(ellipses[0].pen, c.disc);
        if (c.ring) {
            EXPECT_EQ(ellipses[1].rect, MarkedDayRingHole(column, row));
            EXPECT_EQ(ellipses[1].color, Rgb(0, 0, 0));
            EXPECT_EQ(ellipses[1].pen, Rgb(0, 0, 0));
            const Rect hole = ellipses[1].rect, disc = ellipses[0].rect;
            EXPECT_TRUE(hole.left > disc.left && hole.right < disc.right && hole.top > disc.top &&
                        hole.bottom < disc.bottom);
        }
        const Rect cell = CellRect(column, row);
        const Op* number = canvas.TextAt(c.shown.day < 10 ? cell.left : cell.left + 1, cell.top);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->color, c.number);
        // Every other day keeps the user's colours.
        for (int col = 1; col <= 7; ++col)
            for (int r = 1; r <= 6; ++r) {
                const int d = grid[col - 1][r - 1];
                if (d <= 0 || d == c.shown.day) continue;
                const Rect other = CellRect(col, r);
                const Op* op = canvas.TextAt(d < 10 ? other.left : other.left + 1, other.top);
                ASSERT_NE(op, nullptr);
                EXPECT_EQ(op->color,
                          DayNumberColour(s, col, marks.Of({c.shown.year, c.shown.month, d})))
                    << d;
            }
    }
}

// A face wider than the raster one (a Korean system face draws the Latin
// letters too): the headers go to the middle of their cells, smaller where
// the widest would fill its cell, each apart from the next.
TEST(CalendarLayout, WeekdayHeadersFitTheirCells) {
    struct Case {
        bool english;
        int percent; // glyph width per point size
        bool atDesignPlaces;
        int points;
    };
    const Case cases[] = {
        {true, 60, true, 9},    {true, 85, true, 9},     {true, 100, false, 8},
        {true, 120, false, 7},  {true, 150, false, 6},   {false, 60, true, 10},
        {false, 130, true, 10}, {false, 175, false, 10}, {false, 200, false, 8},
        {false, 400, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.english ? "English" : "Korean") << " at " << c.percent << "%");
        RecordingCanvas canvas(c.percent);
        const auto placed = FitWeekdayHeaders(canvas, c.english);
        const auto design = WeekdayHeaders(c.english);
        for (int col = 1; col <= 7; ++col) {
            const PlacedHeader& h = placed[col - 1];
            EXPECT_STREQ(h.text, design[col - 1].text);
            EXPECT_EQ(h.points, c.points);
            if (c.atDesignPlaces) {
                EXPECT_EQ(h.x, design[col - 1].x) << col;
                continue;
            }
            const Rect cell = CellRect(col, 1);
            const int width = canvas.TextExtent(h.text, Font{L"MS Sans Serif", h.points, true}).cx;
            if (c.points > 6) {
                EXPECT_GE(h.x, cell.left + 1) << col;
                EXPECT_LE(h.x + width, cell.right - 1) << col;
                EXPECT_LE(std::abs((h.x - cell.left) - (cell.right - h.x - width)), 1) << col;
            } else {
                EXPECT_GE(h.x, cell.left) << col; // the smallest size, as far as it goes
            }
        }
        // The drawing takes the fitted places.
        RecordingCanvas drawn(c.percent);
        UserSettings s = DefaultSettings();
        s.english = c.english;
        PaintCalendar(drawn, {2026, 2, 1}, {2026, 2, 1}, BuildMonthGrid(2026, 2), {}, s,
                      [](int, int, int) {
                          return LunarDay{2025, 12, 14};
                      });
        for (int col = 1; col <= 7; ++col) {
            const Op* op = drawn.TextAt(placed[col - 1].x, 60);
            ASSERT_NE(op, nullptr) << col;
            EXPECT_EQ(op->font.pointSize, placed[col - 1].points);
        }
    }
}

// Where the outline grows past one pixel (144 dpi and more) the mark sits a
// design pixel higher, so its outline and the row below's stay apart; at 96
// and 120 dpi, and without an outline, it stays where it was.
TEST(CalendarLayout, OwnDayMarksRiseWhereTheOutlineWidens) {
    const struct {
        int dpi, outline, lift;
    } cases[] = {{96, 1, 0},  {120, 1, 0}, {144, 1, 1}, {192, 1, 1},
                 {144, 0, 0}, {192, 0, 0}, {288, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, outline " << c.outline);
        const Rect base = OwnDayMarkRect(4, 3); // the 18th
        const Rect at = OwnDayMarkRect(4, 3, c.dpi, c.outline);
        EXPECT_EQ(at, (Rect{base.left, base.top - c.lift, base.right, base.bottom - c.lift}));
        // The painter asks its canvas's scale.
        UserSettings s = DefaultSettings();
        s.outline = c.outline != 0;
        const std::vector<OwnDay> days{{L"생일", OwnDayKind::Solar, 0, 2, 18, false, false}};
        RecordingCanvas canvas;
        canvas.dpi = c.dpi;
        PaintCalendar(canvas, {2026, 2, 1}, {2026, 2, 1}, BuildMonthGrid(2026, 2),
                      ItemsOfMonth(2026, 2, days), s, [](int, int, int) { return LunarDay{}; });
        EXPECT_EQ(canvas.FillsIn(s.ownDayColour), std::vector<Rect>{at});
    }
}

// The face the wallpaper draws is the window's drawing call for call, less
// its background, the marked day's disc or ring and the lunar line; the
// marked day's number in its own colour, not the one that reads on the disc.
TEST(CalendarLayout, TheFaceIsTheWindowsDrawingLessDiscAndLunarLine) {
    const std::vector<OwnDay> days{{L"생일", OwnDayKind::Solar, 0, 9, 3, false, true},
                                   {L"기념일", OwnDayKind::Solar, 0, 9, 25, false, false}};
    const struct {
        CivilDate shown, today;
        bool english, outline;
        int dpi;
    } cases[] = {
        {{2026, 9, 25}, {2026, 9, 25}, false, true, 96},
        {{2026, 9, 3}, {2026, 10, 1}, true, false, 144},
        {{2015, 2, 28}, {2015, 2, 28}, false, true, 192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown.year << "-" << c.shown.month << " at " << c.dpi);
        UserSettings s = DefaultSettings();
        s.english = c.english;
        s.outline = c.outline;
        s.showCalendar = true;
        s.showLunarLine = true;
        const MonthItems marks = ItemsOfMonth(c.shown.year, c.shown.month, days);
        const DayGrid grid = BuildMonthGrid(c.shown.year, c.shown.month);
        RecordingCanvas window, face;
        window.dpi = face.dpi = c.dpi;
        PaintCalendar(window, c.shown, c.today, grid, marks, s, [](int, int, int) {
            return LunarDay{2026, 8, 15, false};
        });
        DrawCalendarFace(face, c.shown, grid, marks, s);

        std::vector<Op> want(window.ops.begin() + 1,
                             window.ops.end() - 1); // background, lunar line
        int lastRow = 0;
        for (int col = 0; col < 7; ++col)
            for (int row = 0; row < 6; ++row)
                if (grid[col][row] > 0) lastRow = std::max(lastRow, row + 1);
        ASSERT_EQ(window.ops.back().y, LunarLineY(lastRow));
        want.erase(std::remove_if(want.begin(), want.end(),
                                  [](const Op& op) { return op.kind == Kind::Ellipse; }),
                   want.end());
        const std::wstring marked =
            c.shown.day < 10 ? L" " + std::to_wstring(c.shown.day) : std::to_wstring(c.shown.day);
        ASSERT_EQ(face.ops.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            const Op& got = face.ops[i];
            EXPECT_EQ(got.kind, want[i].kind) << i;
            EXPECT_EQ(got.rect, want[i].rect) << i;
            EXPECT_EQ(got.x, want[i].x) << i;
            EXPECT_EQ(got.y, want[i].y) << i;
            EXPECT_EQ(got.text, want[i].text) << i;
            EXPECT_EQ(got.font, want[i].font) << i;
            if (got.text != marked) {
                EXPECT_EQ(got.color, want[i].color) << i;
            }
        }
    }
}

TEST(CalendarLayout, WithoutTheGridOnlyTheBackground) {
    for (bool lunar : {false, true}) {
        UserSettings s = DefaultSettings();
        s.showCalendar = false;
        s.showLunarLine = lunar;
        int calls = 0;
        RecordingCanvas canvas;
        PaintCalendar(canvas, {2024, 2, 14}, {2024, 2, 14}, BuildMonthGrid(2024, 2), {}, s,
                      [&](int, int, int) {
                          ++calls;
                          return LunarDay{};
                      });
        ASSERT_EQ(canvas.ops.size(), 1u);
        EXPECT_EQ(canvas.ops[0].kind, Kind::Fill);
        EXPECT_EQ(canvas.ops[0].rect, (Rect{0, 0, 150, 200}));
        EXPECT_EQ(calls, 0);
    }
}

// The clock and calendar buttons' hints say what a click does now.
TEST(CalendarLayout, ButtonHintsFollowWhatIsShown) {
    const struct {
        CalendarButton button;
        bool showClock, showCalendar;
        const wchar_t* hint;
    } cases[] = {
        {CalendarButton::Clock, true, true, L"시간 숨기기"},
        {CalendarButton::Clock, false, true, L"시간 표시"},
        {CalendarButton::Calendar, true, true, L"달력 숨기기"},
        {CalendarButton::Calendar, true, false, L"달력 표시"},
        {CalendarButton::Menu, false, false, L"메뉴"},
        {CalendarButton::NextMonth, true, true, L"다음 달"},
    };
    for (const auto& c : cases) {
        UserSettings s = DefaultSettings();
        s.showClock = c.showClock;
        s.showCalendar = c.showCalendar;
        EXPECT_STREQ(CalendarButtonHint(c.button, s), c.hint)
            << static_cast<int>(c.button) << c.showClock << c.showCalendar;
    }
}

// Month and day have two digits and the year four. A leap month is marked right before its number,
// with 윤 in Korean and L in English; without the mark it would read like the ordinary month of the
// same number.
TEST(CalendarLayout, Captions) {
    struct CaptionCase {
        LunarDay lunar;
        bool english;
        const wchar_t* text;
    };
    const CaptionCase cases[] = {
        {{2024, 1, 5, false}, false, L"(음력 : 2024.01.05)"},
        {{2023, 12, 30, false}, false, L"(음력 : 2023.12.30)"},
        {{1899, 11, 1, false}, false, L"(음력 : 1899.11.01)"},
        // 2025-08-16 lies in the leap sixth month, 2025-07-18 in the ordinary one.
        {{2025, 6, 23, true}, false, L"(음력 : 2025.윤06.23)"},
        {{2025, 6, 23, false}, false, L"(음력 : 2025.06.23)"},
        {{2033, 11, 1, true}, false, L"(음력 : 2033.윤11.01)"},
        {{2026, 11, 8, false}, true, L"Lunar 2026.11.08"},
        {{2033, 11, 1, true}, true, L"Lunar 2033.L11.01"},
    };
    for (const CaptionCase& c : cases)
        EXPECT_EQ(LunarCaption(c.lunar, c.english), c.text);
    EXPECT_EQ(MonthCaption(1, false), L"1월");
    EXPECT_EQ(MonthCaption(12, true), L"Dec");
    EXPECT_EQ(MonthCaption(9, true), L"Sep");
    EXPECT_EQ(YearCaption(987), L"0987");
    // There is no name for month 13, and it must be refused, not read from beyond the names.
    EXPECT_THROW(MonthCaption(13, true), std::invalid_argument);
}

// Official tables (the golden months in tests/data): 2024-02-10 is the
// first day of the first month; 2017-06-24 lies in the leap fifth month.
// Year 3000 is beyond the precise engine, which the model engine answers.
TEST(CalendarLayout, LunarLineDateFromThePreciseEngineAndBeyondIt) {
    // 26 May and 24 June 2017 are both day 1 of month 5 and differ in the leap flag alone, so the
    // flag has to be compared as well. 1 January 2050 still belongs to lunar year 2049, so the
    // year cannot be copied from the solar date.
    struct Case {
        int y, m, d;
        LunarDay expected;
    };
    for (const Case& c :
         {Case{2024, 2, 10, {2024, 1, 1}}, Case{2017, 6, 24, {2017, 5, 1, true}},
          Case{2017, 5, 26, {2017, 5, 1, false}}, Case{2025, 8, 16, {2025, 6, 23, true}},
          Case{2025, 7, 18, {2025, 6, 24, false}}, Case{2050, 1, 1, {2049, 12, 8}}}) {
        const LunarDay got = LunarLineDate(c.y, c.m, c.d);
        EXPECT_EQ(got.year, c.expected.year) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(got.month, c.expected.month) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(got.day, c.expected.day) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(got.leapMonth, c.expected.leapMonth) << c.y << "-" << c.m << "-" << c.d;
    }
    LunarResult model;
    // The expected values come from the model engine itself, so this shows which engine answers
    // for the year 3000 and not whether its date is right.
    SolarToLunar(3000, 6, 1, model);
    const LunarDay beyond = LunarLineDate(3000, 6, 1);
    EXPECT_EQ(beyond.year, model.year);
    EXPECT_EQ(beyond.month, model.month);
    EXPECT_EQ(beyond.day, model.day);
    // The model engine gives the flag as a number, so it is turned into a bool for the comparison.
    EXPECT_EQ(beyond.leapMonth, model.isLeapMonth != 0);
}

TEST(CalendarLayout, BadInputIsRefusedAfterTheFill) {
    struct BadInputCase {
        const char* name;
        CivilDate shown;
        bool withLookup;
    };
    const BadInputCase cases[] = {
        {"day past the month's end", {2025, 2, 29}, true},
        {"month 13", {2025, 13, 1}, true},
        {"year 0", {0, 1, 1}, true},
        {"year 10000", {10000, 1, 1}, true},
        {"no lunar source", {2025, 2, 1}, false},
    };
    for (const BadInputCase& c : cases) {
        RecordingCanvas canvas;
        const LunarLookup lookup =
            c.withLookup ? LunarLookup([](int, int, int) { return LunarDay{}; }) : LunarLookup();
        EXPECT_THROW(PaintCalendar(canvas, c.shown, c.shown, BuildMonthGrid(2025, 2), {},
                                   DefaultSettings(), lookup),
                     std::invalid_argument)
            << c.name;
        ASSERT_FALSE(canvas.ops.empty()) << c.name;
        EXPECT_EQ(canvas.ops[0].kind, Kind::Fill) << c.name;
    }
}

} // namespace
} // namespace tulma
