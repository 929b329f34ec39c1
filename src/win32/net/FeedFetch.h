// One calendar feed fetched over WinHTTP, with the program's own rules: the
// redirects followed here (WinHTTP's own following is off, it would not ask
// FetchPolicy), each phase timed out and the whole fetch too, a conditional
// request from the last answer's validators, the size capped.
//
// A feed's address is a password: nothing here writes it anywhere. Only its
// host may appear in diagnostics.
#pragma once
#include "feeds/FeedAddress.h"
#include "feeds/FetchPolicy.h"
#include "win32/net/WinHttpHandles.h"

#include <cstdint>
#include <string>

namespace tulma {

// Milliseconds. Tests shorten them; the program keeps the defaults.
struct FetchTimeouts {
    int resolve = static_cast<int>(kFetchTimeout) * 1000;
    int connect = static_cast<int>(kFetchTimeout) * 1000;
    int send = static_cast<int>(kFetchTimeout) * 1000;
    int receive = static_cast<int>(kFetchTimeout) * 1000; // also waiting for the headers
    int overall = static_cast<int>(kFetchTimeout) * 1000; // every hop and the body together
};

struct FeedFetchRequest {
    FeedAddress address;
    // From the last good answer; empty when there is none.
    std::wstring etag;
    std::wstring lastModified;
    FetchTimeouts timeouts;
    std::int64_t largestBody = kLargestFeedBytes;
};

struct FeedFetchResult {
    FetchOutcome outcome = FetchOutcome::OtherError;
    int httpStatus = 0;            // the last answer's, when one came
    unsigned long systemError = 0; // the Win32 or WinHTTP code behind a failure
    std::string body;              // Ok only: the bytes as received (decoded when gzip)
    std::wstring etag;             // Ok and NotModified: the validators to send next time
    std::wstring lastModified;
    FeedAddress finalAddress;      // where the last request went
    bool movedPermanently = false; // every redirect on the way was 301 or 308
    int redirectsFollowed = 0;
};

// "TulmaCalendar/1.37 (Windows)"
std::wstring FeedUserAgent();

// What a failed WinHTTP or socket call means to the user, Wine's codes included.
FetchOutcome OutcomeOfSystemError(unsigned long error);

// Fetches one feed at a time. Fetch() blocks; Cancel() from another thread
// closes its open handles, which makes the blocked call return, and makes
// this and every later Fetch() end as Cancelled.
class FeedFetcher {
  public:
    FeedFetcher() = default;
    FeedFetcher(const FeedFetcher&) = delete;
    FeedFetcher& operator=(const FeedFetcher&) = delete;

    FeedFetchResult Fetch(const FeedFetchRequest& request);
    void Cancel();

  private:
    WinHttpHandles handles_;
};

} // namespace tulma
