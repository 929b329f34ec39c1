// Calendar feeds fetched through WinHTTP from a real server on 127.0.0.1
// (tests/support/feed_server.py, started here and stopped at the end):
// conditional requests, each redirect the program follows itself, phases
// and the whole fetch timed out, sizes capped, HTTP errors, gzip, HTTPS with
// a test CA in the prefix's root store and without it, and the worker that
// posts results to a window.
#include "win32/net/FeedFetchWorker.h"

#include "tulma_version.h"
#include "win/FeedServer.h"
#include "win/TrustedTestCa.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <wincrypt.h>

#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tulma {
namespace {

using test::TrustedTestCa;

constexpr char kFeedStart[] = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
constexpr std::int64_t kServerLimit = 20 * 1024 * 1024; // the server's "limit" body

FeedServer server;
TrustedTestCa testCa;

class FeedFetchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server.Start();
        if (!::testing::Test::HasFatalFailure()) testCa.Add(server.CaFile());
    }
    static void TearDownTestSuite() {
        testCa.Remove();
        server.Stop();
    }
    void SetUp() override {
        if (HasFailure()) GTEST_SKIP() << "no server";
    }
    static FeedFetchResult Fetch(FeedFetchRequest request) {
        FeedFetcher fetcher;
        return fetcher.Fetch(request);
    }
    static FeedFetchResult Fetch(const FeedAddress& address) {
        FeedFetchRequest request;
        request.address = address;
        return Fetch(request);
    }
};

std::string Describe(const FeedFetchResult& r) {
    return "outcome " + std::to_string(static_cast<int>(r.outcome)) + ", status " +
           std::to_string(r.httpStatus) + ", error " + std::to_string(r.systemError);
}

TEST_F(FeedFetchTest, AFeedComesWholeWithTheProgramsName) {
    const FeedFetchResult feed = Fetch(server.Address(false, "/feed"));
    ASSERT_EQ(feed.outcome, FetchOutcome::Ok) << Describe(feed);
    EXPECT_EQ(feed.httpStatus, 200);
    EXPECT_EQ(feed.body.rfind(kFeedStart, 0), 0u);
    EXPECT_NE(feed.body.find("END:VCALENDAR\r\n"), std::string::npos);
    EXPECT_FALSE(feed.movedPermanently);
    EXPECT_EQ(feed.finalAddress, server.Address(false, "/feed"));

    // The server echoes what it was sent.
    const FeedFetchResult echo = Fetch(server.Address(false, "/echo"));
    ASSERT_EQ(echo.outcome, FetchOutcome::Ok) << Describe(echo);
    EXPECT_NE(echo.body.find("User-Agent: TulmaCalendar/" TULMA_VERSION_TEXT " (Windows)"),
              std::string::npos)
        << echo.body;
    EXPECT_EQ(echo.body.find("If-None-Match"), std::string::npos);
}

// The second fetch carries the first answer's validator and gets a 304.
TEST_F(FeedFetchTest, AnUnchangedFeedIsNotModified) {
    struct Case {
        const char* path;
        bool byEtag;
    };
    for (const Case& c : {Case{"/etag", true}, Case{"/modified", false}}) {
        SCOPED_TRACE(c.path);
        const FeedFetchResult first = Fetch(server.Address(false, c.path));
        ASSERT_EQ(first.outcome, FetchOutcome::Ok) << Describe(first);
        EXPECT_EQ(first.etag, c.byEtag ? L"\"feed-v1\"" : L"");
        EXPECT_EQ(first.lastModified, c.byEtag ? L"" : L"Tue, 05 Jan 2027 09:00:00 GMT");

        FeedFetchRequest again;
        again.address = server.Address(false, c.path);
        again.etag = first.etag;
        again.lastModified = first.lastModified;
        const FeedFetchResult second = Fetch(again);
        EXPECT_EQ(second.outcome, FetchOutcome::NotModified) << Describe(second);
        EXPECT_EQ(second.httpStatus, 304);
        EXPECT_TRUE(second.body.empty());
        EXPECT_EQ(second.etag, first.etag);
        EXPECT_EQ(second.lastModified, first.lastModified);

        // A validator the server does not have gets the whole feed.
        again.etag = again.etag.empty() ? L"" : L"\"feed-v0\"";
        again.lastModified = again.lastModified.empty() ? L"" : L"Mon, 04 Jan 2027 09:00:00 GMT";
        EXPECT_EQ(Fetch(again).outcome, FetchOutcome::Ok);
    }
}

