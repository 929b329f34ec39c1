// The WebDAV answers the CalDAV client reads (RFC 4918 multistatus, with the
// CalDAV, RFC 6578 and calendarserver properties it asks for) and the
// bodies of the requests it sends.
#pragma once
#include "caldav/XmlEvents.h"

#include <optional>
#include <string>
#include <vector>

namespace tulma::caldav {

// One <response>: the properties its 200 propstats gave; each optional
// property is none when the server did not give it.
struct DavEntry {
    std::string href;
    int status = 0; // the response's own <status> (a 404 of a removed member), else 0
    bool collection = false, calendar = false;
    std::optional<std::string> displayName, colour, ctag, syncToken, etag, calendarData;
    std::optional<std::string> principal, calendarHome; // the hrefs inside
    // supported-calendar-component-set: the names given; none when not given.
    std::optional<std::vector<std::string>> components;
    // current-user-privilege-set: whether it holds write, write-content or all.
    std::optional<bool> writable;
};

struct Multistatus {
    std::vector<DavEntry> entries;
    std::string syncToken; // sync-collection's new token, at the end
};

// None when the events are no multistatus in DAV:.
std::optional<Multistatus> ReadMultistatus(const XmlEvents& events);

// An error body naming the DAV:valid-sync-token precondition (RFC 6578).
bool NamesInvalidSyncToken(const XmlEvents& events);

// "HTTP/1.1 404 Not Found": 404; 0 when it does not read.
int StatusOfLine(std::string_view line);

// Request bodies.
std::string PrincipalQuery();       // current-user-principal
std::string HomeQuery();            // calendar-home-set
std::string CalendarListQuery();    // the home's members and what the list shows of them
std::string CollectionStateQuery(); // getctag and sync-token of one calendar
// Events starting before `end` and ending after `start` (UTC, 20270101T000000Z);
// with their data unless `etagsOnly`.
std::string EventsInRangeQuery(const std::string& start, const std::string& end, bool etagsOnly);
std::string SyncCollectionQuery(const std::string& token);
std::string MultigetQuery(const std::vector<std::string>& hrefs);

// Text as XML character data.
std::string XmlEscaped(std::string_view text);

} // namespace tulma::caldav
