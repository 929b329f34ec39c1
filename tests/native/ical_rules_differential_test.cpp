// Every instance of 1,200 random rules, each against what python3-dateutil
// makes of it (tests/data/ical_rules.tsv, written by tools/ical/make-rules).
#include "ical/RecurrenceRule.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tulma::ical {
namespace {

// A delimiter at the very end adds no empty last part, and an empty string gives no parts at all.
// A row whose fourth field is empty therefore splits into three fields, not four.
std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, by);)
        parts.push_back(part);
    return parts;
}

// Writes the form the data file uses, so instances can be compared as plain text. With t = 34200
// the time is 34200 / 3600 = 9 hours, 570 % 60 = 30 minutes and 0 seconds, giving T093000.
std::string Format(Seconds wall) {
    const CivilDate d = DateOfWall(wall);
    const int t = SecondOfDay(wall);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", d.year, d.month, d.day, t / 3600,
                  t / 60 % 60, t % 60);
    return text;
}

TEST(IcalRulesDifferential, EveryInstanceAsDateutilGivesIt) {
    std::ifstream file(TULMA_TEST_DATA_DIR "/ical_rules.tsv");
    ASSERT_TRUE(file) << "tests/data/ical_rules.tsv";
    int rules = 0, instances = 0, differing = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto fields = Split(line, '\t');
        // A malformed row ends the whole test, while a wrong instance list further down only
        // records a failure and goes on to the next row.
        ASSERT_EQ(fields.size(), 4u) << line;
        const auto start = ParseDateTime(fields[0], false, {});
        const auto rule = ParseRecurrenceRule(fields[1]);
        const auto horizon = ParseDateTime(fields[2], false, {});
        ASSERT_TRUE(start && rule && horizon) << line;
        // Stays empty for a rule without an UNTIL. Otherwise the wall-clock reading is taken, as
        // for the start and the horizon, so no zone enters the comparison.
        std::optional<Seconds> until;
        if (rule->until) until = rule->until->wall;
        std::vector<std::string> got;
        WalkBudget budget;
        const WalkEnd end = WalkOccurrences(*rule, start->wall, until, start->wall, horizon->wall,
                                            budget, [&](Seconds wall) {
                                                // An instance exactly on the horizon still counts.
                                                if (wall <= horizon->wall)
                                                    got.push_back(Format(wall));
                                                return true;
                                            });
        // A walk cut short would also show up as a shorter list; this tells the two causes apart.
        EXPECT_NE(end, WalkEnd::OutOfBudget) << fields[1];
        const auto expected = Split(fields[3], ',');
        ++rules;
        instances += static_cast<int>(expected.size());
        // Order and repeats count too, not just which instances occur.
        if (got != expected) {
            ++differing;
            ADD_FAILURE() << "DTSTART " << fields[0] << " RRULE " << fields[1] << ": " << got.size()
                          << " instances, dateutil " << expected.size()
                          << (got.empty() ? "" : ", first " + got.front())
                          << (expected.empty() ? "" : ", dateutil's " + expected.front());
        }
    }
    // Without a floor, an empty or truncated data file would pass with nothing compared.
    EXPECT_GE(rules, 1000);
    std::printf("%d rules, %d instances, %d differing\n", rules, instances, differing);
}

} // namespace
} // namespace tulma::ical
