// The precise Korean calendar against the official tables (the golden file
// made by tools/golden/make-golden.js from korean-lunar-calendar 0.4.0) and
// its astronomy against the worked examples of Meeus, Astronomical
// Algorithms, 2nd ed.
#include "support/GoldenLunarMonths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lunar/Astronomy.h"
#include "lunar/KoreanCalendar.h"

namespace tulma {
namespace {

using test::GoldenMonth;

const std::vector<GoldenMonth>& Golden() {
    return test::GoldenLunarMonths();
}

// Days since 1970-01-01 and back, for walking the golden months day by day.
long long Days(int y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}
void FromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400) + (m <= 2 ? 1 : 0);
}

std::string Show(int y, int m, int d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}
std::string Show(const LunarDate& l) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d%s/%d%s", l.year, l.month, l.leap ? "L" : "", l.day,
                  l.large ? " (30)" : " (29)");
    return buf;
}

TEST(KoreanCalendar, GoldenFileCoversEveryDay1900To2050) {
    const auto& months = Golden();
    ASSERT_GT(months.size(), 1800u);
    EXPECT_EQ(Days(months.front().y, months.front().m, months.front().d), Days(1900, 1, 1));
    for (size_t i = 0; i + 1 < months.size(); ++i) {
        const auto& g = months[i];
        const auto& next = months[i + 1];
        ASSERT_EQ(Days(g.y, g.m, g.d) + g.days, Days(next.y, next.m, next.d))
            << Show(g.y, g.m, g.d);
    }
}

// Every day of 1900-01-01..2050-12-31, and the length of every whole month.
TEST(KoreanCalendar, AgreesWithTheOfficialTablesEveryDay) {
    const auto& months = Golden();
    ASSERT_FALSE(months.empty());
    const long long last = Days(2050, 12, 31);
    std::vector<std::string> wrong;
    long long checked = 0;
    for (const auto& g : months) {
        const long long first = Days(g.y, g.m, g.d);
        const long long end = g.days > 0 ? first + g.days : last + 1;
        for (long long day = first; day < end; ++day) {
            int y = 0, m = 0, d = 0;
            FromDays(day, y, m, d);
            LunarDate l;
            ++checked;
            const bool ok = SolarToLunarPrecise(y, m, d, l);
            const LunarDate want{g.lunarYear, g.lunarMonth, static_cast<int>(day - first) + 1,
                                 g.leap, g.days > 0 ? g.days == 30 : l.large};
            if (!ok || !(l == want)) {
                wrong.push_back(Show(y, m, d) + ": " + (ok ? Show(l) : "refused") + ", official " +
                                Show(want));
            }
        }
    }
    EXPECT_EQ(checked, 55152);
    std::string first;
    for (size_t i = 0; i < wrong.size() && i < 40; ++i)
        first += "\n  " + wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " days differ:" << first;
}

// Every day of 1900..2050 back through LunarToSolar; also every golden month
// without a 30th day refuses day 30, and a lunar year without a leap month
// refuses every leap month.
TEST(KoreanCalendar, RoundTripsAndRefusesDaysThatDoNotExist) {
    std::vector<std::string> wrong;
    for (long long day = Days(1900, 1, 1); day <= Days(2050, 12, 31); ++day) {
        int y = 0, m = 0, d = 0;
        FromDays(day, y, m, d);
        LunarDate l;
        int ry = 0, rm = 0, rd = 0;
        if (!SolarToLunarPrecise(y, m, d, l) ||
            !LunarToSolar(l.year, l.month, l.day, l.leap, ry, rm, rd) || ry != y || rm != m ||
            rd != d) {
            wrong.push_back(Show(y, m, d) + " -> " + Show(l) + " -> " + Show(ry, rm, rd));
        }
    }
    std::array<bool, 2100> hasLeap{};
    for (const auto& g : Golden()) {
        if (g.leap) hasLeap[g.lunarYear] = true;
        int y = 0, m = 0, d = 0;
        if (g.days == 29 && LunarToSolar(g.lunarYear, g.lunarMonth, 30, g.leap, y, m, d)) {
            wrong.push_back("day 30 of " + std::to_string(g.lunarYear) + "/" +
                            std::to_string(g.lunarMonth) + " gave " + Show(y, m, d));
        }
    }
    for (int year = 1900; year <= 2049; ++year) {
        for (int month = 1; month <= 12 && !hasLeap[year]; ++month) {
            int y = 0, m = 0, d = 0;
            if (LunarToSolar(year, month, 1, true, y, m, d)) {
                wrong.push_back("leap " + std::to_string(year) + "/" + std::to_string(month) +
                                " gave " + Show(y, m, d));
            }
        }
    }
    std::string first;
    for (size_t i = 0; i < wrong.size() && i < 40; ++i)
        first += "\n  " + wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " failures:" << first;
}

