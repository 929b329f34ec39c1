// When feeds are fetched: at start, every interval after a good fetch, a
// failure tried again sooner and sooner no more, a fetch asked for at once,
// and a clock set back.
#include "feeds/FeedSchedule.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

constexpr FeedSeconds kStart = 1'800'000'000; // some UTC moment
constexpr FeedSeconds kMinute = 60, kHour = 3600;

TEST(FeedSchedule, AFeedNeverFetchedIsDueAtOnce) {
    const FeedState fresh;
    EXPECT_EQ(NextFetchAt(fresh, kStart), kStart);
    const FetchPlan plan = PlanFetches({fresh, fresh}, kStart);
    EXPECT_EQ(plan.due, (std::vector<std::size_t>{0, 1}));
    EXPECT_FALSE(plan.next);
    EXPECT_FALSE(PlanFetches({}, kStart).next);
}

// One feed's life: each step is a fetch's outcome at a time, then when the
// next fetch is due.
TEST(FeedSchedule, FollowsOutcomesThroughADay) {
    struct Step {
        FeedSeconds at;
        FetchOutcome outcome;
        std::optional<FeedSeconds> wish;
        FeedSeconds nextDue;
        int failures;
        std::size_t events;
    } const steps[] = {
        {kStart, FetchOutcome::Ok, std::nullopt, kStart + kHour, 0, 132},
        {kStart + kHour, FetchOutcome::NotModified, std::nullopt, kStart + 2 * kHour, 0, 132},
        {kStart + 2 * kHour, FetchOutcome::TimedOut, std::nullopt, kStart + 2 * kHour + 5 * kMinute,
         1, 132},
        {kStart + 2 * kHour + 5 * kMinute, FetchOutcome::NameNotResolved, std::nullopt,
         kStart + 2 * kHour + 15 * kMinute, 2, 132},
        {kStart + 2 * kHour + 15 * kMinute, FetchOutcome::HttpError, std::nullopt,
         kStart + 2 * kHour + 35 * kMinute, 3, 132},
        {kStart + 2 * kHour + 35 * kMinute, FetchOutcome::NotICalendar, std::nullopt,
         kStart + 2 * kHour + 75 * kMinute, 4, 132},
        // Never later than the interval.
        {kStart + 2 * kHour + 75 * kMinute, FetchOutcome::CertificateInvalid, std::nullopt,
         kStart + 3 * kHour + 75 * kMinute, 5, 132},
        // A good copy asking for a day between fetches.
        {kStart + 5 * kHour, FetchOutcome::Ok, 86400, kStart + 5 * kHour + 86400, 0, 140},
        // Its failures now wait up to a day.
        {kStart + 29 * kHour, FetchOutcome::CannotConnect, std::nullopt,
         kStart + 29 * kHour + 5 * kMinute, 1, 140},
        // A copy asking for a minute is fetched every quarter hour.
        {kStart + 30 * kHour, FetchOutcome::Ok, 60, kStart + 30 * kHour + 15 * kMinute, 0, 7},
        // A 304 keeps the interval the last new copy asked for.
        {kStart + 31 * kHour, FetchOutcome::NotModified, std::nullopt,
         kStart + 31 * kHour + 15 * kMinute, 0, 7},
        // A new copy that asks for nothing is back to the hour.
        {kStart + 32 * kHour, FetchOutcome::Ok, std::nullopt, kStart + 33 * kHour, 0, 9},
    };
    FeedState state;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at - kStart);
        RecordFetch(state, s.at, s.outcome, s.events, s.wish, 500);
        EXPECT_EQ(NextFetchAt(state, s.at), s.nextDue);
        EXPECT_EQ(state.failuresInARow, s.failures);
        EXPECT_EQ(state.events, s.events);
        EXPECT_EQ(state.lastOutcome, s.outcome);
        EXPECT_EQ(state.httpStatus, s.outcome == FetchOutcome::HttpError ? 500 : 0);
    }
    EXPECT_EQ(state.lastSuccess, kStart + 32 * kHour);
}

TEST(FeedSchedule, AskedForAFetchItIsDueAtOnce) {
    FeedState state;
    RecordFetch(state, kStart, FetchOutcome::Ok, 3);
    state.fetchAsked = true; // resume, or "지금 새로 고침"
    EXPECT_EQ(NextFetchAt(state, kStart + kMinute), kStart + kMinute);
    RecordFetch(state, kStart + kMinute, FetchOutcome::NotModified, 3);
    EXPECT_FALSE(state.fetchAsked);
    EXPECT_EQ(NextFetchAt(state, kStart + kMinute), kStart + kMinute + kHour);
}

TEST(FeedSchedule, PlansTheFeedsDueAndTheNextMoment) {
    FeedState hourly, failing, asked;
    RecordFetch(hourly, kStart, FetchOutcome::Ok, 1);
    RecordFetch(failing, kStart, FetchOutcome::TimedOut, 0);
    RecordFetch(asked, kStart, FetchOutcome::Ok, 1);
    asked.fetchAsked = true;
    const std::vector<FeedState> feeds{hourly, failing, asked};

    FetchPlan plan = PlanFetches(feeds, kStart + kMinute);
    EXPECT_EQ(plan.due, (std::vector<std::size_t>{2}));
    EXPECT_EQ(plan.next, kStart + 5 * kMinute);
    plan = PlanFetches(feeds, kStart + 5 * kMinute);
    EXPECT_EQ(plan.due, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(plan.next, kStart + kHour);
}

TEST(FeedSchedule, AClockSetBackDoesNotHoldTheFeeds) {
    FeedState state;
    RecordFetch(state, kStart, FetchOutcome::Ok, 1);
    std::vector<FeedState> feeds{state};
    const FeedSeconds backADay = kStart - 86400;
    EXPECT_EQ(NextFetchAt(feeds[0], backADay), kStart + kHour); // a day and an hour away
    FollowClockBack(feeds, backADay);
    EXPECT_EQ(NextFetchAt(feeds[0], backADay), backADay + kHour);
}

} // namespace
} // namespace tulma
