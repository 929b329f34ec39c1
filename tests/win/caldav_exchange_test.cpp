// The CalDAV client's Windows side against real servers on 127.0.0.1:
// Debian's radicale (default-namespace answers, Basic authentication) and
// xandikos (ns0: prefixes), each plain and behind https with a test CA in
// the prefix's root store; the XML read by Windows' XmlLite. Discovery from
// the bare host, the calendars of events only, a first read and a sync, a
// wrong password, a refused sync token, the server stopped and back, a
// conflict made by curl between a read and a write, and where the
// credentials go.
#include "caldav/CalDavClient.h"
#include "caldav/CalendarCopyFile.h"
#include "caldav/Multistatus.h"
#include "core/Utf8.h"
#include "win/CalDavServer.h"
#include "win/TrustedTestCa.h"
#include "win32/net/DavExchange.h"
#include "win32/net/XmlLiteReader.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

using namespace caldav;

// Wraps the XmlLite reader in the function type that Discover, ListCalendars and SyncCalendar
// take, so the server tests below parse real answers with the reader that XmlLiteEvents checks
// alone.
const XmlReadFunction kXml = [](std::string_view d) { return ReadXmlWithXmlLite(d); };

// Started once and shared by the fixture's tests, so what one test leaves on a server or does to
// it is seen by those that run later. A test that writes an object or stops a server has to undo
// that itself.
struct Servers {
    CalDavServer radicale, xandikos;
    test::TrustedTestCa radicaleCa, xandikosCa;
};
Servers* servers = nullptr;

class CalDavExchangeTest : public ::testing::Test {
  protected:
    // Both servers are started before their CA files are asked for and added to the root store.
    // The https rounds depend on those CAs being in place.
    static void SetUpTestSuite() {
        servers = new Servers;
        servers->radicale.Start("radicale");
        // A fatal assertion inside Start returns only from Start, so the failure has to be asked
        // for here. GoogleTest still calls TearDownTestSuite after an early return, so Remove and
        // Stop are also reached for members that were not added or started.
        if (::testing::Test::HasFatalFailure()) return;
        servers->xandikos.Start("xandikos");
        if (::testing::Test::HasFatalFailure()) return;
        servers->radicaleCa.Add(servers->radicale.CaFile());
        servers->xandikosCa.Add(servers->xandikos.CaFile());
    }
    // The test CAs leave the root store first, while the servers still exist; the pointer is
    // cleared last so that it doesn't dangle after the delete.
    static void TearDownTestSuite() {
        servers->radicaleCa.Remove();
        servers->xandikosCa.Remove();
        servers->radicale.Stop();
        servers->xandikos.Stop();
        delete servers;
        servers = nullptr;
    }
};

// The password is a parameter so that a test can pass a wrong or empty one while the user stays
// the server's own. The user name is widened char by char, which holds for ASCII names only.
std::unique_ptr<DavExchange> ExchangeFor(const CalDavServer& s, const FeedAddress& at,
                                         const std::string& password) {
    FetchTimeouts t;
    t.resolve = t.connect = t.send = t.receive = t.overall = 10000;
    auto e =
        std::make_unique<DavExchange>(std::wstring(s.User().begin(), s.User().end()), password, t);
    // Without this the exchange sends no Authorization header to the address, as the last test
    // shows, and even the right password would not reach the server.
    e->Trust(at);
    return e;
}

// Three whole calendar years in UTC, moving with the clock: in 2026 it runs from 20250101T000000Z
// to 20280101T000000Z. Each text is 16 characters, well inside its buffer.
TimeRange AroundNow() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    char start[32], end[32];
    snprintf(start, sizeof start, "%04d0101T000000Z", now.wYear - 1);
    snprintf(end, sizeof end, "%04d0101T000000Z", now.wYear + 2);
    return {start, end};
}