// Over all the supported years, day by day: lunar days run on by one, a
// month of 29 or 30 days is followed by day 1 of the next month number (or of
// the leap month repeating it), a lunar year has at most one leap month,
// every day converts back, and the printed minute of each month's new moon
// lies on the month's first day (not the next one for a moment just before
// midnight).
TEST(KoreanCalendar, WholeRangeIsAWellFormedCalendar) {
    LunarDate prev;
    ASSERT_TRUE(SolarToLunarPrecise(PreciseFirstYear, 1, 1, prev));
    int leapYear = 0;
    int leapCount = 0;
    std::vector<std::string> wrong;
    for (long long day = Days(PreciseFirstYear, 1, 2); day <= Days(PreciseLastYear, 12, 31);
         ++day) {
        int y = 0, m = 0, d = 0;
        FromDays(day, y, m, d);
        LunarDate l;
        if (!SolarToLunarPrecise(y, m, d, l)) {
            wrong.push_back(Show(y, m, d) + " refused");
            continue;
        }
        bool ok;
        if (l.day == 1) {
            const bool nextNumber = !l.leap && l.month == prev.month % 12 + 1 &&
                                    l.year == prev.year + (l.month == 1 ? 1 : 0);
            const bool repeat =
                l.leap && !prev.leap && l.month == prev.month && l.year == prev.year;
            ok = prev.day == (prev.large ? 30 : 29) && (nextNumber || repeat);
            if (l.leap) {
                leapCount = l.year == leapYear ? leapCount + 1 : 1;
                leapYear = l.year;
                ok = ok && leapCount == 1;
            }
            CivilMinute newMoon, next;
            ok = ok && NewMoonsAround(y, m, d, newMoon, next) && newMoon.year == y &&
                 newMoon.month == m && newMoon.day == d;
        } else {
            ok = l.day == prev.day + 1 && l.month == prev.month && l.leap == prev.leap &&
                 l.year == prev.year && l.large == prev.large;
        }
        int ry = 0, rm = 0, rd = 0;
        ok = ok && LunarToSolar(l.year, l.month, l.day, l.leap, ry, rm, rd) && ry == y && rm == m &&
             rd == d;
        if (!ok) wrong.push_back(Show(y, m, d) + ": " + Show(prev) + " then " + Show(l));
        prev = l;
    }
    std::string first;
    for (size_t i = 0; i < wrong.size() && i < 40; ++i)
        first += "\n  " + wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " failures:" << first;
}

TEST(KoreanCalendar, RejectsInvalidAndOutOfRangeDates) {
    struct Solar {
        int y, m, d;
        bool accepted;
    };
    const Solar solar[] = {
        {1000, 1, 1, true},   {2999, 12, 31, true}, {999, 12, 31, false}, {3000, 1, 1, false},
        {2024, 2, 29, true},  {2023, 2, 29, false}, {2100, 2, 29, false}, {2000, 2, 29, true},
        {2024, 4, 31, false}, {2024, 13, 1, false}, {2024, 0, 1, false},  {2024, 1, 0, false},
    };
    for (const auto& c : solar) {
        LunarDate l;
        CivilMinute a, b;
        EXPECT_EQ(SolarToLunarPrecise(c.y, c.m, c.d, l), c.accepted) << Show(c.y, c.m, c.d);
        EXPECT_EQ(NewMoonsAround(c.y, c.m, c.d, a, b), c.accepted) << Show(c.y, c.m, c.d);
    }
    struct Lunar {
        int y, m, d;
        bool leap;
        bool accepted;
    };
    const Lunar lunar[] = {
        {2025, 6, 1, true, true},  // leap 6th month of 2025
        {2025, 5, 1, true, false}, // no leap 5th month that year
        {2024, 13, 1, false, false}, {2024, 0, 1, false, false}, {2024, 1, 0, false, false},
        {2024, 1, 31, false, false}, {999, 1, 1, false, false},  {3000, 1, 1, false, false},
        {999, 12, 1, false, true}, // 12th month of lunar 999 begins in January 1000
    };
    for (const auto& c : lunar) {
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(LunarToSolar(c.y, c.m, c.d, c.leap, y, m, d), c.accepted)
            << c.y << "/" << c.m << (c.leap ? "L/" : "/") << c.d;
        if (c.accepted) {
            LunarDate back;
            ASSERT_TRUE(SolarToLunarPrecise(y, m, d, back));
            EXPECT_EQ(back.year, c.y);
            EXPECT_EQ(back.month, c.m);
            EXPECT_EQ(back.leap, c.leap);
            EXPECT_EQ(back.day, c.d);
        }
    }
    std::array<SolarTerm, 24> terms;
    EXPECT_FALSE(SolarTermsOfYear(999, terms));
    EXPECT_FALSE(SolarTermsOfYear(3000, terms));
}

