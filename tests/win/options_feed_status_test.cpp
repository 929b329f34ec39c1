// The options' 일정 page of a running program's state with its feeds
// fetched by the real scheduler from the test feed server on 127.0.0.1: each
// subscription's state line as its fetch ends while the dialog is open (a
// good feed with its time and number of events, a missing one, one that is
// no iCalendar file, one whose answer is no HTTP), and "지금 새로 고침" renewing the line when its
// fetch ends (the server gone: what went wrong, the last good events kept).
#include "core/Texts.h"
#include "feeds/EventDays.h"
#include "feeds/FeedCopies.h"
#include "settings/CalendarSubscriptions.h"
#include "settings/ProgramState.h"
#include "win/FeedServer.h"
#include "win/RunningProgram.h"
#include "win/TestWindows.h"
#include "win32/app/FeedScheduler.h"
#include "win32/base/DpapiSecretKeeper.h"
#include "win32/base/LocalTime.h"
#include "win32/base/Program.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/base/WinWindowPort.h"
#include "win32/dialogs/FeedStatusLines.h"
#include "win32/dialogs/OptionsDialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tulma {
namespace {

using test::WindowText;

POINT CentreOf(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A good fetch's line: "오늘 HH:MM에 새로 고침 · 일정 N개" with a minute
// between `from` and `to` (local minutes of today); its N, or -1 when the
// line is not of that form.
int RefreshedEvents(const std::wstring& line, int from, int to) {
    int hour = -1, minute = -1, events = -1;
    if (std::swscanf(line.c_str(), L"오늘 %d:%d에 새로 고침 · 일정 %d개", &hour, &minute,
                     &events) != 3)
        return -1;
    const int at = hour * 60 + minute;
    return at >= from && at <= to ? events : -1;
}

int MinuteNow() {
    const LocalDateTime now = LocalNow();
    return now.hour * 60 + now.minute;
}

class FeedStatusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        texts::SetLanguage(texts::Language::Korean);
        test::ForgetProgramRegistry();
        folder = std::filesystem::temp_directory_path() /
                 (L"tulma-feed-status-" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::create_directories(folder);
        server.Start();
    }
    void TearDown() override {
        server.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        test::ForgetProgramRegistry();
    }

    template <class Done> static bool Pump(OptionsDialog& options, Done done) {
        const ULONGLONG end = GetTickCount64() + 20000;
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                if (!options.TranslateDialogMessage(msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            if (done()) return true;
            if (GetTickCount64() >= end) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }

    // The list's line `i` clicked, as a user picks a subscription.
    static bool Choose(OptionsDialog& options, int i) {
        OptionsCalendarsPage& page = options.CalendarsPage();
        RECT item{};
        SendMessageW(page.CalendarList(), LB_GETITEMRECT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
        POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ClientToScreen(page.CalendarList(), &at);
        test::SendClick(at);
        return Pump(options, [&] { return page.Calendars().Selected() == i; });
    }

    std::wstring Address(const char* path) {
        const std::string a = "http://127.0.0.1:" + std::to_string(server.Port("http")) + path;
        return std::wstring(a.begin(), a.end());
    }

    FeedServer server;
    WinRegistryHive hive;
    WinWindowPort window;
    DpapiSecretKeeper keeper;
    std::filesystem::path folder;
};

TEST_F(FeedStatusTest, LinesFollowTheFetchesWhileTheDialogIsOpen) {
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const wchar_t* id;
        const char* path;
        const wchar_t* line; // empty: a good fetch's line of today
    } feeds[] = {
        {L"00000000000000D1", "/today", L""},
        {L"00000000000000D2", "/missing.ics", L"캘린더가 그 주소에 없습니다 (HTTP 404)"},
        {L"00000000000000D3", "/echo", L"iCalendar 파일이 아닙니다"},
        {L"00000000000000D4", "/garbage", L"서버의 응답을 알아볼 수 없습니다"},
    };
    std::vector<CalendarSubscription> calendars;
    for (const auto& f : feeds) {
        CalendarSubscription c;
        c.id = f.id;
        c.address = Address(f.path);
        calendars.push_back(c);
    }
    ASSERT_EQ(SaveSubscriptions(hive, keeper, calendars), HiveStatus::Ok);
    ASSERT_EQ(hive.WriteString(kSettingsKey, L"isEnglish", L"FALSE"), HiveStatus::Ok);

    ProgramState state(
        hive, window, [](const std::wstring&) {}, &keeper);
    state.Load(0, false);
    const int from = MinuteNow();
    FeedScheduler scheduler(state, folder,
                            [] { return static_cast<FeedSeconds>(std::time(nullptr)); });
    // Asked of the worker at once; no answer can have come before the
    // messages are pumped.
    for (const auto& f : feeds)
        EXPECT_EQ(state.FeedStatus(f.id), L"받는 중…");

    CalendarsServices services;
    services.calendars = state.Subscriptions();
    services.refresh = [&state](const CalendarSubscription& c) { state.AskRefresh(c.id); };
    OptionsDialog options(state.Store(), hive, state.StoredDays(), ExecutablePath(),
                          OptionsDialog::ColourChooser{}, OwnDaysServices{}, services);
    const FeedStatusLines lines(state, options.CalendarsPage());
    ASSERT_NE(options.Show(nullptr), nullptr);
    SetForegroundWindow(options.Handle());
    test::SendClick(CentreOf(options.PageButton(OptionsPage::Calendars)));
    ASSERT_TRUE(Pump(options, [&] { return options.Page() == OptionsPage::Calendars; }));
    OptionsCalendarsPage& page = options.CalendarsPage();

    std::size_t events = 0;
    for (int i = 0; i < static_cast<int>(std::size(feeds)); ++i) {
        const auto& f = feeds[i];
        SCOPED_TRACE(f.path);
        ASSERT_TRUE(Choose(options, i));
        if (*f.line) {
            EXPECT_TRUE(Pump(options, [&] { return WindowText(page.StatusLabel()) == f.line; }))
                << testing::PrintToString(WindowText(page.StatusLabel()));
            continue;
        }
        EXPECT_TRUE(Pump(options, [&] {
            return RefreshedEvents(WindowText(page.StatusLabel()), from, MinuteNow()) >= 0;
        })) << testing::PrintToString(WindowText(page.StatusLabel()));
        const auto copy = ReadFeedCopy(FeedCopyPath(folder, f.id));
        ASSERT_TRUE(copy.has_value());
        events = ical::ReadCalendar(*copy).calendar.events.size();
        EXPECT_GT(events, 0u);
        EXPECT_EQ(RefreshedEvents(WindowText(page.StatusLabel()), from, MinuteNow()),
                  static_cast<int>(events));
    }

    // "지금 새로 고침" on the good feed with the server gone: once that fetch
    // ends, the line says so and that the last good events still show.
    server.Stop();
    ASSERT_TRUE(Choose(options, 0));
    test::SendClick(CentreOf(page.RefreshButton()));
    const std::wstring failed = L"서버에 연결할 수 없습니다 · ";
    EXPECT_TRUE(Pump(options, [&] { return WindowText(page.StatusLabel()).starts_with(failed); }))
        << testing::PrintToString(WindowText(page.StatusLabel()));
    const std::wstring line = WindowText(page.StatusLabel());
    EXPECT_TRUE(
        line.ends_with(L"에 받은 일정 " + std::to_wstring(events) + L"개를 계속 보여 줍니다"))
        << testing::PrintToString(line);
    DestroyWindow(options.Handle());
}

} // namespace
} // namespace tulma
