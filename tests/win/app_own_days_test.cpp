// The real program under Wine with damaged own days or settings in the
// registry: once the windows are up, a short warning names what could not
// be read (a few entries and how many more, settings by their captions,
// never taller than the work area), in front of the widget and beside it;
// the program goes on, and the stored list is left as it was. The next
// start names only what is new.
#include "settings/OwnDaysStore.h"
#include "settings/RunValue.h"
#include "settings/SettingsStore.h"
#include "win32/base/WinRegistryHive.h"
#include "win/RunningProgram.h"
#include "win/WidgetWindows.h"

#include <gtest/gtest.h>
#include <windows.h>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace tulma {
namespace {

using test::RunningProgram;

const std::wstring kKept = L"\r\n\r\n읽지 못한 항목은 지우지 않고 저장된 그대로 보관합니다. 환경 "
                           L"설정의 기념일 목록 끝에서 지울 수 있습니다.";
const std::wstring kSkipped = L"을 읽을 수 없어 건너뜁니다: 양력 2월은 1일부터 29일까지입니다.";

std::wstring DamagedList(int damaged) {
    std::wstring list = L"TulmaCalendar days 1\nlunar\t08-15\t0\t어머니 생신";
    for (int i = 0; i < damaged; ++i)
        list += L"\nsolar\t02-30\t0\t없는 날";
    return list;
}

std::wstring Skipped(int from, int to) {
    std::wstring lines;
    for (int n = from; n <= to; ++n)
        lines += (lines.empty() ? L"" : L"\r\n") + std::wstring(L"기념일 목록의 ") +
                 std::to_wstring(n) + L"번째 항목(없는 날)" + kSkipped;
    return lines;
}

// The program's message box once it has its text; null when none came.
HWND WaitForBox(const RunningProgram& program, std::wstring& text) {
    HWND box = nullptr;
    text.assign(8192, L'\0');
    const bool shown = test::WaitUntil(
        [&] {
            box = program.Window(L"#32770");
            return box && GetDlgItemTextW(box, 0xFFFF, text.data(), 8192) > 0;
        },
        30000);
    text.resize(wcslen(text.c_str()));
    return shown ? box : nullptr;
}

RECT WindowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

// The box's icon as shown: how many of its pixels are the warning's yellow
// and how many the error's red.
struct IconColours {
    int yellow = 0, red = 0;
};
IconColours ShownIcon(HWND box) {
    HWND icon = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child && !icon;
         child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icon = child;
    IconColours colours;
    if (!icon) return colours;
    for (const std::uint32_t p : test::PixelsOf(nullptr, WindowRect(icon))) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        colours.yellow += r > 200 && g > 160 && b < 110;
        colours.red += r > 160 && g < 90 && b < 90;
    }
    return colours;
}

TEST(ProgramOwnDays, WhatCannotBeReadIsNamedBrieflyOnceTheWindowsAreUp) {
    const struct {
        const char* name;
        std::wstring list;
        const wchar_t* colour; // stored for colLunar, or none
        std::wstring message;
    } cases[] = {
        {"one entry", DamagedList(1), nullptr, Skipped(2, 2) + kKept},
        {"60 entries", DamagedList(60), nullptr, Skipped(2, 6) + L"\r\n외 55개" + kKept},
        {"3000 entries", DamagedList(3000), nullptr, Skipped(2, 6) + L"\r\n외 2995개" + kKept},
        {"a colour", DamagedList(0), L"red", L"읽을 수 없는 설정을 기본값으로 바꿉니다: 음력 색상"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ForgetProgramRegistry();
        WinRegistryHive hive;
        ASSERT_EQ(hive.WriteString(kOwnDaysKey, kOwnDaysValue, c.list), HiveStatus::Ok);
        // A Korean user, whatever the language of the test's Windows.
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isEnglish", L"FALSE"), HiveStatus::Ok);
        if (c.colour) {
            ASSERT_EQ(hive.WriteString(kSettingsKey, L"colLunar", c.colour), HiveStatus::Ok);
        }

        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        // The box is found once it is made; its text comes with its dialog set-up.
        std::wstring text;
        const HWND box = WaitForBox(program, text);
        ASSERT_TRUE(box);
        EXPECT_EQ(text, c.message);
        // The widget is on the screen, not waiting for it.
        const HWND calendar = program.Window(RunningProgram::kCalendarClass);
        const HWND clock = program.Window(RunningProgram::kClockClass);
        EXPECT_TRUE(calendar && IsWindowVisible(calendar));
        // In front and active, owned by the widget, beside it: the widget
        // covers neither its text nor its button.
        EXPECT_EQ(GetWindow(box, GW_OWNER), calendar);
        EXPECT_TRUE(test::WaitUntil([box] { return GetForegroundWindow() == box; }, 10000));
        RECT widget = WindowRect(calendar), overlap{};
        const RECT clockRect = WindowRect(clock);
        UnionRect(&widget, &widget, &clockRect);
        const RECT boxRectNow = WindowRect(box);
        EXPECT_FALSE(IntersectRect(&overlap, &widget, &boxRectNow));
        // A warning's yellow, not an error's red, once it is drawn.
        IconColours icon;
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                icon = ShownIcon(box);
                return icon.yellow + icon.red > 20;
            },
            10000));
        EXPECT_GT(icon.yellow, 20) << "red " << icon.red;
        EXPECT_EQ(icon.red, 0);
        RECT boxRect{};
        GetWindowRect(box, &boxRect);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT work = monitor.rcWork;
        EXPECT_GE(boxRect.top, work.top);
        EXPECT_LE(boxRect.bottom, work.bottom);
        EXPECT_LE(boxRect.bottom - boxRect.top, (work.bottom - work.top) / 2);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(program.WaitForWindows(30000));

        PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(30000), 0);
        RegValue after;
        ASSERT_EQ(hive.ReadValue(kOwnDaysKey, kOwnDaysValue, after), HiveStatus::Ok);
        EXPECT_EQ(after, RegString(c.list));
    }
    test::ForgetProgramRegistry();
}

