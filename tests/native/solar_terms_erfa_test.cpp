// The solar terms against ERFA's Sun: tests/data/erfa_solar_terms.tsv, made by
// tools/astronomy/make-solar-terms.py from ERFA's own ephemeris, precession
// and nutation with the program's Delta T, so that the two differ only in the
// astronomy. In these years the engine's Sun is ERFA's, tabulated by
// tools/astronomy/make-sun-table.py: this holds the table, the term search
// and the rounding to ERFA's moments, and the series the engine uses in other
// years to ERFA within their own accuracy.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lunar/Astronomy.h"
#include "lunar/KoreanCalendar.h"

namespace tulma {
namespace {

struct ErfaTerm {
    int year = 0, longitude = 0;
    int month = 0, day = 0, hour = 0, minute = 0;
    double seconds = 0.0; // of the Korean civil day
};

std::vector<ErfaTerm> ReadErfaTerms() {
    std::vector<ErfaTerm> terms;
    std::ifstream in(std::string(TULMA_TEST_DATA_DIR) + "/erfa_solar_terms.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ErfaTerm t;
        int dateYear = 0;
        if (std::sscanf(line.c_str(), "%d\t%d\t%d-%d-%d\t%d:%d\t%lf", &t.year, &t.longitude,
                        &dateYear, &t.month, &t.day, &t.hour, &t.minute, &t.seconds) != 8 ||
            dateYear != t.year) {
            ADD_FAILURE() << "unreadable line: " << line;
            continue;
        }
        terms.push_back(t);
    }
    return terms;
}

// The moment of a term in seconds of its Korean civil day (UTC+9 in these
// years), from the precise engine's own search.
double EngineSeconds(const ErfaTerm& t, astro::Precision p) {
    const double guess = 2451545.0 + (t.year - 2000) * 365.2422 + (t.month - 1) * 30.44 + t.day;
    const double jd = astro::JdeToJd(astro::SunLongitudeMoment(t.longitude, guess, p)) + 9.0 / 24.0;
    const double x = jd + 0.5;
    return (x - std::floor(x)) * 86400.0;
}

struct Differences {
    double worst = 0.0;
    double meanTo1995 = 0.0, meanFrom1996 = 0.0;
};

Differences EngineLessErfa(astro::Precision p) {
    Differences d;
    int early = 0, late = 0;
    for (const ErfaTerm& e : ReadErfaTerms()) {
        double diff = EngineSeconds(e, p) - e.seconds;
        diff -= 86400.0 * std::round(diff / 86400.0);
        d.worst = std::max(d.worst, std::fabs(diff));
        (e.year < 1996 ? d.meanTo1995 : d.meanFrom1996) += diff;
        ++(e.year < 1996 ? early : late);
    }
    EXPECT_GT(early, 0);
    EXPECT_GT(late, 0);
    d.meanTo1995 /= std::max(early, 1);
    d.meanFrom1996 /= std::max(late, 1);
    return d;
}

TEST(SolarTermsAgainstErfa, SameMinuteEveryTerm1962To2030) {
    const std::vector<ErfaTerm> erfa = ReadErfaTerms();
    ASSERT_EQ(erfa.size(), 69u * 24u);
    std::map<int, std::array<SolarTerm, 24>> years;
    int misses = 0;
    for (std::size_t i = 0; i < erfa.size(); ++i) {
        const ErfaTerm& e = erfa[i];
        auto it = years.find(e.year);
        if (it == years.end()) {
            it = years.emplace(e.year, std::array<SolarTerm, 24>{}).first;
            ASSERT_TRUE(SolarTermsOfYear(e.year, it->second));
        }
        const SolarTerm& t = it->second[i % 24];
        ASSERT_EQ(t.longitude, e.longitude) << e.year;
        const CivilMinute expected{e.year, e.month, e.day, e.hour, e.minute};
        if (!(t.time == expected)) ++misses;
        EXPECT_EQ(t.time, expected)
            << e.year << " at " << e.longitude << " degrees: ERFA " << e.hour << ":" << e.minute
            << ", the engine " << t.time.hour << ":" << t.time.minute;
    }
    EXPECT_EQ(misses, 0);
}

// The moments themselves: ERFA's Sun as the engine tabulates it, to a few
// milliseconds.
TEST(SolarTermsAgainstErfa, MomentsWithinTenMilliseconds) {
    const Differences d = EngineLessErfa(astro::Precision::Full);
    EXPECT_LT(d.worst, 0.01);
}

// VSOP87 and the IAU 1980 nutation, as outside the table's years: within a
// few seconds of ERFA (their own differences), and without drift: with the
// equinox of IAU 1976 the terms ran 7 s a century early.
TEST(SolarTermsAgainstErfa, SeriesWithinSecondsAndWithoutDrift) {
    const Differences d = EngineLessErfa(astro::Precision::Series);
    EXPECT_LT(d.worst, 4.0);
    EXPECT_NEAR(d.meanTo1995, d.meanFrom1996, 0.5);
}

} // namespace
} // namespace tulma
