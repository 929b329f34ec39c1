// The CalDAV core against answers shaped as Radicale (default namespace),
// Xandikos (ns0: prefixes) and others (D:/C:) give them: the multistatus
// read the same whatever the prefixes, discovery from a host, a wrong
// password and a server that is no CalDAV one, the first read over a time
// range, a sync from the token with changes and removals, a refused token
// read again whole, the ctag of a server without sync, a write's 412
// bringing the server's version, and the copy on the disk.
#include "caldav/CalDavClient.h"
#include "caldav/CalendarCopyFile.h"
#include "caldav/Multistatus.h"
#include "support/TinyXmlReader.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace tulma::caldav {
namespace {

// The CalDAV code takes its XML reader as a function, so the tests can hand it this small one.
const XmlReadFunction kXml = [](std::string_view d) { return testing::ReadTinyXml(d); };

// The same answer to a calendar listing with three spellings of the namespaces.
std::string Listing(const std::string& style) {
    // Each prefix includes its colon. An empty one writes the element bare, which is right only
    // where DAV: is the default namespace.
    std::string d, c, cs, ical, head;
    if (style == "default") {
        head =
            "<multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\" "
            "xmlns:CS=\"http://calendarserver.org/ns/\" xmlns:ICAL=\"http://apple.com/ns/ical/\">";
        c = "C:", cs = "CS:", ical = "ICAL:";
    } else if (style == "ns0") {
        // The numbered prefixes carry no meaning of their own: a reader that looked for particular
        // prefixes instead of resolving the namespaces would fail here.
        head =
            "<ns0:multistatus xmlns:ns0=\"DAV:\" xmlns:ns1=\"http://calendarserver.org/ns/\" "
            "xmlns:ns2=\"http://apple.com/ns/ical/\" xmlns:ns3=\"urn:ietf:params:xml:ns:caldav\">";
        d = "ns0:", cs = "ns1:", ical = "ns2:", c = "ns3:";
    } else { // declared on the elements themselves, D: and C:
        // Only DAV: is declared at the root. The other three prefixes would be unbound without the
        // declarations added to the elements below.
        head = "<D:multistatus xmlns:D=\"DAV:\">";
        d = "D:";
        c = "C:", cs = "CS:", ical = "I:";
    }
    // Filled for "inner" alone, since the other two styles declare everything at the root. Child
    // elements inherit the declaration, so it goes on the outermost element that uses the prefix.
    const std::string cdecl = style == "inner" ? " xmlns:C=\"urn:ietf:params:xml:ns:caldav\"" : "";
    const std::string csdecl =
        style == "inner" ? " xmlns:CS=\"http://calendarserver.org/ns/\"" : "";
    const std::string idecl = style == "inner" ? " xmlns:I=\"http://apple.com/ns/ical/\"" : "";
    // Wraps the properties in a propstat with status 200, the only kind whose properties are to be
    // read.
    auto response = [&](const std::string& href, const std::string& props) {
        return "<" + d + "response><" + d + "href>" + href + "</" + d + "href><" + d +
               "propstat><" + d + "prop>" + props + "</" + d + "prop><" + d +
               "status>HTTP/1.1 200 OK</" + d + "status></" + d + "propstat></" + d + "response>";
    };
    // Picks the privileges by looking for each word in the given text: "read write" gives both
    // elements, "read" gives only the first and so a calendar that can't be written.
    auto privileges = [&](const std::string& names) {
        std::string p = "<" + d + "current-user-privilege-set>";
        for (const char* n : {"read", "write"})
            if (names.find(n) != std::string::npos)
                p += "<" + d + "privilege><" + d + n + "/></" + d + "privilege>";
        return p + "</" + d + "current-user-privilege-set>";
    };
    // The comp elements need no declaration of their own, as they sit inside the set that carries
    // it.
    auto comps = [&](std::initializer_list<const char*> names) {
        std::string s = "<" + c + "supported-calendar-component-set" + cdecl + ">";
        for (const char* n : names)
            s += "<" + c + "comp name=\"" + n + "\"/>";
        return s + "</" + c + "supported-calendar-component-set>";
    };
    // Four entries with different roles: the home, a collection but no calendar; "work" with every
    // property; "tasks", which holds only VTODO; and "shared", read-only with neither a name nor a
    // component set. Discovery should keep just the second and the fourth.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + head +
           response("/alice/",
                    "<" + d + "resourcetype><" + d + "collection/></" + d + "resourcetype>") +
           response("/alice/work/",
                    "<" + d + "resourcetype><" + d + "collection/><" + c + "calendar" + cdecl +
                        "/></" + d + "resourcetype><" + d + "displayname>Work &amp; 일</" + d +
                        "displayname><" + ical + "calendar-color" + idecl + ">#FF8000</" + ical +
                        "calendar-color>" + comps({"VEVENT", "VTODO"}) + privileges("read write") +
                        "<" + cs + "getctag" + csdecl + ">ctag-1</" + cs + "getctag><" + d +
                        "sync-token>tok-1</" + d + "sync-token>") +
           response("/alice/tasks/", "<" + d + "resourcetype><" + d + "collection/><" + c +
                                         "calendar" + cdecl + "/></" + d + "resourcetype>" +
                                         comps({"VTODO"})) +
           response("/alice/shared/", "<" + d + "resourcetype><" + d + "collection/><" + c +
                                          "calendar" + cdecl + "/></" + d + "resourcetype>" +
                                          privileges("read")) +
           "</" + d + "multistatus>";
}

TEST(CalDavMultistatus, EveryNamespaceSpellingReadsTheSame) {
    for (const char* style : {"default", "ns0", "inner"}) {
        SCOPED_TRACE(style);
        const auto events = testing::ReadTinyXml(Listing(style));
        ASSERT_TRUE(events);
        const auto m = ReadMultistatus(*events);
        ASSERT_TRUE(m);
        ASSERT_EQ(m->entries.size(), 4u);
        // Entries keep the order of the document, so 0 is the home, 1 is "work" and 3 is "shared".
        const DavEntry& work = m->entries[1];
        EXPECT_EQ(work.href, "/alice/work/");
        EXPECT_TRUE(work.calendar && work.collection);
        // The entity in the answer is decoded, and the Korean letter comes through as UTF-8.
        EXPECT_EQ(work.displayName, "Work & 일");
        EXPECT_EQ(work.colour, "#FF8000");
        EXPECT_EQ(work.ctag, "ctag-1");
        EXPECT_EQ(work.syncToken, "tok-1");
        EXPECT_EQ(work.components, (std::vector<std::string>{"VEVENT", "VTODO"}));
        EXPECT_EQ(work.writable, true);
        EXPECT_FALSE(m->entries[0].calendar);
        EXPECT_EQ(m->entries[3].writable, false);
        // A missing component set stays distinguishable from a listed one. This matters because
        // discovery still offers "shared", while it drops "tasks" for listing VTODO alone.
        EXPECT_FALSE(m->entries[3].components.has_value());
    }
}

TEST(CalDavMultistatus, OnlyPropertiesOfSuccessfulPropstatsAndTheSyncTokenAtTheEnd) {
    // The first response mixes a 404 propstat with a 200 one, as a server does when it lacks one
    // of the properties asked for. The second has a status directly on the response, which is how
    // a removed object is reported.
    const std::string doc =
        "<d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/c/a.ics</d:href>"
        "<d:propstat><d:prop><d:displayname/></d:prop><d:status>HTTP/1.1 404 Not Found</d:status>"
        "</d:propstat><d:propstat><d:prop><d:getetag>\"e1\"</d:getetag></d:prop>"
        "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
        "<d:response><d:href>/c/gone.ics</d:href><d:status>HTTP/1.1 404 Not Found</d:status>"
        "</d:response><d:sync-token>tok-2</d:sync-token></d:multistatus>";
    const auto m = ReadMultistatus(*testing::ReadTinyXml(doc));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->entries.size(), 2u);
    // The displayname element is present but under 404, so it has to be left unset and not read as
    // an empty name.
    EXPECT_FALSE(m->entries[0].displayName.has_value());
    EXPECT_EQ(m->entries[0].etag, "\"e1\"");
    EXPECT_EQ(m->entries[1].status, 404);
    // This token stands beside the responses and speaks for the whole answer, unlike the
    // sync-token property of one calendar in a listing.
    EXPECT_EQ(m->syncToken, "tok-2");
    // Not a multistatus: an error, another namespace.
    EXPECT_FALSE(ReadMultistatus(
        *testing::ReadTinyXml("<error xmlns=\"DAV:\"><valid-sync-token/></error>")));
    // The right local name in a wrong namespace is refused.
    EXPECT_FALSE(ReadMultistatus(*testing::ReadTinyXml("<multistatus xmlns=\"urn:x\"/>")));
    EXPECT_TRUE(NamesInvalidSyncToken(
        *testing::ReadTinyXml("<error xmlns=\"DAV:\"><valid-sync-token/></error>")));
}

