// The real program against a stand-in for the Windows shell (Wine has none):
// after "show desktop" the clock and the calendar stand just above the
// desktop's icon host, without taking the foreground; an ordinary window activated afterwards is
// above them again; "항상 위" keeps them in the topmost band throughout, in both of the shell's
// layouts. Run on a display without a window manager
// (tests/win/without-window-manager). With the option off the widget should
// stay behind the desktop; under Wine something raises it over the stand-in
// in some runs, so that is not checked here.
#include "support/ShellStandIn.h"
#include "win/RunningProgram.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace tulma {
namespace {

using test::RunningProgram;
using test::ShellStandIn;
using test::WaitUntil;

// `upper` comes before `lower` in the stacking order.
bool Above(HWND upper, HWND lower) {
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == lower) return true;
    return false;
}

std::string ClassOf(HWND w) {
    char name[64] = {};
    GetClassNameA(w, name, 64);
    return name;
}

bool Topmost(HWND w) {
    return (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// An ordinary application window of the test.
struct OrdinaryWindow {
    HWND hwnd =
        CreateWindowExW(0, L"STATIC", L"an ordinary window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                        40, 600, 500, nullptr, nullptr, nullptr, nullptr);
    ~OrdinaryWindow() { DestroyWindow(hwnd); }
    void Activate() const {
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(hwnd);
    }
};

constexpr DWORD kWait = 10000;

TEST(ShowDesktop, BothLayoutsKeepTheWidgetInSightAndReturnIt) {
    const struct {
        const char* name;
        ShellStandIn::Layout layout;
        bool stayOnTop;
    } cases[] = {
        {"up to 23H2", ShellStandIn::Layout::TopLevelWorkerW, false},
        {"24H2", ShellStandIn::Layout::ProgmanHost, false},
        {"up to 23H2, always on top", ShellStandIn::Layout::TopLevelWorkerW, true},
        {"24H2, always on top", ShellStandIn::Layout::ProgmanHost, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ForgetProgramRegistry();
        auto setText = [](const wchar_t* name, bool on) {
            const wchar_t* v = on ? L"TRUE" : L"FALSE";
            RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_SZ, v,
                            static_cast<DWORD>((wcslen(v) + 1) * sizeof(wchar_t)));
        };
        setText(L"isStayOnTop", c.stayOnTop);
        setText(L"isAutoStartUp", false);
        // Wine shows notification icons in an ordinary window of its own, which
        // would stand above the desktop where Windows has the topmost taskbar.
        setText(L"isTrayIcon", false);
        ShellStandIn shell(c.layout);
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForWindows(kWait));
        HWND calendar = program.Window(RunningProgram::kCalendarClass);
        HWND clock = program.Window(RunningProgram::kClockClass);

        OrdinaryWindow other;
        other.Activate();
        if (!c.stayOnTop) {
            ASSERT_TRUE(WaitUntil(
                [&] { return Above(other.hwnd, calendar) && Above(other.hwnd, clock); }, kWait));
        }

        shell.ShowDesktop();
        HWND host = shell.IconHost();
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == host; }, kWait));
        EXPECT_TRUE(WaitUntil([&] { return Above(calendar, host) && Above(clock, host); }, kWait));
        // Neither took the foreground from the shell.
        EXPECT_EQ(GetForegroundWindow(), host) << ClassOf(GetForegroundWindow());

        other.Activate();
        if (c.stayOnTop) {
            EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other.hwnd; }, kWait));
            EXPECT_TRUE(Topmost(calendar) && Topmost(clock));
            EXPECT_TRUE(Above(calendar, other.hwnd) && Above(clock, other.hwnd));
        } else {
            EXPECT_TRUE(WaitUntil(
                [&] { return Above(other.hwnd, calendar) && Above(other.hwnd, clock); }, kWait));
            EXPECT_FALSE(Topmost(calendar) || Topmost(clock));
        }
        PostMessageW(calendar, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(kWait), 0);
    }
    test::ForgetProgramRegistry();
}

} // namespace
} // namespace tulma
