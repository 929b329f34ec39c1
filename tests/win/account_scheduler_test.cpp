// The accounts' scheduler in this process against Debian's radicale on
// 127.0.0.1: a first sync shows the calendar's events; an event added while
// the server is stopped shows at once, waits on the disk (a new scheduler
// still has it, as after a crash) and goes once the server is back; a
// change made by another client (curl) between the sync and an edit is a
// conflict: the server's version shows and stays, the edit is not written
// over it; a delete with the current ETag goes.
#include "caldav/ChangeQueue.h"
#include "core/Texts.h"
#include "feeds/FeedCopies.h"
#include "settings/ProgramState.h"
#include "support/MemoryHive.h"
#include "support/NoWindow.h"
#include "win/CalDavServer.h"
#include "win/RunningProgram.h"
#include "win32/app/AccountScheduler.h"
#include "win32/app/SystemZones.h"
#include "win32/base/CredentialManagerVault.h"
#include "win32/base/DpapiSecretKeeper.h"
#include "win32/base/LocalTime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace tulma {
namespace {

// Runs the scheduler inside the test process and looks at its work from several sides: the events
// the day shows, the status it reports, the files it leaves and the object the server holds. The
// fixture starts the server, gives ProgramState one account with one calendar and puts the login
// in the vault under the same id; a test makes its scheduler after that. Today() reads the events
// back through ProgramState, while ServerObject() asks the server past both. Answers arrive later,
// so the tests poll with WaitUntil before they compare.
constexpr wchar_t kAccount[] = L"00000000000000A2";
constexpr wchar_t kWork[] = L"00000000000000B2";

FeedSeconds Now() {
    return static_cast<FeedSeconds>(std::time(nullptr));
}

// The hive, window, keeper and vault are declared before the state that is given them, so they are
// destroyed after it. Each test holds its scheduler as a local, which is gone before TearDown
// removes the folder.
struct AccountSync : ::testing::Test {
    CalDavServer server;
    MemoryHive hive;
    NoWindow window;
    DpapiSecretKeeper keeper;
    CredentialManagerVault vault;
    std::unique_ptr<ProgramState> state;
    std::filesystem::path folder;
    CivilDate today = LocalNow().date;
    std::unique_ptr<ical::Zone> local = CurrentSystemZone();

