// The model lunar engine. Expected values are the engine's own published
// examples (its edge-case lists); reference implementations below step
// exactly as the definitions do, to hold the closed forms and the skipping
// searches to the same results.
#include "lunar/ModelEngine.h"
#include "lunar/SexagenaryNames.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tulma {
namespace {

// Checks the lunar engine from its simplest arithmetic up to whole date conversions, so the first
// failing group usually points to the lowest broken layer. Day counts come first, then minute
// arithmetic, solar terms and pillars, then the search for new and full moons, and last the
// conversion to lunar dates and the naming tables. Fixed tables pin known results, while seeded
// random dates compare the fast functions with slower ones or with their own inverse. Moments are
// built from plain numbers and mostly compared as text, so a failure prints readable dates. The
// conversion keeps caches between calls, and the tests that care about this clear them first.
MinuteDateTime At(int y, int mo, int d, int h = 0, int mi = 0) {
    MinuteDateTime t;
    t.year = y;
    t.month = static_cast<std::int16_t>(mo);
    t.day = static_cast<std::int16_t>(d);
    t.hour = static_cast<std::int16_t>(h);
    t.minute = static_cast<std::int16_t>(mi);
    return t;
}

std::string Show(const MinuteDateTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d", static_cast<int>(t.year), t.month,
                  t.day, t.hour, t.minute);
    return buf;
}

// --- Date arithmetic ------------------------------------------------------------

