// The solar terms a year at a time, kept: the terms handed out are the ones
// SolarTermsOfYear works out, each year worked out once while it is kept,
// across the edges of the tabulated Sun's years (1950-2050) and of the
// supported years.
#include "lunar/SolarTermCache.h"
#include "lunar/DayHint.h"
#include "lunar/DayItems.h"

#include <gtest/gtest.h>

#include <vector>

namespace tulma {
namespace {

int computed = 0;
bool CountedTermsOfYear(int year, SolarTermCache::Terms& out) {
    ++computed;
    return SolarTermsOfYear(year, out);
}

TEST(SolarTermCache, HandsOutTheComputedTermsOnceAYear) {
    const struct {
        const char* what;
        std::vector<int> years; // asked in this order
        int computations;       // how many of them the cache had to work out
    } cases[] = {
        {"one year asked again", {2026, 2026, 2026}, 1},
        {"a New Year page, back and forth", {2025, 2026, 2025, 2026, 2025}, 2},
        {"the tabulated Sun's first year", {1949, 1950, 1949, 1950}, 2},
        {"the tabulated Sun's last year", {2050, 2051, 2051, 2050}, 2},
        {"a third year puts out the oldest", {2025, 2026, 2027, 2026, 2025}, 4},
        {"the first supported year",
         {PreciseFirstYear - 1, PreciseFirstYear, PreciseFirstYear - 1},
         2},
        {"the last supported year", {PreciseLastYear, PreciseLastYear + 1, PreciseLastYear}, 2},
    };
    for (const auto& c : cases) {
        SolarTermCache cache(CountedTermsOfYear);
        computed = 0;
        for (const int year : c.years) {
            SolarTermCache::Terms expected;
            const bool supported = SolarTermsOfYear(year, expected);
            const SolarTermCache::Terms* terms = cache.Of(year);
            ASSERT_EQ(terms != nullptr, supported) << c.what << ", " << year;
            if (terms) {
                EXPECT_EQ(*terms, expected) << c.what << ", " << year;
            }
        }
        EXPECT_EQ(computed, c.computations) << c.what;
    }
}

// The hint over each day from December into January, and back, names a term
// on its day and on no other: what the hint's own cache keeps stays right
// when the pointer crosses the year.
TEST(SolarTermCache, TheDayHintNamesEachTermOnItsDayAcrossNewYear) {
    for (const int year : {1949, 2025, 2050}) {
        std::vector<CivilDate> days;
        for (int d = 15; d <= 31; ++d)
            days.push_back({year, 12, d});
        for (int d = 1; d <= 10; ++d)
            days.push_back({year + 1, 1, d});
        std::vector<CivilDate> there = days;
        there.insert(there.end(), days.rbegin(), days.rend());
        for (const CivilDate& day : there) {
            SolarTermCache::Terms terms;
            ASSERT_TRUE(SolarTermsOfYear(day.year, terms));
            std::wstring expected;
            for (const SolarTerm& t : terms)
                if (t.time.month == day.month && t.time.day == day.day)
                    expected = SolarTermName(t.longitude);
            bool named = false;
            for (const std::wstring& line : DayHintLines(day, ItemsOfDay(day, {})))
                named = named || (!expected.empty() && line.rfind(expected + L" ", 0) == 0);
            EXPECT_EQ(named, !expected.empty()) << day.year << "-" << day.month << "-" << day.day;
        }
    }
}

} // namespace
} // namespace tulma
