// Korean public holidays: whole years against the government's published
// lists, each rule at the years it begins and ends, every kind of substitute
// day, the election days, and 2000-2030 against the reviewed golden file.
#include "lunar/Holidays.h"

#include "lunar/KoreanCalendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace tulma {
namespace {

std::string Show(const CivilDate& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string Utf8(const std::wstring& text) {
    std::string out;
    for (const wchar_t ch : text) {
        const auto c = static_cast<std::uint32_t>(ch);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Names(const std::vector<std::wstring>& names) {
    std::string out;
    for (const auto& n : names) {
        if (!out.empty()) out += ';';
        out += Utf8(n);
    }
    return out;
}

// Whole years as published: 2024 and 2025 from the government's lists of
// public holidays (with the announced 2024-10-01 and 2025-01-27 and the early
// presidential election of 2025-06-03); 2026 from its published list with the
// 2026 changes of the law (노동절, 제헌절 again).
TEST(Holidays, WholeYearsAsPublished) {
    struct Case {
        int year;
        std::vector<Holiday> holidays;
    } cases[] = {
        {2024,
         {{{2024, 1, 1}, L"1월 1일"},
          {{2024, 2, 9}, L"설날 전날"},
          {{2024, 2, 10}, L"설날"},
          {{2024, 2, 11}, L"설날 다음 날"},
          {{2024, 2, 12}, L"대체공휴일(설날)"},
          {{2024, 3, 1}, L"3ㆍ1절"},
          {{2024, 4, 10}, L"국회의원선거"},
          {{2024, 5, 5}, L"어린이날"},
          {{2024, 5, 6}, L"대체공휴일(어린이날)"},
          {{2024, 5, 15}, L"부처님 오신 날"},
          {{2024, 6, 6}, L"현충일"},
          {{2024, 8, 15}, L"광복절"},
          {{2024, 9, 16}, L"추석 전날"},
          {{2024, 9, 17}, L"추석"},
          {{2024, 9, 18}, L"추석 다음 날"},
          {{2024, 10, 1}, L"임시공휴일"},
          {{2024, 10, 3}, L"개천절"},
          {{2024, 10, 9}, L"한글날"},
          {{2024, 12, 25}, L"기독탄신일"}}},
        {2025,
         {{{2025, 1, 1}, L"1월 1일"},
          {{2025, 1, 27}, L"임시공휴일"},
          {{2025, 1, 28}, L"설날 전날"},
          {{2025, 1, 29}, L"설날"},
          {{2025, 1, 30}, L"설날 다음 날"},
          {{2025, 3, 1}, L"3ㆍ1절"},
          {{2025, 3, 3}, L"대체공휴일(3ㆍ1절)"},
          {{2025, 5, 5}, L"부처님 오신 날"},
          {{2025, 5, 5}, L"어린이날"},
          {{2025, 5, 6}, L"대체공휴일(부처님 오신 날)"},
          {{2025, 6, 3}, L"임시공휴일(대통령선거)"},
          {{2025, 6, 6}, L"현충일"},
          {{2025, 8, 15}, L"광복절"},
          {{2025, 10, 3}, L"개천절"},
          {{2025, 10, 5}, L"추석 전날"},
          {{2025, 10, 6}, L"추석"},
          {{2025, 10, 7}, L"추석 다음 날"},
          {{2025, 10, 8}, L"대체공휴일(추석)"},
          {{2025, 10, 9}, L"한글날"},
          {{2025, 12, 25}, L"기독탄신일"}}},
        {2026,
         {{{2026, 1, 1}, L"1월 1일"},
          {{2026, 2, 16}, L"설날 전날"},
          {{2026, 2, 17}, L"설날"},
          {{2026, 2, 18}, L"설날 다음 날"},
          {{2026, 3, 1}, L"3ㆍ1절"},
          {{2026, 3, 2}, L"대체공휴일(3ㆍ1절)"},
          {{2026, 5, 1}, L"노동절"},
          {{2026, 5, 5}, L"어린이날"},
          {{2026, 5, 24}, L"부처님 오신 날"},
          {{2026, 5, 25}, L"대체공휴일(부처님 오신 날)"},
          {{2026, 6, 3}, L"전국동시지방선거"},
          {{2026, 6, 6}, L"현충일"},
          {{2026, 7, 17}, L"제헌절"},
          {{2026, 8, 15}, L"광복절"},
          {{2026, 8, 17}, L"대체공휴일(광복절)"},
          {{2026, 9, 24}, L"추석 전날"},
          {{2026, 9, 25}, L"추석"},
          {{2026, 9, 26}, L"추석 다음 날"},
          {{2026, 10, 3}, L"개천절"},
          {{2026, 10, 5}, L"대체공휴일(개천절)"},
          {{2026, 10, 9}, L"한글날"},
          {{2026, 12, 25}, L"기독탄신일"}}},
    };
    for (const Case& c : cases) {
        const std::vector<Holiday> got = PublicHolidays(c.year);
        ASSERT_EQ(got.size(), c.holidays.size()) << c.year;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].date, c.holidays[i].date) << c.year << " #" << i;
            EXPECT_EQ(got[i].name, c.holidays[i].name) << Show(got[i].date);
        }
    }
}

struct DayCase {
    CivilDate date;
    const char* names; // UTF-8, ';' between two; "" for no holiday
};

void ExpectDays(const std::vector<DayCase>& cases) {
    for (const DayCase& c : cases)
        EXPECT_EQ(Names(HolidayNamesOn(c.date)), c.names) << Show(c.date);
}

// Each rule at its first year (2000, the first of the rules' range, or the
// year the law added it) and around its changes: 식목일 to 2005, 제헌절 to
// 2007 and from 2026, 한글날 from 2013, 석가탄신일 renamed in 2018, 노동절
// from 2026. The lunar days are those of the official tables (2000: 설날
// 02-05, 석가탄신일 05-11, 추석 09-12).
TEST(Holidays, RulesAtTheirFirstAndLastYears) {
    ExpectDays({
        {{2000, 1, 1}, "1월 1일"},
        {{2000, 1, 2}, ""},
        {{2000, 2, 4}, "설날 전날"},
        {{2000, 2, 5}, "설날"},
        {{2000, 2, 6}, "설날 다음 날"},
        {{2000, 3, 1}, "3ㆍ1절"},
        {{2000, 4, 5}, "식목일"},
        {{2000, 5, 5}, "어린이날"},
        {{2000, 5, 11}, "석가탄신일"},
        {{2000, 6, 6}, "현충일"},
        {{2000, 7, 17}, "제헌절"},
        {{2000, 8, 15}, "광복절"},
        {{2000, 9, 11}, "추석 전날"},
        {{2000, 9, 12}, "추석"},
        {{2000, 9, 13}, "추석 다음 날"},
        {{2000, 10, 3}, "개천절"},
        {{2000, 10, 9}, ""},
        {{2000, 12, 25}, "기독탄신일"},
        {{2005, 4, 5}, "식목일"},
        {{2006, 4, 5}, ""},
        {{2007, 7, 17}, "제헌절"},
        {{2008, 7, 17}, ""},
        {{2025, 7, 17}, ""},
        {{2026, 7, 17}, "제헌절"},
        {{2012, 10, 9}, ""},
        {{2013, 10, 9}, "한글날"},
        {{2017, 5, 3}, "석가탄신일"},
        {{2018, 5, 22}, "부처님 오신 날"},
        {{2025, 5, 1}, ""},
        {{2026, 5, 1}, "노동절"},
        // two holidays on one day carry both names, in the regulation's order
        {{2006, 5, 5}, "석가탄신일;어린이날"},
        {{2009, 10, 3}, "개천절;추석"},
        {{2999, 1, 1}, "1월 1일"},
        {{2999, 12, 25}, "기독탄신일"},
    });
}

// Every kind of substitute day at the years its rule begins, as the
// government's lists of 2014 to 2026 give them, and the days that earn none.
// The later rows (2027 and after) follow the same rules for the cases no past
// year shows.
TEST(Holidays, SubstituteDays) {
    ExpectDays({
        // 설날 and 추석 from 2014: on a Sunday or another holiday, never on a
        // Saturday alone; the substitute may be a Saturday
        {{2013, 2, 12}, ""}, // 설날 2013-02-10 was a Sunday, before the rule
        {{2014, 9, 10}, "대체공휴일(추석)"},
        {{2015, 9, 29}, "대체공휴일(추석)"},
        {{2016, 2, 10}, "대체공휴일(설날)"},
        {{2017, 1, 30}, "대체공휴일(설날)"},
        {{2017, 10, 3}, "개천절;추석 전날"},
        {{2017, 10, 6}, "대체공휴일(추석)"},
        {{2019, 9, 16}, ""},                 // 추석 다음 날 2019-09-14 a Saturday
        {{2024, 2, 12}, "대체공휴일(설날)"}, // 설날 on Saturday earns none, the Sunday after does
        {{2024, 2, 13}, ""},
        {{2025, 10, 8}, "대체공휴일(추석)"}, // past the 추석 days themselves
        {{2028, 10, 5}, "대체공휴일(추석)"}, // 추석 on 개천절, a Tuesday
        {{2142, 10, 6}, "대체공휴일(추석)"}, // a Saturday
        // 어린이날 from 2014: on a Saturday, a Sunday or another holiday
        {{2013, 5, 6}, ""},
        {{2018, 5, 7}, "대체공휴일(어린이날)"},
        {{2019, 5, 6}, "대체공휴일(어린이날)"},
        // two holidays on a weekday: one substitute, the lunar one's, as the almanac names it
        {{2025, 5, 6}, "대체공휴일(부처님 오신 날)"},
        {{2025, 5, 7}, ""},
        // 3ㆍ1절, 광복절, 개천절, 한글날 on a weekend from 2021-08-04
        {{2020, 3, 2}, ""},
        {{2020, 8, 17}, "임시공휴일"}, // 광복절 2020-08-15 a Saturday: only the announced day
        {{2020, 10, 5}, ""},
        {{2021, 8, 16}, "대체공휴일(광복절)"},
        {{2021, 10, 4}, "대체공휴일(개천절)"},
        {{2021, 10, 11}, "대체공휴일(한글날)"},
        {{2022, 10, 10}, "대체공휴일(한글날)"},
        {{2025, 3, 3}, "대체공휴일(3ㆍ1절)"},
        // 부처님 오신 날 and 기독탄신일 on a weekend from 2023-05-04
        {{2021, 12, 27}, ""},
        {{2022, 5, 9}, ""},
        {{2022, 12, 26}, ""},
        {{2023, 5, 29}, "대체공휴일(부처님 오신 날)"},
        {{2027, 12, 27}, "대체공휴일(기독탄신일)"},
        // 노동절 and 제헌절 on a weekend from 2026
        {{2027, 5, 3}, "대체공휴일(노동절)"},
        {{2027, 7, 19}, "대체공휴일(제헌절)"},
        {{2123, 5, 4}, "대체공휴일(노동절)"}, // past 부처님 오신 날 on the Monday
        // 1월 1일 and 현충일 earn none
        {{2022, 1, 3}, ""},
        {{2026, 6, 8}, ""},
        // two holidays on a weekend day, each with a substitute of its own
        {{2063, 5, 5}, "부처님 오신 날;어린이날"},
        {{2063, 5, 7}, "대체공휴일(부처님 오신 날)"},
        {{2063, 5, 8}, "대체공휴일(어린이날)"},
        {{2066, 10, 3}, "개천절;추석"},
        {{2066, 10, 5}, "대체공휴일(개천절)"},
        {{2066, 10, 6}, "대체공휴일(추석)"},
    });
}

// The scheduled elections the issue lists, with the first (Thursday, to 2004)
// and the later (Wednesday) rule, moved a week where a holiday is next to the
// day; the early presidential elections; and the scheduled ones they replaced.
TEST(Holidays, ElectionDays) {
    ExpectDays({
        {{2000, 4, 13}, "국회의원선거"},
        {{2002, 6, 13}, "전국동시지방선거"}, // 06-06 현충일 was the first Thursday
        {{2002, 12, 19}, "대통령선거"},
        {{2004, 4, 15}, "국회의원선거"},
        {{2006, 5, 31}, "전국동시지방선거"},
        {{2007, 12, 19}, "대통령선거"},
        {{2008, 4, 9}, "국회의원선거"},
        {{2010, 6, 2}, "전국동시지방선거"},
        {{2012, 4, 11}, "국회의원선거"},
        {{2012, 12, 19}, "대통령선거"},
        {{2014, 6, 4}, "전국동시지방선거"},
        {{2016, 4, 13}, "국회의원선거"},
        {{2017, 5, 9}, "임시공휴일(대통령선거)"},
        {{2017, 12, 20}, ""},                // replaced by the early election
        {{2018, 6, 13}, "전국동시지방선거"}, // 06-06 현충일
        {{2020, 4, 15}, "국회의원선거"},
        {{2022, 3, 2}, ""},
        {{2022, 3, 9}, "대통령선거"}, // 03-01 the day before 03-02
        {{2022, 6, 1}, "전국동시지방선거"},
        {{2024, 4, 10}, "국회의원선거"},
        {{2025, 6, 3}, "임시공휴일(대통령선거)"},
        {{2026, 6, 3}, "전국동시지방선거"},
        {{2027, 3, 3}, ""}, // replaced by the early election of 2025
        {{2028, 4, 12}, "국회의원선거"},
        {{2030, 3, 27}, "대통령선거"}, // 70 days before the term that began in 2025 ends
        {{2030, 6, 5}, ""},
        {{2030, 6, 12}, "전국동시지방선거"}, // 06-06 the day after 06-05
    });
}

TEST(Holidays, OutsideTheRangeNone) {
    EXPECT_TRUE(PublicHolidays(1999).empty());
    EXPECT_TRUE(PublicHolidays(3000).empty());
    EXPECT_TRUE(HolidayNamesOn({1999, 12, 25}).empty());
    EXPECT_TRUE(HolidayNamesOn({3000, 1, 1}).empty());
    EXPECT_FALSE(PublicHolidays(2000).empty());
    EXPECT_FALSE(PublicHolidays(2999).empty());
}

// Over the whole range: sorted, within the year, 설날 and 추석 on the lunar
// dates, and every substitute on a day of its own that is not a Sunday (nor a
// Saturday, but for 설날 and 추석).
TEST(Holidays, WholeRangeIsConsistent) {
    for (int year = HolidaysFirstYear; year <= HolidaysLastYear; ++year) {
        const std::vector<Holiday> all = PublicHolidays(year);
        std::map<CivilDate, int> perDay;
        for (const Holiday& h : all)
            ++perDay[h.date];
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Holiday& h = all[i];
            ASSERT_EQ(h.date.year, year);
            if (i > 0) {
                ASSERT_LE(all[i - 1].date, h.date) << Show(h.date);
            }
            if (h.name.rfind(L"대체공휴일(", 0) != 0) continue;
            const bool lunar = h.name == L"대체공휴일(설날)" || h.name == L"대체공휴일(추석)";
            EXPECT_EQ(perDay[h.date], 1) << Show(h.date);
            EXPECT_LT(IsoWeekday(h.date), lunar ? 7 : 6) << Show(h.date);
        }
        for (const auto& [month, day, name] :
             {std::tuple{1, 1, L"설날"}, std::tuple{8, 15, L"추석"}}) {
            CivilDate d;
            ASSERT_TRUE(LunarToSolar(year, month, day, false, d.year, d.month, d.day));
            const auto names = HolidayNamesOn(d);
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << Show(d);
        }
    }
}

// 2000-2030 as tests/data/korean_public_holidays.tsv gives them: made by
// tools/golden/make-holidays.sh and checked by hand against the rules and the
// published lists before it was committed.
TEST(Holidays, GoldenFile2000To2030) {
    std::ifstream in(std::string(TULMA_TEST_DATA_DIR) + "/korean_public_holidays.tsv",
                     std::ios::binary);
    ASSERT_TRUE(in) << "korean_public_holidays.tsv";
    std::vector<std::string> want;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') want.push_back(line);
    std::vector<std::string> got;
    for (int year = 2000; year <= 2030; ++year) {
        const std::vector<Holiday> all = PublicHolidays(year);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i > 0 && all[i - 1].date == all[i].date) {
                got.back() += ';';
                got.back() += Utf8(all[i].name);
            } else {
                got.push_back(Show(all[i].date) + "\t" + Utf8(all[i].name));
            }
        }
    }
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << "line " << i;
}

} // namespace
} // namespace tulma