    void SetUp() override {
        server.Start("radicale");
        // A fatal failure inside Start only returns from Start, so it is looked up here. TearDown
        // still runs afterwards.
        if (HasFatalFailure()) return;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps two runs at the same time apart. The folder is emptied first, so no
        // copy or queued change from an earlier process with the same id is picked up.
        folder = std::filesystem::path(temp) /
                 (L"tulma-accounts-" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::remove_all(folder);
        state = std::make_unique<ProgramState>(hive, window, nullptr, &keeper);
        state->SetCredentialVault(&vault);
        state->Load(0, false);
        // The password goes to the vault alone; the account below carries just the user name, and
        // kAccount ties the two together.
        ASSERT_TRUE(vault.Keep(kAccount, {L"alice", server.Password()}));
        CalendarAccount account;
        account.id = kAccount;
        account.server = server.Url(false, "/");
        account.user = L"alice";
        AccountCalendar work;
        work.key = kWork;
        work.address = server.Url(false, server.WorkPath());
        work.name = L"Work";
        account.calendars = {work};
        state->SetAccounts({account});
    }
    void TearDown() override {
        server.Stop();
        vault.Forget(kAccount);
        std::error_code e;
        std::filesystem::remove_all(folder, e);
    }
    // Each call uses the same state and folder, so a second scheduler starts from what the first
    // one left there.
    std::unique_ptr<AccountScheduler> Scheduler() {
        FetchTimeouts t;
        t.resolve = t.connect = t.send = t.receive = t.overall = 5000;
        return std::make_unique<AccountScheduler>(*state, vault, folder, Now, t);
    }
    // Today's event named `name`, as the day query has it once the feeds'
    // scheduler merged the accounts' calendars with its own.
    std::optional<DayItem> Today(const std::wstring& name) {
        const auto [first, last] = EventDays::WindowAround(today);
        // Built anew at each call, so a polling loop sees what has reached the state since its
        // last look.
        const EventDays events(state->AccountCalendars(), first, last, *local, nullptr);
        for (const DayItem& item : events.Of(today))
            if (item.name == name) return item;
        return std::nullopt;
    }
    // Says nothing about changes still queued; a test that needs the queue empty checks `waiting`
    // as well.
    bool Synced(const AccountScheduler& s) {
        const AccountStatus* status = s.Status(kAccount);
        return status && status->state.lastSuccess && !status->failure;
    }
    // The href follows the port directly, so it must begin with a slash. The result is whatever
    // curl prints, which for a deleted object is not a calendar; callers therefore search it for
    // text.
    std::string ServerObject(const std::string& href) {
        return server.Command("curl -u 'alice:" + server.Password() +
                              "' http://127.0.0.1:" + std::to_string(server.Port("http")) + href);
    }
    // One hour long: hour 15 gives 15:00 to 16:00. The end does not carry into the next day, so
    // `hour` must be 22 or less.
    static EventFields At(const CivilDate& day, int hour, const wchar_t* title) {
        EventFields f;
        f.title = title;
        f.start = {day, hour, 0};
        f.end = {day, hour + 1, 0};
        return f;
    }
};

TEST_F(AccountSync, AChangeWaitsWhileTheServerIsAwayThenGoes) {
    auto scheduler = Scheduler();
    ASSERT_TRUE(
        test::WaitUntil([&] { return Synced(*scheduler) && Today(L"스탠드업 회의"); }, 30000))
        << "no first sync";
    const std::vector<WritableCalendar> writable = scheduler->WritableCalendars();
    ASSERT_EQ(writable.size(), 1u);

    // Stopped before the event is added, so the change cannot leave the queue before the file is
    // read.
    server.Command("stop");
    ASSERT_TRUE(scheduler->AddEvent(writable[0].key, At(today, 15, L"치과 예약")));
    // Shown at once, and on the disk before any answer.
    const auto added = Today(L"치과 예약");
    ASSERT_TRUE(added);
    ASSERT_TRUE(added->source);
    const auto queued = ReadFeedCopy(folder / L"account-changes.txt");
    ASSERT_TRUE(queued);
    ASSERT_EQ(caldav::ReadChangesText(*queued)->size(), 1u);
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            // A failed send must leave the change queued, so the problem and the count are awaited
            // together.
            const AccountStatus* s = scheduler->Status(kAccount);
            return s && s->failure.problem == caldav::AccountProblem::Network && s->waiting == 1;
        },
        30000))
        << "the failed send is not said";
    EXPECT_NE(scheduler->StatusText(kAccount).find(L"1"), std::wstring::npos);

    // As after a crash: a new scheduler finds the change on the disk.
    scheduler.reset();
    // The old scheduler is reset first because the assignment alone would build the new one while
    // the old still used the folder.
    scheduler = Scheduler();
    EXPECT_TRUE(Today(L"치과 예약")) << "the waiting change was lost";
    ASSERT_NE(scheduler->Status(kAccount), nullptr);
    // The server is still stopped, so the change cannot have gone and must still be counted.
    EXPECT_EQ(scheduler->Status(kAccount)->waiting, 1);

    server.Command("start");
    scheduler->RefreshNow(kAccount);
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            const AccountStatus* s = scheduler->Status(kAccount);
            // Synced() is false without a status, which keeps `s` from being read when null.
            return Synced(*scheduler) && s->waiting == 0;
        },
        30000))
        << "the change did not go";
    EXPECT_NE(ServerObject(added->source->href).find("SUMMARY:치과 예약"), std::string::npos);
    EXPECT_TRUE(Today(L"치과 예약"));
}

