// Korean public holidays by the public-holiday law and the regulation on
// government offices' holidays, as they stand for each year: the solar and
// lunar holidays, their substitute days (대체공휴일), the days of scheduled
// elections and the days the government announced (임시공휴일, early
// elections). Sundays are not listed; they are holidays of every week.
//
// Names are the regulation's: "1월 1일", "설날 전날", "설날", "설날 다음 날",
// "3ㆍ1절", "어린이날", "석가탄신일" (to 2017) or "부처님 오신 날" (from 2018),
// "현충일", "광복절", "추석 전날", "추석", "추석 다음 날", "개천절", "한글날",
// "기독탄신일", "식목일", "제헌절", "노동절", "임시공휴일", "대통령선거",
// "국회의원선거", "전국동시지방선거", and for an early presidential election
// "임시공휴일(대통령선거)". A substitute day is named after the
// holiday that earned it: "대체공휴일(설날)" for any of the three 설날 days,
// "대체공휴일(추석)" for the 추석 days, "대체공휴일(<name>)" for the others,
// such as "대체공휴일(어린이날)" or "대체공휴일(3ㆍ1절)"; two holidays on one
// weekday earn one, named after the lunar one ("대체공휴일(부처님 오신 날)").
#pragma once
#include <string>
#include <vector>

#include "core/Date.h"

namespace tulma {

// The Gregorian years the rules are kept for (the lunar days come from the
// precise engine).
constexpr int HolidaysFirstYear = 2000;
constexpr int HolidaysLastYear = 2999;

struct Holiday {
    CivilDate date;
    std::wstring name;
    friend bool operator==(const Holiday&, const Holiday&) = default;
};

// Every public holiday of a Gregorian year (2000..2999), sorted by date; a day
// with two holidays has two entries, in the order the regulation lists them
// (national days, 1월 1일, 설날, 부처님 오신 날, 어린이날, 현충일, 추석,
// 기독탄신일, the others, elections, announced days). Empty outside that range.
std::vector<Holiday> PublicHolidays(int year);

// The names of the holidays on a day, in the order above; empty for a day
// that is none. Each thread keeps the last year it asked for.
std::vector<std::wstring> HolidayNamesOn(const CivilDate& date);

// The usual English name of a holiday named as above ("Seollal", "Substitute
// holiday (Chuseok)"); a name not listed comes back as it is.
std::wstring HolidayEnglishName(const std::wstring& name);
// The name in the program's current language.
std::wstring HolidayNameShown(const std::wstring& name);

} // namespace tulma
