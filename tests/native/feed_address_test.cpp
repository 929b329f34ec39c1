// A feed's address as typed or linked, how much of it is shown, and the
// rules of fetching: refresh intervals, retries and redirects.
#include "feeds/FeedAddress.h"
#include "feeds/FetchPolicy.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

TEST(FeedAddress, ReadsWhatUsersAndLinksGive) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* url; // empty: refused
        AddressProblem problem;
        bool consent; // plain http to another computer
    } const cases[] = {
        {L"https://calendar.google.com/calendar/ical/x%40group/private-abc/basic.ics",
         L"https://calendar.google.com/calendar/ical/x%40group/private-abc/basic.ics",
         AddressProblem::None, false},
        {L"webcal://p52-caldav.icloud.com/published/2/MTIz",
         L"https://p52-caldav.icloud.com/published/2/MTIz", AddressProblem::None, false},
        {L"WEBCAL://Example.COM/Feed.ics", L"https://example.com/Feed.ics", AddressProblem::None,
         false},
        {L"webcals://example.com/a.ics", L"https://example.com/a.ics", AddressProblem::None, false},
        {L"  https://example.com/a.ics\r\n", L"https://example.com/a.ics", AddressProblem::None,
         false},
        {L"https://example.com", L"https://example.com/", AddressProblem::None, false},
        {L"https://example.com?x=1", L"https://example.com/?x=1", AddressProblem::None, false},
        {L"https://example.com/a.ics#top", L"https://example.com/a.ics", AddressProblem::None,
         false},
        {L"https://example.com:443/a.ics", L"https://example.com/a.ics", AddressProblem::None,
         false},
        {L"https://localhost:8443/a.ics", L"https://localhost:8443/a.ics", AddressProblem::None,
         false},
        {L"http://example.com/a.ics", L"http://example.com/a.ics", AddressProblem::None, true},
        {L"http://127.0.0.1:8080/a.ics", L"http://127.0.0.1:8080/a.ics", AddressProblem::None,
         false},
        {L"http://127.1.2.3/a.ics", L"http://127.1.2.3/a.ics", AddressProblem::None, false},
        {L"http://localhost/a.ics", L"http://localhost/a.ics", AddressProblem::None, false},
        {L"http://[::1]:8080/a.ics", L"http://[::1]:8080/a.ics", AddressProblem::None, false},
        {L"http://128.0.0.1/a.ics", L"http://128.0.0.1/a.ics", AddressProblem::None, true},
        {L"http://127.0.0.1.example.com/", L"http://127.0.0.1.example.com/", AddressProblem::None,
         true},
        {L"http://localhost.example.com/", L"http://localhost.example.com/", AddressProblem::None,
         true},
        {L"http://user:pw@127.0.0.1/a.ics", L"http://127.0.0.1/a.ics", AddressProblem::None, false},
        {L"", L"", AddressProblem::Empty, false},
        {L"   ", L"", AddressProblem::Empty, false},
        {L"ftp://example.com/a.ics", L"", AddressProblem::UnknownScheme, false},
        {L"file:///C:/a.ics", L"", AddressProblem::UnknownScheme, false},
        {L"example.com/a.ics", L"", AddressProblem::UnknownScheme, false},
        {L"https://", L"", AddressProblem::NoHost, false},
        {L"https:///a.ics", L"", AddressProblem::NoHost, false},
        {L"https://[::1/a.ics", L"", AddressProblem::NoHost, false},
        {L"https://example.com:0/", L"", AddressProblem::BadPort, false},
        {L"https://example.com:65536/", L"", AddressProblem::BadPort, false},
        {L"https://example.com:8x/", L"", AddressProblem::BadPort, false},
        {L"https://example.com:/", L"", AddressProblem::BadPort, false},
        {L"https://example.com/a b.ics", L"", AddressProblem::BadCharacter, false},
        {L"https://example.com/a\x01.ics", L"", AddressProblem::BadCharacter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const AddressReading r = ReadFeedAddress(c.typed);
        EXPECT_EQ(r.problem, c.problem);
        ASSERT_EQ(r.address.has_value(), *c.url != 0);
        if (r.address) {
            EXPECT_EQ(r.address->Url(), c.url);
        }
        EXPECT_EQ(r.needsUnencryptedConsent, c.consent);
    }
}

TEST(FeedAddress, ShownOnlyAsSchemeAndHost) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* shown;
    } const cases[] = {
        {L"https://calendar.google.com/calendar/ical/secret/basic.ics",
         L"https://calendar.google.com/\u2026"},
        {L"webcal://example.com/private-token?key=abc", L"https://example.com/\u2026"},
        {L"http://127.0.0.1:8080/a.ics", L"http://127.0.0.1:8080/\u2026"},
        {L"https://user:secret@example.com/a.ics", L"https://example.com/\u2026"},
    };
    for (const Case& c : cases) {
        const AddressReading r = ReadFeedAddress(c.typed);
        ASSERT_TRUE(r.address) << c.typed;
        EXPECT_EQ(ShortenedAddress(*r.address), c.shown);
    }
}

