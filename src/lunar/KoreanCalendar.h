#pragma once

// The Korean lunar calendar computed from the astronomy, as the official
// tables are made: true new moons and the Sun's apparent longitude (see
// Astronomy.h), in Korean standard time (UTC+8 before 1912, UTC+9, UTC+8:30
// from 1954-03-21 to 1961-08-09, UTC+9 again; never summer time).
//
// A month begins on the civil date of its new moon and ends the day before
// the next. A principal term (the Sun's apparent longitude at a multiple of
// 30 degrees) belongs to the month whose dates hold its civil date. The month
// holding the winter solstice is month 11; when 13 months lie from one month
// 11 to the next, the first of them without a principal term is a leap month
// and repeats the number before it. The lunar year begins with month 1.
//
// The widget shows this calendar for its lunar line; the model engine of
// ModelEngine.h answers outside the supported years. Each thread keeps its
// own small cache of computed years (months and principal terms from one
// winter solstice to the next), so the functions may be called from any
// thread, and converting many nearby days costs little.
#include <array>

namespace tulma {

// Gregorian years the precise engine answers for.
constexpr int PreciseFirstYear = 1000;
constexpr int PreciseLastYear = 2999;

struct LunarDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..30
    bool leap = false;
    bool large = false; // a 30-day month
    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// A Korean civil moment, rounded to the nearest minute within its civil day.
struct CivilMinute {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    friend bool operator==(const CivilMinute&, const CivilMinute&) = default;
};

struct SolarTerm {
    int longitude = 0; // the Sun's apparent longitude, a multiple of 15 degrees
    CivilMinute time;
    friend bool operator==(const SolarTerm&, const SolarTerm&) = default;
};

// False for an invalid Gregorian date or one outside the supported years.
bool SolarToLunarPrecise(int year, int month, int day, LunarDate& out);

// The Gregorian date of a lunar date. False when the lunar date does not
// exist (no such leap month that year, day 30 of a 29-day month, month or day
// out of bounds) or its Gregorian date lies outside the supported years.
bool LunarToSolar(int lunarYear, int lunarMonth, int lunarDay, bool leap, int& year, int& month,
                  int& day);

// The 24 solar terms of a Gregorian year in order, from 소한 (285 degrees)
// in January to 동지 (270 degrees) in December. False outside the supported
// years.
bool SolarTermsOfYear(int year, std::array<SolarTerm, 24>& out);

// The new moon that begins the lunar month holding a Gregorian date, and the
// next one. False as SolarToLunarPrecise.
bool NewMoonsAround(int year, int month, int day, CivilMinute& newMoon, CivilMinute& nextNewMoon);

// Korean name of the term at a longitude (a multiple of 15 degrees), such as
// "춘분" for 0 and "동지" for 270; nullptr for any other value.
const wchar_t* SolarTermName(int longitude);
// Its usual English name ("Spring Equinox"); null as above.
const wchar_t* SolarTermEnglishName(int longitude);
// What it means in a short Korean phrase ("봄의 시작" for 입춘); null as above.
const wchar_t* SolarTermDescription(int longitude);

namespace detail {
// Empties the calling thread's cache, for measuring the cost of a cold start.
void ClearKoreanCalendarCache();
} // namespace detail

} // namespace tulma