// WinHTTP's own following is off: each of these is followed here (Wine
// would not follow 303 and 308 at all), and only 301 and 308 all the way
// count as a move to remember.
TEST_F(FeedFetchTest, RedirectsAreFollowedByTheProgram) {
    struct Case {
        bool secure;
        const char* path;
        FetchOutcome outcome;
        int redirects;
        bool moved;
        const char* finalPath;
    };
    const Case cases[] = {
        {false, "/redirect/301", FetchOutcome::Ok, 1, true, "/feed"},
        {false, "/redirect/302", FetchOutcome::Ok, 1, false, "/feed"},
        {false, "/redirect/303", FetchOutcome::Ok, 1, false, "/feed"},
        {false, "/redirect/307", FetchOutcome::Ok, 1, false, "/feed"},
        {false, "/redirect/308", FetchOutcome::Ok, 1, true, "/feed"},
        {true, "/redirect/308", FetchOutcome::Ok, 1, true, "/feed"},
        {false, "/relative/redirect", FetchOutcome::Ok, 1, false, "/feed"},
        {false, "/moved-then-found", FetchOutcome::Ok, 2, false, "/feed"},
        {false, "/chain/5", FetchOutcome::Ok, 5, true, "/chain/0"},
        {false, "/chain/6", FetchOutcome::TooManyRedirects, 5, true, "/chain/1"},
        {false, "/no-location", FetchOutcome::BadRedirect, 0, false, "/no-location"},
        {true, "/to-http", FetchOutcome::RedirectToUnencrypted, 0, false, "/to-http"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.secure ? "https " : "http ") + c.path);
        const FeedFetchResult r = Fetch(server.Address(c.secure, c.path));
        ASSERT_EQ(r.outcome, c.outcome) << Describe(r);
        EXPECT_EQ(r.redirectsFollowed, c.redirects);
        EXPECT_EQ(r.movedPermanently, c.moved);
        EXPECT_EQ(r.finalAddress, server.Address(c.secure, c.finalPath));
        if (c.outcome == FetchOutcome::Ok) {
            EXPECT_EQ(r.body.rfind(kFeedStart, 0), 0u);
        }
    }
}

// Shortened timeouts: the server is slower than each of them, but would
// answer in the end (a fetch without them would come back Ok).
TEST_F(FeedFetchTest, ASlowServerTimesOut) {
    FeedFetchRequest lateHeaders;
    lateHeaders.address = server.Address(false, "/slow-headers?seconds=8");
    lateHeaders.timeouts.receive = 1500;
    const FeedFetchResult headers = Fetch(lateHeaders);
    EXPECT_EQ(headers.outcome, FetchOutcome::TimedOut) << Describe(headers);
    std::printf("headers late: error %lu\n", headers.systemError);

    // Every piece of the body comes within the receive timeout; the whole does not.
    FeedFetchRequest slowBody;
    slowBody.address = server.Address(false, "/slow-body");
    slowBody.timeouts.overall = 2000;
    const FeedFetchResult body = Fetch(slowBody);
    EXPECT_EQ(body.outcome, FetchOutcome::TimedOut) << Describe(body);
    EXPECT_TRUE(body.body.empty());
}

