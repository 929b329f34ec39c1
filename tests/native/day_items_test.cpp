// What falls on the days of a month: public holidays as the government published them
// (2026 from its list of 2026 public holidays; 2025-05-05, 부처님 오신 날 and
// 어린이날 on one day, from the 2025 list), own days by the rules of
// OwnDays.h (lunar dates from the official tables in
// tests/data/korean_lunar_months.tsv), and which days are off.
#include "lunar/DayItems.h"

#include <gtest/gtest.h>

#include <map>

namespace tulma {

void PrintTo(const DayItem& item, std::ostream* os) {
    *os << (item.kind == DayItemKind::Holiday ? "holiday " : "own day ")
        << ::testing::PrintToString(item.name) << (item.dayOff ? " off" : "");
}

void PrintTo(const DayItems& d, std::ostream* os) {
    *os << ::testing::PrintToString(d.items) << (d.dayOff ? " off" : "");
}

namespace {

// A day's names by kind, as the grid and the hint show them.
struct Marked {
    std::vector<std::wstring> holidays, ownDays;
    bool dayOff = false;
};

DayItems ItemsOf(const Marked& m, const std::vector<OwnDay>& list) {
    DayItems d;
    for (const std::wstring& name : m.holidays)
        d.items.push_back({DayItemKind::Holiday, name, true, {}, {}, {}});
    for (const std::wstring& name : m.ownDays) {
        bool off = false;
        for (const OwnDay& own : list)
            if (own.name == name) off = own.dayOff;
        d.items.push_back({DayItemKind::OwnDay, name, off, {}, {}, {}});
    }
    d.dayOff = m.dayOff;
    return d;
}

const std::vector<OwnDay> kOwnDays{
    {L"어머니 생신", OwnDayKind::Lunar, 0, 8, 15, false, false}, // 2026-09-25, 2025-10-06
    {L"결혼기념일", OwnDayKind::Solar, 0, 9, 3, false, false},
    {L"창립 기념일", OwnDayKind::Once, 2026, 9, 10, false, true},
    {L"할머니 제사", OwnDayKind::Lunar, 0, 12, 1, false, true}, // 2019-01-06 and 2019-12-26
    {L"가족 여행", OwnDayKind::Solar, 0, 9, 3, false, true},
};

TEST(DayItems, HolidaysOwnDaysAndDaysOff) {
    const struct {
        int year, month;
        std::map<int, Marked> marked; // every other day has none
    } cases[] = {
        {2026,
         9,
         {{3, {{}, {L"결혼기념일", L"가족 여행"}, true}},
          {10, {{}, {L"창립 기념일"}, true}},
          {24, {{L"추석 전날"}, {}, true}},
          {25, {{L"추석"}, {L"어머니 생신"}, true}},
          {26, {{L"추석 다음 날"}, {}, true}}}},
        {2025,
         5,
         {{5, {{L"부처님 오신 날", L"어린이날"}, {}, true}},
          {6, {{L"대체공휴일(부처님 오신 날)"}, {}, true}}}},
        // An own day that is no day off leaves the day as it was.
        {2025,
         10,
         {{3, {{L"개천절"}, {}, true}},
          {5, {{L"추석 전날"}, {}, true}},
          {6, {{L"추석"}, {L"어머니 생신"}, true}},
          {7, {{L"추석 다음 날"}, {}, true}},
          {8, {{L"대체공휴일(추석)"}, {}, true}},
          {9, {{L"한글날"}, {}, true}}}},
        // Lunar 12/1 falls twice in the Gregorian 2019, in January and December.
        {2019, 1, {{1, {{L"1월 1일"}, {}, true}}, {6, {{}, {L"할머니 제사"}, true}}}},
        {2019, 12, {{25, {{L"기독탄신일"}, {}, true}}, {26, {{}, {L"할머니 제사"}, true}}}},
        // Before the holiday rules' years the own days are still marked.
        {1999,
         9,
         {{3, {{}, {L"결혼기념일", L"가족 여행"}, true}}, {24, {{}, {L"어머니 생신"}, false}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        const MonthItems marks = ItemsOfMonth(c.year, c.month, kOwnDays);
        EXPECT_EQ(marks.Year(), c.year);
        EXPECT_EQ(marks.Month(), c.month);
        for (int d = 1; d <= DaysInMonth(c.year, c.month); ++d) {
            const auto it = c.marked.find(d);
            EXPECT_EQ(marks.Of({c.year, c.month, d}),
                      it == c.marked.end() ? DayItems{} : ItemsOf(it->second, kOwnDays))
                << "day " << d;
        }
    }
}

TEST(DayItems, OtherMonthsAndNoItemsHaveNone) {
    const MonthItems september = ItemsOfMonth(2026, 9, kOwnDays);
    ASSERT_TRUE(september.Of({2026, 9, 25}).IsHoliday());
    ASSERT_TRUE(september.Of({2026, 9, 25}).HasOwnDay());
    for (const CivilDate& other : {CivilDate{2025, 9, 25}, CivilDate{2026, 10, 3},
                                   CivilDate{2026, 9, 0}, CivilDate{2026, 9, 32}})
        EXPECT_EQ(september.Of(other), DayItems{}) << other.year << "-" << other.month;
    EXPECT_EQ(MonthItems().Of({2026, 9, 25}), DayItems{});
    const MonthItems plain = ItemsOfMonth(2026, 9, {});
    EXPECT_FALSE(plain.Of({2026, 9, 3}).HasOwnDay());
    EXPECT_FALSE(plain.Of({2026, 9, 3}).dayOff);
}

// Each kind of day as one item of its kind, whole-day and in no colour of
// its own; a day asked for alone is that of its month. 설날 2027 from the
// government's list of 2027 public holidays (the run of 02-06 to 02-08, its
// substitute day on 02-09); lunar dates from tests/data/korean_lunar_months.tsv
// (2025 has a leap 6th month: 윤6월 1일 is 2025-07-25; 2026's 6월 1일 is
// 2026-07-14).
TEST(DayItems, EachKindOfDayAsItsItems) {
    const std::vector<OwnDay> days{
        {L"할머니 생신", OwnDayKind::Lunar, 0, 1, 2, false, false},
        {L"할아버지 제사", OwnDayKind::Lunar, 0, 6, 1, true, true},
        {L"임시공휴일", OwnDayKind::Once, 2027, 2, 10, false, true},
        {L"쉬는 생일", OwnDayKind::Solar, 0, 2, 9, false, true},
    };
    using K = DayItemKind;
    const struct {
        const char* what;
        CivilDate date;
        std::vector<std::pair<K, std::wstring>> items;
        bool dayOff;
    } cases[] = {
        {"holiday run, first day", {2027, 2, 6}, {{K::Holiday, L"설날 전날"}}, true},
        {"holiday run and a lunar own day",
         {2027, 2, 8},
         {{K::Holiday, L"설날 다음 날"}, {K::OwnDay, L"할머니 생신"}},
         true},
        {"substitute day and a solar own day off",
         {2027, 2, 9},
         {{K::Holiday, L"대체공휴일(설날)"}, {K::OwnDay, L"쉬는 생일"}},
         true},
        {"one-time day off", {2027, 2, 10}, {{K::OwnDay, L"임시공휴일"}}, true},
        {"one-time day in another year", {2026, 2, 10}, {}, false},
        {"leap-month own day in its leap month",
         {2025, 7, 25},
         {{K::OwnDay, L"할아버지 제사"}},
         true},
        {"leap-month own day not on the ordinary month's day", {2025, 6, 25}, {}, false},
        {"leap-month own day in a year without that leap month",
         {2026, 7, 14},
         {{K::OwnDay, L"할아버지 제사"}},
         true},
        {"plain day", {2027, 2, 11}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MonthItems month = ItemsOfMonth(c.date.year, c.date.month, days);
        const DayItems& got = month.Of(c.date);
        std::vector<std::pair<K, std::wstring>> items;
        for (const DayItem& item : got.items) {
            items.emplace_back(item.kind, item.name);
            EXPECT_EQ(item.colour, std::nullopt);
            EXPECT_EQ(item.minuteOfDay, std::nullopt);
        }
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(got.dayOff, c.dayOff);
        EXPECT_EQ(ItemsOfDay(c.date, days), got);
        EXPECT_EQ(ItemsOfDay(c.date, days, month), got);
        // Another month's items are not the day's.
        EXPECT_EQ(ItemsOfDay(c.date, days, ItemsOfMonth(2000, 1, {})), got);
    }
}

} // namespace
} // namespace tulma
