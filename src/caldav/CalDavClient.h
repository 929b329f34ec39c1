// A CalDAV account's conversation with its server, apart from the network:
// finding the calendars from the address the user typed (RFC 6764's
// /.well-known/caldav, then current-user-principal, then calendar-home-set),
// listing them, bringing one calendar's copy up to date (calendar-query over
// the months shown, then RFC 6578 sync-collection from the stored token, or
// getctag and ETags where the server has no sync) and writing one object
// with the ETag it was read with. Every exchange goes through DavTransport,
// which on Windows is WinHTTP on the worker thread.
#pragma once
#include "caldav/XmlEvents.h"
#include "feeds/FeedAddress.h"
#include "feeds/FetchPolicy.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tulma::caldav {

struct DavRequest {
    std::wstring method; // PROPFIND, REPORT, GET, PUT, DELETE
    FeedAddress address;
    std::string body;
    int depth = -1;              // the Depth header; none when negative
    std::wstring contentType;    // empty: XML when there is a body
    std::wstring ifMatch;        // an ETag: change only that version
    bool ifNoneMatchAny = false; // create only: If-None-Match: *
};

struct DavResponse {
    FetchOutcome outcome = FetchOutcome::OtherError; // Ok for any answer that came, HttpError too
    int status = 0;
    std::string body;
    std::wstring etag;
    unsigned long systemError = 0;
    FeedAddress finalAddress; // where the answer came from, after redirects
};

class DavTransport {
  public:
    virtual ~DavTransport() = default;
    virtual DavResponse Send(const DavRequest& request) = 0;
};

// What went wrong with an account, for its words on the 일정 page.
enum class AccountProblem {
    None,
    WrongPassword, // 401
    NotCalDav,     // answers, but no principal, home or calendar in them
    NoCalendars,   // a CalDAV server, with no calendar of events for this user
    Network,       // no answer: `outcome` says why
    ServerError,   // an unexpected status
    Conflict,      // 412: the object changed on the server
};

struct Failure {
    AccountProblem problem = AccountProblem::None;
    FetchOutcome outcome = FetchOutcome::Ok;
    int httpStatus = 0;
    unsigned long systemError = 0;
    explicit operator bool() const { return problem != AccountProblem::None; }
};

struct RemoteCalendar {
    FeedAddress address;
    std::string name;   // displayname; the last segment of its path when it has none
    std::string colour; // calendar-color as given ("#RRGGBB" or "#RRGGBBAA"); may be empty
    bool writable = false;
    std::string ctag, syncToken; // as listed; empty when the server has none
};

struct Discovery {
    Failure failure;
    FeedAddress home;                      // the calendar-home-set
    std::vector<RemoteCalendar> calendars; // those holding events, in the server's order
};

// "caldav.example.com", "https://host/dav/" or a principal's address: the
// address to begin with (https unless http is typed; loopback http as typed).
std::optional<FeedAddress> ServerAddressOf(std::wstring_view typed);

// The first of `typed`'s path, /.well-known/caldav and / that names a
// principal, its home, and the home's calendars.
Discovery Discover(DavTransport& transport, const XmlReadFunction& xml, const FeedAddress& typed);
// The calendars of a home found before (a sync lists them again for their tokens).
Discovery ListCalendars(DavTransport& transport, const XmlReadFunction& xml,
                        const FeedAddress& home);

// "#1E90FF" or "#1E90FFCC" as 0x00BBGGRR; none for anything else.
std::optional<std::uint32_t> ColourOfCalendar(std::string_view colour);

struct StoredObject {
    std::string etag;
    std::string data; // one VCALENDAR
    friend bool operator==(const StoredObject&, const StoredObject&) = default;
};

// One calendar's copy: its objects by href (the path as the server gave it).
struct CalendarCopy {
    std::string syncToken, ctag;
    bool complete = false; // a full read was done once
    std::map<std::string, StoredObject> objects;
    friend bool operator==(const CalendarCopy&, const CalendarCopy&) = default;
};

struct SyncResult {
    Failure failure;       // the copy is then as it was
    bool changed = false;  // objects came or went
    bool fullRead = false; // a calendar-query was made (first sync, refused token, changed ctag)
    bool tokenRefused = false;
};

// The UTC range of a first read, as CalDAV writes it ("20260101T000000Z").
struct TimeRange {
    std::string start, end;
};

SyncResult SyncCalendar(DavTransport& transport, const XmlReadFunction& xml,
                        const RemoteCalendar& calendar, const TimeRange& range, CalendarCopy& copy);

// One object written: PUT of `data` at `href` (If-Match `etag`, or
// If-None-Match: * when `etag` is empty: a new object), or DELETE when
// `data` is empty. On success `etag` is the new one (empty when the server
// gave none: read it with the next sync); on a 412 `serverCopy` is the
// server's version, read at once (none when it is gone).
struct WriteResult {
    Failure failure;
    std::string etag;
    std::optional<StoredObject> serverCopy;
};
WriteResult WriteObject(DavTransport& transport, const FeedAddress& calendar,
                        const std::string& href, const std::string& etag, const std::string& data);

// An href (a path, or a whole address) against the address it came from;
// none for one that leaves https or does not read.
std::optional<FeedAddress> ResolveHref(const FeedAddress& base, std::string_view href);

} // namespace tulma::caldav
