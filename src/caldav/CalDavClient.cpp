/*
 * Carries out a CalDAV account's requests over a transport the caller passes in, and keeps no
 * state between calls. Each answer is first judged by FailureOf; where XML is expected,
 * MultistatusOf then reads it into entries. Discover ends in ListCalendars, whose sync tokens and
 * ctags SyncCalendar compares with those in the caller's CalendarCopy to choose the cheapest way
 * to update it. That copy is replaced only once a sync has fully succeeded. WriteObject leaves the
 * copy alone and hands back the new ETag or the server's version for the caller to store.
 */
#include "caldav/CalDavClient.h"

#include "caldav/Multistatus.h"
#include "core/Utf8.h"

#include <algorithm>
#include <cwctype>

namespace tulma::caldav {
namespace {

// The most hrefs in one multiget request: 250 keys go out as 100, 100 and 50.
constexpr std::size_t kMultigetBatch = 100;

// The transport's outcome is judged before the status, since a status says something only when an
// answer came. Any 2xx leaves the problem at None, so the result tests false; a 302 that ends up
// here counts as ServerError.
Failure FailureOf(const DavResponse& r) {
    Failure f;
    f.outcome = r.outcome;
    f.httpStatus = r.status;
    f.systemError = r.systemError;
    if (r.outcome != FetchOutcome::Ok && r.outcome != FetchOutcome::HttpError)
        f.problem = AccountProblem::Network;
    else if (r.status == 401)
        f.problem = AccountProblem::WrongPassword;
    else if (r.status == 412)
        f.problem = AccountProblem::Conflict;
    else if (r.status < 200 || r.status > 299)
        f.problem = AccountProblem::ServerError;
    return f;
}

// For troubles found in an answer's content or before sending: the outcome stays Ok, and the
// status is 0 where no single answer is to blame.
Failure Problem(AccountProblem problem, int status = 0) {
    Failure f;
    f.problem = problem;
    f.httpStatus = status;
    return f;
}

DavRequest Ask(std::wstring method, const FeedAddress& address, std::string body, int depth) {
    DavRequest r;
    r.method = std::move(method);
    r.address = address;
    r.body = std::move(body);
    r.depth = depth;
    return r;
}

// The multistatus of a 207, else none.
std::optional<Multistatus> MultistatusOf(const DavResponse& r, const XmlReadFunction& xml) {
    // FailureOf lets every 2xx through, so a plain 200 with a web page is caught here. Callers
    // take none as NotCalDav, try the next address, or fall back to a full read.
    if (r.status != 207) return std::nullopt;
    const std::optional<XmlEvents> events = xml(r.body);
    if (!events) return std::nullopt;
    return ReadMultistatus(*events);
}

// Objects are keyed by path and query alone, so an href given as a whole address loses its scheme
// and host. An href that does not resolve is kept as it came.
std::string KeyOf(const FeedAddress& calendar, std::string_view href) {
    const std::optional<FeedAddress> at = ResolveHref(calendar, href);
    return at ? ToUtf8(at->pathAndQuery) : std::string(href);
}

// "/dav/home/work/?x" gives "work": the query goes first, then the trailing slashes, which would
// otherwise leave an empty segment. A bare "/" gives an empty name.
std::string LastSegment(const std::wstring& path) {
    std::wstring p = path.substr(0, path.find(L'?'));
    while (p.size() > 1 && p.back() == L'/')
        p.pop_back();
    return ToUtf8(p.substr(p.rfind(L'/') + 1));
}

// Reads `keys` (paths of the calendar) with calendar-multiget into `objects`.
Failure Multiget(DavTransport& transport, const XmlReadFunction& xml, const FeedAddress& calendar,
                 const std::vector<std::string>& keys,
                 std::map<std::string, StoredObject>& objects) {
    // With no keys nothing is sent and the read succeeds. A failure in a later batch leaves the
    // earlier ones in `objects`, which is why SyncCalendar passes a working copy and not the
    // caller's.
    for (std::size_t from = 0; from < keys.size(); from += kMultigetBatch) {
        const std::vector<std::string> batch(
            keys.begin() + static_cast<std::ptrdiff_t>(from),
            keys.begin() +
                static_cast<std::ptrdiff_t>(std::min(keys.size(), from + kMultigetBatch)));
        const DavResponse r = transport.Send(Ask(L"REPORT", calendar, MultigetQuery(batch), 1));
        if (Failure f = FailureOf(r)) return f;
        const std::optional<Multistatus> m = MultistatusOf(r, xml);
        if (!m) return Problem(AccountProblem::NotCalDav, r.status);
        for (const DavEntry& e : m->entries) {
            const std::string key = KeyOf(calendar, e.href);
            // A 404 means the object went away after it was listed. An entry with neither data nor
            // a 404 leaves what is held under its key untouched.
            if (e.calendarData)
                objects[key] = {e.etag.value_or(""), *e.calendarData};
            else if (e.status == 404)
                objects.erase(key);
        }
    }
    return {};
}

} // namespace

// The href is treated as the target of a 302 from `base`, so the rules for following redirects
// also decide which hrefs are accepted.
std::optional<FeedAddress> ResolveHref(const FeedAddress& base, std::string_view href) {
    const Redirect r = NextRedirect(base, 302, FromUtf8(href), 0);
    if (r.verdict != RedirectVerdict::Follow) return std::nullopt;
    return r.next;
}

std::optional<FeedAddress> ServerAddressOf(std::wstring_view typed) {
    while (!typed.empty() && typed.front() == L' ')
        typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == L' ')
        typed.remove_suffix(1);
    if (typed.empty()) return std::nullopt;
    std::wstring text(typed);
    if (text.find(L"://") == std::wstring::npos) text = L"https://" + text;
    const std::wstring lower = [&] {
        std::wstring l = text.substr(0, 8);
        for (wchar_t& c : l)
            c = static_cast<wchar_t>(std::towlower(c));
        return l;
    }();
    if (lower.rfind(L"https://", 0) != 0 && lower.rfind(L"http://", 0) != 0) return std::nullopt;
    AddressReading reading = ReadFeedAddress(text);
    // A password goes over plain http to this computer only.
    if (!reading.address || (!reading.address->secure && !reading.address->IsLoopback()))
        return std::nullopt;
    return reading.address;
}

