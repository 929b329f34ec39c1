// An XML document as the CalDAV code reads it: a flat list of element
// starts, ends and texts, each name with its namespace already resolved, so
// that "D:href", "ns0:href" and a default-namespace "href" in DAV: are the
// same to it. Windows' XmlLite makes this list in the program; the tests
// have a reader of their own.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tulma::caldav {

inline constexpr char kDav[] = "DAV:";
inline constexpr char kCalDav[] = "urn:ietf:params:xml:ns:caldav";
inline constexpr char kCalendarServer[] = "http://calendarserver.org/ns/";
inline constexpr char kAppleIcal[] = "http://apple.com/ns/ical/";

struct XmlEvent {
    enum class Kind { Start, End, Text };
    Kind kind = Kind::Start;
    std::string ns, name; // Start and End: the namespace's URI and the local name
    std::string text;     // Text (and CDATA), entities replaced
    // Start: the attributes without a namespace, by local name.
    std::vector<std::pair<std::string, std::string>> attributes;
};

using XmlEvents = std::vector<XmlEvent>;

// Reads a document (UTF-8 unless it says otherwise) into its events; none
// when it is not well-formed.
using XmlReadFunction = std::function<std::optional<XmlEvents>(std::string_view document)>;

} // namespace tulma::caldav