// Until the program has handled what it posted itself at start-up: its
// menu, asked for now, opens only after that. True when it opened.
bool PastStartUp(const RunningProgram& program) {
    const HWND calendar = program.Window(RunningProgram::kCalendarClass);
    PostMessageW(calendar, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(calendar), MAKELPARAM(-1, -1));
    const DWORD pid = GetProcessId(program.Process());
    HWND menu = nullptr;
    const bool opened = test::WaitUntil(
        [&] {
            menu = test::FindProcessWindow(pid, L"#32768");
            return menu && IsWindowVisible(menu);
        },
        30000);
    if (menu) PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    return opened;
}

// An unchanged damage is named at the first start only; a later start
// names only what is new, and nothing when nothing is.
TEST(ProgramOwnDays, TheSameDamageIsNamedOnce) {
    test::ForgetProgramRegistry();
    WinRegistryHive hive;
    ASSERT_EQ(hive.WriteString(kSettingsKey, L"isEnglish", L"FALSE"), HiveStatus::Ok);
    ASSERT_EQ(hive.WriteString(kSettingsKey, L"is24Hour", L"maybe"), HiveStatus::Ok);
    const std::wstring list = DamagedList(1);
    ASSERT_EQ(hive.WriteString(kOwnDaysKey, kOwnDaysValue, list), HiveStatus::Ok);
    const struct {
        const char* start;
        bool colourDamaged;   // colYear stored as a text before the start
        std::wstring message; // empty: no box
    } starts[] = {
        {"first", false,
         L"읽을 수 없는 설정을 기본값으로 바꿉니다: 24시간제로 표시\r\n\r\n" + Skipped(2, 2) +
             kKept},
        {"second, the same", false, L""},
        {"third, a colour too", true, L"읽을 수 없는 설정을 기본값으로 바꿉니다: 연도 색상"},
        {"fourth, the same", true, L""},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.start);
        // The program saved its defaults over the damaged settings at exit;
        // the damage is the user's again for this start.
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"is24Hour", L"maybe"), HiveStatus::Ok);
        if (s.colourDamaged) {
            ASSERT_EQ(hive.WriteString(kSettingsKey, L"colYear", L"red"), HiveStatus::Ok);
        }
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForWindows(30000));
        if (s.message.empty()) {
            ASSERT_TRUE(PastStartUp(program));
            EXPECT_EQ(program.Window(L"#32770"), nullptr);
        } else {
            std::wstring text;
            const HWND box = WaitForBox(program, text);
            ASSERT_TRUE(box);
            EXPECT_EQ(text, s.message);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(test::WaitUntil([&] { return !program.Window(L"#32770"); }, 30000));
        }
        PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(30000), 0);
        RegValue after;
        ASSERT_EQ(hive.ReadValue(kOwnDaysKey, kOwnDaysValue, after), HiveStatus::Ok);
        EXPECT_EQ(after, RegString(list));
    }
    test::ForgetProgramRegistry();
}

} // namespace
} // namespace tulma
