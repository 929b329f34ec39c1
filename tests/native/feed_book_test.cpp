// The feeds as fetched: the last good copy kept through every failure and
// 304, a damaged stored copy dropped, what the subscription keeps renewed,
// the plan skipping what is being fetched; and the copy on the disk.
#include "feeds/FeedBook.h"
#include "feeds/FeedCopies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tulma {
namespace {

constexpr char kFeed[] =
    "BEGIN:VCALENDAR\r\nX-WR-CALNAME:가족\r\nREFRESH-INTERVAL;VALUE=DURATION:PT2H\r\n"
    "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20270104T093000Z\r\nSUMMARY:치과\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";
constexpr FeedSeconds kNow = 1'800'000'000;

FeedAnswer Answer(FetchOutcome outcome, std::string body = {}, std::wstring etag = {}) {
    FeedAnswer a;
    a.outcome = outcome;
    a.body = std::move(body);
    a.etag = std::move(etag);
    return a;
}

TEST(FeedBook, KeepsTheLastGoodCopyThroughEveryAnswer) {
    FeedBook book;
    book.Follow({L"A"});
    FetchPlan plan = book.TakeDue(kNow);
    ASSERT_EQ(plan.due, std::vector<std::size_t>{0});
    // Asked already: not asked again before its answer.
    EXPECT_TRUE(book.TakeDue(kNow).due.empty());

    AnswerUse use = book.Record(L"A", Answer(FetchOutcome::Ok, kFeed, L"\"v1\""), kNow);
    EXPECT_TRUE(use.known && use.writeCopy && use.newCalendar && use.renewStored);
    EXPECT_EQ(use.feedName, L"가족");
    EXPECT_EQ(use.etag, L"\"v1\"");
    const FeedEntry* e = book.Find(L"A");
    ASSERT_TRUE(e && e->calendar);
    EXPECT_EQ(e->state.events, 1u);
    EXPECT_EQ(e->state.interval, 2 * 60 * 60); // the feed's own wish
    const auto good = e->calendar;

    struct Case {
        const char* name;
        FeedAnswer answer;
        bool renewStored, keepValidators;
    } cases[] = {
        {"304 naming no validators", Answer(FetchOutcome::NotModified), true, true},
        {"304 with a new ETag", Answer(FetchOutcome::NotModified, {}, L"\"v2\""), true, false},
        {"server stopped", Answer(FetchOutcome::CannotConnect), false, false},
        {"a 500", Answer(FetchOutcome::HttpError), false, false},
        {"no calendar in the body", Answer(FetchOutcome::Ok, "<html>oops</html>"), false, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        book.TakeDue(kNow + 99'999);
        use = book.Record(L"A", c.answer, kNow + 10);
        EXPECT_FALSE(use.writeCopy);
        EXPECT_FALSE(use.newCalendar);
        EXPECT_EQ(use.renewStored, c.renewStored);
        EXPECT_EQ(use.keepValidators, c.keepValidators);
        EXPECT_EQ(book.Find(L"A")->calendar, good);
        EXPECT_EQ(book.Find(L"A")->state.events, 1u);
        EXPECT_FALSE(book.Find(L"A")->fetching);
    }
    EXPECT_EQ(book.Find(L"A")->state.lastOutcome, FetchOutcome::NotICalendar);
    EXPECT_EQ(book.Find(L"A")->state.failuresInARow, 3);
}

TEST(FeedBook, FollowsTheListAndTakesStoredCopies) {
    FeedBook book;
    book.Follow({L"A", L"B"});
    EXPECT_TRUE(book.AdoptStoredCopy(L"A", kFeed));
    EXPECT_EQ(book.Find(L"A")->state.events, 1u);
    // Damaged: dropped by the owner, fetched as if there was none.
    EXPECT_FALSE(book.AdoptStoredCopy(L"B", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n"));
    EXPECT_FALSE(book.Find(L"B")->calendar);
    EXPECT_FALSE(book.AdoptStoredCopy(L"C", kFeed));
    // A stored copy is shown, and still fetched at once.
    EXPECT_EQ(book.TakeDue(kNow).due, (std::vector<std::size_t>{0, 1}));

    book.Record(L"A", Answer(FetchOutcome::NotModified), kNow);
    book.Follow({L"B", L"D"}); // A removed, D added
    ASSERT_EQ(book.Entries().size(), 2u);
    EXPECT_EQ(book.Entries()[0].id, L"B");
    EXPECT_TRUE(book.Entries()[0].fetching); // its answer is still awaited
    EXPECT_EQ(book.Entries()[1].id, L"D");
    EXPECT_FALSE(book.Record(L"A", Answer(FetchOutcome::Ok, kFeed), kNow).known);

    // Due later after its fetch; "지금 새로 고침" makes it due at once.
    book.Record(L"B", Answer(FetchOutcome::Ok, kFeed), kNow);
    const FetchPlan plan = book.TakeDue(kNow + 1);
    EXPECT_EQ(plan.due, std::vector<std::size_t>{1});
    ASSERT_TRUE(plan.next);
    EXPECT_EQ(*plan.next, kNow + 2 * 60 * 60);
    // One feed asked for ("지금 새로 고침" on the page), then all (a resume).
    book.Ask(L"B");
    EXPECT_EQ(book.TakeDue(kNow + 2).due, std::vector<std::size_t>{0});
    book.Record(L"B", Answer(FetchOutcome::NotModified), kNow + 2);
    book.AskAll();
    EXPECT_EQ(book.TakeDue(kNow + 3).due, std::vector<std::size_t>{0});
}

TEST(FeedCopies, WrittenWholeReadBackAndDropped) {
    const auto folder =
        std::filesystem::temp_directory_path() / "tulma-feed-copies-test" / "nested";
    std::filesystem::remove_all(folder.parent_path());
    const auto path = FeedCopyPath(folder, L"00000000000000A1");
    EXPECT_EQ(path.filename(), "calendar-00000000000000A1.ics");
    EXPECT_FALSE(ReadFeedCopy(path));
    ASSERT_TRUE(WriteFeedCopy(path, kFeed)); // the folder made on the way
    EXPECT_EQ(ReadFeedCopy(path), std::string(kFeed));
    ASSERT_TRUE(WriteFeedCopy(path, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
    EXPECT_EQ(ReadFeedCopy(path), std::string("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
    // Nothing but the copy is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    DropFeedCopy(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::remove_all(folder.parent_path());
}

} // namespace
} // namespace tulma
