// The real program under Wine with a subscription seeded through the store
// and DPAPI, pointing at the test feed server on 127.0.0.1: today's events
// show in the day's hint and as a mark in the calendar's colour; a 304 keeps
// them; with the server stopped the last good copy stays, and a restart
// without the server shows the copy; no value of the program's key holds
// the plain address.
#include "feeds/EventDays.h"
#include "feeds/FeedCopies.h"
#include "settings/CalendarSubscriptions.h"
#include "widget/CalendarHover.h"
#include "widget/CalendarLayout.h"
#include "widget/MonthGrid.h"
#include "win/CalendarChecks.h"
#include "win/FeedServer.h"
#include "win/RunningProgram.h"
#include "win/Screenshot.h"
#include "win32/app/FeedScheduler.h"
#include "win32/app/SystemZones.h"
#include "win32/base/DpapiSecretKeeper.h"
#include "win32/base/LocalTime.h"
#include "win32/base/WinRegistryHive.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <windows.h>

#include <string>
#include <vector>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace tulma {
namespace {

using test::EveryValueBelow;
using test::Holds;
using test::RunningProgram;
using test::ShownTip;

constexpr Colour kRed = 0x0000FF; // 0x00BBGGRR
constexpr wchar_t kId[] = L"00000000000000C3";

struct Calendars : ::testing::Test {
    FeedServer server;
    WinRegistryHive hive;
    DpapiSecretKeeper keeper;
    std::filesystem::path copy = FeedCopyPath(FeedCopyFolder(), kId);
    std::wstring address;
    CivilDate today = LocalNow().date;

    void SetUp() override {
        test::ForgetProgramRegistry();
        DropFeedCopy(copy);
        server.Start();
        if (HasFatalFailure()) return;
        address = L"http://127.0.0.1:" + std::to_wstring(server.Port("http")) + L"/today";
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isEnglish", L"FALSE"), HiveStatus::Ok);
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isAutoStartUp", L"FALSE"), HiveStatus::Ok);
        CalendarSubscription family;
        family.id = kId;
        family.address = address;
        family.colour = kRed;
        ASSERT_EQ(SaveSubscriptions(hive, keeper, {family}), HiveStatus::Ok);
    }
    void TearDown() override {
        server.Stop();
        DropFeedCopy(copy);
        test::ForgetProgramRegistry();
    }

    std::wstring ExpectedHint() { return test::ExpectedDayHint(copy, kRed, today); }
    std::pair<int, int> TodaysCell() { return test::CellOfDay(today); }
    bool HintShows(const RunningProgram& program, const std::wstring& expected) {
        return test::DayHintShows(program, today, expected);
    }

    // The first event mark of today, as the screen shows it.
    COLORREF MarkPixel(const RunningProgram& program) {
        HWND calendar = program.Window(RunningProgram::kCalendarClass);
        const auto [c, r] = TodaysCell();
        const Rect mark = EventMarkRect(c, r, 0);
        POINT p{mark.left, mark.top};
        ClientToScreen(calendar, &p);
        HDC screen = GetDC(nullptr);
        const COLORREF pixel = GetPixel(screen, p.x, p.y);
        ReleaseDC(nullptr, screen);
        return pixel;
    }

    static bool Reddish(COLORREF p) {
        return GetRValue(p) > 150 && GetGValue(p) < 90 && GetBValue(p) < 90;
    }
};

TEST_F(Calendars, TodaysEventsShowAndOutliveTheServer) {
    std::wstring hint;
    {
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForWindows(30000));
        ASSERT_TRUE(test::WaitUntil([&] { return ReadFeedCopy(copy).has_value(); }, 30000))
            << "no copy kept";
        ASSERT_TRUE(test::WaitUntil(
            [&] {
                const auto stored = LoadSubscriptions(hive, keeper).calendars;
                return stored.size() == 1 && stored[0].etag == L"\"today-v1\"";
            },
            10000))
            << "the validator is not stored";
        EXPECT_EQ(LoadSubscriptions(hive, keeper).calendars[0].feedName, L"가족");
        hint = ExpectedHint();
        EXPECT_NE(hint.find(L"09:30–10:00 치과"), std::wstring::npos) << hint.size();
        EXPECT_NE(hint.find(L"종일 · 가족 여행"), std::wstring::npos);
        // The mark in the calendar's colour, the grid drawn anew at the next tick.
        EXPECT_TRUE(test::WaitUntil([&] { return Reddish(MarkPixel(program)); }, 10000))
            << std::hex << MarkPixel(program);
        SaveScreenshot(program.Window(RunningProgram::kCalendarClass), "screenshot-marks");
        EXPECT_TRUE(HintShows(program, hint)) << "no hint with today's events";
        SaveScreenshot(program.Window(RunningProgram::kCalendarClass), "screenshot-hover-events");

        // A resume fetches again: the server answers 304 and the events stay.
        HWND feeds = program.Window(FeedScheduler::kClassName);
        ASSERT_NE(feeds, nullptr);
        PostMessageW(feeds, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
        EXPECT_TRUE(test::WaitUntil([&] { return server.Served("/today", 304) >= 1; }, 20000));
        EXPECT_TRUE(HintShows(program, hint)) << "the events went after a 304";
        EXPECT_EQ(server.Served("/today", 200), 1);

        // The server gone: the fetch fails, the last good copy and its events stay.
        server.Stop();
        PostMessageW(feeds, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
        EXPECT_TRUE(HintShows(program, hint)) << "the events went with the server";
        EXPECT_TRUE(ReadFeedCopy(copy).has_value());

        PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(30000), 0);
    }
    {
        // Started again without a server: the copy's events show.
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForWindows(30000));
        EXPECT_TRUE(HintShows(program, hint)) << "no events from the kept copy";
        PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(30000), 0);
    }
    std::vector<std::string> values;
    EveryValueBelow(HKEY_CURRENT_USER, kSettingsKey, values);
    EXPECT_FALSE(values.empty());
    for (const std::string& v : values) {
        EXPECT_FALSE(Holds(v, address));
        EXPECT_FALSE(Holds(v, L"127.0.0.1"));
        EXPECT_FALSE(Holds(v, L"/today"));
    }
}

} // namespace
} // namespace tulma
