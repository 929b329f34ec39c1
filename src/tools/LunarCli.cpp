/*
 * Runs the command line of a converter between Gregorian and Korean lunar dates, which also lists
 * a year's solar terms and public holidays. RunLunarCli reads the options into one struct, prints
 * the year lists asked for, then converts the dates among the arguments or, when there are neither
 * dates nor lists, the lines of the input. Each answer is first built in a string stream and then
 * handed to Output, which remembers why a write failed. Bad dates are reported on the error stream
 * and the run goes on, with exit status 1 at the end; wrong usage ends it at once with 2.
 */
#include "tools/LunarCli.h"

#include "core/Utf8.h"

#include "lunar/Holidays.h"
#include "lunar/KoreanCalendar.h"
#include "lunar/ModelEngine.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>
#include <system_error>
#include <utility>

namespace tulma {

namespace {

constexpr const char* Usage =
    "usage: tulma-lunar [--engine=precise|--engine=model] [--detail] [DATE ...]\n"
    "       tulma-lunar --to-solar [LUNAR-DATE ...]\n"
    "       tulma-lunar [--lang=ko|--lang=en] --terms YEAR\n"
    "       tulma-lunar [--lang=ko|--lang=en] --holidays YEAR\n"
    "\n"
    "Converts Gregorian dates (Y-MM-DD, a leading '-' for years before 1,\n"
    "astronomical numbering) to Korean lunar dates. Without DATE arguments it\n"
    "reads one date per line from standard input.\n"
    "\n"
    "Output, tab-separated: date, lunar year, lunar month, lunar day,\n"
    "leap month (0/1), large month (0/1); with --detail also the new moon that\n"
    "begins the lunar month and the next one (YYYY-MM-DD HH:MM, Korean civil time).\n"
    "\n"
    "  --engine=precise  new moons and solar terms from the full astronomy, as\n"
    "                    the official Korean tables (the default; years 1000 to 2999)\n"
    "  --engine=model    the closed-form moon-sun model with the fixed term table\n"
    "                    (years -999999 to 999999)\n"
    "  --detail          add the new-moon moments\n"
    "  --to-solar        the dates are lunar dates (LY-LM-LD, a trailing L for a\n"
    "                    leap month); prints each with its Gregorian date\n"
    "  --terms YEAR      the 24 solar terms of a Gregorian year: name, YYYY-MM-DD HH:MM\n"
    "  --holidays YEAR   the public holidays of a Gregorian year (2000 to 2999), one\n"
    "                    day a line: YYYY-MM-DD<TAB>name[;name...]\n"
    "  --lang=ko         the names of terms and holidays in Korean (the default)\n"
    "  --lang=en         ... in English (\"Seollal\", \"Substitute holiday (Chuseok)\")\n"
    "  --help            this text\n";

// Years beyond this would overflow the engine's 32-bit day counts.
constexpr std::int64_t MaxYear = 999999;

// Takes digits alone, with no sign or space. `maxDigits` is what keeps the sum from overflowing,
// so callers must keep it small. On failure `value` may hold a part: "12a" leaves 12.
bool ParseNumber(std::string_view s, std::size_t maxDigits, std::int64_t& value) {
    if (s.empty() || s.size() > maxDigits) return false;
    value = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return false;
        value = value * 10 + (ch - '0');
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return goes too, since a line from a file with Windows line ends still carries
    // it after getline.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Unicode's format characters (category Cf): invisible, and some of them
// (U+202E) turn the rest of a terminal line around.
bool IsFormatCharacter(char32_t c) {
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
        {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
        {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
        {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
        {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F},
    };
    for (const auto& [first, last] : kRanges)
        if (c >= first && c <= last) return true;
    return false;
}

// The length of the UTF-8 character at the start of `s` when it is valid and
// printable; 0 for a control character (C0, DEL, C1), a format character or
// a byte that begins no valid character.
std::size_t PrintableCharLength(std::string_view s) {
    const Utf8Character c = FirstUtf8Character(s);
    if (c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint <= 0x9F) ||
        IsFormatCharacter(c.codePoint))
        return 0;
    return c.length;
}

// An input as an error line shows it: its first 60 characters, then "...",
// with control characters and stray bytes as \xNN, so a huge or binary line
// gives a short line that does nothing to the terminal.
std::string Shown(std::string_view text) {
    constexpr int kMaxCharacters = 60;
    std::string out;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        // Tested before a character is added, so a text of exactly 60 is shown whole and the dots
        // appear only when a 61st follows. An escaped byte counts as one character.
        if (characters == kMaxCharacters) {
            out += "...";
            break;
        }
        if (const std::size_t n = PrintableCharLength(text.substr(i))) {
            out.append(text, i, n);
            i += n;
        } else {
            char escaped[8];
            // Without the cast a byte of 0x80 or more could be sign-extended and print as eight
            // digits.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i]));
            out += escaped;
            // Only one byte is passed over, so a valid character right after a stray byte is still
            // shown as itself.
            ++i;
        }
    }
    return out;
}

// The width counts the sign, so year -5 of the model engine prints as "-005".
std::string FormatMoment(const MinuteDateTime& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", static_cast<int>(t.year), t.month,
                  t.day, t.hour, t.minute);
    return buf;
}

std::string FormatMoment(const CivilMinute& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return buf;
}

std::string Utf8(const wchar_t* text) {
    return ToUtf8(text);
}

// The two year pointers point into the caller's argument list and own nothing; null means the list
// was not asked for.
struct Options {
    bool detail = false;
    bool precise = true;
    bool toSolar = false;
    bool english = false;
    const std::string* termsYear = nullptr;
    const std::string* holidaysYear = nullptr;
};

// The options as written, each with what it sets; a year option takes the
// next argument.
struct OptionRow {
    // Compared with the whole argument, so a year option written with '=', such as "--terms=2024",
    // matches no row.
    std::string_view name;
    enum Kind { Help, Switch, Year } kind;
    void (*apply)(Options&, const std::string* year);
};

// The row for help has no function to apply, so the parser must return before it reaches the call.
constexpr OptionRow kOptionRows[] = {
    {"--help", OptionRow::Help, nullptr},
    {"--detail", OptionRow::Switch, [](Options& o, const std::string*) { o.detail = true; }},
    {"--engine=model", OptionRow::Switch,
     [](Options& o, const std::string*) { o.precise = false; }},
    {"--engine=precise", OptionRow::Switch,
     [](Options& o, const std::string*) { o.precise = true; }},
    {"--lang=en", OptionRow::Switch, [](Options& o, const std::string*) { o.english = true; }},
    {"--lang=ko", OptionRow::Switch, [](Options& o, const std::string*) { o.english = false; }},
    {"--to-solar", OptionRow::Switch, [](Options& o, const std::string*) { o.toSolar = true; }},
    {"--terms", OptionRow::Year, [](Options& o, const std::string* y) { o.termsYear = y; }},
    {"--holidays", OptionRow::Year, [](Options& o, const std::string* y) { o.holidaysYear = y; }},
};

const OptionRow* FindOption(std::string_view argument) {
    for (const OptionRow& row : kOptionRows)
        if (row.name == argument) return &row;
    return nullptr;
}

// A lunar date: "LY-LM-LD", with a trailing 'L' for a leap month.
struct ParsedLunarDate {
    int year, month, day;
    bool leap;
};

// Checks the shape only: "2020-13-40" passes here, and the range is left to LunarToSolar. Lunar
// years have no sign; a leading '-' leaves the year empty and the text is refused.
std::optional<ParsedLunarDate> ParseLunarDate(std::string_view text) {
    bool leap = false;
    if (!text.empty() && text.back() == 'L') {
        leap = true;
        text.remove_suffix(1);
    }
    const auto dash1 = text.find('-');
    if (dash1 == std::string_view::npos) return std::nullopt;
    const auto dash2 = text.find('-', dash1 + 1);
    if (dash2 == std::string_view::npos) return std::nullopt;
    std::int64_t y, m, d;
    if (!ParseNumber(text.substr(0, dash1), 4, y) ||
        !ParseNumber(text.substr(dash1 + 1, dash2 - dash1 - 1), 2, m) ||
        !ParseNumber(text.substr(dash2 + 1), 2, d))
        return std::nullopt;
    return ParsedLunarDate{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), leap};
}

// Returns false, having written the error, when the precise engine has no
// answer for the date.
bool ConvertPrecise(std::string_view text, const ParsedDate& d, const Options& options,
                    const std::string& where, std::ostream& out, std::ostream& err) {
    LunarDate l;
    CivilMinute newMoon, nextNewMoon;
    // Both look-ups come before any output, so a date that fails leaves no half line behind. The
    // new moons are looked up only when they are to be printed.
    if (!SolarToLunarPrecise(d.year, d.month, d.day, l) ||
        (options.detail && !NewMoonsAround(d.year, d.month, d.day, newMoon, nextNewMoon))) {
        err << "tulma-lunar: " << where << ": outside the precise engine's years "
            << PreciseFirstYear << " to " << PreciseLastYear << " (--engine=model takes years "
            << -MaxYear << " to " << MaxYear << "): " << Shown(text) << '\n';
        return false;
    }
    out << text << '\t' << l.year << '\t' << l.month << '\t' << l.day << '\t' << int(l.leap) << '\t'
        << int(l.large);
    if (options.detail) out << '\t' << FormatMoment(newMoon) << '\t' << FormatMoment(nextNewMoon);
    out << '\n';
    return true;
}

bool ConvertToSolar(std::string_view text, const std::string& where, std::ostream& out,
                    std::ostream& err) {
    const auto l = ParseLunarDate(text);
    if (!l) {
        err << "tulma-lunar: " << where << ": not a lunar date: " << Shown(text) << '\n';
        return false;
    }
    int y = 0, m = 0, d = 0;
    if (!LunarToSolar(l->year, l->month, l->day, l->leap, y, m, d)) {
        err << "tulma-lunar: " << where << ": no such lunar date in the years " << PreciseFirstYear
            << " to " << PreciseLastYear << ": " << Shown(text) << '\n';
        return false;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    out << text << '\t' << buf << '\n';
    return true;
}

// Returns the exit status. Four digits let through 0 to 9999; SolarTermsOfYear then decides
// whether it has the year.
int PrintTerms(std::string_view yearText, bool english, std::ostream& out, std::ostream& err) {
    std::int64_t year = 0;
    std::array<SolarTerm, 24> terms;
    if (!ParseNumber(yearText, 4, year) || !SolarTermsOfYear(static_cast<int>(year), terms)) {
        err << "tulma-lunar: --terms needs a year from " << PreciseFirstYear << " to "
            << PreciseLastYear << ": " << Shown(yearText) << '\n';
        return 1;
    }
    for (const SolarTerm& t : terms)
        out << Utf8(english ? SolarTermEnglishName(t.longitude) : SolarTermName(t.longitude))
            << '\t' << FormatMoment(t.time) << '\n';
    return 0;
}

int PrintHolidays(std::string_view yearText, bool english, std::ostream& out, std::ostream& err) {
    std::int64_t year = 0;
    if (!ParseNumber(yearText, 4, year) || year < HolidaysFirstYear || year > HolidaysLastYear) {
        err << "tulma-lunar: --holidays needs a year from " << HolidaysFirstYear << " to "
            << HolidaysLastYear << ": " << Shown(yearText) << '\n';
        return 1;
    }
    const std::vector<Holiday> holidays = PublicHolidays(static_cast<int>(year));
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        const Holiday& h = holidays[i];
        // Holidays on one day share a line, as in "2025-05-05<TAB>A;B". This compares neighbours
        // only, so it relies on the list keeping equal dates together.
        if (i > 0 && holidays[i - 1].date == h.date) {
            out << ';';
        } else {
            // The line break is written before each later date, because only then is it known that
            // no more names follow; the last line gets its own after the loop.
            if (i > 0) out << '\n';
            char date[32];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d\t", h.date.year, h.date.month,
                          h.date.day);
            out << date;
        }
        out << Utf8((english ? HolidayEnglishName(h.name) : h.name).c_str());
    }
    if (!holidays.empty()) out << '\n';
    return 0;
}

