/*
 * Reads a flat list of XML events into WebDAV response entries and builds the XML bodies of the
 * requests. ReadMultistatus walks one Cursor through nested readers, from response to propstat to
 * prop, and each of them starts on its element's start event and leaves the cursor just past its
 * end. That shared rule is what lets the loops take the next end event they meet as their own
 * parent's. A list that stops early ends the loops without an error, and what was read so far is
 * kept.
 */
#include "caldav/Multistatus.h"

#include <algorithm>
#include <cctype>

namespace tulma::caldav {
namespace {

using Kind = XmlEvent::Kind;

bool Is(const XmlEvent& e, Kind kind, std::string_view ns, std::string_view name) {
    return e.kind == kind && e.ns == ns && e.name == name;
}

// The casts are needed because isspace is undefined for negative values, which bytes of UTF-8 text
// can be where char is signed.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

// Reads one element from its start at `i` to its end; `i` ends past it.
class Cursor {
  public:
    explicit Cursor(const XmlEvents& events) : events_(events) {}
    bool AtEnd() const { return i_ >= events_.size(); }
    const XmlEvent& Here() const { return events_[i_]; }
    void Step() { ++i_; }
    // The text inside the element starting here (all of it, elements' text
    // included), and past its end.
    std::string TextOfElement() {
        // The cursor must stand on a start event. Depth becomes 1 there and returns to 0 at the
        // matching end, so an element a holding "x" and a child b holding "y" gives "xy", with the
        // cursor after the end of a.
        std::string text;
        int depth = 0;
        for (; !AtEnd(); Step()) {
            const XmlEvent& e = Here();
            if (e.kind == Kind::Start) ++depth;
            if (e.kind == Kind::Text) text += e.text;
            if (e.kind == Kind::End && --depth == 0) {
                Step();
                break;
            }
        }
        return text;
    }
    // Past the element starting here.
    void SkipElement() { TextOfElement(); }

