// The real program under Wine with two subscriptions on the test feed server
// (one good, one whose address finds nothing): its options, opened from the
// calendar's menu, show on the 일정 page each one's state line as the
// program words it, and the picture of that page is the README's.
#include "settings/CalendarSubscriptions.h"
#include "win/CalendarChecks.h"
#include "win/FeedServer.h"
#include "win/RunningProgram.h"
#include "win/Screenshot.h"
#include "win/TestWindows.h"
#include "win32/app/FeedScheduler.h"
#include "win32/base/DpapiSecretKeeper.h"
#include "win32/base/LocalTime.h"
#include "win32/base/WinRegistryHive.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace tulma {
namespace {

using test::RunningProgram;

// The first child of `parent` of `className` whose text `matches`.
HWND FindChild(HWND parent, const wchar_t* className,
               const std::function<bool(const std::wstring&)>& matches) {
    // The callback of EnumChildWindows is a plain function and captures nothing, so what to look
    // for and what was found travel through its LPARAM. The pointers to locals hold because the
    // enumeration ends before FindChild returns.
    struct Search {
        const wchar_t* className;
        const std::function<bool(const std::wstring&)>* matches;
        HWND found;
    } search{className, &matches, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM p) {
            auto& s = *reinterpret_cast<Search*>(p);
            // TRUE goes on to the next window. A hidden control is passed over, so a list or text
            // counts only while it is shown.
            if (!test::HasClass(child, s.className) || !IsWindowVisible(child)) return TRUE;
            if (!(*s.matches)(test::WindowText(child))) return TRUE;
            s.found = child;
            // FALSE ends the enumeration, which keeps the first match; with no match `found` stays
            // null.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// In screen coordinates, as SendClick takes them: edges at 100 and 180 give 140.
POINT CentreOf(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// "오늘 HH:MM에 새로 고침 · 일정 N개"
bool RefreshedToday(const std::wstring& line) {
    // swscanf returns how many numbers it read, so 3 means the line matched up to the event count.
    // "오늘 09:05에 새로 고침 · 일정 3개" passes with 9, 5 and 3; a count of 0 is turned down, as the feed
    // has events.
    int hour = -1, minute = -1, events = -1;
    return std::swscanf(line.c_str(), L"오늘 %d:%d에 새로 고침 · 일정 %d개", &hour, &minute,
                        &events) == 3 &&
           events > 0;
}

// The calendar's menu opened and "환경 설정", its second item after "바탕화면에
// 달력 합성", chosen from the keyboard. (Wine keeps a menu's items in its
// own process: which one is lit cannot be asked from here.)
bool ChooseOptionsFromMenu(const RunningProgram& program) {
    HWND calendar = program.Window(RunningProgram::kCalendarClass);
    // The position -1, -1 is how Windows marks a context menu asked for from the keyboard. Posted,
    // since a sent message could keep the test waiting for as long as the menu is open.
    PostMessageW(calendar, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(calendar), MAKELPARAM(-1, -1));
    const DWORD pid = GetProcessId(program.Process());
    HWND menu = nullptr;
    if (!test::WaitUntil(
            [&] {
                // #32768 is the system's own window class for menus.
                menu = test::FindProcessWindow(pid, L"#32768");
                return menu && IsWindowVisible(menu);
            },
            20000))
        return false;
    // The first Down lights the first item, the second Down the second, and Enter chooses it. A
    // new item above "환경 설정" would need one more Down here.
    for (const WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN})
        PostMessageW(menu, WM_KEYDOWN, key, 0);
    // True says only that the keys were posted; the caller has to wait for the options window
    // itself.
    return true;
}

TEST(ProgramCalendarsPage, EachSubscriptionsStateLineAsTheProgramWordsIt) {
    test::ForgetProgramRegistry();
    FeedServer server;
    server.Start();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    WinRegistryHive hive;
    DpapiSecretKeeper keeper;
    const std::wstring base = L"http://127.0.0.1:" + std::to_wstring(server.Port("http"));
    CalendarSubscription family, work;
    family.id = L"00000000000000E1";
    family.address = base + L"/today";
    family.typedName = L"가족";
    family.colour = 0x3C14DC;
    work.id = L"00000000000000E2";
    // A path the server does not have, so this fetch ends in the 404 whose wording is checked
    // below.
    work.address = base + L"/moved-away.ics";
    work.typedName = L"회사";
    work.colour = 0xB48246;
    ASSERT_EQ(SaveSubscriptions(hive, keeper, {family, work}), HiveStatus::Ok);
    ASSERT_EQ(hive.WriteString(kSettingsKey, L"isEnglish", L"FALSE"), HiveStatus::Ok);
    ASSERT_EQ(hive.WriteString(kSettingsKey, L"isAutoStartUp", L"FALSE"), HiveStatus::Ok);
    {
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForWindows(30000));
        ASSERT_TRUE(ChooseOptionsFromMenu(program)) << "no menu";
        const DWORD pid = GetProcessId(program.Process());
        HWND options = nullptr;
        ASSERT_TRUE(test::WaitUntil(
            [&] {
                options = test::FindProcessWindow(pid, L"OptionsDialog");
                return options && IsWindowVisible(options);
            },
            20000))
            << "no options";
        // The clicks go to points on the screen, not to a window, so the options must not lie
        // behind another one.
        SetForegroundWindow(options);
        HWND pageButton =
            FindChild(options, L"Button", [](const std::wstring& t) { return t == L"일정"; });
        ASSERT_NE(pageButton, nullptr);
        HWND list = nullptr;
        ASSERT_TRUE(test::WaitUntil(
            [&] {
                // Clicked again at each poll until a visible list turns up, so a click that comes
                // too early does no harm.
                test::SendClick(CentreOf(pageButton));
                list = FindChild(options, L"ListBox", [](const std::wstring&) { return true; });
                return list != nullptr;
            },
            10000));
        const struct {
            int line;
            std::function<bool(const std::wstring&)> says;
        } lines[] = {
            {1,
             [](const std::wstring& t) { return t == L"캘린더가 그 주소에 없습니다 (HTTP 404)"; }},
            {0, RefreshedToday},
        };
        for (const auto& l : lines) {
            RECT item{};
            // The item's rectangle comes back in the list's client coordinates, so its middle is
            // turned into a screen point before the click.
            SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(l.line),
                         reinterpret_cast<LPARAM>(&item));
            POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
            ClientToScreen(list, &at);
            EXPECT_TRUE(test::WaitUntil(
                [&] {
                    // Clicks only while another line is selected, then looks for the text. A fetch
                    // may still be running, so the state line is polled until it reads as
                    // expected.
                    if (SendMessageW(list, LB_GETCURSEL, 0, 0) != l.line) test::SendClick(at);
                    return FindChild(options, L"Static", l.says) != nullptr;
                },
                20000))
                << "line " << l.line;
            SaveScreenshot(options, l.line == 1 ? "screenshot-calendars-failing"
                                                : "screenshot-calendars-refreshed");
        }
        PostMessageW(options, WM_COMMAND, IDCANCEL, 0);
        // The options must be gone before the calendar is told to close, so that the exit is
        // checked with no dialog open.
        EXPECT_TRUE(test::WaitUntil([&] { return !IsWindow(options); }, 10000));
        PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(30000), 0);
    }
    // Only after the program has exited, or a late fetch could write a copy again.
    for (const auto& c : {family, work})
        DropFeedCopy(FeedCopyPath(FeedCopyFolder(), c.id));
    server.Stop();
    test::ForgetProgramRegistry();
}

} // namespace
} // namespace tulma
