// The model lunar engine: date arithmetic on its own calendar (proleptic
// Gregorian, years divisible by 4000 common), a closed-form moon-sun
// elongation with stepping searches for new and full moons, solar terms laid
// out from a fixed epoch, sexagenary pillars, and the Gregorian-to-lunar
// conversion with its naming tables.
//
// Every function is pure; the memo tables behind LunarMonthAround and
// SolarToLunar are per thread and only ever return what the plain
// computation would.
#pragma once
#include <array>
#include <cstdint>

namespace tulma {

struct MinuteDateTime {
    std::int32_t year = 0;
    std::int16_t month = 1, day = 1, hour = 0, minute = 0;
    friend bool operator==(const MinuteDateTime&, const MinuteDateTime&) = default;
};

// --- Date and time arithmetic ----------------------------------------------

// Days of February under the engine's leap rule (4000-year rule included).
int FebruaryDays(std::int32_t year);
// Ordinal day in the year; month above 12 counts as 31 days and nothing is
// validated, so (y, 13, 1) is the day after 31 December.
std::int16_t DayOfYear(std::int32_t year, int month, int day);
std::int32_t DaysInYear(std::int32_t year);
std::int32_t DayDiff(std::int32_t y1, int m1, int d1, std::int32_t y2, int m2, int d2);
std::int64_t MinuteDiff(const MinuteDateTime& a, const MinuteDateTime& b);
// The moment exactly t minutes before base (after it when t is negative).
MinuteDateTime MinutesBefore(const MinuteDateTime& base, std::int64_t t);

// --- Sun, moon, solar terms -----------------------------------------------

constexpr MinuteDateTime TermEpoch{1996, 2, 4, 22, 8};
constexpr std::int64_t MinutesPerTermYear = 525949;
extern const std::array<std::int32_t, 25> TermOffsets;

long double NormalizeDegrees(long double x);
// Elongation of the moon from the sun in [0, 360) for an elongation day d
// (days since 1995-12-31 00:00 UTC).
long double MoonSunElongation(long double d);

struct Pillars {
    std::uint8_t year = 0, month = 0, day = 0, hour = 0;
    friend bool operator==(const Pillars&, const Pillars&) = default;
};
Pillars GanjiPillars(const MinuteDateTime& t);

struct TermMoment {
    int index = 0;
    MinuteDateTime moment;
    friend bool operator==(const TermMoment&, const TermMoment&) = default;
};
// Terms 2i, 2i+1 and 2i+2 of the solar month holding t.
std::array<TermMoment, 3> SolarTermsAround(const MinuteDateTime& t);

struct LunarMonthMoments {
    MinuteDateTime newMoon;     // A: begins the lunar month holding the date
    MinuteDateTime fullMoon;    // B
    MinuteDateTime nextNewMoon; // C
    friend bool operator==(const LunarMonthMoments&, const LunarMonthMoments&) = default;
};
LunarMonthMoments LunarMonthAround(std::int32_t year, int month, int day);

// --- Conversion ---------------------------------------------------------------

struct LunarResult {
    std::int32_t year = 0;
    std::int16_t month = 0, day = 0;
    std::uint8_t isLeapMonth = 0, isLargeMonth = 0;
    friend bool operator==(const LunarResult&, const LunarResult&) = default;
};
void SolarToLunar(std::int32_t year, int month, int day, LunarResult& out);

// --- Naming tables --------------------------------------------------------------

// The sexagenary ones (stems, branches, the sixty names) are in SexagenaryNames.h.
extern const std::array<const wchar_t*, 28> MansionNames;

namespace detail {
// The searches of LunarMonthAround stepped one evaluation at a time, exactly
// as defined; the fast path must agree with it, and tests hold it to that.
LunarMonthMoments LunarMonthAroundStepwise(std::int32_t year, int month, int day);
void ClearLunarCaches();
} // namespace detail

} // namespace tulma
