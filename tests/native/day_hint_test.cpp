// The hover hint of a calendar day. Lunar dates from the official tables
// (tests/data/korean_lunar_months.tsv); term times as the Korea Astronomy and
// Space Science Institute publishes them; sexagenary days counted from
// 2000-01-01, a 戊午 day (1949-10-01, 甲子, checks the count).
#include "lunar/DayHint.h"
#include "core/Texts.h"
#include "lunar/ModelEngine.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

using Lines = std::vector<std::wstring>;

const std::vector<OwnDay> kOwnDays{
    {L"어머니 생신", OwnDayKind::Lunar, 0, 8, 15, false, false},
    {L"결혼\n기념일", OwnDayKind::Solar, 0, 9, 25, false, false},
    {L"할아버지 제사", OwnDayKind::Lunar, 0, 8, 15, false, true},
    {L"제사", OwnDayKind::Lunar, 0, 6, 1, true, false},
    {L"창립 기념일", OwnDayKind::Once, 2024, 9, 22, false, true},
};

// In English: the date, the lunar date, the sexagenary day in Hanja with its
// romanization, the term's and the holidays' English names; own days as named.
TEST(DayHint, LinesInOrderInEachLanguage) {
    using texts::Language;
    const struct {
        Language language;
        CivilDate date;
        Lines holidays;
        Lines expected;
    } cases[] = {
        {Language::Korean,
         {2026, 9, 25},
         {L"추석"},
         {L"2026년 9월 25일 금요일", L"음력 8월 15일", L"임인(壬寅)일", L"추석",
          L"어머니 생신, 결혼 기념일, 할아버지 제사 (쉬는 날)"}},
        {Language::Korean,
         {2025, 7, 25},
         {},
         {L"2025년 7월 25일 금요일", L"음력 윤6월 1일", L"을미(乙未)일", L"제사"}},
        {Language::Korean,
         {2024, 9, 22},
         {},
         {L"2024년 9월 22일 일요일", L"음력 8월 20일", L"기축(己丑)일", L"추분 21:44",
          L"창립 기념일 (쉬는 날)"}},
        {Language::Korean,
         {2024, 6, 21},
         {},
         {L"2024년 6월 21일 금요일", L"음력 5월 16일", L"병진(丙辰)일", L"하지 05:51"}},
        {Language::Korean,
         {2033, 12, 22},
         {L"가상의 날", L"둘째\t이름"},
         {L"2033년 12월 22일 목요일", L"음력 윤11월 1일", L"정미(丁未)일",
          L"가상의 날, 둘째 이름"}},
        {Language::Korean,
         {2000, 1, 1},
         {L"1월 1일"},
         {L"2000년 1월 1일 토요일", L"음력 11월 25일", L"무오(戊午)일", L"1월 1일"}},
        {Language::Korean,
         {1949, 10, 1},
         {},
         {L"1949년 10월 1일 토요일", L"음력 8월 10일", L"갑자(甲子)일"}},
        {Language::English,
         {2026, 9, 25},
         {L"추석", L"대체공휴일(추석)"},
         {L"Friday, September 25, 2026", L"Lunar month 8, day 15", L"Day 壬寅 (Imin)",
          L"Chuseok, Substitute holiday (Chuseok)",
          L"어머니 생신, 결혼 기념일, 할아버지 제사 (day off)"}},
        {Language::English,
         {2025, 7, 25},
         {},
         {L"Friday, July 25, 2025", L"Lunar leap month 6, day 1", L"Day 乙未 (Eulmi)", L"제사"}},
        {Language::English,
         {2024, 9, 22},
         {},
         {L"Sunday, September 22, 2024", L"Lunar month 8, day 20", L"Day 己丑 (Gichuk)",
          L"Autumn Equinox 21:44", L"창립 기념일 (day off)"}},
        {Language::English,
         {1949, 10, 1},
         {},
         {L"Saturday, October 1, 1949", L"Lunar month 8, day 10", L"Day 甲子 (Gapja)"}},
        {Language::English, // the stem's final consonant moves over to the vowel
         {2000, 2, 6},
         {},
         {L"Sunday, February 6, 2000", L"Lunar month 1, day 2", L"Day 甲午 (Gabo)"}},
    };
    for (const auto& c : cases) {
        texts::SetLanguage(c.language);
        // The holidays as given, the own days as the query finds them.
        DayItems items;
        for (const std::wstring& name : c.holidays)
            items.items.push_back({DayItemKind::Holiday, name, true, {}, {}, {}});
        for (const DayItem& own : ItemsOfDay(c.date, kOwnDays).items)
            if (own.kind == DayItemKind::OwnDay) items.items.push_back(own);
        EXPECT_EQ(DayHintLines(c.date, items), c.expected) << c.expected[0];
    }
    texts::SetLanguage(Language::Korean);
}

// Beyond the precise engine the lunar line is the model engine's, as on the
// calendar's lunar line, and no term is named, not even on the model's own
// term day.
TEST(DayHint, BeyondThePreciseYearsTheModelAnswersWithoutTerms) {
    const auto terms = SolarTermsAround({3000, 12, 21, 12, 0});
    for (const TermMoment& t : terms) {
        const CivilDate day{t.moment.year, t.moment.month, t.moment.day};
        LunarResult model;
        SolarToLunar(day.year, day.month, day.day, model);
        const std::wstring lunar = (model.isLeapMonth ? L"음력 윤" : L"음력 ") +
                                   std::to_wstring(model.month) + L"월 " +
                                   std::to_wstring(model.day) + L"일";
        const Lines lines = DayHintLines(day, ItemsOfDay(day, kOwnDays));
        ASSERT_EQ(lines.size(), 3u) << t.index;
        EXPECT_EQ(lines[1], lunar);
    }
}

// The notification area icon's tip: the hint's first two lines in one; the
// lunar dates from the same official tables.
TEST(DayHint, DateTipJoinsTheSolarAndTheLunarDate) {
    const struct {
        CivilDate date;
        const wchar_t* expected;
    } cases[] = {
        {{2026, 12, 16}, L"2026년 12월 16일 수요일 · 음력 11월 8일"},
        {{2026, 12, 17}, L"2026년 12월 17일 목요일 · 음력 11월 9일"},   // after midnight
        {{2033, 12, 22}, L"2033년 12월 22일 목요일 · 음력 윤11월 1일"}, // a leap month
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTip(c.date), c.expected) << c.expected;
}

} // namespace
} // namespace tulma