TEST(FetchPolicy, RefreshesHourlyAndNeverMoreOftenThanAQuarter) {
    EXPECT_EQ(RefreshInterval(std::nullopt), 3600);
    EXPECT_EQ(RefreshInterval(0), 3600); // a wish of nothing is none
    EXPECT_EQ(RefreshInterval(-60), 3600);
    EXPECT_EQ(RefreshInterval(60), 900);
    EXPECT_EQ(RefreshInterval(900), 900);
    EXPECT_EQ(RefreshInterval(4 * 3600), 4 * 3600);
    EXPECT_EQ(RefreshInterval(7 * 86400), 7 * 86400);
}

TEST(FetchPolicy, RetriesSoonerFirstThenUpToTheInterval) {
    struct Case {
        int failures;
        FeedSeconds interval, delay;
    } const cases[] =
        {
            {1, 3600, 300},  {2, 3600, 600},  {3, 3600, 1200},    {4, 3600, 2400},
            {5, 3600, 3600}, {6, 3600, 3600}, {1000, 3600, 3600}, {1, 900, 300},
            {3, 900, 900},   {0, 3600, 300},  {9, 86400, 76800},  {10, 86400, 86400},
            {1, 60, 300}, // an interval shorter than the first retry waits that
        };
    for (const Case& c : cases)
        EXPECT_EQ(RetryDelay(c.failures, c.interval), c.delay)
            << c.failures << " failures, interval " << c.interval;
}

TEST(FetchPolicy, FollowsRedirectsOnlyWhereItIsSafe) {
    const FeedAddress base = *ReadFeedAddress(L"https://example.com/cal/feed.ics?k=1").address;
    const FeedAddress plain = *ReadFeedAddress(L"http://127.0.0.1:8080/cal/feed.ics").address;
    struct Case {
        const FeedAddress* from;
        int status;
        const wchar_t* location;
        int followed;
        RedirectVerdict verdict;
        const wchar_t* next; // when followed
        bool permanent, sameServer;
    } const cases[] = {
        {&base, 301, L"https://example.com/new.ics", 0, RedirectVerdict::Follow,
         L"https://example.com/new.ics", true, true},
        {&base, 308, L"https://other.example/new.ics", 0, RedirectVerdict::Follow,
         L"https://other.example/new.ics", true, false},
        {&base, 302, L"/moved.ics", 0, RedirectVerdict::Follow, L"https://example.com/moved.ics",
         false, true},
        {&base, 303, L"other.ics", 1, RedirectVerdict::Follow, L"https://example.com/cal/other.ics",
         false, true},
        {&base, 307, L"?k=2", 4, RedirectVerdict::Follow, L"https://example.com/cal/feed.ics?k=2",
         false, true},
        {&base, 302, L"../up/./a.ics", 0, RedirectVerdict::Follow, L"https://example.com/up/a.ics",
         false, true},
        {&base, 302, L"//cdn.example/a.ics", 0, RedirectVerdict::Follow,
         L"https://cdn.example/a.ics", false, false},
        {&base, 302, L"https://example.com:8443/a.ics", 0, RedirectVerdict::Follow,
         L"https://example.com:8443/a.ics", false, false},
        {&base, 302, L"HTTPS://EXAMPLE.COM/a.ics", 0, RedirectVerdict::Follow,
         L"https://example.com/a.ics", false, true},
        {&base, 302, L"/a.ics#frag", 0, RedirectVerdict::Follow, L"https://example.com/a.ics",
         false, true},
        {&plain, 301, L"https://example.com/a.ics", 0, RedirectVerdict::Follow,
         L"https://example.com/a.ics", true, false},
        {&plain, 302, L"http://127.0.0.1:8080/b.ics", 0, RedirectVerdict::Follow,
         L"http://127.0.0.1:8080/b.ics", false, true},
        {&base, 302, L"http://example.com/a.ics", 0, RedirectVerdict::ToUnencrypted, L"", false,
         false},
        {&base, 302, L"//example.com/a.ics", 5, RedirectVerdict::TooMany, L"", false, false},
        {&base, 302, L"", 0, RedirectVerdict::BadLocation, L"", false, false},
        {&base, 302, L"webcal://example.com/a.ics", 0, RedirectVerdict::BadLocation, L"", false,
         false},
        {&base, 302, L"ftp://example.com/a.ics", 0, RedirectVerdict::BadLocation, L"", false,
         false},
        {&base, 302, L"/a b.ics", 0, RedirectVerdict::BadLocation, L"", false, false},
        {&base, 200, L"/a.ics", 0, RedirectVerdict::NotARedirect, L"", false, false},
        {&base, 304, L"/a.ics", 0, RedirectVerdict::NotARedirect, L"", false, false},
        {&base, 300, L"/a.ics", 0, RedirectVerdict::NotARedirect, L"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.status << " " << c.location << " after " << c.followed);
        const Redirect r = NextRedirect(*c.from, c.status, c.location, c.followed);
        EXPECT_EQ(r.verdict, c.verdict);
        if (r.verdict != RedirectVerdict::Follow) continue;
        EXPECT_EQ(r.next.Url(), c.next);
        EXPECT_EQ(r.permanent, c.permanent);
        EXPECT_EQ(r.sameServer, c.sameServer);
    }
}

} // namespace
} // namespace tulma