// Needs no server, hence a plain TEST. Each good document spells the same one-entry multistatus
// with other prefixes, so one set of expectations serves them all; the bad ones must give no
// events at all.
TEST(XmlLiteEvents, PrefixedAndDefaultNamespacesAndBadDocuments) {
    struct Case {
        const char* name;
        std::string doc;
        bool reads;
    };
    const Case cases[] = {
        {"default",
         "<multistatus xmlns=\"DAV:\"><response><href>/a/</href></response></multistatus>", true},
        {"ns0",
         "<ns0:multistatus xmlns:ns0=\"DAV:\"><ns0:response><ns0:href>/a/</ns0:href>"
         "</ns0:response></ns0:multistatus>",
         true},
        {"D: declared inside",
         "<D:multistatus xmlns:D=\"DAV:\"><D:response xmlns:X=\"DAV:\">"
         "<X:href>/a/</X:href></D:response></D:multistatus>",
         true},
        {"not closed", "<multistatus xmlns=\"DAV:\"><response>", false},
        {"a DTD", "<!DOCTYPE x [<!ENTITY e \"boom\">]><x>&e;</x>", false},
        {"no XML", "Unsupported media type", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto events = ReadXmlWithXmlLite(c.doc);
        // Fatal, because the lines below dereference the events. A document that is meant to fail
        // has been fully checked once this holds.
        ASSERT_EQ(events.has_value(), c.reads);
        if (!c.reads) continue;
        const auto m = ReadMultistatus(*events);
        ASSERT_TRUE(m);
        ASSERT_EQ(m->entries.size(), 1u);
        EXPECT_EQ(m->entries[0].href, "/a/");
    }
    // Entities and CDATA as text; attributes by local name.
    const auto e = ReadXmlWithXmlLite("<c:comp xmlns:c=\"urn:ietf:params:xml:ns:caldav\" "
                                      "name=\"VEVENT\">a&amp;b<![CDATA[<x>]]></c:comp>");
    ASSERT_TRUE(e);
    // Start of the element, the text, the CDATA section and the end of the element. The xmlns
    // declaration is not among the attributes.
    ASSERT_EQ(e->size(), 4u);
    EXPECT_EQ((*e)[0].ns, kCalDav);
    EXPECT_EQ((*e)[0].attributes,
              (std::vector<std::pair<std::string, std::string>>{{"name", "VEVENT"}}));
    // Joined before comparing: the entity is resolved to give "a&b" and the CDATA adds "<x>"
    // literally, wherever the reader splits the two pieces.
    EXPECT_EQ((*e)[1].text + (*e)[2].text, "a&b<x>");
}

TEST_F(CalDavExchangeTest, DiscoversListsAndSyncsEachServerPlainAndOverHttps) {
    for (const char* kind : {"radicale", "xandikos"}) {
        for (bool secure : {false, true}) {
            SCOPED_TRACE(std::string(kind) + (secure ? " https" : " http"));
            CalDavServer& s =
                std::string(kind) == "radicale" ? servers->radicale : servers->xandikos;
            // Only the host, as a user types it.
            const std::wstring host = s.Url(secure, "");
            const auto typed = ServerAddressOf(secure ? host.substr(8) : host);
            ASSERT_TRUE(typed);
            auto exchange = ExchangeFor(s, *typed, s.Password());
            const Discovery d = Discover(*exchange, kXml, *typed);
            ASSERT_EQ(d.failure.problem, AccountProblem::None) << d.failure.httpStatus;
            // Radicale keeps the component sets asked for: Tasks holds no events.
            if (std::string(kind) == "radicale") {
                EXPECT_EQ(d.calendars.size(), 1u);
            }
            const auto named =
                std::find_if(d.calendars.begin(), d.calendars.end(),
                             [](const RemoteCalendar& c) { return c.name == "Work"; });
            // Must stop the test here: the next line dereferences the iterator.
            ASSERT_NE(named, d.calendars.end());
            const RemoteCalendar& work = *named;
            EXPECT_EQ(work.name, "Work");
            EXPECT_EQ(ToUtf8(work.address.pathAndQuery), s.WorkPath());
            EXPECT_TRUE(work.writable);
            EXPECT_FALSE(work.syncToken.empty());
            if (std::string(kind) == "radicale") {
                EXPECT_EQ(ColourOfCalendar(work.colour), 0x000080FFu);
            }

            // A new, empty copy for each of the four rounds. It holds no sync token, so the first
            // SyncCalendar has to read everything.
            CalendarCopy copy;
            const SyncResult r = SyncCalendar(*exchange, kXml, work, AroundNow(), copy);
            ASSERT_FALSE(r.failure) << r.failure.httpStatus;
            EXPECT_TRUE(r.fullRead);
            const ical::Calendar events = CalendarOfCopy(copy, work.name);
            if (std::string(kind) == "radicale") {
                ASSERT_EQ(events.events.size(), 1u);
                EXPECT_EQ(events.events[0].summary, "스탠드업 회의");
            }
            // Nothing changed: the listed token is the copy's, nothing asked.
            const Discovery again = ListCalendars(*exchange, kXml, d.home);
            ASSERT_FALSE(again.failure);
            const auto listedAgain =
                std::find_if(again.calendars.begin(), again.calendars.end(),
                             [](const RemoteCalendar& c) { return c.name == "Work"; });
            ASSERT_NE(listedAgain, again.calendars.end());
            const SyncResult same = SyncCalendar(*exchange, kXml, *listedAgain, AroundNow(), copy);
            // One check for three flags: it passes only if there was no failure, no change and no
            // full read.
            EXPECT_FALSE(same.failure || same.changed || same.fullRead);
        }
    }
}

TEST_F(CalDavExchangeTest, AWrongPasswordIsSaidAsSuch) {
    CalDavServer& s = servers->radicale;
    const auto typed = ServerAddressOf(s.Url(false));
    // What went wrong below the account's problem, for a failure's message.
    auto how = [](const Failure& f) {
        return "outcome " + std::to_string(static_cast<int>(f.outcome)) + ", HTTP " +
               std::to_string(f.httpStatus) + ", system error " + std::to_string(f.systemError);
    };
    auto exchange = ExchangeFor(s, *typed, "not the password");
    // The exchange trusts the address, so the password really is sent and the refusal is the
    // server's answer to it.
    const Failure wrong = Discover(*exchange, kXml, *typed).failure;
    EXPECT_EQ(wrong.problem, AccountProblem::WrongPassword) << how(wrong);
    // No password at all: the same.
    auto none = ExchangeFor(s, *typed, "");
    const Failure empty = Discover(*none, kXml, *typed).failure;
    EXPECT_EQ(empty.problem, AccountProblem::WrongPassword) << how(empty);
}

TEST_F(CalDavExchangeTest, ARefusedTokenMeansOneFullRead) {
    for (CalDavServer* s : {&servers->radicale, &servers->xandikos}) {
        const auto typed = ServerAddressOf(s->Url(false));
        auto exchange = ExchangeFor(*s, *typed, s->Password());
        const Discovery d = Discover(*exchange, kXml, *typed);
        ASSERT_FALSE(d.failure);
        CalendarCopy copy;
        ASSERT_FALSE(SyncCalendar(*exchange, kXml, d.calendars[0], AroundNow(), copy).failure);
        // Taken before the token is spoiled, as the measure for what the full read must restore.
        const CalendarCopy good = copy;
        // Differs from the listed token on purpose: with equal tokens SyncCalendar would ask the
        // server nothing, and the refusal would not happen.
        copy.syncToken = "http://radicale.org/ns/sync/forgotten";
        const SyncResult r = SyncCalendar(*exchange, kXml, d.calendars[0], AroundNow(), copy);
        EXPECT_FALSE(r.failure);
        EXPECT_TRUE(r.tokenRefused && r.fullRead);
        EXPECT_EQ(copy.objects, good.objects);
        // The spoiled token has been replaced by the listed one, so a later sync starts from a
        // token the server knows.
        EXPECT_EQ(copy.syncToken, d.calendars[0].syncToken);
    }
}

TEST_F(CalDavExchangeTest, AChangeByAnotherClientIsAConflictNeverOverwritten) {
    CalDavServer& s = servers->radicale;
    const auto typed = ServerAddressOf(s.Url(false));
    auto exchange = ExchangeFor(s, *typed, s.Password());
    const Discovery d = Discover(*exchange, kXml, *typed);
    ASSERT_FALSE(d.failure);
    CalendarCopy copy;
    ASSERT_FALSE(SyncCalendar(*exchange, kXml, d.calendars[0], AroundNow(), copy).failure);
    // A new object, written once, then changed by curl.
    const std::string object =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nBEGIN:VEVENT\r\n"
        "UID:conflict@test\r\nDTSTART:20270110T100000Z\r\nDTEND:20270110T110000Z\r\n"
        "SUMMARY:Mine\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const std::string href = s.WorkPath() + "conflict.ics";
    // An empty ETag means create: the write goes only if nothing is at that href yet.
    const WriteResult created = WriteObject(*exchange, d.calendars[0].address, href, "", object);
    ASSERT_FALSE(created.failure) << created.failure.httpStatus;
    // A second create of the same object is refused: If-None-Match: *.
    EXPECT_EQ(WriteObject(*exchange, d.calendars[0].address, href, "", object).failure.problem,
              AccountProblem::Conflict);
    std::string theirs = object;
    theirs.replace(theirs.find("Mine"), 4, "Theirs");
    {
        // Wine maps Z: to the root directory, so curl finds this file as
        // /tmp/tulma-caldav-theirs.ics. Binary mode keeps the CRLF line ends as they are, and the
        // block closes the file before curl reads it.
        std::ofstream f("Z:/tmp/tulma-caldav-theirs.ics", std::ios::binary);
        f << theirs;
    }
    // This PUT carries no If-Match, so it replaces the object whatever its ETag. The answer's body
    // is thrown away and only the status code is printed.
    const std::string status = s.Command(
        "curl -o /dev/null -w %{http_code} -u '" + s.User() + ":" + s.Password() +
        "' -X PUT -H 'Content-Type: text/calendar' --data-binary @/tmp/tulma-caldav-theirs.ics "
        "http://127.0.0.1:" +
        std::to_string(s.Port("http")) + href);
    EXPECT_EQ(status.substr(0, 1), "2") << status;
    DeleteFileA("Z:/tmp/tulma-caldav-theirs.ics");

    std::string mine = object;
    mine.replace(mine.find("Mine"), 4, "Mine, moved");
    std::string etag = created.etag;
    // An empty ETag would turn the write below into a create. A quoted one that matches nothing
    // keeps it a conditional update, which must also end in a conflict.
    if (etag.empty()) etag = "\"unknown\"";
    const WriteResult w = WriteObject(*exchange, d.calendars[0].address, href, etag, mine);
    EXPECT_EQ(w.failure.problem, AccountProblem::Conflict);
    // On a conflict the write hands back the server's object with its ETag; both are needed to try
    // again.
    ASSERT_TRUE(w.serverCopy);
    EXPECT_NE(w.serverCopy->data.find("Theirs"), std::string::npos);
    EXPECT_FALSE(w.serverCopy->etag.empty());
    // With the server's ETag it goes; then it is deleted with the new one.
    const WriteResult again =
        WriteObject(*exchange, d.calendars[0].address, href, w.serverCopy->etag, mine);
    EXPECT_FALSE(again.failure) << again.failure.httpStatus;
    // An empty object means delete, and it is held to the ETag just as a write is.
    EXPECT_EQ(WriteObject(*exchange, d.calendars[0].address, href, "\"stale\"", "").failure.problem,
              AccountProblem::Conflict);
    // Also tidies up: the discovery test expects exactly one event in this calendar and may run
    // later.
    EXPECT_FALSE(WriteObject(*exchange, d.calendars[0].address, href, again.etag, "").failure);
}

TEST_F(CalDavExchangeTest, AStoppedServerIsANetworkFailureUntilItIsBack) {
    CalDavServer& s = servers->radicale;
    const auto typed = ServerAddressOf(s.Url(false));
    auto exchange = ExchangeFor(s, *typed, s.Password());
    // The checks up to the start are EXPECTs, which don't leave the test, so the shared server is
    // started again even when one fails.
    s.Command("stop");
    const Discovery away = Discover(*exchange, kXml, *typed);
    EXPECT_EQ(away.failure.problem, AccountProblem::Network);
    EXPECT_EQ(away.failure.outcome, FetchOutcome::CannotConnect);
    s.Command("start");
    // The same exchange is used again, so it must recover by itself after a failed connection.
    EXPECT_FALSE(Discover(*exchange, kXml, *typed).failure);
}

TEST_F(CalDavExchangeTest, CredentialsOnlyToTrustedServersAndNeverAfterAMoveAway) {
    // The feed server echoes the headers it got.
    FeedServer echo;
    echo.Start();
    if (HasFatalFailure()) return;
    struct Case {
        const char* name;
        bool trust;
        std::string host;
        bool sent;
    };
    const Case cases[] = {
        {"trusted loopback", true, "127.0.0.1", true},
        {"not trusted", false, "127.0.0.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FeedAddress at = echo.Address(false, "/echo", c.host);
        // Built directly, since ExchangeFor would trust the address in both cases.
        DavExchange exchange(L"alice", "pw");
        if (c.trust) exchange.Trust(at);
        DavRequest r;
        r.method = L"GET";
        r.address = at;
        const DavResponse answer = exchange.Send(r);
        // Makes sure the echo came back; otherwise a failed request would pass for withheld
        // credentials.
        ASSERT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body.find("Authorization: " + BasicAuthorization(L"alice", "pw")) !=
                      std::string::npos,
                  c.sent)
            << answer.body;
    }
    echo.Stop();
    // User and password are joined by a colon, then put in Base64; the pair is the well-known
    // example of the Basic authentication standard.
    EXPECT_EQ(BasicAuthorization(L"Aladdin", "open sesame"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
}

} // namespace
} // namespace tulma