// Has no failure to report, unlike ConvertPrecise; ParseDate has already kept the year within
// MaxYear and made sure the day exists.
void Convert(std::string_view text, const ParsedDate& d, const Options& options,
             std::ostream& out) {
    LunarResult r;
    SolarToLunar(d.year, d.month, d.day, r);
    out << text << '\t' << r.year << '\t' << r.month << '\t' << r.day << '\t' << int(r.isLeapMonth)
        << '\t' << int(r.isLargeMonth);
    if (options.detail) {
        const LunarMonthMoments m = LunarMonthAround(d.year, d.month, d.day);
        out << '\t' << FormatMoment(m.newMoon) << '\t' << FormatMoment(m.nextNewMoon);
    }
    out << '\n';
}

std::string Reason(int error) {
    return error ? ": " + std::generic_category().message(error) : std::string();
}

// The output side of a run: each piece is written with errno cleared first,
// so a failed write's reason is its own, not one left over from the
// arithmetic before it.
class Output {
  public:
    explicit Output(std::ostream& out) : out_(out) {}
    bool Ok() const { return static_cast<bool>(out_); }
    void Write(std::string_view text) {
        // After a failure nothing more is tried, so the error kept is the first one.
        if (!out_) return;
        errno = 0;
        out_ << text;
        if (!out_) error_ = errno;
    }
    // Flushes and turns a failed write into an error of its own. A reader
    // that went away (EPIPE where SIGPIPE is ignored, and on Windows) ends
    // the program quietly, as the default SIGPIPE does.
    int Finish(int status, std::ostream& err) {
        // A buffered write can seem to succeed and fail only when flushed, so the flush gets the
        // same treatment of errno as Write.
        if (out_) {
            errno = 0;
            out_.flush();
            if (!out_) error_ = errno;
        }
        if (out_) return status;
        if (error_ != EPIPE)
            err << "tulma-lunar: cannot write the output" << Reason(error_) << '\n';
        return 1;
    }