// The terms of a year come in order of longitude, 15 degrees apart, each at
// the moment the Sun reaches it, with its Korean name.
TEST(KoreanCalendar, SolarTermsOfAYear) {
    for (int year : {1000, 1911, 1912, 2024, 2999}) {
        std::array<SolarTerm, 24> terms;
        ASSERT_TRUE(SolarTermsOfYear(year, terms)) << year;
        EXPECT_EQ(std::wstring(SolarTermName(terms[0].longitude)), L"소한") << year;
        EXPECT_EQ(std::wstring(SolarTermName(terms[2].longitude)), L"입춘") << year;
        EXPECT_EQ(std::wstring(SolarTermName(terms[23].longitude)), L"동지") << year;
        for (int i = 0; i < 24; ++i) {
            const CivilMinute& t = terms[i].time;
            EXPECT_EQ(terms[i].longitude, (285 + 15 * i) % 360);
            EXPECT_EQ(t.year, year);
            if (i > 0) {
                const CivilMinute& p = terms[i - 1].time;
                const long long gap =
                    (Days(t.year, t.month, t.day) - Days(p.year, p.month, p.day)) * 1440 +
                    (t.hour - p.hour) * 60 + (t.minute - p.minute);
                EXPECT_GT(gap, 14 * 1440) << year << " term " << i;
                EXPECT_LT(gap, 16 * 1440) << year << " term " << i;
            }
        }
    }
    EXPECT_EQ(SolarTermName(7), nullptr);
    EXPECT_EQ(SolarTermName(360), nullptr);
    EXPECT_EQ(std::wstring(SolarTermName(0)), L"춘분");
}

