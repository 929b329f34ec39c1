// When each subscribed feed is fetched next, and what its last fetches
// came to, apart from the fetching itself. A feed is fetched at start, then
// every refresh interval after its last good fetch; a failure keeps the
// last good copy and is tried again after 5, 10, 20 ... minutes, never
// later than the interval; a resume from sleep and "지금 새로 고침" fetch at
// once. Times are UTC seconds.
#pragma once
#include "feeds/FetchPolicy.h"

#include <optional>
#include <vector>

namespace tulma {

struct FeedState {
    FeedSeconds interval = kDefaultRefreshInterval; // RefreshInterval of the feed's wish
    std::optional<FeedSeconds> lastAttempt, lastSuccess;
    int failuresInARow = 0;
    std::optional<FetchOutcome> lastOutcome;
    int httpStatus = 0;      // of the last HttpError
    std::size_t events = 0;  // in the last good copy
    bool fetchAsked = false; // at once: start, resume, "지금 새로 고침"
};

// The moment the feed is due; at once (`now`) when never tried or asked for.
FeedSeconds NextFetchAt(const FeedState& state, FeedSeconds now);

// A fetch that ended at `now`; `events` counts the copy kept after it (the
// new one, or the last good one on a 304 or a failure), `feedWish` is the
// refresh interval a new copy asks for.
void RecordFetch(FeedState& state, FeedSeconds now, FetchOutcome outcome, std::size_t events,
                 std::optional<FeedSeconds> feedWish = std::nullopt, int httpStatus = 0);

// The feeds due at `now` (their indexes) and the first moment after `now` at
// which another comes due; none when there are no feeds.
struct FetchPlan {
    std::vector<std::size_t> due;
    std::optional<FeedSeconds> next;
};
FetchPlan PlanFetches(const std::vector<FeedState>& feeds, FeedSeconds now);

// A clock moved back before a feed's last attempt would hold it for as long
// as the clock went back: the attempt is taken as just made instead.
void FollowClockBack(std::vector<FeedState>& feeds, FeedSeconds now);

} // namespace tulma
