/*
 * Cuts an iCalendar text into logical lines and each of those into name, parameters and value.
 * Next joins physical lines in the buffer `logical_` and passes the result to ParseContentLine,
 * which copies its pieces out, so a ContentLine does not depend on the reader afterwards. The
 * reading position only moves forward.
 */
#include "ical/ContentLines.h"

namespace tulma::ical {

static void ToUpperAscii(std::string& s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

// Matches exactly, so `parameter` must be in capitals; the first of several wins. The pointer is
// good as long as the line's parameters are unchanged.
const std::string* ContentLine::Find(std::string_view parameter) const {
    for (const auto& p : parameters)
        if (p.name == parameter) return &p.value;
    return nullptr;
}

ContentLineReader::ContentLineReader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
}

std::string_view ContentLineReader::PhysicalLine() {
    const std::size_t end = text_.find('\n', at_);
    std::string_view line = text_.substr(at_, end == std::string_view::npos ? end : end - at_);
    at_ = end == std::string_view::npos ? text_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool ContentLineReader::Next(ContentLine& line) {
    for (;;) {
        if (at_ >= text_.size()) return false;
        const std::string_view first = PhysicalLine();
        logical_.assign(first);
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) {
            const std::string_view more = PhysicalLine();
            // Only the one folding character goes; a second space belongs to the text.
            logical_.append(more.substr(1));
        }
        if (logical_.find_first_not_of(" \t") == std::string::npos) continue;
        line = ParseContentLine(logical_);
        return true;
    }
}

ContentLine ParseContentLine(std::string_view s) {
    ContentLine line;
    std::size_t i = s.find_first_of(";:");
    line.name.assign(s.substr(0, i));
    ToUpperAscii(line.name);
    // Each turn starts at a ';'. Anything but ';' or ':' after a parameter ends the loop and makes
    // the line malformed below.
    while (i != std::string_view::npos && i < s.size() && s[i] == ';') {
        ++i;
        const std::size_t eq = s.find_first_of("=;:", i);
        if (eq == std::string_view::npos || s[eq] != '=') {
            i = eq;
            continue; // a parameter without a value is passed over
        }
        Parameter p;
        p.name.assign(s.substr(i, eq - i));
        ToUpperAscii(p.name);
        i = eq + 1;
        // One or more values, each plain or in double quotes.
        for (;;) {
            // Quotes let a value hold ':', ';' or ',': in TZID="A:B":x the parameter is A:B and
            // the line's value x.
            if (i < s.size() && s[i] == '"') {
                const std::size_t close = s.find('"', i + 1);
                if (close == std::string_view::npos) {
                    line.malformed = true;
                    return line;
                }
                p.value.append(s.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                const std::size_t stop = s.find_first_of(",;:", i);
                p.value.append(s.substr(i, stop == std::string_view::npos ? stop : stop - i));
                i = stop == std::string_view::npos ? s.size() : stop;
            }
            if (i < s.size() && s[i] == ',') {
                p.value += ',';
                ++i;
                continue;
            }
            break;
        }
        line.parameters.push_back(std::move(p));
    }
    if (i == std::string_view::npos || i >= s.size() || s[i] != ':' || line.name.empty()) {
        line.malformed = true;
        return line;
    }
    // Later colons stay in the value, as in a web address.
    line.value.assign(s.substr(i + 1));
    return line;
}

} // namespace tulma::ical
