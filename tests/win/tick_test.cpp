// The tick from inside the program: the main window, the clock and the
// calendar as the program makes them, the moments the shown second changes
// read against the system clock. No second is skipped or repeated over a
// minute; the lock, the display going off and the hidden widget stop the
// painting, and each return, like a changed system time, paints at once. A
// wall clock moved without a word is noticed and the reminders planned anew.
#include "settings/ReminderStore.h"
#include "win/TestWindows.h"
#include "win/WidgetWindows.h"
#include "win/RunningProgram.h"
#include "win32/app/MainWindow.h"
#include "win32/app/ReminderScheduler.h"
#include "win32/base/WinRegistryHive.h"

#include <gtest/gtest.h>
#include <wtsapi32.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iostream>
#include <utility>
#include <vector>

namespace tulma {
namespace {

using test::WaitUntil;

long long SecondOfDay(const LocalDateTime& t) {
    return t.hour * 3600LL + t.minute * 60LL + t.second;
}

// The program's windows with the main window over them, from its first activation.
class TickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ForgetProgramRegistry();
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"isAutoStartUp", REG_SZ, L"FALSE",
                        6 * sizeof(wchar_t));
        main_.SetProgram(&windows_.host);
        main_.SetOnTickPainted([this](const LocalDateTime& shown) { shown_.push_back(shown); });
        main_.Show();
        ASSERT_TRUE(WaitUntil([this] { return !shown_.empty(); }, 10000));
    }
    // Last to go: the calendar saves its settings as it is destroyed.
    struct RegistryCleaner {
        ~RegistryCleaner() { test::ForgetProgramRegistry(); }
    } cleaner_;
    test::WidgetWindows windows_;
    MainWindow main_{windows_.app, L"main"};
    std::vector<LocalDateTime> shown_;
};

TEST_F(TickTest, EverySecondOnceSoonAfterItBegins) {
    shown_.clear();
    ASSERT_TRUE(WaitUntil([this] { return shown_.size() >= 61; }, 75000));
    std::vector<int> late; // milliseconds after the second's start
    for (size_t i = 1; i < shown_.size(); ++i) {
        const long long step = SecondOfDay(shown_[i]) - SecondOfDay(shown_[i - 1]);
        // Across midnight the second of the day starts again.
        EXPECT_TRUE(step == 1 || step == -86399) << "tick " << i << " moved " << step << " s";
        late.push_back(shown_[i].millisecond);
    }
    std::sort(late.begin(), late.end());
    const int median = late[late.size() / 2], worst = late.back();
    RecordProperty("median_ms_after_second", median);
    RecordProperty("worst_ms_after_second", worst);
    std::cout << "clock change after the second: median " << median << " ms, worst " << worst
              << " ms over " << late.size() << " ticks\n";
}