TEST(DateArithmetic, DayOfYear) {
    // The table fixes the leap rule and the handling of impossible dates. 2400 is a leap year, but
    // 4000, 8000 and -4000 are common, as multiples of 4000. Fields are not validated: 30 February
    // 2001 gives 31 + 30 = 61, the same as 2 March, and month 13 day 1 gives 366, one past the
    // year's end.
    struct Case {
        int y, m, d, expected;
    } cases[] = {
        {2000, 12, 31, 366}, {1900, 12, 31, 365}, {2400, 12, 31, 366},  {4000, 12, 31, 365},
        {0, 12, 31, 365},    {-4, 3, 1, 61},      {2001, 13, 1, 366},   {2001, 2, 30, 61},
        {-100, 12, 31, 365}, {-400, 12, 31, 366}, {-4000, 12, 31, 365}, {8000, 12, 31, 365},
        {2001, 1, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayOfYear(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
}

// The year loop with its checkpoint table, as defined.
std::int32_t DayDiffByYearLoop(int y1, int m1, int d1, int y2, int m2, int d2) {
    // Within one year the two day numbers subtract directly: 1 March less 28 February 2000 is 61 -
    // 59 = 2. The sum below needs two different years, since it joins the rest of the lower one to
    // the start of the higher one.
    if (y1 == y2) return DayOfYear(y1, m1, d1) - DayOfYear(y2, m2, d2);
    // Each entry pairs a year with the days from its 1 January to the end of 1990. For 1750 that
    // is 241 years of 365 days plus 58 leap days, 88023.
    static const std::pair<int, int> checkpoints[] = {
        {-9000, 4014377}, {-8000, 3649135}, {-7000, 3283893}, {-6000, 2918651}, {-5000, 2553408},
        {-4000, 2188166}, {-3000, 1822924}, {-2000, 1457682}, {-1750, 1366371}, {-1500, 1275060},
        {-1250, 1183750}, {-1000, 1092439}, {-750, 1001128},  {-500, 909818},   {-250, 818507},
        {0, 727197},      {250, 635887},    {500, 544576},    {750, 453266},    {1000, 361955},
        {1250, 270644},   {1500, 179334},   {1750, 88023}};
    // The loop can walk upwards only, so the dates are put in order by year first and the sign
    // brings back first minus second.
    const bool firstLow = y1 < y2;
    const int sign = firstLow ? -1 : 1;
    const int ly = firstLow ? y1 : y2, lm = firstLow ? m1 : m2, ld = firstLow ? d1 : d2;
    const int hy = firstLow ? y2 : y1, hm = firstLow ? m2 : m1, hd = firstLow ? d2 : d1;
    // Days left in the lower year after its date. From 31 December 1995 to 4 February 1996 this is
    // 0, the loop has no whole year to add, and day 35 of 1996 completes the sum.
    std::int64_t sum = DaysInYear(ly) - DayOfYear(ly, lm, ld);
    for (int y = ly + 1; y <= hy - 1; ++y) {
        // A jump lands on 1991, so it is allowed only when 1991 is itself one of the whole years
        // between the dates. Otherwise the sum would run past the higher date.
        if (hy - 1 > 1990)
            for (const auto& cp : checkpoints)
                if (cp.first == y) {
                    sum += cp.second;
                    // The entry has covered the years through 1990, so the walk resumes at 1991,
                    // whose own days are added below in this same pass.
                    y = 1991;
                    break;
                }
        if (y > hy - 1) break;
        sum += DaysInYear(y);
    }
    return static_cast<std::int32_t>(sign * (sum + DayOfYear(hy, hm, hd)));
}

TEST(DateArithmetic, DayDiffExamples) {
    // The first two rows are one pair of dates both ways round, fixing the sign as first minus
    // second. The row from 2000 to 1750 does not use the 1750 checkpoint, because the loop starts
    // at the year after the lower one.
    struct Case {
        int y1, m1, d1, y2, m2, d2, expected;
    } cases[] = {
        {1996, 2, 4, 1995, 12, 31, 35}, {1995, 12, 31, 1996, 2, 4, -35},
        {2000, 3, 1, 2000, 2, 28, 2},   {2000, 1, 1, 1750, 1, 1, 91310},
        {1, 1, 1, 2000, 1, 1, -730119}, {4001, 1, 1, 4000, 1, 1, 365},
        {2000, 1, 1, 1999, 1, 1, 365},  {1996, 1, 1, 1995, 1, 1, 365},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayDiff(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2), c.expected);
        EXPECT_EQ(DayDiffByYearLoop(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2), c.expected);
    }
}

TEST(DateArithmetic, DayDiffEqualsYearLoopAcrossCheckpoints) {
    std::mt19937 rng(20261215);
    // The years reach below the first checkpoint and well past 1991, so pairs fall on both sides
    // of the jumps. Days stop at 28 so that every date exists in any month.
    std::uniform_int_distribution<int> year(-9500, 6000), month(1, 12), day(1, 28);
    for (int i = 0; i < 3000; ++i) {
        const int y1 = year(rng), m1 = month(rng), d1 = day(rng);
        const int y2 = year(rng), m2 = month(rng), d2 = day(rng);
        ASSERT_EQ(DayDiff(y1, m1, d1, y2, m2, d2), DayDiffByYearLoop(y1, m1, d1, y2, m2, d2))
            << y1 << "-" << m1 << "-" << d1 << " vs " << y2 << "-" << m2 << "-" << d2;
    }
}

TEST(DateArithmetic, MinuteDiffAndMinutesBefore) {
    // 35 days are 50400 minutes, and 22:08 adds 1328.
    EXPECT_EQ(MinuteDiff(At(1996, 2, 4, 22, 8), At(1995, 12, 31)), 51728);
    // The minutes are subtracted, so a negative count moves forward in time. In the last row
    // 525949 minutes are 365 days, 5 hours and 49 minutes, which leads from noon on 31 December
    // 2000 back to 06:11 on 1 January.
    struct Case {
        MinuteDateTime base;
        std::int64_t t;
        MinuteDateTime expected;
    } cases[] = {
        {At(1995, 12, 31), -51728, At(1996, 2, 4, 22, 8)},
        {At(2000, 3, 1), 1, At(2000, 2, 29, 23, 59)},
        {At(2000, 2, 28, 23, 59), -2, At(2000, 2, 29, 0, 1)},
        {At(4000, 3, 1), 1, At(4000, 2, 28, 23, 59)}, // 4000 is common
        {At(1, 1, 1), 1, At(0, 12, 31, 23, 59)},
        {At(2001, 2, 30), 0, At(2001, 3, 2)}, // unvalidated fields count on
        {At(2000, 12, 31, 12, 0), 525949, At(2000, 1, 1, 6, 11)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(MinutesBefore(c.base, c.t)), Show(c.expected))
            << Show(c.base) << " - " << c.t;
}

TEST(DateArithmetic, MinutesBeforeInvertsMinuteDiff) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> year(-5000, 5000), month(1, 12), day(1, 28), hour(0, 23),
        minute(0, 59);
    // Four thousand million minutes are about 7600 years and do not fit in 32 bits, so this also
    // holds the arithmetic to 64-bit counts.
    std::uniform_int_distribution<std::int64_t> span(-4'000'000'000LL, 4'000'000'000LL);
    for (int i = 0; i < 5000; ++i) {
        const MinuteDateTime base = At(year(rng), month(rng), day(rng), hour(rng), minute(rng));
        const std::int64_t t = span(rng);
        const MinuteDateTime r = MinutesBefore(base, t);
        ASSERT_EQ(MinuteDiff(base, r), t) << Show(base) << " " << t;
        // The round trip alone would not prove the fields normal, since day counts accept a month
        // 13 or a 30 February. These bounds require a real calendar date and time.
        ASSERT_GE(r.month, 1);
        ASSERT_LE(r.month, 12);
        ASSERT_GE(r.day, 1);
        // The month's length is the distance between two firsts. For December the next first is
        // month 13 day 1, which counts on: 366 - 335 = 31 in a common year.
        ASSERT_LE(r.day, DayOfYear(r.year, r.month + 1, 1) - DayOfYear(r.year, r.month, 1));
        ASSERT_GE(r.hour, 0);
        ASSERT_LE(r.hour, 23);
        ASSERT_GE(r.minute, 0);
        ASSERT_LE(r.minute, 59);
    }
}

// --- Sun, moon and solar terms -------------------------------------------------------

TEST(Astronomy, NormalizeDegrees) {
    // The result lies from 0 up to but not including 360, so 360 itself becomes 0. Negative angles
    // must wrap upwards: -725.25 + 3 * 360 = 354.75.
    struct Case {
        long double in, out;
    } cases[] = {
        {0.0L, 0.0L}, {360.0L, 0.0L}, {-0.5L, 359.5L}, {725.25L, 5.25L}, {-725.25L, 354.75L},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(static_cast<double>(NormalizeDegrees(c.in)), static_cast<double>(c.out), 1e-12);
}

TEST(Astronomy, MoonSunElongation) {
    // The tolerance is half a unit of the fifth decimal, the precision the expected values are
    // given to.
    EXPECT_NEAR(static_cast<double>(MoonSunElongation(0)), 113.71266, 0.000005);
    EXPECT_NEAR(static_cast<double>(MoonSunElongation(35)), 172.56653, 0.000005);
}

// In these rows the window opens on an even index, and the moment lies from its first term up to,
// but not including, its third. At 22:08 the new cycle has begun with index 0; a minute earlier
// the same moment is still ahead, as index 24 of the old cycle.
TEST(Astronomy, SolarTermsAround) {
    struct Case {
        MinuteDateTime t;
        TermMoment expected[3];
    } cases[] = {
        {At(1996, 2, 4, 22, 8),
         {{0, At(1996, 2, 4, 22, 8)}, {1, At(1996, 2, 19, 18, 3)}, {2, At(1996, 3, 5, 16, 11)}}},
        {At(1996, 2, 4, 22, 7),
         {{22, At(1996, 1, 6, 10, 32)}, {23, At(1996, 1, 21, 3, 52)}, {24, At(1996, 2, 4, 22, 8)}}},
        {At(2016, 1, 10, 10, 47),
         {{22, At(2016, 1, 6, 6, 52)}, {23, At(2016, 1, 21, 0, 12)}, {24, At(2016, 2, 4, 18, 28)}}},
    };
    for (const Case& c : cases) {
        const auto r = SolarTermsAround(c.t);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(r[k].index, c.expected[k].index) << Show(c.t);
            EXPECT_EQ(Show(r[k].moment), Show(c.expected[k].moment)) << Show(c.t);
        }
    }
}

TEST(Astronomy, TermYearStarts) {
    // Successive starts are 525949 minutes apart, so the clock time moves on by 5 hours 49 minutes
    // a year: 16:19, 22:08, 03:57, 09:46.
    const MinuteDateTime starts[] = {At(1995, 2, 4, 16, 19), At(1996, 2, 4, 22, 8),
                                     At(1997, 2, 4, 3, 57), At(1998, 2, 4, 9, 46)};
    for (const MinuteDateTime& s : starts) {
        const auto r = SolarTermsAround(s);
        EXPECT_EQ(r[0].index, 0);
        EXPECT_EQ(Show(r[0].moment), Show(s));
    }
}

TEST(Astronomy, GanjiPillars) {
    // Indices count from 0. The second row shows the day pillar already advanced at 23:45, before
    // midnight. The third shows that 1 January 2000 still has the pillar of 1999, 15, because the
    // year changes in February.
    struct Case {
        MinuteDateTime t;
        Pillars p;
        const wchar_t* names[4];
    } cases[] = {
        {At(1996, 2, 4, 22, 8), {12, 26, 7, 35}, {L"丙子", L"庚寅", L"辛未", L"己亥"}},
        {At(1996, 2, 4, 23, 45), {12, 26, 8, 36}, {L"丙子", L"庚寅", L"壬申", L"庚子"}},
        {At(2000, 1, 1, 12, 0), {15, 12, 54, 54}, {L"己卯", L"丙子", L"戊午", L"戊午"}},
    };
    for (const Case& c : cases) {
        const Pillars p = GanjiPillars(c.t);
        EXPECT_EQ(p, c.p) << Show(c.t);
        EXPECT_STREQ(GanjiNames[p.year], c.names[0]);
        EXPECT_STREQ(GanjiNames[p.month], c.names[1]);
        EXPECT_STREQ(GanjiNames[p.day], c.names[2]);
        EXPECT_STREQ(GanjiNames[p.hour], c.names[3]);
    }
}

// Before the epoch the remainders must still be mathematical ones: indices
// stay in 0..59 and the day pillar still advances by one a day.
TEST(Astronomy, GanjiPillarsBeforeTheEpoch) {
    // A step of 37 shares no factor with 60, so the 136 years tried meet every position of the
    // sixty-year cycle. Mid-July keeps clear of the February change of year.
    for (int y = -3000; y <= 1995; y += 37) {
        const Pillars p = GanjiPillars(At(y, 7, 13, 12, 40));
        const Pillars next = GanjiPillars(At(y, 7, 14, 12, 40));
        EXPECT_LT(p.year, 60);
        EXPECT_LT(p.month, 60);
        EXPECT_LT(p.hour, 60);
        EXPECT_EQ(next.day, (p.day + 1) % 60) << y;
        EXPECT_EQ(GanjiPillars(At(y + 1, 7, 13, 12, 40)).year, (p.year + 1) % 60) << y;
    }
}

TEST(Astronomy, LunarMonthAround) {
    // The new moon's whole day belongs to the month it opens: 10 January 2016 is in the new month
    // although the moment is 10:47, while 9 January is in the old one. Each row's last moment is
    // the next row's first.
    struct Case {
        int y, m, d;
        MinuteDateTime a, b, c;
    } cases[] = {
        {2016, 1, 9, At(2015, 12, 11, 19, 32), At(2015, 12, 25, 19, 53), At(2016, 1, 10, 10, 47)},
        {2016, 1, 10, At(2016, 1, 10, 10, 47), At(2016, 1, 24, 10, 41), At(2016, 2, 9, 0, 9)},
        {2016, 2, 9, At(2016, 2, 9, 0, 9), At(2016, 2, 23, 3, 22), At(2016, 3, 9, 11, 28)},
    };
    for (const Case& c : cases) {
        // Both searches must give the same published minutes. The list needs two function pointers
        // of one type, so their signatures have to stay alike.
        for (auto around : {&LunarMonthAround, &detail::LunarMonthAroundStepwise}) {
            const LunarMonthMoments r = around(c.y, c.m, c.d);
            EXPECT_EQ(Show(r.newMoon), Show(c.a)) << c.y << "-" << c.m << "-" << c.d;
            EXPECT_EQ(Show(r.fullMoon), Show(c.b)) << c.y << "-" << c.m << "-" << c.d;
            EXPECT_EQ(Show(r.nextNewMoon), Show(c.c)) << c.y << "-" << c.m << "-" << c.d;
        }
    }
}

// A forward day step from just under 346.5 degrees can pass the conjunction;
// the guard keeps C on the next new moon instead of the one after it.
TEST(Astronomy, DayStepOverAConjunctionIsTakenBack) {
    const LunarMonthMoments r = LunarMonthAround(1726, 7, 15);
    EXPECT_EQ(Show(r.nextNewMoon), Show(At(1726, 7, 29, 8, 58)));
    EXPECT_EQ(r, detail::LunarMonthAroundStepwise(1726, 7, 15));
    // Counts calendar days and ignores the clock times. Taking the new moon after the right one
    // would make this about 59.
    const int length = DayDiff(r.nextNewMoon.year, r.nextNewMoon.month, r.nextNewMoon.day,
                               r.newMoon.year, r.newMoon.month, r.newMoon.day);
    EXPECT_TRUE(length == 29 || length == 30) << length;
}

TEST(Astronomy, SkippingSearchEqualsStepwiseSearch) {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> year(1000, 3000), month(1, 12), day(1, 28);
    // A failed ASSERT leaves this lambda, not the test, so the remaining dates are still checked.
    auto check = [](int y, int m, int d) {
        ASSERT_EQ(LunarMonthAround(y, m, d), detail::LunarMonthAroundStepwise(y, m, d))
            << y << "-" << m << "-" << d;
    };
    for (int i = 0; i < 1500; ++i)
        check(year(rng), month(rng), day(rng));
    // Every day of two years near the present, where users look most.
    for (int y = 2025; y <= 2026; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DayOfYear(y, m + 1, 1) - DayOfYear(y, m, 1); ++d)
                check(y, m, d);
    // The other guarded crossing between 1000 and 3000.
    for (int d = 1; d <= 31; ++d)
        check(2877, 8, d);
}

// --- Conversion ---------------------------------------------------------------

TEST(SolarToLunar, EdgeCases) {
    // The expected fields are year, month, day, leap flag and large-month flag. Dates before the
    // lunar new year keep the old lunar year: 8 February 2016 is day 30 of month 12 of 2015, and
    // the next day opens 2016.
    struct Case {
        int y, m, d;
        LunarResult expected;
    } cases[] = {
        {1996, 2, 19, {1996, 1, 1, 0, 0}},   {2000, 1, 1, {1999, 11, 25, 0, 1}},
        {2007, 2, 18, {2007, 1, 1, 0, 0}},   {2016, 1, 10, {2015, 12, 1, 0, 1}},
        {2016, 2, 8, {2015, 12, 30, 0, 1}},  {2016, 2, 9, {2016, 1, 1, 0, 0}},
        {2014, 1, 31, {2014, 1, 1, 0, 0}},   {2006, 8, 24, {2006, 7, 1, 1, 0}},
        {2012, 4, 21, {2012, 3, 1, 1, 1}},   {2023, 3, 22, {2023, 2, 1, 1, 0}},
        {2033, 12, 22, {2033, 11, 1, 0, 0}}, {2034, 1, 20, {2033, 12, 1, 0, 1}},
        {2034, 2, 19, {2034, 1, 1, 0, 0}},   {2053, 1, 20, {2052, 12, 1, 0, 1}},
        {2053, 2, 19, {2053, 1, 1, 0, 0}},   {2052, 9, 23, {2052, 8, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        LunarResult r;
        SolarToLunar(c.y, c.m, c.d, r);
        EXPECT_EQ(r.year, c.expected.year) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r.month, c.expected.month) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r.day, c.expected.day) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r.isLeapMonth, c.expected.isLeapMonth) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r.isLargeMonth, c.expected.isLargeMonth) << c.y << "-" << c.m << "-" << c.d;
    }
    // An impossible date counts on: 30 February 2001 is 2 March.
    LunarResult counted, real;
    SolarToLunar(2001, 2, 30, counted);
    SolarToLunar(2001, 3, 2, real);
    EXPECT_EQ(counted, real);

    LunarResult leap7;
    // A leap month repeats the number of the month before it, so the flag is what tells this day
    // from the first of the ordinary month 7.
    SolarToLunar(2033, 8, 25, leap7);
    EXPECT_EQ(leap7.month, 7);
    EXPECT_EQ(leap7.day, 1);
    EXPECT_EQ(leap7.isLeapMonth, 1);
}

