// tulma-lunar: converts Gregorian dates to Korean lunar dates, from the
// arguments or one date per line of standard input.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

struct ParsedDate {
    std::int32_t year;
    int month, day;
};

// "Y-MM-DD" with an optional leading '-' (astronomical year numbering), a
// real date of the model engine's calendar (years divisible by 4000 common).
std::optional<ParsedDate> ParseDate(std::string_view text);

int RunLunarCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

} // namespace tulma