TEST_F(FeedFetchTest, FailuresHaveTheirOwnOutcomes) {
    struct Case {
        const char* what;
        FeedAddress address;
        FetchOutcome outcome;
        int status;
    };
    const Case cases[] = {
        {"404", server.Address(false, "/status/404"), FetchOutcome::HttpError, 404},
        {"500", server.Address(false, "/status/500"), FetchOutcome::HttpError, 500},
        {"declared too large", server.Address(false, "/huge/declared"), FetchOutcome::TooLarge,
         200},
        {"streamed too large", server.Address(false, "/huge/streamed"), FetchOutcome::TooLarge,
         200},
        {"nobody listening", server.Address(false, "/feed", "", "closed"),
         FetchOutcome::CannotConnect, 0},
        {"no such name", ReadFeedAddress(L"https://no-such-host.invalid/feed").address.value(),
         FetchOutcome::NameNotResolved, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FeedFetchResult r = Fetch(c.address);
        EXPECT_EQ(r.outcome, c.outcome) << Describe(r);
        EXPECT_EQ(r.httpStatus, c.status);
        EXPECT_TRUE(r.body.empty());
    }
}

TEST_F(FeedFetchTest, TheLargestBodyAllowedStillComes) {
    const FeedFetchResult r = Fetch(server.Address(false, "/limit"));
    ASSERT_EQ(r.outcome, FetchOutcome::Ok) << Describe(r);
    EXPECT_EQ(static_cast<std::int64_t>(r.body.size()), kServerLimit);
}

TEST_F(FeedFetchTest, GarbageIsNoFeed) {
    const FeedFetchResult r = Fetch(server.Address(false, "/garbage"));
    EXPECT_EQ(r.outcome, FetchOutcome::BadAnswer) << Describe(r);
    EXPECT_EQ(r.systemError, 12152u); // ERROR_WINHTTP_INVALID_SERVER_RESPONSE
    EXPECT_TRUE(r.body.empty());
}

// The server compresses only when asked; the body is the feed either way.
TEST_F(FeedFetchTest, GzipIsDecodedWhereTheSystemDoesIt) {
    const FeedFetchResult echo = Fetch(server.Address(false, "/echo"));
    const bool asked = echo.body.find("gzip") != std::string::npos;
    std::printf("the system %s gzip\n", asked ? "asks for" : "does not ask for");
    const FeedFetchResult r = Fetch(server.Address(false, "/gzip"));
    ASSERT_EQ(r.outcome, FetchOutcome::Ok) << Describe(r);
    EXPECT_EQ(r.body, Fetch(server.Address(false, "/feed")).body);
}

// Wine's chain check reads the machine's root store; it matches names, not
// IP addresses, so the server's certificate names localhost.
TEST_F(FeedFetchTest, HttpsNeedsATrustedCertificateForTheName) {
    const FeedFetchResult trusted = Fetch(server.Address(true, "/feed"));
    ASSERT_EQ(trusted.outcome, FetchOutcome::Ok) << Describe(trusted);
    EXPECT_EQ(trusted.body.rfind(kFeedStart, 0), 0u);

    const FeedFetchResult unknownCa = Fetch(server.Address(true, "/feed", "", "untrusted"));
    EXPECT_EQ(unknownCa.outcome, FetchOutcome::CertificateInvalid) << Describe(unknownCa);
    std::printf("unknown CA: error %lu\n", unknownCa.systemError);

    const FeedFetchResult byAddress = Fetch(server.Address(true, "/feed", "127.0.0.1"));
    EXPECT_EQ(byAddress.outcome, FetchOutcome::CertificateInvalid) << Describe(byAddress);
    std::printf("by IP address: error %lu\n", byAddress.systemError);
}

TEST(FeedFetchOutcome, WinesCodesAreMapped) {
    struct Case {
        unsigned long error;
        FetchOutcome outcome;
    };
    const Case cases[] = {
        {12007, FetchOutcome::NameNotResolved},
        {12029, FetchOutcome::CannotConnect},
        {12002, FetchOutcome::TimedOut},
        {10060, FetchOutcome::TimedOut},
        {12157, FetchOutcome::CertificateInvalid},
        {12175, FetchOutcome::CertificateInvalid},
        {12045, FetchOutcome::CertificateInvalid},
        {12038, FetchOutcome::CertificateInvalid},
        {12044, FetchOutcome::CertificateInvalid},
        {12017, FetchOutcome::Cancelled},
        {12152, FetchOutcome::BadAnswer},
        {12153, FetchOutcome::BadAnswer},
        {5, FetchOutcome::OtherError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutcomeOfSystemError(c.error), c.outcome) << c.error;
}

// Cancel() from another thread ends a fetch blocked waiting for headers as
// Cancelled (without it, it would time out). Windows ends the blocked call
// at once; Wine 8 only at the call's own timeout, which is why it is short.
TEST_F(FeedFetchTest, CancelEndsAFetchUnderWay) {
    FeedFetcher fetcher;
    FeedFetchRequest slow;
    slow.address = server.Address(false, "/slow-headers?seconds=60&tag=cancel");
    slow.timeouts.receive = 4000;
    FeedFetchResult result;
    std::thread fetching([&] { result = fetcher.Fetch(slow); });
    FeedFetcher probe;
    FeedFetchRequest waiting;
    waiting.address = server.Address(false, "/waiting?tag=cancel");
    EXPECT_TRUE(WaitFor([&] { return probe.Fetch(waiting).body == "1"; }));
    fetcher.Cancel();
    fetching.join();
    EXPECT_EQ(result.outcome, FetchOutcome::Cancelled) << Describe(result);
    // Cancelled for good.
    EXPECT_EQ(fetcher.Fetch(waiting).outcome, FetchOutcome::Cancelled);
}

constexpr UINT kFetched = WM_APP + 7;

struct ReportWindow {
    ReportWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TulmaFeedReportWindow";
        RegisterClassW(&wc);
        hwnd = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             wc.hInstance, nullptr);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ReportWindow() {
        if (hwnd) DestroyWindow(hwnd);
    }
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == kFetched) {
            auto* self = reinterpret_cast<ReportWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (self && !self->take) {
                self->untaken.push_back(lp);
                return 0;
            }
            std::unique_ptr<FeedFetchReport> report = TakeFeedFetchReport(lp);
            if (self && report) {
                EXPECT_EQ(report->requestId, static_cast<std::uint64_t>(wp));
                self->reports.push_back(std::move(*report));
            }
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    HWND hwnd = nullptr;
    bool take = true;
    std::vector<FeedFetchReport> reports;
    std::vector<LPARAM> untaken; // messages read without taking their reports
};

TEST_F(FeedFetchTest, TheWorkerPostsEachResultInTurn) {
    ReportWindow window;
    ASSERT_NE(window.hwnd, nullptr);
    FeedFetchWorker worker(window.hwnd, kFetched);
    const DWORD windowThread = GetCurrentThreadId();
    FeedFetchRequest feed, missing, moved;
    feed.address = server.Address(false, "/feed");
    missing.address = server.Address(false, "/status/404");
    moved.address = server.Address(true, "/redirect/301");
    const std::uint64_t ids[] = {worker.Enqueue(feed), worker.Enqueue(missing),
                                 worker.Enqueue(moved)};
    // The window's thread is free meanwhile: it pumps messages here.
    ASSERT_TRUE(WaitFor([&] { return window.reports.size() == 3; }));
    EXPECT_EQ(GetCurrentThreadId(), windowThread);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window.reports[i].requestId, ids[i]);
    EXPECT_EQ(window.reports[0].result.outcome, FetchOutcome::Ok);
    EXPECT_EQ(window.reports[1].result.outcome, FetchOutcome::HttpError);
    EXPECT_EQ(window.reports[1].result.httpStatus, 404);
    EXPECT_EQ(window.reports[2].result.outcome, FetchOutcome::Ok);
    EXPECT_TRUE(window.reports[2].result.movedPermanently);
}