std::optional<std::uint32_t> ColourOfCalendar(std::string_view colour) {
    // The length test also keeps the reads of colour[0] to colour[6] in range. Of nine characters
    // the last two, the alpha, are not looked at. "#1E90FF" is gathered as 0x1E90FF and returned
    // as 0xFF901E.
    if (colour.size() != 7 && colour.size() != 9) return std::nullopt;
    if (colour[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = colour[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    // 0xRRGGBB to the program's 0x00BBGGRR
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

Discovery ListCalendars(DavTransport& transport, const XmlReadFunction& xml,
                        const FeedAddress& home) {
    Discovery d;
    // Set before the request, so that a failed listing still carries its home.
    d.home = home;
    const DavResponse r = transport.Send(Ask(L"PROPFIND", home, CalendarListQuery(), 1));
    if (Failure f = FailureOf(r)) {
        d.failure = f;
        return d;
    }
    const std::optional<Multistatus> m = MultistatusOf(r, xml);
    if (!m) {
        d.failure = Problem(AccountProblem::NotCalDav, r.status);
        return d;
    }
    for (const DavEntry& e : m->entries) {
        if (!e.calendar) continue;
        // A calendar that does not state its components is kept; one that lists only others, such
        // as VTODO, is dropped.
        if (e.components &&
            std::find(e.components->begin(), e.components->end(), "VEVENT") == e.components->end())
            continue;
        // Resolved against the address that answered, because after a redirect a bare path belongs
        // to the new host.
        const std::optional<FeedAddress> at = ResolveHref(r.finalAddress, e.href);
        if (!at) continue;
        RemoteCalendar c;
        c.address = *at;
        c.name = e.displayName && !e.displayName->empty() ? *e.displayName
                                                          : LastSegment(at->pathAndQuery);
        c.colour = e.colour.value_or("");
        // A server that does not say lets a write try.
        c.writable = e.writable.value_or(true);
        c.ctag = e.ctag.value_or("");
        c.syncToken = e.syncToken.value_or("");
        d.calendars.push_back(std::move(c));
    }
    if (d.calendars.empty()) d.failure = Problem(AccountProblem::NoCalendars);
    return d;
}

Discovery Discover(DavTransport& transport, const XmlReadFunction& xml, const FeedAddress& typed) {
    std::vector<FeedAddress> candidates;
    auto at = [&](const wchar_t* path) {
        FeedAddress a = typed;
        a.pathAndQuery = path;
        return a;
    };
    // A typed "/dav/" makes three candidates; a typed "/" makes two, since that path is already
    // the last one.
    if (typed.pathAndQuery != L"/") candidates.push_back(typed);
    candidates.push_back(at(L"/.well-known/caldav"));
    candidates.push_back(at(L"/"));

    Discovery d;
    std::optional<FeedAddress> principal;
    std::optional<Failure> firstFailure;
    for (const FeedAddress& candidate : candidates) {
        const DavResponse r = transport.Send(Ask(L"PROPFIND", candidate, PrincipalQuery(), 0));
        const Failure f = FailureOf(r);
        // A wrong password, or no server at all, is the same at every path.
        if (f.problem == AccountProblem::WrongPassword || f.problem == AccountProblem::Network) {
            d.failure = f;
            return d;
        }
        if (f) {
            // Other failures only rule out this path. The first is remembered because its status
            // goes into the final report if no candidate names a principal.
            if (!firstFailure) firstFailure = f;
            continue;
        }
        const std::optional<Multistatus> m = MultistatusOf(r, xml);
        if (!m) continue;
        for (const DavEntry& e : m->entries)
            if (e.principal && !e.principal->empty())
                principal = ResolveHref(r.finalAddress, *e.principal);
        if (principal) break;
    }
    if (!principal) {
        d.failure = Problem(AccountProblem::NotCalDav, firstFailure ? firstFailure->httpStatus : 0);
        return d;
    }
    const DavResponse r = transport.Send(Ask(L"PROPFIND", *principal, HomeQuery(), 0));
    if (Failure f = FailureOf(r)) {
        d.failure = f;
        return d;
    }
    std::optional<FeedAddress> home;
    if (const std::optional<Multistatus> m = MultistatusOf(r, xml))
        for (const DavEntry& e : m->entries)
            if (e.calendarHome && !e.calendarHome->empty())
                home = ResolveHref(r.finalAddress, *e.calendarHome);
    if (!home) {
        d.failure = Problem(AccountProblem::NotCalDav, r.status);
        return d;
    }
    return ListCalendars(transport, xml, *home);
}

// Three ways, cheapest first: equal tokens or ctags need no request, a stored token asks for the
// differences, and anything else is a full read. `range` is used by the full read only.
SyncResult SyncCalendar(DavTransport& transport, const XmlReadFunction& xml,
                        const RemoteCalendar& calendar, const TimeRange& range,
                        CalendarCopy& copy) {
    SyncResult result;
    const FeedAddress& at = calendar.address;
    if (copy.complete && !copy.syncToken.empty() && !calendar.syncToken.empty()) {
        if (copy.syncToken == calendar.syncToken) return result;
        const DavResponse r =
            transport.Send(Ask(L"REPORT", at, SyncCollectionQuery(copy.syncToken), 0));
        const Failure f = FailureOf(r);
        // A full read would meet the same trouble, so these two end the sync; other failures go on
        // to it.
        if (f.problem == AccountProblem::Network || f.problem == AccountProblem::WrongPassword) {
            result.failure = f;
            return result;
        }
        const std::optional<Multistatus> m = f ? std::nullopt : MultistatusOf(r, xml);
        if (m) {
            // Changes are gathered in a copy, so that a multiget failing halfway leaves the
            // caller's objects and token matching each other.
            CalendarCopy next = copy;
            std::vector<std::string> changed;
            for (const DavEntry& e : m->entries) {
                const std::string key = KeyOf(at, e.href);
                if (key == ToUtf8(at.pathAndQuery)) continue; // the collection itself
                if (e.status == 404) {
                    // The erase must stay left of the ||: with the operands swapped, it would be
                    // skipped once `changed` is true, and later deleted objects would remain.
                    result.changed = next.objects.erase(key) > 0 || result.changed;
                } else {
                    const auto have = next.objects.find(key);
                    // An object already held with the same ETag is not read again. Without an ETag
                    // nothing can be compared, so it is.
                    if (have == next.objects.end() || !e.etag || have->second.etag != *e.etag)
                        changed.push_back(key);
                }
            }
            if (Failure g = Multiget(transport, xml, at, changed, next.objects)) {
                result.failure = g;
                return result;
            }
            result.changed = result.changed || !changed.empty();
            // The listed token stands in when the answer has none. It was obtained before this
            // report, so the next sync may name some changes twice.
            next.syncToken = m->syncToken.empty() ? calendar.syncToken : m->syncToken;
            next.ctag = calendar.ctag;
            copy = std::move(next);
            return result;
        }
        // Anything else (403 or 409 with valid-sync-token, a server that
        // forgot the token and says so otherwise) means one full read.
        result.tokenRefused = true;
    } else if (copy.complete && calendar.syncToken.empty() && !calendar.ctag.empty() &&
               calendar.ctag == copy.ctag) {
        return result;
    }

    result.fullRead = true;
    // Comparing ETags needs a complete copy and a server without sync tokens. A complete copy
    // without a token, on a server that now lists one, is read anew with its data and then takes
    // that token.
    const bool byEtags = copy.complete && !result.tokenRefused && calendar.syncToken.empty();
    const DavResponse r =
        transport.Send(Ask(L"REPORT", at, EventsInRangeQuery(range.start, range.end, byEtags), 1));
    if (Failure f = FailureOf(r)) {
        result.failure = f;
        return result;
    }
    const std::optional<Multistatus> m = MultistatusOf(r, xml);
    if (!m) {
        result.failure = Problem(AccountProblem::NotCalDav, r.status);
        return result;
    }
    // Starts empty: an object the answer does not name is thereby dropped, with no 404 needed.
    CalendarCopy next;
    std::vector<std::string> changed;
    for (const DavEntry& e : m->entries) {
        const std::string key = KeyOf(at, e.href);
        if (key == ToUtf8(at.pathAndQuery) || e.status == 404) continue;
        if (e.calendarData) {
            next.objects[key] = {e.etag.value_or(""), *e.calendarData};
        } else if (byEtags) {
            const auto have = copy.objects.find(key);
            // The held object is reused when its ETag still matches; only the others are fetched
            // by Multiget.
            if (have != copy.objects.end() && e.etag && have->second.etag == *e.etag)
                next.objects[key] = have->second;
            else
                changed.push_back(key);
        }
    }
    if (Failure g = Multiget(transport, xml, at, changed, next.objects)) {
        result.failure = g;
        return result;
    }
    next.syncToken = calendar.syncToken;
    next.ctag = calendar.ctag;
    next.complete = true;
    // Only the objects are compared, so a full read that brings a new token but the same events
    // reports no change.
    result.changed = next.objects != copy.objects;
    copy = std::move(next);
    return result;
}

WriteResult WriteObject(DavTransport& transport, const FeedAddress& calendar,
                        const std::string& href, const std::string& etag, const std::string& data) {
    WriteResult result;
    const std::optional<FeedAddress> at = ResolveHref(calendar, href);
    if (!at) {
        result.failure = Problem(AccountProblem::ServerError);
        return result;
    }
    DavRequest w = Ask(data.empty() ? L"DELETE" : L"PUT", *at, data, -1);
    if (!data.empty()) w.contentType = L"text/calendar; charset=utf-8";
    // Without an ETag a PUT may only create, and a DELETE goes out with no condition. With one,
    // either applies to that version only.
    if (etag.empty())
        w.ifNoneMatchAny = !data.empty();
    else
        w.ifMatch = FromUtf8(etag);
    const DavResponse r = transport.Send(w);
    // One already gone is what a delete wanted.
    if (data.empty() && r.outcome == FetchOutcome::HttpError && r.status == 404) return result;
    result.failure = FailureOf(r);
    if (!result.failure) {
        result.etag = ToUtf8(r.etag);
        return result;
    }
    if (result.failure.problem == AccountProblem::Conflict) {
        // Another device changed it: its version is shown, never overwritten.
        const DavResponse g = transport.Send(Ask(L"GET", *at, "", -1));
        if (g.outcome == FetchOutcome::Ok && g.status == 200)
            result.serverCopy = StoredObject{ToUtf8(g.etag), g.body};
    }
    return result;
}

} // namespace tulma::caldav
