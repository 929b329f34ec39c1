// The user's own days: validation, occurrences by Gregorian year under the
// lunar rules (missing 30th, leap months, years straddling January), the
// next occurrence and the date wording. Lunar dates come from the official
// tables of the Korea Astronomy and Space Science Institute, as kept in
// tests/data/korean_lunar_months.tsv (rows cited beside the cases).
#include "lunar/DayItems.h"
#include "lunar/OwnDays.h"
#include "support/GoldenLunarMonths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

namespace tulma {
namespace {

OwnDay Solar(int m, int d) {
    return {L"생일", OwnDayKind::Solar, 0, m, d, false, false};
}
OwnDay Lunar(int m, int d, bool leap = false) {
    return {L"제사", OwnDayKind::Lunar, 0, m, d, leap, false};
}
OwnDay Once(int y, int m, int d) {
    return {L"창립 기념일", OwnDayKind::Once, y, m, d, false, true};
}

TEST(OwnDays, ValidationNamesWhatIsWrong) {
    OwnDay blank = Solar(1, 1);
    blank.name = L" \t\n";
    OwnDay longest = Solar(1, 1);
    longest.name.assign(kOwnDayNameMax, L'가');
    OwnDay tooLong = longest;
    tooLong.name += L'가';
    OwnDay leapSolar = Solar(6, 1);
    leapSolar.leapMonth = true;
    OwnDay oddName = Lunar(8, 15);
    oddName.name = L"a\tb\\c\nd";
    OwnDay highest = Solar(1, 1);
    highest.name = L"\U0010FFFF";
    // Only a 32-bit wchar_t can hold more than a code point.
    OwnDay beyondUnicode = Solar(1, 1);
    if constexpr (sizeof(wchar_t) == 4) beyondUnicode.name += static_cast<wchar_t>(0x110000);
    const wchar_t* const beyondUnicodeError =
        sizeof(wchar_t) == 4 ? L"이름에 쓸 수 없는 문자가 있습니다." : L"";
    const struct {
        OwnDay day;
        const wchar_t* error;
    } cases[] = {
        {Solar(9, 25), L""},
        {Solar(2, 29), L""}, // repeats, on Feb 28 in common years
        {longest, L""},
        {oddName, L""},
        {highest, L""},
        {beyondUnicode, beyondUnicodeError},
        {blank, L"이름을 입력하세요."},
        {tooLong, L"이름은 100자까지 쓸 수 있습니다."},
        {leapSolar, L"윤달은 음력 날짜에만 있습니다."},
        {Solar(2, 30), L"양력 2월은 1일부터 29일까지입니다."},
        {Solar(4, 31), L"양력 4월은 1일부터 30일까지입니다."},
        {Solar(1, 0), L"양력 1월은 1일부터 31일까지입니다."},
        {Solar(13, 1), L"달은 1월부터 12월까지입니다."},
        {Lunar(0, 1), L"달은 1월부터 12월까지입니다."},
        {Lunar(12, 30, true), L""},
        {Lunar(8, 31), L"음력 날짜는 1일부터 30일까지입니다."},
        {Lunar(8, 0), L"음력 날짜는 1일부터 30일까지입니다."},
        {Once(2024, 2, 29), L""},
        {Once(2026, 2, 29), L"2026년 2월은 1일부터 28일까지입니다."},
        {Once(0, 1, 1), L"연도는 1년부터 9999년까지입니다."},
        {Once(10000, 1, 1), L"연도는 1년부터 9999년까지입니다."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidateOwnDay(c.day), c.error) << "case " << (&c - cases);
}

TEST(OwnDays, OccurrencesInAGregorianYear) {
    using Dates = std::vector<CivilDate>;
    const struct {
        OwnDay day;
        int year;
        Dates expected;
    } cases[] = {
        {Solar(9, 25), 2026, {{2026, 9, 25}}},
        {Solar(2, 29), 2024, {{2024, 2, 29}}},
        {Solar(2, 29), 2025, {{2025, 2, 28}}},
        {Solar(2, 29), 2100, {{2100, 2, 28}}},
        {Solar(2, 29), 2000, {{2000, 2, 29}}},
        {Once(2026, 5, 1), 2026, {{2026, 5, 1}}},
        {Once(2026, 5, 1), 2027, {}},
        // 2026-09-11 2026 8 0 30: 추석 2026 (8/15)
        {Lunar(8, 15), 2026, {{2026, 9, 25}}},
        // 2027-02-07 2027 1 0 29: 설날 2027
        {Lunar(1, 1), 2027, {{2027, 2, 7}}},
        // 2019-01-06 2018 12 / 2019-12-26 2019 12 / 2021-01-13 2020 12 /
        // 2022-01-03 2021 12: lunar 12/1 twice in 2019, never in 2020.
        {Lunar(12, 1), 2019, {{2019, 1, 6}, {2019, 12, 26}}},
        {Lunar(12, 1), 2020, {}},
        {Lunar(12, 1), 2021, {{2021, 1, 13}}},
        // 2019-03-07 2019 2 0 29: the 30th falls on the last day, the 29th.
        {Lunar(2, 30), 2019, {{2019, 4, 4}}},
        // 2021-03-13 2021 2 0 30
        {Lunar(2, 30), 2021, {{2021, 4, 11}}},
        // 2020-04-23 2020 4 0 30 / 2020-05-23 2020 4 1 29 / 2021-05-12 2021 4 0 29
        {Lunar(4, 10), 2020, {{2020, 5, 2}}},
        {Lunar(4, 10, true), 2020, {{2020, 6, 1}}},
        {Lunar(4, 30, true), 2020, {{2020, 6, 20}}},
        {Lunar(4, 10, true), 2021, {{2021, 5, 21}}},
        {Lunar(4, 30, true), 2021, {{2021, 6, 9}}},
        // 2023-03-22 2023 2 1 29
        {Lunar(2, 1, true), 2023, {{2023, 3, 22}}},
        // beyond the precise engine
        {Lunar(8, 15), 3001, {}},
    };
    for (const auto& c : cases) {
        const Dates got = OccurrencesInYear(c.day, c.year);
        EXPECT_EQ(got, c.expected) << DescribeOwnDayDate(c.day) << " in " << c.year;
        for (const CivilDate& d : got)
            EXPECT_TRUE(ItemsOfDay(d, {c.day}).HasOwnDay());
    }
}

bool Holds(const OwnDay& day, const CivilDate& date) {
    const auto dates = OccurrencesInYear(day, date.year);
    return std::find(dates.begin(), dates.end(), date) != dates.end();
}

// Every month of the official tables (1900-2050): the 1st and the 30th of a
// day set in it land on its first and last day; a day set in a leap month
// lands in the ordinary month in the years without that leap month.
TEST(OwnDays, EveryOfficialMonthByItsRules) {
    const auto& months = test::GoldenLunarMonths();
    ASSERT_GT(months.size(), 1800u);
    std::set<std::pair<int, int>> leapMonths;
    for (const auto& g : months)
        if (g.leap) leapMonths.insert({g.lunarYear, g.lunarMonth});
    for (const auto& g : months) {
        if (g.days == 0) continue; // its last day is past the tables
        const CivilDate first = g.First(), last = AddDays(first, g.days - 1);
        const int month = g.lunarMonth;
        EXPECT_TRUE(Holds(Lunar(month, 1, g.leap), first)) << g.lunarYear << "/" << month;
        EXPECT_TRUE(Holds(Lunar(month, 30, g.leap), last)) << g.lunarYear << "/" << month;
        if (!g.leap && !leapMonths.count({g.lunarYear, month})) {
            EXPECT_TRUE(Holds(Lunar(month, 15, true), AddDays(first, 14)))
                << g.lunarYear << "/" << month;
        }
        if (g.leap) { // the ordinary day does not repeat in the leap month
            EXPECT_FALSE(Holds(Lunar(month, 1), first)) << g.lunarYear << "/" << month;
        }
    }
}

TEST(OwnDays, NextOccurrenceOnOrAfter) {
    const struct {
        OwnDay day;
        CivilDate from;
        std::optional<CivilDate> expected;
    } cases[] = {
        {Solar(9, 25), {2026, 9, 25}, CivilDate{2026, 9, 25}},
        {Solar(9, 25), {2026, 9, 26}, CivilDate{2027, 9, 25}},
        {Solar(2, 29), {2025, 3, 1}, CivilDate{2026, 2, 28}},
        {Solar(2, 29), {2027, 3, 1}, CivilDate{2028, 2, 29}},
        {Lunar(12, 1), {2020, 1, 1}, CivilDate{2021, 1, 13}},
        {Lunar(12, 1), {2019, 1, 7}, CivilDate{2019, 12, 26}},
        {Lunar(8, 15), {2026, 9, 26}, CivilDate{2027, 9, 15}}, // 2027-09-01 2027 8
        {Once(2026, 5, 1), {2026, 4, 30}, CivilDate{2026, 5, 1}},
        {Once(2026, 5, 1), {2026, 5, 2}, std::nullopt},
        {Once(2029, 5, 1), {2026, 5, 2}, CivilDate{2029, 5, 1}},
        {Once(9999, 12, 31), {2026, 5, 2}, CivilDate{9999, 12, 31}},
        {Lunar(8, 15), {3000, 1, 1}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextOccurrence(c.day, c.from), c.expected)
            << DescribeOwnDayDate(c.day) << " from " << c.from.year << "-" << c.from.month;
}

TEST(OwnDays, OccurrencesBetweenIncludeBothEnds) {
    const std::vector<CivilDate> expected{{2019, 12, 26}, {2021, 1, 13}};
    EXPECT_EQ(OccurrencesBetween(Lunar(12, 1), {2019, 1, 7}, {2021, 1, 13}), expected);
    EXPECT_EQ(OccurrencesBetween(Lunar(12, 1), {2019, 12, 27}, {2021, 1, 12}),
              std::vector<CivilDate>{});
    EXPECT_EQ(OccurrencesBetween(Solar(2, 29), {2024, 2, 29}, {2026, 2, 28}),
              (std::vector<CivilDate>{{2024, 2, 29}, {2025, 2, 28}, {2026, 2, 28}}));
}

TEST(OwnDays, DateWording) {
    const struct {
        OwnDay day;
        const wchar_t* text;
    } cases[] = {
        {Solar(9, 25), L"양력 9월 25일"},
        {Lunar(8, 15), L"음력 8월 15일"},
        {Lunar(6, 1, true), L"음력 윤6월 1일"},
        {Once(2026, 5, 1), L"2026년 5월 1일"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeOwnDayDate(c.day), c.text);
}

} // namespace
} // namespace tulma
