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

using test::RunningProgram;

constexpr Colour kRed = 0x0000FF; // 0x00BBGGRR
constexpr wchar_t kId[] = L"00000000000000C3";

// The text of a shown tooltip of `pid`; empty when none shows.
std::wstring ShownTip(DWORD pid) {
    std::wstring text;
    test::FindTopLevelWindow([&](HWND w, DWORD owner) {
        if (owner != pid || !test::HasClass(w, TOOLTIPS_CLASSW) || !IsWindowVisible(w))
            return false;
        std::wstring shown(2048, L'\0');
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(w, WM_GETTEXT, shown.size(),
                                 reinterpret_cast<LPARAM>(shown.data()), SMTO_ABORTIFHUNG, 1000,
                                 &length))
            return false;
        shown.resize(length);
        text = shown;
        return true;
    });
    return text;
}

// Every value below the program's key, as raw bytes.
void EveryValueBelow(HKEY root, const std::wstring& path, std::vector<std::string>& all) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLen = 256, size = 0;
        if (RegEnumValueW(key, i, name, &nameLen, nullptr, nullptr, nullptr, &size) !=
            ERROR_SUCCESS)
            break;
        std::string data(size, '\0');
        nameLen = 256;
        RegEnumValueW(key, i, name, &nameLen, nullptr, nullptr,
                      reinterpret_cast<BYTE*>(data.data()), &size);
        all.push_back(data);
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLen = 256;
        if (RegEnumKeyExW(key, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        EveryValueBelow(root, path + L"\\" + name, all);
    }
    RegCloseKey(key);
}

bool Holds(const std::string& bytes, const std::wstring& text) {
    const std::string wide(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    const std::string narrow(text.begin(), text.end());
    return bytes.find(wide) != std::string::npos || bytes.find(narrow) != std::string::npos;
}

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

    // The hint the program should show for today, from the copy it kept.
    std::wstring ExpectedHint() {
        const auto bytes = ReadFeedCopy(copy);
        if (!bytes) return L"(no copy)";
        ical::ReadResult read = ical::ReadCalendar(*bytes);
        const auto calendar = std::make_shared<const ical::Calendar>(std::move(read.calendar));
        const auto local = CurrentSystemZone();
        const auto [first, last] = EventDays::WindowAround(today);
        const EventDays events({{calendar, kRed, false}}, first, last, *local, nullptr);
        return DayHintText(today, WithEvents(ItemsOfDay(today, {}), today, events));
    }

    // Where today's cell is drawn, in the calendar's client pixels (96 dpi).
    std::pair<int, int> TodaysCell() {
        const DayGrid grid = BuildMonthGrid(today.year, today.month);
        for (int c = 1; c <= 7; ++c)
            for (int r = 1; r <= 6; ++r)
                if (grid[c - 1][r - 1] == today.day) return {c, r};
        return {1, 1};
    }

    // The pointer over today: the hint that shows, once it shows `expected`.
    bool HintShows(const RunningProgram& program, const std::wstring& expected) {
        HWND calendar = program.Window(RunningProgram::kCalendarClass);
        const auto [c, r] = TodaysCell();
        const Rect cell = CellRect(c, r);
        POINT client{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        POINT screen = client;
        ClientToScreen(calendar, &screen);
        return test::WaitUntil(
            [&] {
                SetCursorPos(screen.x, screen.y);
                PostMessageW(calendar, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
                return ShownTip(GetProcessId(program.Process())) == expected;
            },
            20000);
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
