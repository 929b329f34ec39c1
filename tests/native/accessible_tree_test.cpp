// What a screen reader is told about the calendar and the clock. Lunar dates
// from the official tables (tests/data/korean_lunar_months.tsv: 2025-07-25 is
// the first of the leap sixth month, 2025-08-23 the first of the seventh);
// 광복절 from tests/data/korean_public_holidays.tsv; 2025-08-01 a Friday.
#include "widget/AccessibleTree.h"
#include "core/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tulma {
namespace {

using texts::Language;

// Two entries on the same date check that both are spoken, in this order; the last flag is what
// adds "(쉬는 날)" or "(day off)" to the second.
const std::vector<OwnDay> kOwnDays{
    {L"어머니 생신", OwnDayKind::Solar, 0, 8, 29, false, false},
    {L"할아버지 제사", OwnDayKind::Solar, 0, 8, 29, false, true},
};

// The month's items with one timed event added on the 20th; its times are minutes from midnight,
// 840 and 900 for 14:00 and 15:00.
MonthItems AugustItems() {
    MonthItems items = ItemsOfMonth(2025, 8, kOwnDays);
    DayItem dentist{DayItemKind::Event, L"치과", false, std::nullopt, 14 * 60, 15 * 60};
    items.Add(20, dentist);
    return items;
}

// The language is global to the program, so a test sets it through this scope, and the destructor
// runs even when an ASSERT leaves the test early. It goes back to Korean, not to the language
// before, so scopes should not be nested.
struct LanguageScope {
    explicit LanguageScope(Language l) { texts::SetLanguage(l); }
    ~LanguageScope() { texts::SetLanguage(Language::Korean); }
};

TEST(AccessibleTree, DayNamesSayDateLunarDateAndWhatFallsOnTheDay) {
    const struct {
        Language language;
        int day;
        // Date, lunar date, what falls on the day, then the mark for today. The lunar day is
        // counted from the first of its month: 25 July is day 1 of the leap sixth month, so 1
        // August is day 8; 23 August is day 1 of the seventh, so the 29th is day 7.
        std::wstring name;
    } cases[] = {
        {Language::Korean, 1, L"8월 1일 금요일, 음력 윤6월 8일"},
        {Language::Korean, 15, L"8월 15일 금요일, 음력 윤6월 22일, 광복절"},
        {Language::Korean, 20, L"8월 20일 수요일, 음력 윤6월 27일, 14:00–15:00 치과, 오늘"},
        {Language::Korean, 23, L"8월 23일 토요일, 음력 7월 1일"},
        {Language::Korean, 29,
         L"8월 29일 금요일, 음력 7월 7일, 어머니 생신, 할아버지 제사 (쉬는 날)"},
        {Language::English, 1, L"Friday, August 1, Lunar leap month 6, day 8"},
        {Language::English, 15, L"Friday, August 15, Lunar leap month 6, day 22, Liberation Day"},
        {Language::English, 20,
         L"Wednesday, August 20, Lunar leap month 6, day 27, 14:00–15:00 치과, today"},
        {Language::English, 29,
         L"Friday, August 29, Lunar month 7, day 7, 어머니 생신, 할아버지 제사 (day off)"},
    };
    // Built once, outside the language scopes: the holiday must still come out as 광복절 in one case
    // and Liberation Day in another, so its name has to be chosen when the day is spoken.
    const MonthItems items = AugustItems();
    for (const auto& c : cases) {
        LanguageScope language(c.language);
        const CivilDate date{2025, 8, c.day};
        // Today and the marked day are both the 20th here.
        const AccessibleTree tree = BuildCalendarTree(
            {2025, 8, 20}, {2025, 8, 20}, BuildMonthGrid(2025, 8), items, DefaultSettings());
        const int node = tree.DayNode(date);
        // A missing day gives a negative index, which the cast below would turn into a huge one;
        // ASSERT ends the test first.
        ASSERT_GE(node, 0) << c.day;
        EXPECT_EQ(tree.nodes[static_cast<size_t>(node)].name, c.name) << c.day;
        // The same text as the spoken name alone.
        EXPECT_EQ(SpokenDayName(date, items.Of(date), c.day == 20), c.name) << c.day;
    }
}

TEST(AccessibleTree, MonthIsAGridOfWeeksUnderWeekdayHeaders) {
    LanguageScope language(Language::Korean);
    const MonthItems items = AugustItems();
    const AccessibleTree tree = BuildCalendarTree(
        {2025, 8, 20}, {2025, 8, 20}, BuildMonthGrid(2025, 8), items, DefaultSettings());
    ASSERT_GE(tree.grid, 0);
    const AccessibleNode& grid = tree.nodes[static_cast<size_t>(tree.grid)];
    EXPECT_EQ(grid.role, AccessibleRole::DataGrid);
    EXPECT_EQ(grid.name, L"2025년 8월");
    EXPECT_EQ(grid.parent, 0);
    // August 2025 starts on a Friday and runs into a sixth week (31st a Sunday).
    EXPECT_EQ(tree.rows, 6);
    const std::wstring weekdays[] = {L"일요일", L"월요일", L"화요일", L"수요일",
                                     L"목요일", L"금요일", L"토요일"};
    ASSERT_EQ(tree.headers.size(), 7u);
    for (int c = 0; c < 7; ++c) {
        const AccessibleNode& h = tree.nodes[static_cast<size_t>(tree.headers[c])];
        EXPECT_EQ(h.role, AccessibleRole::HeaderItem);
        EXPECT_EQ(h.name, weekdays[c]);
        EXPECT_EQ(h.column, c);
        EXPECT_EQ(h.parent, tree.grid);
    }
    // With 1 August in column 5, day n sits at place n + 4, counted from 0 along the weeks: the
    // 20th at 24, row 3 column 3, and the 31st at 35, row 5 column 0. The -1 marks a row past the
    // last week, for which Cell must answer as for an empty cell.
    const struct {
        int row, column, day; // 0 for an empty cell
    } cells[] = {{0, 0, 0},  {0, 4, 0},  {0, 5, 1},  {0, 6, 2}, {1, 0, 3},
                 {2, 5, 15}, {3, 3, 20}, {5, 0, 31}, {5, 1, 0}, {6, 0, -1}};
    for (const auto& c : cells) {
        const int node = tree.Cell(c.row, c.column);
        if (c.day <= 0) {
            EXPECT_EQ(node, -1) << c.row << "," << c.column;
            continue;
        }
        ASSERT_GE(node, 0) << c.row << "," << c.column;
        const AccessibleNode& d = tree.nodes[static_cast<size_t>(node)];
        EXPECT_EQ(d.role, AccessibleRole::DataItem);
        EXPECT_EQ(d.date, (CivilDate{2025, 8, c.day}));
        EXPECT_EQ(d.row, c.row);
        EXPECT_EQ(d.column, c.column);
        EXPECT_EQ(d.parent, tree.grid);
        EXPECT_EQ(d.selected, c.day == 20) << c.day;
        // CellRect counts columns and rows from 1, the tree from 0: the 1st, at row 0 column 5, is
        // CellRect(6, 1).
        EXPECT_EQ(d.bounds, CellRect(c.column + 1, c.row + 1));
    }
    // Exactly one day selected: the marked one.
    EXPECT_EQ(std::count_if(tree.nodes.begin(), tree.nodes.end(),
                            [](const AccessibleNode& n) { return n.selected; }),
              1);
}

TEST(AccessibleTree, WindowHoldsButtonsCaptionGridAndLunarLineInReadingOrder) {
    const struct {
        Language language;
        bool showCalendar, showLunarLine;
        // The month's name comes twice: first the caption button between the two arrows, then the
        // grid. With the calendar hidden, five buttons remain even though the lunar line is on,
        // and the fourth offers to show the calendar instead of hiding it.
        std::vector<std::wstring> children; // the root's, by name
    } cases[] = {
        {Language::Korean,
         true,
         true,
         {L"메뉴", L"시간 숨기기", L"위치 이동", L"달력 숨기기", L"종료", L"이전 달", L"2025년 8월",
          L"다음 달", L"2025년 8월", L"음력 윤6월 27일"}},
        {Language::English,
         true,
         false,
         {L"Menu", L"Hide the time", L"Move", L"Hide the calendar", L"Exit", L"Previous month",
          L"August 2025", L"Next month", L"August 2025"}},
        {Language::Korean,
         false,
         true,
         {L"메뉴", L"시간 숨기기", L"위치 이동", L"달력 표시", L"종료"}},
    };
    for (const auto& c : cases) {
        LanguageScope language(c.language);
        UserSettings s = DefaultSettings();
        // Set here because the second button's name, "Hide the time", depends on it.
        s.showClock = true;
        s.showCalendar = c.showCalendar;
        s.showLunarLine = c.showLunarLine;
        const AccessibleTree tree = BuildCalendarTree({2025, 8, 20}, {2025, 8, 20},
                                                      BuildMonthGrid(2025, 8), AugustItems(), s);
        ASSERT_FALSE(tree.nodes.empty());
        EXPECT_EQ(tree.nodes[0].role, AccessibleRole::Window);
        EXPECT_EQ(tree.nodes[0].parent, -1);
        std::vector<std::wstring> names;
        for (int child = tree.FirstChild(0); child >= 0; child = tree.NextSibling(child)) {
            EXPECT_EQ(tree.nodes[static_cast<size_t>(child)].parent, 0);
            names.push_back(tree.nodes[static_cast<size_t>(child)].name);
        }
        EXPECT_EQ(names, c.children);
        // Walking back meets the same children.
        std::vector<std::wstring> back;
        // Inserting at the front undoes the backward order, so a sibling link broken in one
        // direction shows as a difference from the same list.
        for (int child = tree.LastChild(0); child >= 0; child = tree.PreviousSibling(child))
            back.insert(back.begin(), tree.nodes[static_cast<size_t>(child)].name);
        EXPECT_EQ(back, c.children);
        EXPECT_EQ(tree.grid >= 0, c.showCalendar);
    }
}

// Nodes are looked up by automation id, the key by which UiaProvider finds an element again, so a
// renamed id fails here.
TEST(AccessibleTree, ButtonsInvokeTheirClicks) {
    LanguageScope language(Language::Korean);
    const AccessibleTree tree = BuildCalendarTree(
        {2025, 8, 20}, {2025, 8, 20}, BuildMonthGrid(2025, 8), AugustItems(), DefaultSettings());
    const struct {
        const wchar_t* id;
        AccessibleAction action;
        CalendarButton button;
        Rect bounds;
    } cases[] = {
        {L"Menu", AccessibleAction::Button, CalendarButton::Menu, CalendarButtonRects()[0]},
        {L"Close", AccessibleAction::Button, CalendarButton::Close, CalendarButtonRects()[4]},
        {L"PrevMonth", AccessibleAction::Button, CalendarButton::PrevMonth,
         CalendarButtonRects()[5]},
        {L"NextMonth", AccessibleAction::Button, CalendarButton::NextMonth,
         CalendarButtonRects()[6]},
        {L"MonthCaption", AccessibleAction::ShowToday, CalendarButton::Menu, MonthCaptionRect()},
    };
    for (const auto& c : cases) {
        const auto it =
            std::find_if(tree.nodes.begin(), tree.nodes.end(),
                         [&](const AccessibleNode& n) { return n.automationId == c.id; });
        ASSERT_NE(it, tree.nodes.end()) << c.id;
        EXPECT_EQ(it->role, AccessibleRole::Button) << c.id;
        EXPECT_EQ(it->action, c.action) << c.id;
        if (c.action == AccessibleAction::Button) {
            EXPECT_EQ(it->button, c.button) << c.id;
        }
        EXPECT_EQ(it->bounds, c.bounds) << c.id;
    }
}

TEST(AccessibleTree, ClockSaysTheTimeAsItsSettingShowsIt) {
    // Midnight and noon are both spoken as 12, told apart by the half of the day. Seconds are
    // dropped, not rounded: 11:59:59 stays 11:59. English pads the minutes to two digits, as in
    // 3:05, but not the hour, even on the 24-hour clock; Korean pads neither.
    const struct {
        Language language;
        TimeOfDay time;
        bool hour24;
        std::wstring spoken;
    } cases[] = {
        {Language::Korean, {15, 25, 7}, false, L"오후 3시 25분"},
        {Language::Korean, {0, 5, 0}, false, L"오전 12시 5분"},
        {Language::Korean, {12, 0, 0}, false, L"오후 12시 0분"},
        {Language::Korean, {11, 59, 59}, false, L"오전 11시 59분"},
        {Language::Korean, {15, 25, 0}, true, L"15시 25분"},
        {Language::English, {15, 5, 0}, false, L"3:05 PM"},
        {Language::English, {0, 30, 0}, false, L"12:30 AM"},
        {Language::English, {9, 5, 0}, true, L"9:05"},
    };
    for (const auto& c : cases) {
        LanguageScope language(c.language);
        EXPECT_EQ(SpokenTime(c.time, c.hour24), c.spoken);
        UserSettings s = DefaultSettings();
        s.clock24Hour = c.hour24;
        // The clock is a single text node without a window node above it, and the width passed in
        // becomes its right edge.
        const AccessibleTree clock = BuildClockTree(c.time, s, 160);
        ASSERT_EQ(clock.nodes.size(), 1u);
        EXPECT_EQ(clock.nodes[0].role, AccessibleRole::Text);
        EXPECT_EQ(clock.nodes[0].name, c.spoken);
        EXPECT_EQ(clock.nodes[0].bounds, (Rect{0, 0, 160, kClockHeight}));
    }
}

} // namespace
} // namespace tulma