// Every term has its one name and one description, and only at a multiple of 15 degrees.
TEST(KoreanCalendar, TermDescriptions) {
    const struct {
        int longitude;
        const wchar_t* name;
        const wchar_t* description;
    } cases[] = {
        {315, L"입춘", L"봄의 시작"},
        {270, L"동지", L"낮이 짧고 밤이 제일 긴 시기"},
        {300, L"대한", L"추운 시기"},
        {0, L"춘분", L"밤과 낮의 길이가 같아짐"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(SolarTermName(c.longitude), c.name);
        EXPECT_STREQ(SolarTermDescription(c.longitude), c.description) << c.longitude;
    }
    for (int longitude = 0; longitude < 360; longitude += 15)
        EXPECT_NE(SolarTermDescription(longitude), nullptr) << longitude;
    EXPECT_EQ(SolarTermDescription(7), nullptr);
    EXPECT_EQ(SolarTermDescription(-15), nullptr);
}

// Korean standard time was UTC+8:30 from 1954-03-21 00:00 (at UTC+9) to
// 1961-08-10 00:00 (at UTC+8:30), as the time zone database gives it: the
// terms of those years in that time (summer time left out, as the almanacs
// give them), which puts the first six on the day before the one at UTC+9.
// The times are ERFA's moments (tools/astronomy/make-solar-terms.py's method)
// at the offset then in force; several lie within a second of a half minute,
// so the minute may be one off, the date never.
TEST(KoreanCalendar, SolarTermsInTheStandardTimeOf1954To1961) {
    const struct {
        int year, longitude;
        CivilMinute time;
    } cases[] = {
        {1954, 30, {1954, 4, 20, 23, 49}},   // 곡우, 00:19 at UTC+9
        {1954, 255, {1954, 12, 7, 23, 58}},  // 대설
        {1955, 120, {1955, 7, 23, 23, 55}},  // 대서
        {1955, 270, {1955, 12, 22, 23, 41}}, // 동지
        {1956, 0, {1956, 3, 20, 23, 50}},    // 춘분
        {1960, 330, {1960, 2, 19, 23, 56}},  // 우수
        {1954, 345, {1954, 3, 6, 11, 49}},   // 경칩, the last one at UTC+9 before
        {1954, 0, {1954, 3, 21, 12, 23}},    // 춘분, the first one at UTC+8:30
        {1961, 135, {1961, 8, 8, 3, 18}},    // 입추, the last one at UTC+8:30
        {1961, 150, {1961, 8, 23, 18, 19}},  // 처서, the first one at UTC+9 again
    };
    for (const auto& c : cases) {
        std::array<SolarTerm, 24> terms;
        ASSERT_TRUE(SolarTermsOfYear(c.year, terms));
        const SolarTerm& t = terms[static_cast<std::size_t>((c.longitude + 75) % 360 / 15)];
        ASSERT_EQ(t.longitude, c.longitude);
        const CivilMinute& m = t.time;
        EXPECT_EQ(Show(m.year, m.month, m.day), Show(c.time.year, c.time.month, c.time.day))
            << c.year << " " << c.longitude;
        EXPECT_NEAR(m.hour * 60 + m.minute, c.time.hour * 60 + c.time.minute, 1)
            << c.year << " " << c.longitude;
    }
}

// The calendar settles the dates of principal terms with the coarse series
// unless they fall near midnight; that rests on this bound, checked for every
// principal term of 1000..3000.
TEST(KoreanCalendar, CoarseSeriesKeepsWithinItsBound) {
    double worst = 0.0;
    for (int year = 1000; year <= 3000; ++year) {
        for (int j = 0; j < 12; ++j) {
            const double guess = 2451623.80984 + 365.242374 * (year - 2000) + j * 30.4369;
            const double full = astro::SunLongitudeMoment(30.0 * j, guess);
            const double coarse =
                astro::SunLongitudeMoment(30.0 * j, guess, astro::Precision::Coarse);
            worst = std::max(worst, std::fabs(full - coarse) * 86400.0);
        }
    }
    EXPECT_LT(worst, astro::CoarseTermErrorSeconds);
}

// Meeus, Astronomical Algorithms (2nd ed.): example 49.a (new moon of 1977
// February), 25.b (the Sun on 1992 October 13.0 TD), 22.a
// (nutation on 1987 April 10.0 TD); Delta T from the Espenak-Meeus
// polynomials at the epochs where each piece is anchored before 1954, the
// measured values after it (IERS: 45.476 s on 1975-01-01, 63.829 s on
// 2000-01-01, 69.138 s on 2025-01-01), the long-term parabola from 2150.
TEST(KoreanCalendar, MeeusWorkedExamples) {
    EXPECT_NEAR(astro::NewMoonJde(-283), 2443192.65118, 0.00001); // 49.a
    EXPECT_EQ(astro::LunationNear(2443192.65118), -283);

    // 25.b: the apparent longitude 199°54'21.548" by the complete VSOP87, as
    // Meeus gives it; the truncated series keeps within 0.3" of it.
    double theta = 0.0, radius = 0.0;
    astro::SunGeometric(2448908.5, theta, radius);
    EXPECT_NEAR(radius, 0.99760775, 0.00001);
    EXPECT_NEAR(astro::SunApparentLongitude(2448908.5), 199.0 + 54.0 / 60 + 21.548 / 3600,
                0.3 / 3600);

    const astro::Nutation n = astro::NutationAt(2446895.5); // 22.a
    EXPECT_NEAR(n.longitude, -3.788, 0.001);
    EXPECT_NEAR(n.obliquity, 9.443, 0.001);

    struct Sample {
        double year, seconds;
    };
    const Sample deltaT[] = {
        {1000.0, 1574.2}, {1600.0, 120.0},  {1700.0, 8.83},   {1800.0, 13.72},
        {1860.0, 7.62},   {1900.0, -2.79},  {1920.0, 21.20},  {1950.0, 29.07},
        {1975.0, 45.476}, {2000.0, 63.829}, {2025.0, 69.138}, {2150.0, 328.48},
    };
    for (const auto& s : deltaT)
        EXPECT_NEAR(astro::DeltaTSeconds(s.year), s.seconds, 0.005) << s.year;
    // The pieces join: no jump of a second at any boundary of 1000..3000.
    for (double b : {1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1954.0, 1961.0, 1986.0,
                     2005.0, 2026.748, 2050.0, 2150.0}) {
        EXPECT_NEAR(astro::DeltaTSeconds(b - 1e-9), astro::DeltaTSeconds(b), 1.0) << b;
    }

    // A solar-term search lands on its longitude.
    const double equinox = astro::SunLongitudeMoment(0.0, 2460390.0);
    EXPECT_NEAR(std::remainder(astro::SunApparentLongitude(equinox), 360.0), 0.0, 0.01 / 3600);
}

} // namespace
} // namespace tulma
