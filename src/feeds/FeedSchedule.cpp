/*
 * Works out from a feed's recorded attempts when it is due, and updates that record after each
 * fetch.
 */
#include "feeds/FeedSchedule.h"

#include <algorithm>

namespace tulma {

FeedSeconds NextFetchAt(const FeedState& state, FeedSeconds now) {
    if (state.fetchAsked || !state.lastAttempt) return now;
    if (state.failuresInARow > 0)
        return *state.lastAttempt + RetryDelay(state.failuresInARow, state.interval);
    // lastSuccess has a value here: RecordFetch sets it whenever it leaves an attempt with no
    // failures in a row.
    return *state.lastSuccess + state.interval;
}

void RecordFetch(FeedState& state, FeedSeconds now, FetchOutcome outcome, std::size_t events,
                 std::optional<FeedSeconds> feedWish, int httpStatus) {
    state.lastAttempt = now;
    state.lastOutcome = outcome;
    state.fetchAsked = false;
    state.events = events;
    state.httpStatus = outcome == FetchOutcome::HttpError ? httpStatus : 0;
    if (IsSuccess(outcome)) {
        state.lastSuccess = now;
        state.failuresInARow = 0;
        // A 304 brings no new copy and so no wish; the interval from before stays.
        if (outcome == FetchOutcome::Ok) state.interval = RefreshInterval(feedWish);
    } else {
        ++state.failuresInARow;
    }
}

FetchPlan PlanFetches(const std::vector<FeedState>& feeds, FeedSeconds now) {
    FetchPlan plan;
    for (std::size_t i = 0; i < feeds.size(); ++i) {
        const FeedSeconds at = NextFetchAt(feeds[i], now);
        if (at <= now)
            plan.due.push_back(i);
        else
            plan.next = plan.next ? std::min(*plan.next, at) : at;
    }
    return plan;
}

void FollowClockBack(std::vector<FeedState>& feeds, FeedSeconds now) {
    for (FeedState& f : feeds) {
        // With an attempt and success at 5000, the clock back at 2000 and an interval of 3600, the
        // feed comes due at 5600 instead of 8600.
        if (f.lastAttempt && *f.lastAttempt > now) f.lastAttempt = now;
        if (f.lastSuccess && *f.lastSuccess > now) f.lastSuccess = now;
    }
}

} // namespace tulma
