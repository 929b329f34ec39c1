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
    // The precise engine is the default: Seollal 2016 fell on 8 February by the
    // official tables; the model engine puts it a day late.
    struct Case { std::vector<std::string> args; const char* out; } cases[] = {
        {{"2016-02-08", "2016-02-09"}, "2016-02-08\t2016\t1\t1\t0\t1\n2016-02-09\t2016\t1\t2\t0\t1\n"},
        {{"--engine=precise", "2016-02-08"}, "2016-02-08\t2016\t1\t1\t0\t1\n"},
        {{"--engine=model", "2016-02-08", "2016-02-09"},
         "2016-02-08\t2015\t12\t30\t0\t1\n2016-02-09\t2016\t1\t1\t0\t0\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 0) << c.args[0];
        EXPECT_EQ(r.out, c.out) << c.args[0];
        EXPECT_EQ(r.err, "") << c.args[0];
    }
}

TEST(LunarCli, BatchModeReportsBadLinesAndGoesOn) {
    const CliRun r = Cli({"--engine=model"}, "2006-08-24\r\nnot-a-date\n2000-01-01\n\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "2006-08-24\t2006\t7\t1\t1\t0\n2000-01-01\t1999\t11\t25\t0\t1\n");
    EXPECT_EQ(r.err, "tulma-lunar: line 2: not a date: not-a-date\n"
                     "tulma-lunar: line 4: not a date: \n");
}

TEST(LunarCli, DetailAddsTheNewMoons) {
    const CliRun model = Cli({"--engine=model", "--detail", "2016-01-09"});
    EXPECT_EQ(model.status, 0);
    EXPECT_EQ(model.out, "2016-01-09\t2015\t11\t30\t0\t1\t2015-12-11 19:32\t2016-01-10 10:47\n");
    const CliRun precise = Cli({"--detail", "2016-01-09"});
    EXPECT_EQ(precise.status, 0);
    EXPECT_EQ(precise.out, "2016-01-09\t2015\t11\t30\t0\t1\t2015-12-11 19:29\t2016-01-10 10:30\n");
}

// Dates outside the precise engine's years are refused with a line that
// names the way out; the other dates still convert.
TEST(LunarCli, PreciseEngineRange) {
    const CliRun r = Cli({}, "999-12-31\n1000-01-01\n3000-01-01\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "1000-01-01\t999\t11\t17\t0\t0\n");
    EXPECT_EQ(r.err,
              "tulma-lunar: line 1: outside the precise engine's years 1000 to 2999 (--engine=model has no limit): 999-12-31\n"
              "tulma-lunar: line 3: outside the precise engine's years 1000 to 2999 (--engine=model has no limit): 3000-01-01\n");
}

TEST(LunarCli, ToSolar) {
    struct Case { const char* date; int status; const char* out; const char* err; } cases[] = {
        {"2025-06-01L", 0, "2025-06-01L\t2025-07-25\n", ""},  // the leap 6th month of 2025
        {"2025-06-01", 0, "2025-06-01\t2025-06-25\n", ""},
        {"2016-01-01", 0, "2016-01-01\t2016-02-08\n", ""},
        {"2025-05-01L", 1, "", "tulma-lunar: line 1: no such lunar date in the years 1000 to 2999: 2025-05-01L\n"},
        {"2025-13-01", 1, "", "tulma-lunar: line 1: no such lunar date in the years 1000 to 2999: 2025-13-01\n"},
        {"2025-6", 1, "", "tulma-lunar: line 1: not a lunar date: 2025-6\n"},
        {"2025-06-01X", 1, "", "tulma-lunar: line 1: not a lunar date: 2025-06-01X\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli({"--to-solar", c.date});
        EXPECT_EQ(r.status, c.status) << c.date;
        EXPECT_EQ(r.out, c.out) << c.date;
        EXPECT_EQ(r.err, c.err) << c.date;
    }
    const CliRun batch = Cli({"--to-solar"}, "2033-11-01L\n2033-11-30L\n");
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.out, "2033-11-01L\t2033-12-22\n");  // the leap 11th month of 2033
    EXPECT_EQ(Cli({"--engine=model", "--to-solar", "2025-06-01"}).status, 2);
}

TEST(LunarCli, Terms) {
    const CliRun r = Cli({"--terms", "2024"});
    EXPECT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    ASSERT_EQ(all.size(), 24u);
    // As the official almanac gives them.
    EXPECT_EQ(all[0], "\xEC\x86\x8C\xED\x95\x9C\t2024-01-06 05:49");   // 소한
    EXPECT_EQ(all[2], "\xEC\x9E\x85\xEC\xB6\x98\t2024-02-04 17:27");   // 입춘
    EXPECT_EQ(all[5], "\xEC\xB6\x98\xEB\xB6\x84\t2024-03-20 12:06");   // 춘분
    EXPECT_EQ(all[23].rfind("\xEB\x8F\x99\xEC\xA7\x80\t2024-12-21 ", 0), 0u);  // 동지

    struct Case { std::vector<std::string> args; int status; } bad[] = {
        {{"--terms", "999"}, 1}, {{"--terms", "3000"}, 1}, {{"--terms", "20x4"}, 1},
        {{"--terms"}, 2}, {{"--engine=model", "--terms", "2024"}, 2},
    };
    for (const Case& c : bad) {
        const CliRun b = Cli(c.args);
        EXPECT_EQ(b.status, c.status) << c.args.back();
        EXPECT_EQ(b.out, "") << c.args.back();
        EXPECT_NE(b.err, "") << c.args.back();
    }
}

TEST(LunarCli, HelpAndUnknownOptions) {
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: tulma-lunar"), std::string::npos);
    const CliRun bad = Cli({"--frobnicate"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("unknown option: --frobnicate"), std::string::npos);
    // after "--" a leading dash is a negative year, not an option
    const CliRun neg = Cli({"--engine=model", "--", "-1000-01-01"});
    EXPECT_EQ(neg.status, 0);
    EXPECT_EQ(neg.out.rfind("-1000-01-01\t", 0), 0u);
}

} // namespace
} // namespace tulma