// A server in a table: for each "METHOD path", the answers in turn (the last repeats).
class ScriptedServer : public DavTransport {
  public:
    struct Answer {
        // The defaults keep the scripts short: {401, "no"} is an answer from the server, while {0,
        // "", "", FetchOutcome::CannotConnect} means that none arrived.
        Answer(int s, std::string b = "", std::string e = "", FetchOutcome o = FetchOutcome::Ok,
               std::wstring f = L"")
            : status(s), body(std::move(b)), etag(std::move(e)), outcome(o),
              finalPath(std::move(f)) {}
        int status;
        std::string body;
        std::string etag;
        FetchOutcome outcome;
        std::wstring finalPath; // a redirect the transport followed
    };
    // Repeated calls for the same key queue up, so the order of the On calls is the order in which
    // the answers are given.
    void On(const std::string& what, Answer a) { answers_[what].push_back(std::move(a)); }
    DavResponse Send(const DavRequest& r) override {
        // Copied character by character from wide to narrow, which holds for the ASCII methods and
        // paths used here.
        const std::string key =
            std::string(r.method.begin(), r.method.end()) + " " +
            std::string(r.address.pathAndQuery.begin(), r.address.pathAndQuery.end());
        // Recorded before the lookup, so a request without a scripted answer is counted as well.
        // The tests compare the size of this list to show that nothing was asked.
        asked.push_back(key);
        bodies.push_back(r.body);
        requests.push_back(r);
        DavResponse out;
        out.finalAddress = r.address;
        auto it = answers_.find(key);
        // Whatever is not scripted gives 404, so a script lists only the paths that answer.
        if (it == answers_.end()) {
            out.outcome = FetchOutcome::HttpError;
            out.status = 404;
            return out;
        }
        // Copied before the pop, which destroys the front element. With two answers queued, the
        // first call gives the first and removes it; the second and later calls give the other,
        // because the last one is never popped.
        Answer a = it->second.front();
        if (it->second.size() > 1) it->second.pop_front();
        // A transport failure wins over the status. Otherwise 200 to 299 is Ok, so 207 passes, and
        // 401 or 412 becomes HttpError.
        out.outcome = a.outcome != FetchOutcome::Ok         ? a.outcome
                      : (a.status >= 200 && a.status < 300) ? FetchOutcome::Ok
                                                            : FetchOutcome::HttpError;
        // With no answer from the server there is no status either, so it is 0.
        out.status = a.outcome == FetchOutcome::Ok ? a.status : 0;
        out.body = a.body;
        out.etag = std::wstring(a.etag.begin(), a.etag.end());
        // Only the path changes, so a scripted redirect stays on the same host and scheme.
        if (!a.finalPath.empty()) out.finalAddress.pathAndQuery = a.finalPath;
        return out;
    }
    // The three lists grow together, one entry per request in the order sent, so the same index in
    // each means the same request.
    std::vector<std::string> asked, bodies;
    std::vector<DavRequest> requests;

