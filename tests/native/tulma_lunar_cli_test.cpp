// The tulma-lunar converter: date parsing, batch mode, errors, options.
#include "tools/LunarCli.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tulma {
namespace {

TEST(LunarCli, ParseDate) {
    struct Case { const char* text; bool ok; int y, m, d; } cases[] = {
        {"2016-02-08", true, 2016, 2, 8},  {"1-01-01", true, 1, 1, 1},
        {"-500-03-01", true, -500, 3, 1},   {"0-02-29", false, 0, 0, 0},   // year 0 is common
        {"-4-02-29", true, -4, 2, 29},      {"4000-02-29", false, 0, 0, 0},  // 4000 is common
        {"2000-02-29", true, 2000, 2, 29},  {"2001-02-29", false, 0, 0, 0},
        {"2016-13-01", false, 0, 0, 0},     {"2016-00-10", false, 0, 0, 0},
        {"2016-04-31", false, 0, 0, 0},     {"2016-4-3", true, 2016, 4, 3},
        {"", false, 0, 0, 0},               {"2016/02/08", false, 0, 0, 0},
        {"2016-02-08x", false, 0, 0, 0},    {"+2016-02-08", false, 0, 0, 0},
        {"9999999-01-01", false, 0, 0, 0},  {"--2016-01-01", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto r = ParseDate(c.text);
        ASSERT_EQ(r.has_value(), c.ok) << '"' << c.text << '"';
        if (r) {
            EXPECT_EQ(r->year, c.y) << c.text;
            EXPECT_EQ(r->month, c.m) << c.text;
            EXPECT_EQ(r->day, c.d) << c.text;
        }
    }
}

struct CliRun {
    int status;
    std::string out, err;
};

CliRun Cli(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunLunarCli(args, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(LunarCli, ConvertsArguments) {
    const CliRun r = Cli({"2016-02-08", "2016-02-09"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "2016-02-08\t2015\t12\t30\t0\t1\n2016-02-09\t2016\t1\t1\t0\t0\n");
    EXPECT_EQ(r.err, "");
}

TEST(LunarCli, BatchModeReportsBadLinesAndGoesOn) {
    const CliRun r = Cli({"--engine=model"}, "2006-08-24\r\nnot-a-date\n2000-01-01\n\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "2006-08-24\t2006\t7\t1\t1\t0\n2000-01-01\t1999\t11\t25\t0\t1\n");
    EXPECT_EQ(r.err, "tulma-lunar: line 2: not a date: not-a-date\n"
                     "tulma-lunar: line 4: not a date: \n");
}

TEST(LunarCli, DetailAddsTheNewMoons) {
    const CliRun r = Cli({"--detail", "2016-01-09"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "2016-01-09\t2015\t11\t30\t0\t1\t2015-12-11 19:32\t2016-01-10 10:47\n");
}

TEST(LunarCli, HelpAndUnknownOptions) {
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: tulma-lunar"), std::string::npos);
    const CliRun bad = Cli({"--frobnicate"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("unknown option: --frobnicate"), std::string::npos);
    // after "--" a leading dash is a negative year, not an option
    const CliRun neg = Cli({"--", "-1000-01-01"});
    EXPECT_EQ(neg.status, 0);
    EXPECT_EQ(neg.out.rfind("-1000-01-01\t", 0), 0u);
}

} // namespace
} // namespace tulma