// Walking day by day: lunar days count up by one inside a month, and the day
// after a month's last day is day 1 of the next, whose length matches the flag.
TEST(SolarToLunar, ConsecutiveDays1900To2050) {
    // Starts the walk with empty caches, so its results cannot rest on what earlier tests
    // converted.
    detail::ClearLunarCaches();
    LunarResult prev;
    // The day before the walk gives the first step something to compare with.
    SolarToLunar(1899, 12, 31, prev);
    int y = 1900, m = 1, d = 1;
    int monthsSeen = 0;
    while (y <= 2050) {
        LunarResult r;
        SolarToLunar(y, m, d, r);
        if (r.day == 1) {
            ASSERT_EQ(prev.day, prev.isLargeMonth ? 30 : 29) << y << "-" << m << "-" << d;
            // A month number may repeat once, when an ordinary month is followed by its leap
            // month. After the leap month the number has to move on.
            const bool sameNumberAgain =
                r.month == prev.month && r.isLeapMonth && !prev.isLeapMonth;
            const int nextNumber = prev.month == 12 ? 1 : prev.month + 1;
            ASSERT_TRUE(sameNumberAgain || (r.month == nextNumber && !r.isLeapMonth))
                << y << "-" << m << "-" << d;
            // The lunar year rises by one exactly at an ordinary month 1; a leap month 1 would
            // stay in the year already begun.
            ASSERT_EQ(r.year, prev.year + (r.month == 1 && !r.isLeapMonth ? 1 : 0))
                << y << "-" << m << "-" << d;
            ++monthsSeen;
        } else {
            ASSERT_EQ(r.day, prev.day + 1) << y << "-" << m << "-" << d;
            ASSERT_EQ(r.month, prev.month) << y << "-" << m << "-" << d;
            ASSERT_EQ(r.isLeapMonth, prev.isLeapMonth) << y << "-" << m << "-" << d;
            ASSERT_EQ(r.year, prev.year) << y << "-" << m << "-" << d;
        }
        prev = r;
        if (++d > DayOfYear(y, m + 1, 1) - DayOfYear(y, m, 1)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    // Twelve months a year over 151 years would give just 1812, so passing 1860 needs the leap
    // months as well.
    EXPECT_GT(monthsSeen, 1860);
}

TEST(SolarToLunar, ResultsDoNotDependOnWhatWasConvertedBefore) {
    // The dates jump back and forth across more than a century, so each conversion meets caches
    // filled for other years.
    const int dates[][3] = {
        {2034, 2, 19}, {1985, 1, 21}, {2053, 1, 20}, {1900, 1, 31}, {2016, 2, 8}};
    LunarResult warm[5];
    for (int i = 0; i < 5; ++i)
        SolarToLunar(dates[i][0], dates[i][1], dates[i][2], warm[i]);
    // The second pass runs in reverse and empties the caches before every date, so neither order
    // nor leftovers can explain an equal result.
    for (int i = 4; i >= 0; --i) {
        detail::ClearLunarCaches();
        LunarResult cold;
        SolarToLunar(dates[i][0], dates[i][1], dates[i][2], cold);
        EXPECT_EQ(cold, warm[i]) << dates[i][0] << "-" << dates[i][1] << "-" << dates[i][2];
    }
}

// --- Naming tables --------------------------------------------------------------

TEST(NamingTables, Mansions) {
    // These three names use CJK compatibility code points, which look like the ordinary characters
    // but compare as different. They are written as numbers because Unicode normalization of the
    // text would silently replace them.
    struct Compat {
        int index;
        wchar_t code;
    } compat[] = {{9, 0xF981}, {20, 0xF96B}, {23, 0xF9C9}};
    for (const Compat& c : compat) {
        EXPECT_EQ(MansionNames[c.index][0], c.code);
        EXPECT_EQ(MansionNames[c.index][1], L'\0');
    }
    // These four names are Hangul syllables rather than Chinese characters, so the test checks for
    // the range of that block.
    const int hangul[] = {2, 15, 19, 27};
    for (int i : hangul)
        EXPECT_TRUE(MansionNames[i][0] >= 0xAC00 && MansionNames[i][0] <= 0xD7A3) << i;
}

} // namespace
} // namespace tulma
