// The lines of an iCalendar stream: unfolded, split into name, parameters
// and value.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tulma::ical {

struct Parameter {
    std::string name;  // upper case
    std::string value; // quotes removed; several values stay joined by commas
};

struct ContentLine {
    std::string name; // upper case
    std::vector<Parameter> parameters;
    std::string value;
    bool malformed = false; // no colon after the name and parameters

    const std::string* Find(std::string_view parameter) const;
};

// Reads logical lines one after another: CRLF or LF, a leading UTF-8 byte
// order mark skipped, a line that begins with a space or tab joined to the
// one before it, blank lines passed over.
class ContentLineReader {
  public:
    explicit ContentLineReader(std::string_view text);
    bool Next(ContentLine& line);

  private:
    std::string_view PhysicalLine();
    std::string_view text_;
    std::size_t at_ = 0;
    std::string logical_;
};

// Splits one logical line; exposed for the tests.
ContentLine ParseContentLine(std::string_view logical);

} // namespace tulma::ical