  private:
    // Only a reference is held, so the event list must outlive the cursor.
    const XmlEvents& events_;
    std::size_t i_ = 0;
};

// The first DAV:href's text inside the element starting here; past its end.
std::string HrefInside(Cursor& c) {
    std::string href;
    int depth = 0;
    for (; !c.AtEnd();) {
        const XmlEvent& e = c.Here();
        // Depth 1 means a direct child of the element. TextOfElement has already passed the href's
        // end, so the loop continues without another step or a change of depth. While the text
        // found is empty, a later href is still tried; afterwards further ones are passed over
        // like other elements.
        if (e.kind == Kind::Start && depth == 1 && e.ns == kDav && e.name == "href" &&
            href.empty()) {
            href = Trimmed(c.TextOfElement());
            continue;
        }
        if (e.kind == Kind::Start) ++depth;
        if (e.kind == Kind::End && --depth == 0) {
            c.Step();
            break;
        }
        c.Step();
    }
    return href;
}

struct PropStat {
    // Kept apart from the entry until the status is known, because the status may follow the
    // properties.
    DavEntry props; // only the properties
    int status = 0;
};

void ReadProp(Cursor& c, DavEntry& into) {
    c.Step(); // <prop>
    // Each branch below consumes its whole element, so an end event seen here can only be that of
    // the prop element itself. A new branch that stopped inside its element would end this loop
    // too soon.
    while (!c.AtEnd() && c.Here().kind != Kind::End) {
        const XmlEvent& e = c.Here();
        if (e.kind != Kind::Start) {
            c.Step();
            continue;
        }
        const std::string ns = e.ns, name = e.name;
        if (ns == kDav && name == "displayname") {
            // An empty element still sets the optional, to an empty string, which differs from
            // none for a property that was not given. The other text properties behave the same.
            into.displayName = Trimmed(c.TextOfElement());
        } else if (ns == kAppleIcal && name == "calendar-color") {
            into.colour = Trimmed(c.TextOfElement());
        } else if (ns == kCalendarServer && name == "getctag") {
            into.ctag = Trimmed(c.TextOfElement());
        } else if (ns == kDav && name == "sync-token") {
            into.syncToken = Trimmed(c.TextOfElement());
        } else if (ns == kDav && name == "getetag") {
            into.etag = Trimmed(c.TextOfElement());
        } else if (ns == kCalDav && name == "calendar-data") {
            // Not trimmed, unlike the other texts: the object's data stays exactly as it was sent.
            into.calendarData = c.TextOfElement();
        } else if (ns == kDav && name == "current-user-principal") {
            into.principal = HrefInside(c);
        } else if (ns == kCalDav && name == "calendar-home-set") {
            into.calendarHome = HrefInside(c);
        } else if (ns == kDav && name == "resourcetype") {
            int depth = 0;
            for (; !c.AtEnd(); c.Step()) {
                const XmlEvent& r = c.Here();
                // The element itself is depth 1 and its children are depth 2; anything deeper is
                // counted but not examined. The count rises only on start events because the kind
                // is tested first.
                if (r.kind == Kind::Start && ++depth == 2) {
                    if (r.ns == kDav && r.name == "collection") into.collection = true;
                    if (r.ns == kCalDav && r.name == "calendar") into.calendar = true;
                }
                if (r.kind == Kind::End && --depth == 0) {
                    c.Step();
                    break;
                }
            }
        } else if (ns == kCalDav && name == "supported-calendar-component-set") {
            std::vector<std::string> names;
            int depth = 0;
            for (; !c.AtEnd(); c.Step()) {
                const XmlEvent& r = c.Here();
                // The increment stands before the namespace and name tests so that every start is
                // counted, also those of foreign elements; otherwise their ends would bring depth
                // to 0 too early.
                if (r.kind == Kind::Start && ++depth == 2 && r.ns == kCalDav && r.name == "comp")
                    for (const auto& [attribute, value] : r.attributes)
                        if (attribute == "name") names.push_back(value);
                if (r.kind == Kind::End && --depth == 0) {
                    c.Step();
                    break;
                }
            }
            // Assigned even when no comp was found: an empty list means the set was given without
            // names, none means it was not given.
            into.components = std::move(names);
        } else if (ns == kDav && name == "current-user-privilege-set") {
            bool writable = false;
            int depth = 0;
            for (; !c.AtEnd(); c.Step()) {
                const XmlEvent& r = c.Here();
                // privilege-set > privilege > the privilege's own element
                if (r.kind == Kind::Start && ++depth == 3 && r.ns == kDav &&
                    (r.name == "write" || r.name == "write-content" || r.name == "all"))
                    writable = true;
                if (r.kind == Kind::End && --depth == 0) {
                    c.Step();
                    break;
                }
            }
            // Becomes false, not none, when the set was given but held none of the three
            // privileges.
            into.writable = writable;
        } else {
            c.SkipElement();
        }
    }
    if (!c.AtEnd()) c.Step(); // </prop>
}

// Values add up over several propstats: the two flags stay true once set, and an optional is
// replaced only by one that has a value, so a later propstat wins without erasing what it lacks.
// The href and status of the target are left alone.
void Merge(DavEntry& into, DavEntry&& from) {
    auto take = [](auto& a, auto& b) {
        if (b) a = std::move(b);
    };
    into.collection = into.collection || from.collection;
    into.calendar = into.calendar || from.calendar;
    take(into.displayName, from.displayName);
    take(into.colour, from.colour);
    take(into.ctag, from.ctag);
    take(into.syncToken, from.syncToken);
    take(into.etag, from.etag);
    take(into.calendarData, from.calendarData);
    take(into.principal, from.principal);
    take(into.calendarHome, from.calendarHome);
    take(into.components, from.components);
    take(into.writable, from.writable);
}

// Accepts prop and status in either order. Without a readable status the result keeps 0, which the
// caller treats as not successful.
PropStat ReadPropStat(Cursor& c) {
    PropStat p;
    c.Step(); // <propstat>
    while (!c.AtEnd() && c.Here().kind != Kind::End) {
        const XmlEvent& e = c.Here();
        if (Is(e, Kind::Start, kDav, "prop"))
            ReadProp(c, p.props);
        else if (Is(e, Kind::Start, kDav, "status"))
            p.status = StatusOfLine(Trimmed(c.TextOfElement()));
        else if (e.kind == Kind::Start)
            c.SkipElement();
        else
            c.Step();
    }
    if (!c.AtEnd()) c.Step();
    return p;
}

DavEntry ReadResponse(Cursor& c) {
    DavEntry entry;
    c.Step(); // <response>
    while (!c.AtEnd() && c.Here().kind != Kind::End) {
        const XmlEvent& e = c.Here();
        if (Is(e, Kind::Start, kDav, "href")) {
            entry.href = Trimmed(c.TextOfElement());
        } else if (Is(e, Kind::Start, kDav, "status")) {
            entry.status = StatusOfLine(Trimmed(c.TextOfElement()));
        } else if (Is(e, Kind::Start, kDav, "propstat")) {
            // The status can be judged only after the whole propstat is read. With one propstat of
            // 200 holding a name and one of 404 holding a colour, the entry gets the name and its
            // colour stays none.
            PropStat p = ReadPropStat(c);
            // A property the server has not, or may not show, is as if not given.
            if (p.status >= 200 && p.status < 300) Merge(entry, std::move(p.props));
        } else if (e.kind == Kind::Start) {
            c.SkipElement();
        } else {
            c.Step();
        }
    }
    if (!c.AtEnd()) c.Step();
    return entry;
}

} // namespace

int StatusOfLine(std::string_view line) {
    // "HTTP/1.1 200 OK"
    const auto space = line.find(' ');
    // Three characters must follow the first space. In "HTTP/1.1 200 OK" the space is at 8 and the
    // length 15 is at least 12, so positions 9 to 11 give 200; "HTTP/1.1 20" has length 11 and
    // gives 0.
    if (space == std::string_view::npos || line.size() < space + 4) return 0;
    int status = 0;
    for (std::size_t i = space + 1; i < space + 4; ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        status = status * 10 + (line[i] - '0');
    }
    return status;
}

std::optional<Multistatus> ReadMultistatus(const XmlEvents& events) {
    Cursor c(events);
    // Text such as a line break may stand before the root element.
    while (!c.AtEnd() && c.Here().kind == Kind::Text)
        c.Step();
    if (c.AtEnd() || !Is(c.Here(), Kind::Start, kDav, "multistatus")) return std::nullopt;
    Multistatus m;
    c.Step();
    while (!c.AtEnd() && c.Here().kind != Kind::End) {
        const XmlEvent& e = c.Here();
        if (Is(e, Kind::Start, kDav, "response"))
            m.entries.push_back(ReadResponse(c));
        else if (Is(e, Kind::Start, kDav, "sync-token"))
            m.syncToken = Trimmed(c.TextOfElement());
        else if (e.kind == Kind::Start)
            c.SkipElement();
        else
            c.Step();
    }
    return m;
}

bool NamesInvalidSyncToken(const XmlEvents& events) {
    // The element counts wherever it stands in the body; its parents are not checked.
    return std::any_of(events.begin(), events.end(), [](const XmlEvent& e) {
        return Is(e, Kind::Start, kDav, "valid-sync-token");
    });
}

std::string XmlEscaped(std::string_view text) {
    std::string out;
    for (char ch : text) {
        // Each input character is handled once, so the ampersands written here are not escaped
        // again. Double quotes are replaced too, because EventsInRangeQuery puts the result inside
        // double-quoted attributes; an apostrophe passes unchanged.
        switch (ch) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

namespace {
constexpr char kHead[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
// The prefixes d, c, cs and a used in the bodies below are declared only here, on each root
// element. The leading space separates the declarations from the element name they are appended
// to.
constexpr char kNamespaces[] = " xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\""
                               " xmlns:cs=\"http://calendarserver.org/ns/\""
                               " xmlns:a=\"http://apple.com/ns/ical/\"";

// The properties are inserted as ready markup, without escaping, so only fixed text belongs here.
std::string PropFind(std::string_view props) {
    return std::string(kHead) + "<d:propfind" + kNamespaces + "><d:prop>" + std::string(props) +
           "</d:prop></d:propfind>";
}
} // namespace

std::string PrincipalQuery() {
    return PropFind("<d:current-user-principal/><d:resourcetype/>");
}

std::string HomeQuery() {
    return PropFind("<c:calendar-home-set/>");
}

std::string CalendarListQuery() {
    // ReadProp has a branch for each of these; a property added here without one would be skipped
    // in the answer.
    return PropFind("<d:resourcetype/><d:displayname/><a:calendar-color/>"
                    "<c:supported-calendar-component-set/><d:current-user-privilege-set/>"
                    "<cs:getctag/><d:sync-token/>");
}

std::string CollectionStateQuery() {
    return PropFind("<cs:getctag/><d:sync-token/>");
}

std::string EventsInRangeQuery(const std::string& start, const std::string& end, bool etagsOnly) {
    // With etagsOnly the data is not requested, so the caller gets hrefs and etags to compare. The
    // time range sits in the VEVENT filter, which must be nested in the VCALENDAR one.
    return std::string(kHead) + "<c:calendar-query" + kNamespaces + "><d:prop><d:getetag/>" +
           (etagsOnly ? "" : "<c:calendar-data/>") +
           "</d:prop><c:filter><c:comp-filter name=\"VCALENDAR\"><c:comp-filter name=\"VEVENT\">"
           "<c:time-range start=\"" +
           XmlEscaped(start) + "\" end=\"" + XmlEscaped(end) +
           "\"/></c:comp-filter></c:comp-filter></c:filter></c:calendar-query>";
}

std::string SyncCollectionQuery(const std::string& token) {
    // Level 1 limits the report to the collection's direct members. Only etags are requested;
    // MultigetQuery asks for the data of chosen hrefs.
    return std::string(kHead) + "<d:sync-collection" + kNamespaces + "><d:sync-token>" +
           XmlEscaped(token) +
           "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>"
           "</d:sync-collection>";
}

std::string MultigetQuery(const std::vector<std::string>& hrefs) {
    std::string body = std::string(kHead) + "<c:calendar-multiget" + kNamespaces +
                       "><d:prop><d:getetag/><c:calendar-data/></d:prop>";
    // An href may contain an ampersand, which would break the XML if it were not escaped.
    for (const std::string& href : hrefs)
        body += "<d:href>" + XmlEscaped(href) + "</d:href>";
    return body + "</c:calendar-multiget>";
}

} // namespace tulma::caldav
