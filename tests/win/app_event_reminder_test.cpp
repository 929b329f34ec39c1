// The real program under Wine subscribed to the test feed server with a
// reminder ten minutes before each event: an event five minutes ahead is
// announced at once through the notification-area icon and recorded in the
// reminders' once-only record; one that began before the program started is
// never announced; after a restart and a fetch that brings the same events
// and one more, only the new one is announced.
#include "core/Texts.h"
#include "feeds/EventDays.h"
#include "feeds/FeedCopies.h"
#include "settings/CalendarSubscriptions.h"
#include "settings/ReminderStore.h"
#include "win/FeedServer.h"
#include "win/RunningProgram.h"
#include "win32/app/FeedScheduler.h"
#include "win32/app/SystemZones.h"
#include "win32/base/DpapiSecretKeeper.h"
#include "win32/base/LocalTime.h"
#include "win32/base/WinRegistryHive.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace tulma {
namespace {

using test::RunningProgram;

constexpr wchar_t kId[] = L"00000000000000E7";

// The texts of every tooltip shown now, of any process: Wine's explorer
// shows a notification as a balloon tooltip with its text.
std::set<std::wstring> ShownTips() {
    std::set<std::wstring> texts;
    test::FindTopLevelWindow([&](HWND w, DWORD) {
        if (!test::HasClass(w, TOOLTIPS_CLASSW) || !IsWindowVisible(w)) return false;
        std::wstring shown(1024, L'\0');
        DWORD_PTR length = 0;
        if (SendMessageTimeoutW(w, WM_GETTEXT, shown.size(), reinterpret_cast<LPARAM>(shown.data()),
                                SMTO_ABORTIFHUNG, 1000, &length)) {
            shown.resize(length);
            texts.insert(shown);
        }
        return false; // on to the next
    });
    return texts;
}

std::vector<std::wstring> EventKeys(RegistryHive& hive) {
    std::vector<std::wstring> keys;
    for (const std::wstring& key : LoadShownReminders(hive))
        if (key.find(L" event ") != std::wstring::npos) keys.push_back(key);
    return keys;
}

struct EventReminders : ::testing::Test {
    FeedServer server;
    WinRegistryHive hive;
    DpapiSecretKeeper keeper;
    std::filesystem::path copy = FeedCopyPath(FeedCopyFolder(), kId);

    void SetUp() override {
        texts::SetLanguage(texts::Language::Korean); // as the program's isEnglish below
        test::ForgetProgramRegistry();
        DropFeedCopy(copy);
        server.Start();
        if (HasFatalFailure()) return;
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isEnglish", L"FALSE"), HiveStatus::Ok);
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isAutoStartUp", L"FALSE"), HiveStatus::Ok);
        CalendarSubscription work;
        work.id = kId;
        work.address = L"http://127.0.0.1:" + std::to_wstring(server.Port("http")) + L"/soon";
        work.reminder = 10;
        ASSERT_EQ(SaveSubscriptions(hive, keeper, {work}), HiveStatus::Ok);
    }
    void TearDown() override {
        server.Stop();
        DropFeedCopy(copy);
        test::ForgetProgramRegistry();
    }

    // Each event's notice text by its UID, from the copy the program kept.
    std::map<std::wstring, std::wstring> NoticesOfCopy() {
        std::map<std::wstring, std::wstring> notices;
        const auto bytes = ReadFeedCopy(copy);
        if (!bytes) return notices;
        ical::ReadResult read = ical::ReadCalendar(*bytes);
        const auto calendar = std::make_shared<const ical::Calendar>(std::move(read.calendar));
        const auto local = CurrentSystemZone();
        const CivilDate today = LocalNow().date;
        const auto [first, last] = EventDays::WindowAround(today);
        const EventDays events({{calendar, 0, false, 10}}, first, last, *local, nullptr);
        for (const EventOccurrence& o : events.Reminding())
            notices[o.uid] = EventReminderNotice(o, today).text;
        return notices;
    }

    // Every tip seen until `awaited` shows.
    bool SeenUntil(const std::wstring& awaited, std::set<std::wstring>& seen) {
        return test::WaitUntil(
            [&] {
                for (const std::wstring& t : ShownTips())
                    seen.insert(t);
                return seen.count(awaited) == 1;
            },
            60000);
    }
};

TEST_F(EventReminders, AnEventAheadIsAnnouncedOnceNeverOneBegun) {
    std::map<std::wstring, std::wstring> notices;
    std::set<std::wstring> seen;
    {
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForWindows(30000));
        ASSERT_TRUE(test::WaitUntil([&] { return ReadFeedCopy(copy).has_value(); }, 30000))
            << "no copy kept";
        notices = NoticesOfCopy();
        ASSERT_EQ(notices.size(), 2u);
        ASSERT_NE(notices[L"in-five@test"], notices[L"begun@test"]);
        EXPECT_TRUE(SeenUntil(notices[L"in-five@test"], seen)) << "no notice of the event ahead";
        EXPECT_TRUE(test::WaitUntil([&] { return EventKeys(hive).size() == 1; }, 10000));
        EXPECT_EQ(seen.count(notices[L"begun@test"]), 0u) << "a begun event announced late";
        PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(30000), 0);
    }
    // The notice gone with the program's icon.
    ASSERT_TRUE(
        test::WaitUntil([&] { return ShownTips().count(notices[L"in-five@test"]) == 0; }, 20000));

    // Started again: the kept copy plans at once, then the fetch brings the
    // same two events and one more; only that one is announced.
    FeedFetcher fetcher;
    FeedFetchRequest next;
    next.address = server.Address(false, "/soon/next");
    ASSERT_EQ(fetcher.Fetch(next).outcome, FetchOutcome::Ok);
    seen.clear();
    {
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForWindows(30000));
        ASSERT_TRUE(test::WaitUntil([&] { return NoticesOfCopy().size() == 3; }, 30000))
            << "the new version was not fetched";
        const std::wstring added = NoticesOfCopy()[L"in-eight@test"];
        EXPECT_TRUE(SeenUntil(added, seen)) << "no notice of the new event";
        EXPECT_EQ(seen.count(notices[L"in-five@test"]), 0u) << "announced again";
        EXPECT_EQ(seen.count(notices[L"begun@test"]), 0u) << "a begun event announced late";
        EXPECT_TRUE(test::WaitUntil([&] { return EventKeys(hive).size() == 2; }, 10000));
        PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(30000), 0);
    }
}

} // namespace
} // namespace tulma
