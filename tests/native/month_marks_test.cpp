// The marks of a month: public holidays as the government published them
// (2026 from its list of 2026 public holidays; 2025-05-05, 부처님 오신 날 and
// 어린이날 on one day, from the 2025 list), own days by the rules of
// OwnDays.h (lunar dates from the official tables in
// tests/data/korean_lunar_months.tsv), and which days are off.
#include "widget/MonthMarks.h"

#include <gtest/gtest.h>

#include <map>

namespace tulma {

void PrintTo(const DayMarks& m, std::ostream* os) {
    *os << ::testing::PrintToString(m.holidays) << " " << ::testing::PrintToString(m.ownDays)
        << (m.dayOff ? " off" : "");
}

namespace {

const std::vector<OwnDay> kOwnDays{
    {L"어머니 생신", OwnDayKind::Lunar, 0, 8, 15, false, false}, // 2026-09-25, 2025-10-06
    {L"결혼기념일", OwnDayKind::Solar, 0, 9, 3, false, false},
    {L"창립 기념일", OwnDayKind::Once, 2026, 9, 10, false, true},
    {L"할머니 제사", OwnDayKind::Lunar, 0, 12, 1, false, true}, // 2019-01-06 and 2019-12-26
    {L"가족 여행", OwnDayKind::Solar, 0, 9, 3, false, true},
};

TEST(MonthMarks, HolidaysOwnDaysAndDaysOff) {
    const struct {
        int year, month;
        std::map<int, DayMarks> marked; // every other day has none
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
        const MonthMarks marks = MarksOfMonth(c.year, c.month, kOwnDays);
        EXPECT_EQ(marks.Year(), c.year);
        EXPECT_EQ(marks.Month(), c.month);
        for (int d = 1; d <= DaysInMonth(c.year, c.month); ++d) {
            const auto it = c.marked.find(d);
            EXPECT_EQ(marks.Of({c.year, c.month, d}),
                      it == c.marked.end() ? DayMarks{} : it->second)
                << "day " << d;
        }
    }
}

TEST(MonthMarks, OtherMonthsAndNoMarksHaveNone) {
    const MonthMarks september = MarksOfMonth(2026, 9, kOwnDays);
    ASSERT_TRUE(september.Of({2026, 9, 25}).IsHoliday());
    ASSERT_TRUE(september.Of({2026, 9, 25}).HasOwnDay());
    for (const CivilDate& other : {CivilDate{2025, 9, 25}, CivilDate{2026, 10, 3},
                                   CivilDate{2026, 9, 0}, CivilDate{2026, 9, 32}})
        EXPECT_EQ(september.Of(other), DayMarks{}) << other.year << "-" << other.month;
    EXPECT_EQ(MonthMarks().Of({2026, 9, 25}), DayMarks{});
    const MonthMarks plain = MarksOfMonth(2026, 9, {});
    EXPECT_FALSE(plain.Of({2026, 9, 3}).HasOwnDay());
    EXPECT_FALSE(plain.Of({2026, 9, 3}).dayOff);
}

} // namespace
} // namespace tulma