TEST_F(AccountSync, AChangeMadeElsewhereFirstIsShownNotOverwritten) {
    auto scheduler = Scheduler();
    ASSERT_TRUE(
        test::WaitUntil([&] { return Synced(*scheduler) && Today(L"스탠드업 회의"); }, 30000));
    // Copied before the other client's write, so it keeps the version of the first sync. That is
    // what makes the later edit a conflict.
    const EventSource source = *Today(L"스탠드업 회의")->source;

    // Another client moves it on the server.
    std::string theirs = ServerObject(source.href);
    // The replace below would throw if the text were not found.
    ASSERT_NE(theirs.find("SUMMARY:스탠드업 회의"), std::string::npos);
    theirs.replace(theirs.find("SUMMARY:스탠드업 회의"),
                   std::string("SUMMARY:스탠드업 회의").size(), "SUMMARY:Moved by phone");
    {
        // Wine's Z: is the root of the Unix file system, so curl finds this file under /tmp.
        // Binary mode keeps the line ends as fetched, and the inner scope closes the file before
        // curl reads it.
        std::ofstream f("Z:/tmp/tulma-account-theirs.ics", std::ios::binary);
        f << theirs;
    }
    // The body is discarded and just the status code printed; its first digit is compared, so 201
    // and 204 both pass.
    EXPECT_EQ(server
                  .Command("curl -o /dev/null -w %{http_code} -u 'alice:" + server.Password() +
                           "' -X PUT -H 'Content-Type: text/calendar' --data-binary "
                           "@/tmp/tulma-account-theirs.ics http://127.0.0.1:" +
                           std::to_string(server.Port("http")) + source.href)
                  .substr(0, 1),
              "2");
    DeleteFileA("Z:/tmp/tulma-account-theirs.ics");

    ASSERT_TRUE(scheduler->ChangeEvent(source, EditScope::Series, At(today, 11, L"Mine")));
    EXPECT_TRUE(Today(L"Mine")) << "the edit is not shown at once";
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            // The count must fall to 0 too: the refused edit leaves the queue instead of being
            // tried again.
            const AccountStatus* s = scheduler->Status(kAccount);
            return s && s->conflict && s->waiting == 0 && Today(L"Moved by phone");
        },
        30000))
        << "the conflict is not said";
    EXPECT_FALSE(Today(L"Mine"));
    EXPECT_NE(scheduler->StatusText(kAccount).find(texts::kAccountConflict.Get()),
              std::wstring::npos);
    EXPECT_NE(ServerObject(source.href).find("Moved by phone"), std::string::npos);

    // Deleted with the version now shown: gone from the server and the day.
    const EventSource current = *Today(L"Moved by phone")->source;
    ASSERT_TRUE(scheduler->DeleteEvent(current, EditScope::Series));
    EXPECT_FALSE(Today(L"Moved by phone"));
    ASSERT_TRUE(test::WaitUntil(
        [&] { return Synced(*scheduler) && scheduler->Status(kAccount)->waiting == 0; }, 30000));
    EXPECT_EQ(ServerObject(current.href).find("BEGIN:VCALENDAR"), std::string::npos);
}

} // namespace
} // namespace tulma

namespace tulma {
namespace {

TEST_F(AccountSync, AWrongPasswordIsSaidAndTheCopyKept) {
    {
        // The inner scope ends this scheduler before the login is replaced; its copy stays in the
        // folder for those made below.
        auto scheduler = Scheduler();
        ASSERT_TRUE(
            test::WaitUntil([&] { return Synced(*scheduler) && Today(L"스탠드업 회의"); }, 30000));
    }
    // The password changed on the server's side (or mistyped): the copy stays, the words say why.
    ASSERT_TRUE(vault.Keep(kAccount, {L"alice", "not the password"}));
    for (texts::Language language : {texts::Language::Korean, texts::Language::English}) {
        texts::SetLanguage(language);
        auto scheduler = Scheduler();
        EXPECT_TRUE(Today(L"스탠드업 회의")) << "the copy on the disk is not shown";
        ASSERT_TRUE(test::WaitUntil(
            [&] {
                const AccountStatus* s = scheduler->Status(kAccount);
                return s && s->failure.problem == caldav::AccountProblem::WrongPassword;
            },
            30000));
        // A search from the end limited to position 0 succeeds only if the text begins with the
        // words, so more may follow them.
        EXPECT_EQ(scheduler->StatusText(kAccount).rfind(texts::kAccountWrongPassword.Get(), 0), 0u)
            << scheduler->StatusText(kAccount).size();
        EXPECT_TRUE(Today(L"스탠드업 회의")) << "a failure lost the copy";
    }
    // The language is shared by the whole process, so it is put back for the tests that follow.
    texts::SetLanguage(texts::Language::Korean);
}

} // namespace
} // namespace tulma

namespace tulma {
namespace {

TEST_F(AccountSync, ACalendarsReminderChoiceRemindsOfItsEvents) {
    std::vector<CalendarAccount> accounts = state->Accounts();
    accounts[0].calendars[0].reminder = 10;
    // Set before the scheduler is made, so its first sync already runs with the choice in place.
    state->SetAccounts(accounts);
    auto scheduler = Scheduler();
    ASSERT_TRUE(
        test::WaitUntil([&] { return Synced(*scheduler) && Today(L"스탠드업 회의"); }, 30000));
    const auto [first, last] = EventDays::WindowAround(today);
    // The last argument, which Today() leaves out, gives the days to collect reminders for.
    const EventDays events(state->AccountCalendars(), first, last, *local, nullptr,
                           EventDays::ReminderDaysAround(today));
    ASSERT_EQ(events.Reminding().size(), 1u);
    EXPECT_EQ(events.Reminding()[0].title, L"스탠드업 회의");
    EXPECT_EQ(events.Reminding()[0].lead, 10);
    // The event's own start, 540 for 09:00, with the lead kept apart; it is not the 530 of 08:50.
    EXPECT_EQ(events.Reminding()[0].minuteOfDay, 9 * 60);
}

} // namespace
} // namespace tulma
