// The tulma-lunar converter: date parsing, batch mode, errors, options.
#include "tools/LunarCli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tulma {
namespace {

TEST(LunarCli, ParseDate) {
    struct Case {
        const char* text;
        bool ok;
        int y, m, d;
    } cases[] = {
        {"2016-02-08", true, 2016, 2, 8},
        {"1-01-01", true, 1, 1, 1},
        {"-500-03-01", true, -500, 3, 1},
        {"0-02-29", false, 0, 0, 0}, // year 0 is common
        {"-4-02-29", true, -4, 2, 29},
        {"4000-02-29", false, 0, 0, 0}, // 4000 is common
        {"2000-02-29", true, 2000, 2, 29},
        {"2001-02-29", false, 0, 0, 0},
        {"2016-13-01", false, 0, 0, 0},
        {"2016-00-10", false, 0, 0, 0},
        {"2016-04-31", false, 0, 0, 0},
        {"2016-4-3", true, 2016, 4, 3},
        {"", false, 0, 0, 0},
        {"2016/02/08", false, 0, 0, 0},
        {"2016-02-08x", false, 0, 0, 0},
        {"+2016-02-08", false, 0, 0, 0},
        {"9999999-01-01", false, 0, 0, 0},
        {"--2016-01-01", false, 0, 0, 0},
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

// The output's lines, without their line ends.
std::vector<std::string> OutputLines(const std::string& out) {
    std::istringstream lines(out);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    return all;
}

CliRun Cli(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunLunarCli(args, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(LunarCli, ConvertsArguments) {
    // The precise engine is the default: Seollal 2016 fell on 8 February by the
    // official tables; the model engine puts it a day late.
    struct Case {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"2016-02-08", "2016-02-09"},
         "2016-02-08\t2016\t1\t1\t0\t1\n2016-02-09\t2016\t1\t2\t0\t1\n"},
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
                     "tulma-lunar: line 4: empty line\n");
}

TEST(LunarCli, DetailAddsTheNewMoons) {
    struct Case {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"--engine=model", "--detail", "2016-01-09"},
         "2016-01-09\t2015\t11\t30\t0\t1\t2015-12-11 19:32\t2016-01-10 10:47\n"},
        // The second new moon at 10:30:30.2 with the measured Delta T of 2016.
        {{"--detail", "2016-01-09"},
         "2016-01-09\t2015\t11\t30\t0\t1\t2015-12-11 19:29\t2016-01-10 10:31\n"},
        // A new moon half a minute before midnight begins its month on that
        // day, and its minute is printed on that day too.
        {{"--detail", "1023-12-21", "1023-12-20"},
         "1023-12-21\t1023\t11\t1\t0\t1\t1023-12-21 23:59\t1024-01-20 11:57\n"
         "1023-12-20\t1023\t10\t29\t0\t0\t1023-11-22 10:35\t1023-12-21 23:59\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 0) << c.args.back();
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
}

// Dates outside the precise engine's years are refused with a line that
// names the way out; the other dates still convert.
TEST(LunarCli, PreciseEngineRange) {
    const CliRun r = Cli({}, "999-12-31\n1000-01-01\n3000-01-01\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "1000-01-01\t999\t11\t17\t0\t0\n");
    EXPECT_EQ(r.err, "tulma-lunar: line 1: outside the precise engine's years 1000 to 2999 "
                     "(--engine=model takes years -999999 to 999999): 999-12-31\n"
                     "tulma-lunar: line 3: outside the precise engine's years 1000 to 2999 "
                     "(--engine=model takes years -999999 to 999999): 3000-01-01\n");
}

// An error line shows at most 60 characters of the input, then "...", with
// control characters and bytes that begin no UTF-8 character as \xNN.
TEST(LunarCli, ErrorLinesShowAShortHarmlessEcho) {
    const std::string huge(10'000'000, '7');
    const std::string sixty(60, '7');
    const std::string prefix = "tulma-lunar: line 1: not a date: ";
    const std::string argument = "tulma-lunar: argument 1: not a date: ";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string err;
    } cases[] = {
        {{}, huge + "\n", prefix + sixty + "...\n"},
        {{huge}, "", argument + sixty + "...\n"},
        {{sixty}, "", argument + sixty + "\n"},
        {{},
         std::string("20\0"
                     "16-\x1b[2J02-08\n",
                     16),
         prefix + "20\\x0016-\\x1B[2J02-08\n"},
        {{"2016\r02-08\a"}, "", argument + "2016\\x0D02-08\\x07\n"},
        {{"\x7F\xC2\x9B"
          "2J"},
         "",
         argument + "\\x7F\\xC2\\x9B2J\n"}, // DEL, the C1 CSI
        {{"\xFF\xC0\xAF\xED\xA0\x80"}, "", argument + "\\xFF\\xC0\\xAF\\xED\\xA0\\x80\n"},
        // Format characters: U+202E turns the line around, U+200B and
        // U+FEFF (a byte order mark not at the start) hide.
        {{"2016-02-08\xE2\x80\xAE"}, "", argument + "2016-02-08\\xE2\\x80\\xAE\n"},
        {{}, "2016\xE2\x80\x8B-02-08\n", prefix + "2016\\xE2\\x80\\x8B-02-08\n"},
        {{},
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "2016-02-08\n",
         prefix + "\\xEF\\xBB\\xBF"
                  "2016-02-08\n"},
        {{"\xF3\xA0\x80\x81x"}, "", argument + "\\xF3\\xA0\\x80\\x81x\n"}, // U+E0001
        // Hangul and other printable characters count as one each
        {{"\xEC\x84\xA4\xEB\x82\xA0" + sixty},
         "",
         argument + "\xEC\x84\xA4\xEB\x82\xA0" + sixty.substr(2) + "...\n"},
        {{"--to-solar", huge}, "", "tulma-lunar: argument 1: not a lunar date: " + sixty + "...\n"},
        {{"--terms", huge},
         "",
         "tulma-lunar: --terms needs a year from 1000 to 2999: " + sixty + "...\n"},
        {{"3000-01-01"},
         "",
         "tulma-lunar: argument 1: outside the precise engine's years 1000 to 2999 "
         "(--engine=model takes years -999999 to 999999): 3000-01-01\n"},
        {{"--engine=model", "1000000-01-01"}, "", argument + "1000000-01-01\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args, c.input);
        EXPECT_EQ(r.status, 1) << c.err;
        EXPECT_EQ(r.out, "") << c.err;
        EXPECT_EQ(r.err, c.err);
    }
    const CliRun option = Cli({"--" + huge});
    EXPECT_EQ(option.status, 2);
    EXPECT_EQ(option.err.substr(0, option.err.find('\n') + 1),
              "tulma-lunar: unknown option: --" + std::string(58, '7') + "...\n");
}

TEST(LunarCli, ToSolar) {
    struct Case {
        const char* date;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {"2025-06-01L", 0, "2025-06-01L\t2025-07-25\n", ""}, // the leap 6th month of 2025
        {"2025-06-01", 0, "2025-06-01\t2025-06-25\n", ""},
        {"2016-01-01", 0, "2016-01-01\t2016-02-08\n", ""},
        {"2025-05-01L", 1, "",
         "tulma-lunar: argument 1: no such lunar date in the years 1000 to 2999: 2025-05-01L\n"},
        {"2025-13-01", 1, "",
         "tulma-lunar: argument 1: no such lunar date in the years 1000 to 2999: 2025-13-01\n"},
        {"2025-6", 1, "", "tulma-lunar: argument 1: not a lunar date: 2025-6\n"},
        {"2025-06-01X", 1, "", "tulma-lunar: argument 1: not a lunar date: 2025-06-01X\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli({"--to-solar", c.date});
        EXPECT_EQ(r.status, c.status) << c.date;
        EXPECT_EQ(r.out, c.out) << c.date;
        EXPECT_EQ(r.err, c.err) << c.date;
    }
    const CliRun batch = Cli({"--to-solar"}, "2033-11-01L\n2033-11-30L\n");
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.out, "2033-11-01L\t2033-12-22\n"); // the leap 11th month of 2033
    EXPECT_EQ(Cli({"--engine=model", "--to-solar", "2025-06-01"}).status, 2);
}

TEST(LunarCli, Terms) {
    const CliRun r = Cli({"--terms", "2024"});
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> all = OutputLines(r.out);
    ASSERT_EQ(all.size(), 24u);
    // As the official almanac gives them.
    EXPECT_EQ(all[0], "\xEC\x86\x8C\xED\x95\x9C\t2024-01-06 05:49");          // 소한
    EXPECT_EQ(all[2], "\xEC\x9E\x85\xEC\xB6\x98\t2024-02-04 17:27");          // 입춘
    EXPECT_EQ(all[5], "\xEC\xB6\x98\xEB\xB6\x84\t2024-03-20 12:06");          // 춘분
    EXPECT_EQ(all[23].rfind("\xEB\x8F\x99\xEC\xA7\x80\t2024-12-21 ", 0), 0u); // 동지

    struct Case {
        std::vector<std::string> args;
        int status;
    } bad[] = {
        {{"--terms", "999"}, 1},
        {{"--terms", "3000"}, 1},
        {{"--terms", "20x4"}, 1},
        {{"--terms"}, 2},
        {{"--engine=model", "--terms", "2024"}, 2},
    };
    for (const Case& c : bad) {
        const CliRun b = Cli(c.args);
        EXPECT_EQ(b.status, c.status) << c.args.back();
        EXPECT_EQ(b.out, "") << c.args.back();
        EXPECT_NE(b.err, "") << c.args.back();
    }
}

// --lang=en names the same days in English; --lang=ko is the default.
TEST(LunarCli, HolidaysAndTermsInEnglish) {
    struct Case {
        std::vector<std::string> args;
        std::size_t line;
        const char* expected;
    } cases[] = {
        {{"--lang=en", "--holidays", "2025"}, 0, "2025-01-01\tNew Year's Day"},
        {{"--lang=en", "--holidays", "2025"}, 7, "2025-05-05\tBuddha's Birthday;Children's Day"},
        {{"--holidays", "2025", "--lang=en"},
         8,
         "2025-05-06\tSubstitute holiday (Buddha's Birthday)"},
        {{"--lang=en", "--holidays", "2025"},
         9,
         "2025-06-03\tTemporary holiday (presidential election)"},
        {{"--lang=en", "--holidays", "2025"}, 18, "2025-12-25\tChristmas Day"},
        {{"--lang=ko", "--holidays", "2025"}, 0, "2025-01-01\t1월 1일"},
        {{"--lang=en", "--holidays", "2025"}, 1, "2025-01-27\tTemporary holiday"},
        {{"--lang=en", "--holidays", "2026"}, 2, "2026-02-17\tSeollal"},
        {{"--lang=en", "--terms", "2027"}, 0, "Minor Cold\t2027-01-05 23:10"},
        {{"--lang=en", "--terms", "2027"}, 23, "Winter Solstice\t2027-12-22 11:42"},
        // In the standard time of the day, UTC+8:30: 00:20 at UTC+9.
        {{"--lang=ko", "--terms", "1956"}, 5, "춘분\t1956-03-20 23:50"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        const std::vector<std::string> all = OutputLines(r.out);
        ASSERT_GT(all.size(), c.line) << c.expected;
        EXPECT_EQ(all[c.line], c.expected);
    }
}

// One line a day, sorted, the day's holidays separated by ';', UTF-8.
TEST(LunarCli, Holidays) {
    const CliRun r = Cli({"--holidays", "2025"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> all = OutputLines(r.out);
    ASSERT_EQ(all.size(), 19u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_EQ(all[0], "2025-01-01\t1월 1일");
    EXPECT_EQ(all[7], "2025-05-05\t부처님 오신 날;어린이날");
    EXPECT_EQ(all[8], "2025-05-06\t대체공휴일(부처님 오신 날)");
    EXPECT_EQ(all[9], "2025-06-03\t임시공휴일(대통령선거)");
    EXPECT_EQ(all[18], "2025-12-25\t기독탄신일");

    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err; // its first line
    } bad[] = {
        {{"--lang=fr", "--holidays", "2025"}, 2, "tulma-lunar: --lang takes ko or en: --lang=fr"},
        {{"--holidays", "1999"}, 1, "tulma-lunar: --holidays needs a year from 2000 to 2999: 1999"},
        {{"--holidays", "3000"}, 1, "tulma-lunar: --holidays needs a year from 2000 to 2999: 3000"},
        {{"--holidays", "20x6"}, 1, "tulma-lunar: --holidays needs a year from 2000 to 2999: 20x6"},
        {{"--holidays", "02024"},
         1,
         "tulma-lunar: --holidays needs a year from 2000 to 2999: 02024"},
        {{"--holidays", ""}, 1, "tulma-lunar: --holidays needs a year from 2000 to 2999: "},
        {{"--holidays"}, 2, "tulma-lunar: --holidays needs a year"},
        {{"--engine=model", "--holidays", "2024"},
         2,
         "tulma-lunar: --to-solar, --terms and --holidays need the precise engine"},
    };
    for (const Case& c : bad) {
        const CliRun b = Cli(c.args);
        EXPECT_EQ(b.status, c.status) << c.err;
        EXPECT_EQ(b.out, "") << c.err;
        EXPECT_EQ(b.err.substr(0, b.err.find('\n')), c.err);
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

// Where an error is: "argument N" for arguments, "line N" for standard
// input, whose first line may begin with a byte order mark; an empty line
// says so; an option given twice is refused, not silently overridden.
TEST(LunarCli, InputsAndTheirErrors) {
    const char* const seollal = "2016-02-08\t2016\t1\t1\t0\t1\n";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out;
        std::string err; // its first line
    } cases[] = {
        {{},
         "\xEF\xBB\xBF"
         "2016-02-08\r\n",
         0,
         seollal,
         ""},
        {{},
         "\xEF\xBB\xBF"
         "2016-02-08\n\xEF\xBB\xBF"
         "2016-02-08\n",
         1,
         seollal,
         "tulma-lunar: line 2: not a date: \\xEF\\xBB\\xBF2016-02-08"},
        {{"--to-solar"},
         "\xEF\xBB\xBF"
         "2016-01-01\n",
         0,
         "2016-01-01\t2016-02-08\n",
         ""},
        {{}, "2016-02-08\n \t\r\n", 1, seollal, "tulma-lunar: line 2: empty line"},
        {{"2016-02-08", ""}, "", 1, seollal, "tulma-lunar: argument 2: empty line"},
        {{"--to-solar", ""}, "", 1, "", "tulma-lunar: argument 1: empty line"},
        {{"2016-02-08", "x"}, "", 1, seollal, "tulma-lunar: argument 2: not a date: x"},
        {{"--holidays", "2026", "--holidays", "2027"},
         "",
         2,
         "",
         "tulma-lunar: --holidays is given more than once"},
        {{"--terms", "2026", "--terms", "2026"},
         "",
         2,
         "",
         "tulma-lunar: --terms is given more than once"},
        {{"--engine=model", "--engine=precise", "2016-02-08"},
         "",
         2,
         "",
         "tulma-lunar: --engine is given more than once"},
        {{"--detail", "--detail", "2016-02-08"},
         "",
         2,
         "",
         "tulma-lunar: --detail is given more than once"},
        // After "--" nothing is an option.
        {{"--", "--holidays", "--holidays"},
         "",
         1,
         "",
         "tulma-lunar: argument 1: not a date: --holidays"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args, c.input);
        const std::string trace = c.err.empty() ? c.out : c.err;
        EXPECT_EQ(r.status, c.status) << trace;
        EXPECT_EQ(r.out, c.out) << trace;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err) << trace;
    }
}

// An output buffer that counts its flushes.
class CountingBuf : public std::stringbuf {
  public:
    int syncs = 0;

  protected:
    int sync() override {
        ++syncs;
        return std::stringbuf::sync();
    }
};

// Standard input is tied to standard output: reading a line would flush
// the output before it, one write call a line. The run unties it and puts
// the tie back.
TEST(LunarCli, ReadingDoesNotFlushTheOutputLineByLine) {
    std::string input;
    for (int i = 0; i < 500; ++i)
        input += "2016-02-08\n";
    for (const int lines : {1, 500}) {
        CountingBuf outBuf;
        std::ostream out(&outBuf);
        std::istringstream in(input.substr(0, 11 * static_cast<std::size_t>(lines)));
        in.tie(&out);
        std::ostringstream err;
        ASSERT_EQ(RunLunarCli({}, in, out, err), 0) << err.str();
        EXPECT_EQ(outBuf.str().size(), 24u * static_cast<std::size_t>(lines));
        EXPECT_EQ(outBuf.syncs, 1) << lines << " lines"; // the one at the end
        EXPECT_EQ(in.tie(), &out);
    }
}

// A stream buffer that takes `room` characters or gives `input`, and then
// fails with `error` in errno, as a full disk, a closed descriptor or a
// folder as the input do.
class FailingBuf : public std::streambuf {
  public:
    FailingBuf(std::size_t room, int error) : room_(room), error_(error) {}
    FailingBuf(std::string input, int error) : input_(std::move(input)), error_(error) {
        setg(input_.data(), input_.data(), input_.data() + input_.size());
    }
    std::string taken;

  protected:
    int_type overflow(int_type ch) override {
        if (taken.size() < room_) {
            taken += traits_type::to_char_type(ch);
            return ch;
        }
        errno = error_;
        return traits_type::eof();
    }
    int_type underflow() override {
        errno = error_;
        throw std::ios_base::failure("read failed"); // as the file buffers do
    }

  private:
    std::size_t room_ = 0;
    std::string input_;
    int error_;
};

// "tulma-lunar: <what>: <the error's text>\n", or nothing for no `what`.
std::string ErrorLine(const char* what, int error) {
    if (!*what) return "";
    const std::string reason = error ? ": " + std::generic_category().message(error) : "";
    return std::string("tulma-lunar: ") + what + reason + "\n";
}

// A failed write or read is an error with one line on stderr, never a
// quiet success or an empty batch; a reader that went away is left quiet.
TEST(LunarCli, StreamFailures) {
    constexpr long all = -1;
    const char* const outErr = "cannot write the output";
    const char* const inErr = "cannot read the input";
    const char* const line1 = "2016-02-08\t2016\t1\t1\t0\t1\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* input;
        int readError;  // 0: the input reads to its end
        long outRoom;   // characters the output takes before it fails
        int writeError; // errno of the failed write
        bool outBad;    // the output stream is bad from the start
        const char* out;
        const char* err; // the error line without its reason; "": none
        int reason;      // the errno it names
    } cases[] = {
        {"disk full", {"2016-02-08"}, "", 0, 0, ENOSPC, false, "", outErr, ENOSPC},
        {"--help", {"--help"}, "", 0, 10, ENOSPC, false, "usage: tul", outErr, ENOSPC},
        {"--terms", {"--terms", "2024"}, "", 0, 0, EBADF, false, "", outErr, EBADF},
        {"--to-solar", {"--to-solar", "2016-01-01"}, "", 0, 0, EIO, false, "", outErr, EIO},
        {"--holidays", {"--holidays", "2024"}, "", 0, 5, ENOSPC, false, "2024-", outErr, ENOSPC},
        // the batch stops there: its bad third line is not reached
        {"batch", {}, "2016-02-08\n2016-02-09\nx\n", 0, 24, ENOSPC, false, line1, outErr, ENOSPC},
        {"stream already bad", {"2016-02-08"}, "", 0, all, 0, true, "", outErr, 0},
        {"reader went away", {"2016-02-08"}, "", 0, 0, EPIPE, false, "", "", 0},
        {"input is a folder", {}, "", EISDIR, all, 0, false, "", inErr, EISDIR},
        {"input fails midway", {}, "2016-02-08\n", EBADF, all, 0, false, line1, inErr, EBADF},
    };
    for (const Case& c : cases) {
        FailingBuf inBuf(std::string(c.input), c.readError);
        std::stringstream plainIn(c.input);
        std::istream in(c.readError ? static_cast<std::streambuf*>(&inBuf) : plainIn.rdbuf());
        FailingBuf outBuf(c.outRoom == all ? std::string::npos
                                           : static_cast<std::size_t>(c.outRoom),
                          c.writeError);
        std::ostream out(&outBuf);
        if (c.outBad) out.setstate(std::ios::badbit);
        std::ostringstream err;
        EXPECT_EQ(RunLunarCli(c.args, in, out, err), 1) << c.name;
        EXPECT_EQ(outBuf.taken, c.out) << c.name;
        EXPECT_EQ(err.str(), ErrorLine(c.err, c.reason)) << c.name;
    }
}

#if defined(TULMA_LUNAR_TOOL) && !defined(_WIN32)
// The same through the program's own standard streams.
TEST(LunarCli, ProgramStreamFailures) {
    namespace fs = std::filesystem;
    const fs::path errFile =
        fs::temp_directory_path() / ("tulma-lunar-stderr-" + std::to_string(getpid()) + ".txt");
    const std::string tool = std::string("'") + TULMA_LUNAR_TOOL + "'";
    const std::string cannotWrite = "tulma-lunar: cannot write the output: ";
    const std::string cannotRead = "tulma-lunar: cannot read the input: ";
    const std::string quiet;
    struct Case {
        std::string command; // run by sh; {pipe}: a pipe whose reader is gone
        std::string err;     // how standard error begins; "": empty
    } cases[] = {
        {tool + " 2016-02-08 >/dev/full", cannotWrite},
        {tool + " --help >/dev/full", cannotWrite},
        {tool + " --terms 2024 >/dev/full", cannotWrite},
        {tool + " --to-solar 2016-01-01 >/dev/full", cannotWrite},
        {tool + " --holidays 2024 >/dev/full", cannotWrite},
        {tool + " 2016-02-08 >&-", cannotWrite},
        {tool + " </", cannotRead},
        {tool + " <&-", cannotRead},
        // SIGPIPE as it comes, and ignored
        {tool + " --terms 2024 >&{pipe}", quiet},
        {"trap '' PIPE; " + tool + " --terms 2024 >&{pipe}", quiet},
    };
    for (Case& c : cases) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        close(pipeEnds[0]);
        if (const auto at = c.command.find("{pipe}"); at != std::string::npos)
            c.command.replace(at, 6, std::to_string(pipeEnds[1]));
        const std::string line = "(" + c.command + ") 2>'" + errFile.string() + "'";
        const int status = std::system(line.c_str());
        close(pipeEnds[1]);
        std::ifstream file(errFile);
        const std::string err{std::istreambuf_iterator<char>(file), {}};
        EXPECT_NE(status, 0) << c.command;
        if (c.err.empty()) {
            EXPECT_EQ(err, "") << c.command;
        } else {
            EXPECT_EQ(err.rfind(c.err, 0), 0u) << c.command << ": " << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << c.command << ": " << err;
        }
    }
    fs::remove(errFile);
}
#endif

} // namespace
} // namespace tulma
