#include "tools/LunarCli.h"

#include "lunar/unitDateTime.h"

#include <cstdio>
#include <istream>
#include <ostream>

namespace tulma {

namespace {

constexpr const char* Usage =
    "usage: tulma-lunar [--engine=model] [--detail] [DATE ...]\n"
    "\n"
    "Converts Gregorian dates (Y-MM-DD, a leading '-' for years before 1,\n"
    "astronomical numbering) to Korean lunar dates. Without DATE arguments it\n"
    "reads one date per line from standard input.\n"
    "\n"
    "Output, tab-separated: date, lunar year, lunar month, lunar day,\n"
    "leap month (0/1), large month (0/1); with --detail also the new moon that\n"
    "begins the lunar month and the next one (YYYY-MM-DD HH:MM).\n"
    "\n"
    "  --engine=model  the closed-form moon-sun model with the fixed term table\n"
    "  --detail        add the new-moon moments\n"
    "  --help          this text\n";

// Years beyond this would overflow the engine's 32-bit day counts.
constexpr std::int64_t MaxYear = 999999;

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
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string FormatMoment(const MinuteDateTime& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", static_cast<int>(t.year), t.month,
                  t.day, t.hour, t.minute);
    return buf;
}

struct Options {
    bool detail = false;
};

void Convert(std::string_view text, const ParsedDate& d, const Options& options, std::ostream& out) {
    LunarResult r;
    SolarToLunar(d.year, d.month, d.day, r);
    out << text << '\t' << r.year << '\t' << r.month << '\t' << r.day << '\t'
        << int(r.isLeapMonth) << '\t' << int(r.isLargeMonth);
    if (options.detail) {
        const LunarMonthMoments m = LunarMonthAround(d.year, d.month, d.day);
        out << '\t' << FormatMoment(m.newMoon) << '\t' << FormatMoment(m.nextNewMoon);
    }
    out << '\n';
}

} // namespace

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
    if (y > MaxYear || y < -MaxYear || m < 1 || m > 12 || d < 1) return std::nullopt;
    const auto year = static_cast<std::int32_t>(y);
    const int month = static_cast<int>(m);
    const int length = DayOfYear(year, month + 1, 1) - DayOfYear(year, month, 1);
    if (d > length) return std::nullopt;
    return ParsedDate{year, month, static_cast<int>(d)};
}

int RunLunarCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    Options options;
    std::vector<std::string> dates;
    bool onlyDates = false;
    for (const std::string& a : args) {
        if (!onlyDates && a == "--") {
            onlyDates = true;
        } else if (!onlyDates && a == "--help") {
            out << Usage;
            return 0;
        } else if (!onlyDates && a == "--detail") {
            options.detail = true;
        } else if (!onlyDates && a == "--engine=model") {
            // the only engine so far
        } else if (!onlyDates && a.size() > 2 && a.compare(0, 2, "--") == 0) {
            err << "tulma-lunar: unknown option: " << a << '\n' << Usage;
            return 2;
        } else {
            dates.push_back(a);
        }
    }

    int status = 0;
    auto handle = [&](std::string_view raw, long lineNumber) {
        const std::string_view text = Trim(raw);
        if (auto d = ParseDate(text)) {
            Convert(text, *d, options, out);
        } else {
            err << "tulma-lunar: line " << lineNumber << ": not a date: " << text << '\n';
            status = 1;
        }
    };

    if (!dates.empty()) {
        for (std::size_t i = 0; i < dates.size(); ++i) handle(dates[i], static_cast<long>(i + 1));
    } else {
        std::string line;
        for (long n = 1; std::getline(in, line); ++n) handle(line, n);
    }
    out.flush();
    return status;
}

} // namespace tulma