  private:
    std::ostream& out_;
    int error_ = 0;
};

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The input's tie undone for a run, and put back after it.
class UntiedInput {
  public:
    explicit UntiedInput(std::istream& in) : in_(in), tied_(in.tie(nullptr)) {}
    ~UntiedInput() { in_.tie(tied_); }
    UntiedInput(const UntiedInput&) = delete;
    UntiedInput& operator=(const UntiedInput&) = delete;

  private:
    std::istream& in_;
    std::ostream* tied_;
};

} // namespace

// The sign is taken off first, so that the next '-' is the one after the year: "-5-03-01" is the
// first of March in year -5. Years have up to six digits, months and days one or two.
std::optional<ParsedDate> ParseDate(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const auto dash1 = text.find('-');
    if (dash1 == std::string_view::npos) return std::nullopt;
    const auto dash2 = text.find('-', dash1 + 1);
    if (dash2 == std::string_view::npos) return std::nullopt;
    std::int64_t y, m, d;
    if (!ParseNumber(text.substr(0, dash1), 6, y) ||
        !ParseNumber(text.substr(dash1 + 1, dash2 - dash1 - 1), 2, m) ||
        !ParseNumber(text.substr(dash2 + 1), 2, d))
        return std::nullopt;
    if (negative) y = -y;
    // The month must be in range before DayOfYear is asked about it below.
    if (y > MaxYear || y < -MaxYear || m < 1 || m > 12 || d < 1) return std::nullopt;
    const auto year = static_cast<std::int32_t>(y);
    const int month = static_cast<int>(m);
    // The month's length is the distance between two firsts: for February 2024, 1 March less 1
    // February is 29. December asks for month 13, so DayOfYear has to count on past the year's
    // end.
    const int length = DayOfYear(year, month + 1, 1) - DayOfYear(year, month, 1);
    if (d > length) return std::nullopt;
    return ParsedDate{year, month, static_cast<int>(d)};
}