// A report posted but never taken (its window went) is freed as the worker
// stops; its message, read later, finds nothing instead of freed memory.
TEST_F(FeedFetchTest, AReportNotTakenIsFreedWithItsWorker) {
    ReportWindow window;
    window.take = false;
    {
        FeedFetchWorker worker(window.hwnd, kFetched);
        FeedFetchRequest feed;
        feed.address = server.Address(false, "/feed");
        worker.Enqueue(feed);
        ASSERT_TRUE(WaitFor([&] { return window.untaken.size() == 1; }));
    }
    EXPECT_EQ(TakeFeedFetchReport(window.untaken[0]), nullptr);
}

TEST_F(FeedFetchTest, AReportIsTakenOnce) {
    ReportWindow window;
    window.take = false;
    FeedFetchWorker worker(window.hwnd, kFetched);
    FeedFetchRequest feed;
    feed.address = server.Address(false, "/feed");
    worker.Enqueue(feed);
    ASSERT_TRUE(WaitFor([&] { return window.untaken.size() == 1; }));
    std::unique_ptr<FeedFetchReport> report = TakeFeedFetchReport(window.untaken[0]);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->result.outcome, FetchOutcome::Ok);
    EXPECT_EQ(TakeFeedFetchReport(window.untaken[0]), nullptr);
}

// Stopping while a fetch hangs on a slow server returns and posts nothing,
// also where the system does not end the blocked call at once (Wine).
TEST_F(FeedFetchTest, StoppingTheWorkerCancelsItsFetch) {
    ReportWindow window;
    FeedFetchWorker worker(window.hwnd, kFetched);
    FeedFetchRequest slow, next;
    slow.address = server.Address(false, "/slow-headers?seconds=60&tag=stop");
    next.address = server.Address(false, "/feed");
    worker.Enqueue(slow);
    worker.Enqueue(next);
    FeedFetcher probe;
    FeedFetchRequest waiting;
    waiting.address = server.Address(false, "/waiting?tag=stop");
    ASSERT_TRUE(WaitFor([&] { return probe.Fetch(waiting).body == "1"; }));
    std::atomic<bool> stopped = false;
    std::thread stopping([&] {
        worker.Stop();
        stopped = true;
    });
    const bool ended = WaitFor([&] { return stopped.load(); });
    EXPECT_TRUE(ended) << "Stop() did not end the fetch";
    stopping.join();
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, window.hwnd, kFetched, kFetched, PM_REMOVE));
    EXPECT_TRUE(window.reports.empty());
}

} // namespace
} // namespace tulma