  private:
    std::map<std::string, std::deque<Answer>> answers_;
};

// The first step of discovery: the server names the principal of the logged-in user, and that path
// is asked next.
std::string Principal(const std::string& href) {
    return "<multistatus xmlns=\"DAV:\"><response><href>/</href><propstat><prop>"
           "<current-user-principal><href>" +
           href +
           "</href></current-user-principal></prop><status>HTTP/1.1 200 OK</status></propstat>"
           "</response></multistatus>";
}
// The second step: the principal names the home that holds the calendars. It is written with D:
// and C: prefixes, so one discovery meets several spellings.
std::string Home(const std::string& href) {
    return "<D:multistatus xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><D:response>"
           "<D:href>/alice/</D:href><D:propstat><D:prop><C:calendar-home-set><D:href>" +
           href +
           "</D:href></C:calendar-home-set></D:prop><D:status>HTTP/1.1 200 OK</D:status>"
           "</D:propstat></D:response></D:multistatus>";
}

// For addresses known to be valid: the result is dereferenced unchecked, so one that
// ReadFeedAddress refuses must not be passed.
FeedAddress At(const std::wstring& url) {
    return *ReadFeedAddress(url).address;
}

TEST(CalDavDiscovery, FromTheHostToTheCalendarsOrWhatWentWrong) {
    struct Case {
        const char* name;
        std::wstring typed;
        std::function<void(ScriptedServer&)> script;
        AccountProblem problem;
        std::vector<std::string> calendars; // names
    };
    // The well-known path answers as if redirected to "/". The principal and the home are both
    // /alice/ here, so that path is asked twice: first for the home, then for the list. A row adds
    // its listing after calling this, or the two answers would come in the wrong order.
    auto wellKnown = [](ScriptedServer& s) {
        s.On("PROPFIND /.well-known/caldav",
             {207, Principal("/alice/"), "", FetchOutcome::Ok, L"/"});
        s.On("PROPFIND /alice/", {207, Home("/alice/")});
    };
    const std::vector<Case> cases = {
        {"well-known, then principal and home",
         L"cal.example.com",
         [&](ScriptedServer& s) {
             wellKnown(s);
             s.On("PROPFIND /alice/", {207, Listing("default")});
         },
         AccountProblem::None,
         {"Work & 일", "shared"}},
        {"the typed path answers first",
         L"https://cal.example.com/dav/",
         [](ScriptedServer& s) {
             // Here the principal has a path of its own, so each of the three steps asks a
             // different address and needs one answer.
             s.On("PROPFIND /dav/", {207, Principal("/dav/principals/alice/")});
             s.On("PROPFIND /dav/principals/alice/", {207, Home("/alice/")});
             s.On("PROPFIND /alice/", {207, Listing("ns0")});
         },
         AccountProblem::None,
         {"Work & 일", "shared"}},
        {"the root answers when well-known does not",
         L"cal.example.com",
         [](ScriptedServer& s) {
             // The well-known path is not scripted and gives 404, which must lead on to the root
             // and not end the search.
             s.On("PROPFIND /", {207, Principal("/alice/")});
             s.On("PROPFIND /alice/", {207, Home("/alice/")});
             s.On("PROPFIND /alice/", {207, Listing("inner")});
         },
         AccountProblem::None,
         {"Work & 일", "shared"}},
        {"wrong password",
         L"cal.example.com",
         [](ScriptedServer& s) {
             // A 401 has to be reported as a wrong password and not be lost behind a later 404
             // from the root.
             s.On("PROPFIND /.well-known/caldav", {401, "no"});
         },
         AccountProblem::WrongPassword,
         {}},
        {"a web server, no CalDAV",
         L"www.example.com",
         [](ScriptedServer& s) {
             // Neither the 405 nor a 200 carrying a web page is a multistatus, so the server is
             // reached but is not a CalDAV one.
             s.On("PROPFIND /.well-known/caldav", {405, "no"});
             s.On("PROPFIND /", {200, "<html></html>"});
         },
         AccountProblem::NotCalDav,
         {}},
        {"no server",
         L"cal.example.com",
         [](ScriptedServer& s) {
             s.On("PROPFIND /.well-known/caldav", {0, "", "", FetchOutcome::CannotConnect});
         },
         AccountProblem::Network,
         {}},
        {"only task lists",
         L"cal.example.com",
         [&](ScriptedServer& s) {
             // Discovery itself succeeds here, but the only calendar lists VTODO and no VEVENT.
             // That is told apart from a server that doesn't speak CalDAV.
             wellKnown(s);
             s.On("PROPFIND /alice/",
                  {207,
                   "<multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
                   "<response><href>/alice/t/</href><propstat><prop><resourcetype><collection/>"
                   "<C:calendar/></resourcetype><C:supported-calendar-component-set>"
                   "<C:comp name=\"VTODO\"/></C:supported-calendar-component-set></prop>"
                   "<status>HTTP/1.1 200 OK</status></propstat></response></multistatus>"});
         },
         AccountProblem::NoCalendars,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server;
        c.script(server);
        const auto typed = ServerAddressOf(c.typed);
        ASSERT_TRUE(typed);
        const Discovery d = Discover(server, kXml, *typed);
        EXPECT_EQ(d.failure.problem, c.problem);
        std::vector<std::string> names;
        // "shared" has no displayname in the listing, so the expected name is the last part of its
        // path.
        for (const RemoteCalendar& r : d.calendars)
            names.push_back(r.name);
        EXPECT_EQ(names, c.calendars);
        if (c.problem == AccountProblem::None) {
            // The listing gives only the path /alice/work/; scheme and host come from the server
            // asked.
            EXPECT_EQ(d.calendars[0].address.Url(), L"https://cal.example.com/alice/work/");
            EXPECT_TRUE(d.calendars[0].writable);
            EXPECT_FALSE(d.calendars[1].writable);
            // Red sits in the low byte: #FF8000 is red FF, green 80, blue 00, which gives
            // 0x000080FF.
            EXPECT_EQ(ColourOfCalendar(d.calendars[0].colour), 0x000080FFu);
        }
    }
}

TEST(CalDavDiscovery, AddressesTyped) {
    struct Case {
        std::wstring typed;
        std::wstring url; // empty: refused
    };
    // A bare host gets https and a "/", spaces around the text are dropped, and a typed path is
    // kept without adding a slash. Plain http is accepted for the loopback address.
    const Case cases[] = {
        {L"caldav.icloud.com", L"https://caldav.icloud.com/"},
        {L" https://cloud.example.org/remote.php/dav ",
         L"https://cloud.example.org/remote.php/dav"},
        {L"http://127.0.0.1:5232/", L"http://127.0.0.1:5232/"},
        {L"http://cal.example.com/", L""}, // a password never goes out unencrypted
        {L"ftp://cal.example.com/", L""},
        {L"", L""},
    };
    for (const Case& c : cases) {
        const auto a = ServerAddressOf(c.typed);
        EXPECT_EQ(a ? a->Url() : L"", c.url);
    }
    // The last two of eight digits are the alpha and are dropped: 1E, 90, FF turn into 0x00FF901E.
    EXPECT_EQ(ColourOfCalendar("#1E90FFCC"), 0x00FF901Eu);
    EXPECT_FALSE(ColourOfCalendar("blue"));
}

// A small calendar object with CRLF line ends, as iCalendar requires. Only the UID and the summary
// vary; the time is fixed and lies inside the range the sync tests use.
std::string Object(const std::string& uid, const std::string& summary) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTART:20270105T093000Z\r\nDTEND:20270105T100000Z\r\nSUMMARY:" + summary +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Builds the REPORT answers from href, etag and data. Empty data gives an entry with the etag
// alone, as in a list of changes. The etag word "gone" gives a removal. A token, if given, is
// placed after the entries.
std::string Objects(std::initializer_list<std::tuple<std::string, std::string, std::string>> items,
                    const std::string& token = "") {
    std::string body = "<d:multistatus xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">";
    for (const auto& [href, etag, data] : items) {
        body += "<d:response><d:href>" + href + "</d:href>";
        if (etag == "gone") {
            body += "<d:status>HTTP/1.1 404 Not Found</d:status></d:response>";
            continue;
        }
        body += "<d:propstat><d:prop><d:getetag>" + etag + "</d:getetag>";
        // The object travels as text inside XML, so it has to be escaped.
        if (!data.empty()) body += "<c:calendar-data>" + XmlEscaped(data) + "</c:calendar-data>";
        body += "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
    }
    if (!token.empty()) body += "<d:sync-token>" + token + "</d:sync-token>";
    return body + "</d:multistatus>";
}

TEST(CalDavSync, FirstReadThenTokensThenARefusedTokenReadWhole) {
    // The calendar as the server lists it now; "copy" is what was kept from the last time. Each
    // step below changes the listed token and syncs the same copy, so the steps depend on their
    // order.
    RemoteCalendar cal;
    cal.address = At(L"https://cal.example.com/alice/work/");
    cal.syncToken = "tok-1";
    const TimeRange range{"20260101T000000Z", "20280101T000000Z"};
    CalendarCopy copy;

    ScriptedServer s;
    s.On("REPORT /alice/work/",
         {207, Objects({{"/alice/work/a.ics", "\"a1\"", Object("a", "Dentist")},
                        {"/alice/work/b.ics", "\"b1\"", Object("b", "Lunch")}})});
    SyncResult r = SyncCalendar(s, kXml, cal, range, copy);
    EXPECT_FALSE(r.failure);
    // An empty copy has no token to continue from, so everything in the time range is read even
    // though the listing offers one.
    EXPECT_TRUE(r.fullRead && r.changed);
    EXPECT_NE(
        s.bodies.back().find("time-range start=\"20260101T000000Z\" end=\"20280101T000000Z\""),
        std::string::npos);
    EXPECT_EQ(copy.objects.size(), 2u);
    // The answer carried no token, so the listed one is kept for the next sync.
    EXPECT_EQ(copy.syncToken, "tok-1");

    // The same token listed: nothing asked.
    const std::size_t before = s.asked.size();
    r = SyncCalendar(s, kXml, cal, range, copy);
    EXPECT_FALSE(r.changed || r.fullRead);
    EXPECT_EQ(s.asked.size(), before);

    // A new token: what changed since tok-1, then the changed one's data.
    cal.syncToken = "tok-2";
    ScriptedServer s2;
    // Two answers for one path: first the changes (a altered, b removed, c new) without data, then
    // the data of a and c.
    s2.On("REPORT /alice/work/", {207, Objects({{"/alice/work/a.ics", "\"a2\"", ""},
                                                {"/alice/work/b.ics", "gone", ""},
                                                {"/alice/work/c.ics", "\"c1\"", ""}},
                                               "tok-2")});
    s2.On("REPORT /alice/work/",
          {207, Objects({{"/alice/work/a.ics", "\"a2\"", Object("a", "Dentist moved")},
                         {"/alice/work/c.ics", "\"c1\"", Object("c", "Call")}})});
    r = SyncCalendar(s2, kXml, cal, range, copy);
    EXPECT_FALSE(r.failure);
    EXPECT_TRUE(r.changed);
    EXPECT_FALSE(r.fullRead);
    ASSERT_EQ(s2.bodies.size(), 2u);
    // The question starts from the copy's own tok-1 and not from the listed tok-2, which would
    // hide the changes between them.
    EXPECT_NE(s2.bodies[0].find("<d:sync-token>tok-1</d:sync-token>"), std::string::npos);
    EXPECT_NE(s2.bodies[1].find("calendar-multiget"), std::string::npos);
    EXPECT_EQ(copy.syncToken, "tok-2");
    EXPECT_EQ(copy.objects.count("/alice/work/b.ics"), 0u);
    EXPECT_EQ(copy.objects.at("/alice/work/a.ics").etag, "\"a2\"");
    // Objects a and c remain, each with one event.
    EXPECT_EQ(CalendarOfCopy(copy, "Work").events.size(), 2u);

    // The server forgot tok-2: one full read.
    cal.syncToken = "tok-9";
    ScriptedServer s3;
    // A 403 naming valid-sync-token refuses only the token, not the user, so the same call goes on
    // to a full read.
    s3.On("REPORT /alice/work/", {403, "<error xmlns=\"DAV:\"><valid-sync-token/></error>"});
    s3.On("REPORT /alice/work/",
          {207, Objects({{"/alice/work/a.ics", "\"a3\"", Object("a", "Again")}})});
    r = SyncCalendar(s3, kXml, cal, range, copy);
    EXPECT_FALSE(r.failure);
    EXPECT_TRUE(r.tokenRefused && r.fullRead && r.changed);
    // A full read replaces the objects and does not merge them: c is missing from the answer and
    // so leaves the copy.
    EXPECT_EQ(copy.objects.size(), 1u);
    EXPECT_EQ(copy.syncToken, "tok-9");

    // A wrong password keeps the copy as it was.
    cal.syncToken = "tok-10";
    // Taken before the failing sync, to show that neither the objects nor the token move. With
    // tok-9 still in place, the next sync can ask for the same changes again.
    const CalendarCopy kept = copy;
    ScriptedServer s4;
    s4.On("REPORT /alice/work/", {401, ""});
    r = SyncCalendar(s4, kXml, cal, range, copy);
    EXPECT_EQ(r.failure.problem, AccountProblem::WrongPassword);
    EXPECT_EQ(copy, kept);
}

TEST(CalDavSync, WithoutSyncTheCtagAndEtagsDecide) {
    RemoteCalendar cal;
    cal.address = At(L"https://cal.example.com/c/");
    // No sync token is set, so the ctag alone tells whether anything changed.
    cal.ctag = "c1";
    const TimeRange range{"20260101T000000Z", "20280101T000000Z"};
    CalendarCopy copy;
    ScriptedServer s;
    s.On("REPORT /c/", {207, Objects({{"/c/a.ics", "\"a1\"", Object("a", "A")},
                                      {"/c/b.ics", "\"b1\"", Object("b", "B")}})});
    ASSERT_FALSE(SyncCalendar(s, kXml, cal, range, copy).failure);
    // Same ctag: nothing asked.
    const std::size_t asked = s.asked.size();
    EXPECT_FALSE(SyncCalendar(s, kXml, cal, range, copy).changed);
    EXPECT_EQ(s.asked.size(), asked);
    // New ctag: the ETags, then only the changed object.
    cal.ctag = "c2";
    ScriptedServer s2;
    // Against the copy, a still has "a1" while b went from "b1" to "b2", so b is the only object
    // worth fetching.
    s2.On("REPORT /c/", {207, Objects({{"/c/a.ics", "\"a1\"", ""}, {"/c/b.ics", "\"b2\"", ""}})});
    s2.On("REPORT /c/", {207, Objects({{"/c/b.ics", "\"b2\"", Object("b", "B2")}})});
    const SyncResult r = SyncCalendar(s2, kXml, cal, range, copy);
    EXPECT_TRUE(r.changed);
    ASSERT_EQ(s2.bodies.size(), 2u);
    // The first request must not ask for the data, otherwise comparing the etags would save
    // nothing.
    EXPECT_EQ(s2.bodies[0].find("calendar-data"), std::string::npos);
    EXPECT_NE(s2.bodies[1].find("<d:href>/c/b.ics</d:href>"), std::string::npos);
    EXPECT_EQ(s2.bodies[1].find("/c/a.ics"), std::string::npos);
    EXPECT_EQ(copy.objects.at("/c/b.ics").etag, "\"b2\"");
    EXPECT_EQ(copy.objects.at("/c/a.ics").etag, "\"a1\"");
}

TEST(CalDavWrite, PreconditionsAndAConflictBringsTheServersVersion) {
    struct Case {
        const char* name;
        std::string etag, data;
        ScriptedServer::Answer answer;
        std::wstring method;
        AccountProblem problem;
    };
    const FeedAddress cal = At(L"https://cal.example.com/c/");
    // The etag picks the precondition and the data picks the method: no etag must create, an etag
    // must match, and empty data deletes. A 404 on a delete counts as done, since the object is
    // gone either way.
    const std::vector<Case> cases = {
        {"new", "", Object("n", "New"), {201, "", "\"n1\""}, L"PUT", AccountProblem::None},
        {"changed", "\"a1\"", Object("a", "A2"), {204, "", "\"a2\""}, L"PUT", AccountProblem::None},
        {"deleted", "\"a1\"", "", {204, ""}, L"DELETE", AccountProblem::None},
        {"deleted already", "\"a1\"", "", {404, ""}, L"DELETE", AccountProblem::None},
        {"changed elsewhere",
         "\"a1\"",
         Object("a", "Mine"),
         {412, ""},
         L"PUT",
         AccountProblem::Conflict},
        {"server away",
         "\"a1\"",
         Object("a", "Mine"),
         {0, "", "", FetchOutcome::CannotConnect},
         L"PUT",
         AccountProblem::Network},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer s;
        s.On(std::string(c.method.begin(), c.method.end()) + " /c/a.ics", c.answer);
        // Scripted for every row, so a server copy that appears only after a 412 shows that the
        // conflict caused the read, not that an answer happened to exist.
        s.On("GET /c/a.ics", {200, Object("a", "Theirs"), "\"a9\""});
        const WriteResult w = WriteObject(s, cal, "a.ics", c.etag, c.data);
        EXPECT_EQ(w.failure.problem, c.problem);
        ASSERT_FALSE(s.requests.empty());
        // The write is the first request; in a conflict the GET for the server's version follows
        // it.
        const DavRequest& sent = s.requests.front();
        EXPECT_EQ(sent.method, c.method);
        // Without an etag the write asks that nothing exists at the path yet, so it can't
        // overwrite an object made elsewhere. With one, the If-Match value goes out with its
        // quotes.
        EXPECT_EQ(sent.ifNoneMatchAny, c.etag.empty());
        EXPECT_EQ(sent.ifMatch, std::wstring(c.etag.begin(), c.etag.end()));
        if (c.problem == AccountProblem::None) {
            // The new etag is what a later write has to match; a delete brings none.
            EXPECT_EQ(w.etag, c.answer.etag);
        }
        if (c.problem == AccountProblem::Conflict) {
            ASSERT_TRUE(w.serverCopy);
            EXPECT_EQ(w.serverCopy->etag, "\"a9\"");
            EXPECT_NE(w.serverCopy->data.find("Theirs"), std::string::npos);
        } else {
            EXPECT_FALSE(w.serverCopy);
        }
    }
}

TEST(CalDavCopy, WrittenAndReadBackOrRefusedWhenDamaged) {
    CalendarCopy copy;
    copy.syncToken = "http://radicale.org/ns/sync/abc";
    // Quotes, a space and a line break in the ctag, line breaks and Korean text in the data, and
    // an object with nothing in it: the format has to bring all of them back unchanged.
    copy.ctag = "\"c 1\"\n";
    copy.complete = true;
    copy.objects["/a/b.ics"] = {"\"e1\"", Object("b", "줄\n바꿈")};
    copy.objects["/a/empty.ics"] = {"", ""};
    const std::string text = WriteCopyText(copy);
    EXPECT_EQ(ReadCopyText(text), copy);
    // A copy cut by even one byte is refused as a whole, so missing objects are not mistaken for
    // removed ones.
    for (std::size_t cut : {text.size() - 1, text.size() / 2, std::size_t{10}})
        EXPECT_FALSE(ReadCopyText(text.substr(0, cut))) << cut;
    // A calendar file is not a copy file, though it is readable text.
    EXPECT_FALSE(ReadCopyText("BEGIN:VCALENDAR\r\n"));
}

} // namespace
} // namespace tulma::caldav