// Returns 0 when all went well, 1 when a date, a year, the reading or the writing failed, and 2
// for wrong usage. `args` holds the arguments without the program's name and must outlive the
// call's use of its year strings.
int RunLunarCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    Output output(out);
    Options options;
    std::vector<std::string> dates;
    bool onlyDates = false;
    std::vector<std::string> seen; // options by name, "--engine" for both engines
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // After "--" everything is a date, even what looks like an option. A date before year 1
        // does not need this, as it starts with a single '-'.
        if (onlyDates) {
            dates.push_back(a);
            continue;
        }
        if (a == "--") {
            onlyDates = true;
            continue;
        }
        if (a.starts_with("--")) {
            // Cutting at '=' makes "--engine=model" and "--engine=precise" the same name, so
            // giving both is refused rather than letting the last one win.
            const std::string name = a.substr(0, a.find('='));
            if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
                err << "tulma-lunar: " << Shown(name) << " is given more than once\n" << Usage;
                return 2;
            }
            seen.push_back(name);
        }
        if (const OptionRow* row = FindOption(a)) {
            const std::string* year = nullptr;
            // Help ends the run where it stands: mistakes before it are still reported, while
            // arguments after it are not looked at.
            if (row->kind == OptionRow::Help) {
                output.Write(Usage);
                return output.Finish(0, err);
            }
            if (row->kind == OptionRow::Year) {
                if (i + 1 == args.size()) {
                    err << "tulma-lunar: " << row->name << " needs a year\n" << Usage;
                    return 2;
                }
                // The next argument is taken whatever it looks like, so "--terms --detail" has
                // "--detail" as its year and fails later as a bad number.
                year = &args[++i];
            }
            row->apply(options, year);
        } else if (a.starts_with("--lang=")) {
            err << "tulma-lunar: --lang takes ko or en: " << Shown(a) << '\n' << Usage;
            return 2;
        } else if (a.starts_with("--")) {
            err << "tulma-lunar: unknown option: " << Shown(a) << '\n' << Usage;
            return 2;
        } else {
            dates.push_back(a);
        }
    }
    // Tested after all arguments are read, so the order of the options makes no difference.
    if (!options.precise && (options.toSolar || options.termsYear || options.holidaysYear)) {
        err << "tulma-lunar: --to-solar, --terms and --holidays need the precise engine\n";
        return 2;
    }

    int status = 0;
    std::ostringstream piece;
    // Emptying the stream after each write keeps one answer from being written again with the
    // next.
    auto flushPiece = [&] {
        output.Write(piece.view());
        piece.str({});
    };
    if (options.termsYear) {
        status = PrintTerms(*options.termsYear, options.english, piece, err);
        flushPiece();
    }
    if (options.holidaysYear) {
        status =
            std::max(status, PrintHolidays(*options.holidaysYear, options.english, piece, err));
        flushPiece();
    }
    // A year list alone must not go on to wait for standard input; dates given beside it are still
    // converted.
    if ((options.termsYear || options.holidaysYear) && dates.empty())
        return output.Finish(status, err);
    // `where`: "argument 2", "line 7".
    auto handle = [&](std::string_view raw, const std::string& where) {
        const std::string_view text = Trim(raw);
        // A blank line is an error of its own and sets the status, but the lines after it are
        // still converted.
        if (text.empty()) {
            err << "tulma-lunar: " << where << ": empty line\n";
            status = 1;
        } else if (options.toSolar) {
            if (!ConvertToSolar(text, where, piece, err)) status = 1;
        } else if (auto d = ParseDate(text)) {
            if (!options.precise) {
                Convert(text, *d, options, piece);
            } else if (!ConvertPrecise(text, *d, options, where, piece, err)) {
                status = 1;
            }
        } else {
            err << "tulma-lunar: " << where << ": not a date: " << Shown(text) << '\n';
            status = 1;
        }
        flushPiece();
    };

    if (!dates.empty()) {
        for (std::size_t i = 0; i < dates.size() && output.Ok(); ++i)
            handle(dates[i], "argument " + std::to_string(i + 1));
    } else {
        // Reading must not flush the output line by line (std::cin is tied
        // to std::cout): one write call a line, and a failed flush there
        // would lose its reason. Output flushes on its own.
        const UntiedInput untied(in);
        std::string line;
        int readError = 0;
        // Testing the output before each read stops the loop once nobody can receive the answers,
        // however long the input is.
        for (long n = 1; output.Ok(); ++n) {
            errno = 0;
            if (!std::getline(in, line)) {
                // Kept at once, because later calls may change errno.
                readError = errno;
                break;
            }
            // A file saved by Notepad begins with a byte order mark.
            if (n == 1 && line.starts_with(kUtf8ByteOrderMark))
                line.erase(0, kUtf8ByteOrderMark.size());
            handle(line, "line " + std::to_string(n));
        }
        // A read error is not the end of a shorter batch.
        if (in.bad()) {
            err << "tulma-lunar: cannot read the input" << Reason(readError) << '\n';
            status = 1;
        }
    }
    return output.Finish(status, err);
}

} // namespace tulma
