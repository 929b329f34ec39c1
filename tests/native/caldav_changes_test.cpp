// The accounts' changes waiting for their servers: a later change of an
// object takes the earlier one's place but keeps the version it was read
// at, a new object deleted before it went leaves nothing, the changes laid
// over a calendar's copy as the widget shows it, and the list on the disk
// read back or refused when cut; an account's state line in words.
#include "caldav/AccountStatusText.h"
#include "caldav/ChangeQueue.h"
#include "core/Texts.h"

#include <gtest/gtest.h>

namespace tulma::caldav {
namespace {

// A change of account "A1", calendar "C1". An empty etag means the object is new to the server,
// and empty data means it is to be deleted; the tables below build on these two signs.
PendingChange Change(std::string href, std::string etag, std::string data) {
    return {"A1", "C1", std::move(href), std::move(etag), std::move(data)};
}

TEST(CalDavChanges, LaterChangesOfAnObjectReplaceTheEarlierOnes) {
    struct Case {
        const char* name;
        std::vector<PendingChange> queued;
        std::vector<PendingChange> expected;
    };
    // What is left depends on both signs. "N1" then "N2" with no etag stays one creation carrying
    // "N2". "N1" then empty data leaves no entry, since the server never had the object. With etag
    // "1" the deletion stays queued, because the server still holds the object.
    const std::vector<Case> cases = {
        {"two objects",
         {Change("/c/a.ics", "\"1\"", "A2"), Change("/c/b.ics", "", "B")},
         {Change("/c/a.ics", "\"1\"", "A2"), Change("/c/b.ics", "", "B")}},
        {"changed twice: the first version checked",
         {Change("/c/a.ics", "\"1\"", "A2"), Change("/c/a.ics", "\"1\"", "A3")},
         {Change("/c/a.ics", "\"1\"", "A3")}},
        {"new, then changed: still new",
         {Change("/c/n.ics", "", "N1"), Change("/c/n.ics", "", "N2")},
         {Change("/c/n.ics", "", "N2")}},
        {"new, then deleted: nothing to send",
         {Change("/c/n.ics", "", "N1"), Change("/c/n.ics", "", "")},
         {}},
        {"changed, then deleted",
         {Change("/c/a.ics", "\"1\"", "A2"), Change("/c/a.ics", "\"1\"", "")},
         {Change("/c/a.ics", "\"1\"", "")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PendingChange> queue;
        // Fed one by one in order, as each call merges the change into what the queue already
        // holds.
        for (const PendingChange& change : c.queued)
            QueueChange(queue, change);
        EXPECT_EQ(queue, c.expected);
        // The round trip runs for every row, so it also covers an emptied queue and entries with
        // an empty etag or empty data.
        EXPECT_EQ(ReadChangesText(WriteChangesText(queue)), queue);
    }
}

TEST(CalDavChanges, LaidOverTheCopyAndKeptOnTheDisk) {
    CalendarCopy copy;
    copy.objects["/c/a.ics"] = {"\"1\"", "A1"};
    copy.objects["/c/b.ics"] = {"\"1\"", "B1"};
    // One change of each kind for this calendar (replace, delete, create) and one for calendar C2.
    const std::vector<PendingChange> queue = {Change("/c/a.ics", "\"1\"", "A2"),
                                              Change("/c/b.ics", "\"1\"", ""),
                                              Change("/c/n.ics", "", "N"),
                                              {"A1", "C2", "/d/x.ics", "", "other calendar"}};
    // The copy starts with a and b: a gets new data, b is removed, n is added, and x is passed
    // over because it belongs to C2. That leaves two objects.
    LayChangesOver(copy, queue, "A1", "C1");
    ASSERT_EQ(copy.objects.size(), 2u);
    EXPECT_EQ(copy.objects.at("/c/a.ics").data, "A2");
    EXPECT_EQ(copy.objects.at("/c/n.ics").data, "N");
    EXPECT_EQ(copy.objects.count("/d/x.ics"), 0u);

    const std::string text = WriteChangesText(queue);
    EXPECT_EQ(ReadChangesText(text), queue);
    // One byte short, half, and five bytes: each cut is refused as a whole, so a damaged file is
    // never taken for a shorter list of changes.
    for (std::size_t cut : {text.size() - 1, text.size() / 2, std::size_t{5}})
        EXPECT_FALSE(ReadChangesText(text.substr(0, cut))) << cut;
    // An empty queue reads back as a list with nothing in it, which is different from the empty
    // optional of a refused text.
    EXPECT_EQ(ReadChangesText(WriteChangesText({})), std::vector<PendingChange>{});
}

TEST(CalDavAccountState, InWordsInBothLanguages) {
    struct Case {
        texts::Language language;
        Failure failure;
        bool synced, conflict;
        int waiting;
        std::wstring expected;
    };
    Failure wrong{AccountProblem::WrongPassword, FetchOutcome::HttpError, 401, 0};
    Failure notDav{AccountProblem::NotCalDav, FetchOutcome::Ok, 0, 0};
    Failure away{AccountProblem::Network, FetchOutcome::CannotConnect, 0, 0};
    // The parts of a line are joined with " · ". A failure before any refresh stands alone; after
    // one, the line also says which events are still shown and how many changes wait. A conflict
    // is added to an otherwise good refresh.
    const std::vector<Case> cases = {
        {texts::Language::Korean, {}, true, false, 0, L"오늘 14:05에 새로 고침 · 일정 3개"},
        {texts::Language::Korean, wrong, false, false, 0, L"사용자 이름 또는 암호가 틀립니다"},
        {texts::Language::English, wrong, false, false, 0, L"The user name or password is wrong"},
        {texts::Language::Korean, notDav, false, false, 0, L"CalDAV 서버가 아닙니다"},
        {texts::Language::English, notDav, false, false, 0, L"This is not a CalDAV server"},
        {texts::Language::Korean, away, true, false, 2,
         L"서버에 연결할 수 없습니다 · 오늘 14:05에 받은 일정 3개를 계속 보여 줍니다 · 서버에 "
         L"보내지 "
         L"못한 변경 2개가 기다립니다"},
        {texts::Language::English,
         {},
         true,
         true,
         0,
         L"Refreshed today at 14:05 · 3 events · An event was changed on another device: the "
         L"server's version is shown"},
    };
    for (const Case& c : cases) {
        texts::SetLanguage(c.language);
        FeedState state;
        state.events = 3;
        const CivilDate today{2027, 1, 3};
        std::optional<LocalMinute> last;
        // Without a refresh there is no time to name, so it stays empty. 14 * 60 + 5 is minute 845
        // of the day, shown as 14:05, and the shared date makes it "today".
        if (c.synced) last = LocalMinute{today, 14 * 60 + 5};
        EXPECT_EQ(AccountStatusText(state, last, today, c.failure, c.conflict, c.waiting),
                  c.expected);
    }
    // The language outlasts the test and the last row leaves it English, so it is set back.
    texts::SetLanguage(texts::Language::Korean);
}

} // namespace
} // namespace tulma::caldav
