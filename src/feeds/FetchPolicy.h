// How a calendar feed is fetched and refreshed, apart from the fetching:
// how often, how a failure is retried, which redirects are followed, how
// large an answer may be. The worker that fetches asks these; the rules are
// here so that they are tested without a network.
#pragma once
#include "feeds/FeedAddress.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tulma {

using FeedSeconds = std::int64_t;

// What one fetch came to, in the program's words; the Win32 fetcher maps
// the system's errors to these.
enum class FetchOutcome {
    Ok,
    NotModified, // 304: the copy kept is current
    NameNotResolved,
    CannotConnect,
    TimedOut,
    CertificateInvalid,
    TooLarge,  // more than the largest body allowed
    HttpError, // any other status
    TooManyRedirects,
    RedirectToUnencrypted,
    BadRedirect, // no Location, or one that is no web address
    Cancelled,
    NotICalendar, // an answer, but no calendar in it
    BadAnswer,    // what came back is no HTTP answer
    OtherError,
};

inline bool IsSuccess(FetchOutcome o) {
    return o == FetchOutcome::Ok || o == FetchOutcome::NotModified;
}

inline constexpr FeedSeconds kDefaultRefreshInterval = 60 * 60;
// A feed asking for more is refreshed no more often than this.
inline constexpr FeedSeconds kShortestRefreshInterval = 15 * 60;
inline constexpr FeedSeconds kFirstRetryDelay = 5 * 60;
// Connect, send, the headers and the body together.
inline constexpr FeedSeconds kFetchTimeout = 30;
inline constexpr std::int64_t kLargestFeedBytes = 20 * 1024 * 1024;
inline constexpr int kMostRedirects = 5;

// The feed's own wish (REFRESH-INTERVAL, else X-PUBLISHED-TTL) above the
// shortest interval; an hour when it has none.
FeedSeconds RefreshInterval(std::optional<FeedSeconds> feedWish);

// After `failuresInARow` failed fetches (1 for the first): 5, 10, 20, ...
// minutes, never longer than the refresh interval.
FeedSeconds RetryDelay(int failuresInARow, FeedSeconds interval);

enum class RedirectVerdict {
    Follow,
    NotARedirect,  // a status other than 301, 302, 303, 307, 308
    TooMany,       // more than kMostRedirects in a row
    ToUnencrypted, // from https to http: never, whatever the user agreed to
    BadLocation,   // no Location, or one that is no web address
};

struct Redirect {
    RedirectVerdict verdict = RedirectVerdict::NotARedirect;
    FeedAddress next;        // where to go on, when followed
    bool permanent = false;  // 301 or 308: remember the new address
    bool sameServer = false; // credentials may be sent there again
};

// The answer `status` with its `location` to a request for `current`, the
// `followed`-th redirect so far (0 for the first answer). A relative
// location is resolved against `current`.
Redirect NextRedirect(const FeedAddress& current, int status, std::wstring_view location,
                      int followed);

} // namespace tulma