TEST_F(TickTest, NothingPaintsUnseenAndEachReturnPaintsAtOnce) {
    HWND main = main_.Handle();
    POWERBROADCAST_SETTING displayOff{};
    const GUID consoleDisplayState = {
        0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
    displayOff.PowerSetting = consoleDisplayState;
    displayOff.DataLength = sizeof(DWORD);
    POWERBROADCAST_SETTING displayOn = displayOff;
    displayOn.Data[0] = 1;
    const struct {
        const char* name;
        std::function<void()> leave, back;
    } cases[] = {
        {"locked", [&] { SendMessageW(main, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0); },
         [&] { SendMessageW(main, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0); }},
        {"display off",
         [&] {
             SendMessageW(main, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                          reinterpret_cast<LPARAM>(&displayOff));
         },
         [&] {
             SendMessageW(main, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                          reinterpret_cast<LPARAM>(&displayOn));
         }},
        {"hidden", [&] { main_.SetWidgetShown(false); }, [&] { main_.SetWidgetShown(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave();
        EXPECT_FALSE(main_.Gate().Paints());
        shown_.clear();
        // Two seconds' ticks would have come by now.
        EXPECT_FALSE(WaitUntil([this] { return !shown_.empty(); }, 2200));
        c.back();
        // Painted within the handling of the message itself.
        EXPECT_EQ(shown_.size(), 1u);
        EXPECT_TRUE(WaitUntil([this] { return shown_.size() >= 2; }, 3000)) << "ticking again";
    }
    EXPECT_TRUE(IsWindowVisible(windows_.calendar.Handle()));
    // A changed system time, time zone or date, and a resume, paint at once.
    for (auto [msg, wp] : {std::pair<UINT, WPARAM>{WM_TIMECHANGE, 0},
                           std::pair<UINT, WPARAM>{WM_POWERBROADCAST, PBT_APMRESUMESUSPEND}}) {
        shown_.clear();
        SendMessageW(main, msg, wp, 0);
        EXPECT_EQ(shown_.size(), 1u) << msg;
    }
}

// A wall clock that runs from `start` as the real one does, and can be set
// without WM_TIMECHANGE, as the host's clock is under Wine.
struct SettableClock {
    LocalDateTime start;
    ULONGLONG since = GetTickCount64();
    void Set(const LocalDateTime& t) {
        start = t;
        since = GetTickCount64();
    }
    LocalDateTime operator()() const {
        const auto ms = static_cast<std::int64_t>(GetTickCount64() - since);
        const std::int64_t dayMs = 24LL * 60 * 60 * 1000;
        std::int64_t total = ((start.hour * 60LL + start.minute) * 60 + start.second) * 1000 +
                             start.millisecond + ms;
        LocalDateTime t;
        t.date = AddDays(start.date, static_cast<int>(total / dayMs));
        total %= dayMs;
        t.hour = static_cast<int>(total / 3600000);
        t.minute = static_cast<int>(total / 60000 % 60);
        t.second = static_cast<int>(total / 1000 % 60);
        t.millisecond = static_cast<int>(total % 1000);
        return t;
    }
};

struct CountingNotifier : ReminderNotifier {
    std::vector<std::wstring> titles;
    bool Notify(std::wstring_view title, std::wstring_view) override {
        titles.emplace_back(title);
        return true;
    }
};

// The reminder's timer waits an hour of real time; the clock is then set to
// the reminder's minute with no message at all. The tick sees the wall clock
// leave the monotonic one and the reminder comes within seconds; with the
// widget hidden, when nothing paints, the clock is still watched.
TEST_F(TickTest, AWallClockMovedWithoutAWordPlansTheRemindersAnew) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "widget hidden" : "widget shown");
        test::ForgetProgramRegistry();
        SettableClock clock{{{2027, 4, 20}, 8, 0, 0, 0}};
        WinRegistryHive hive;
        CountingNotifier notifier;
        ReminderScheduler reminders(
            hive, notifier, [&clock] { return clock(); }, 50);
        main_.SetClocks([&clock] { return clock(); },
                        [] { return static_cast<std::int64_t>(GetTickCount64()); });
        main_.SetOnClockMoved([&reminders] { reminders.Replan(); });
        // The main window outlives this case's clock and reminders.
        struct Restore {
            MainWindow& main;
            bool shown;
            ~Restore() {
                main.SetOnClockMoved(nullptr);
                main.SetClocks(LocalNow,
                               [] { return static_cast<std::int64_t>(GetTickCount64()); });
                if (!shown) main.SetWidgetShown(true);
            }
        } restore{main_, !hidden};
        reminders.SetDays({{L"결혼기념일", OwnDayKind::Solar, 0, 4, 21, false, false, 1}}, false);
        ASSERT_EQ(reminders.NextDue(), (LocalDateTime{{2027, 4, 20}, 9, 0, 0, 0}));
        // A few ticks with the clock as it was: nothing is due.
        const size_t ticks = shown_.size();
        ASSERT_TRUE(WaitUntil([&] { return shown_.size() >= ticks + 2; }, 5000));
        EXPECT_TRUE(notifier.titles.empty());
        if (hidden) main_.SetWidgetShown(false);

        clock.Set({{2027, 4, 20}, 9, 0, 0, 500});
        EXPECT_TRUE(WaitUntil([&] { return !notifier.titles.empty(); }, 8000))
            << "the reminder waits for the old clock";
        ASSERT_EQ(notifier.titles.size(), 1u);
        EXPECT_EQ(notifier.titles[0].rfind(L"결혼기념일 · ", 0), 0u); // in the test's language
        EXPECT_EQ(LoadShownReminders(hive).size(), 1u);
    }
}

// At midnight a calendar showing yesterday shows today; one paged to
// another month stays there.
TEST_F(TickTest, TheNewDayMovesTheTodayMarkAtOnce) {
    CalendarWindow& calendar = windows_.calendar;
    const CivilDate today = LocalNow().date;
    const struct {
        const char* name;
        CivilDate shown, expected;
    } cases[] = {
        {"yesterday", {2026, 12, 16}, today},
        {"another month", {2026, 10, 17}, {2026, 10, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calendar.ShowDay(c.shown);
        calendar.FollowToday({2026, 12, 16});
        EXPECT_EQ(calendar.ShownDate().date, c.expected);
    }
}

} // namespace
} // namespace tulma
