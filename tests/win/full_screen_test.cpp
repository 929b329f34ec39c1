// "전체 화면 프로그램 위에서는 숨기기": the real program under Wine hides the
// clock and the calendar while a window of another program covers their
// monitor and has the foreground, and shows them again when it shrinks or
// closes; with the option off they stay.
#include "win/RunningProgram.h"
#include "win/TestWindows.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace tulma {
namespace {

using test::RunningProgram;
using test::WaitUntil;

void SetSwitch(const wchar_t* name, bool on) {
    const wchar_t* v = on ? L"TRUE" : L"FALSE";
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_SZ, v,
                    static_cast<DWORD>((wcslen(v) + 1) * sizeof(wchar_t)));
}

// A borderless window of this process (another program to the widget's),
// in front.
HWND OpenCover(RECT r) {
    WNDCLASSW c{};
    c.lpfnWndProc = DefWindowProcW;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"TulmaTestFullScreen";
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    RegisterClassW(&c);
    HWND w =
        CreateWindowExW(0, c.lpszClassName, L"full screen", WS_POPUP, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(w, SW_SHOW);
    SetForegroundWindow(w);
    return w;
}

RECT Screen() {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

TEST(FullScreen, TheWidgetHidesWhileAFullScreenWindowHasItsMonitor) {
    struct Case {
        const char* name;
        bool option;
        bool halfScreen; // the cover half the screen's width: no full screen
        bool hidden;
    } cases[] = {
        {"full screen, option on", true, false, true},
        {"full screen, option off", false, false, false},
        {"half the screen", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ForgetProgramRegistry();
        SetSwitch(L"isAutoStartUp", false);
        SetSwitch(L"isHideOnFullScreen", c.option);
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.WaitForWindows(10000));
        HWND calendar = program.Window(RunningProgram::kCalendarClass);
        HWND clock = program.Window(RunningProgram::kClockClass);
        auto shown = [&] { return IsWindowVisible(calendar) && IsWindowVisible(clock); };
        auto hidden = [&] { return !IsWindowVisible(calendar) && !IsWindowVisible(clock); };

        RECT r = Screen();
        if (c.halfScreen) r.right /= 2;
        HWND cover = OpenCover(r);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == cover; }, 5000));
        if (c.hidden) {
            ASSERT_TRUE(WaitUntil(hidden, 5000));
            // Shrunk, it covers the monitor no more: back.
            SetWindowPos(cover, nullptr, 0, 0, r.right / 2, r.bottom, SWP_NOZORDER);
            EXPECT_TRUE(WaitUntil(shown, 5000));
            // Another full-screen window: hidden again.
            DestroyWindow(cover);
            cover = OpenCover(r);
            ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == cover; }, 5000));
            EXPECT_TRUE(WaitUntil(hidden, 5000));
        } else {
            // Three ticks and the look of the clock watch: still there.
            EXPECT_FALSE(WaitUntil(hidden, 3000));
        }
        DestroyWindow(cover);
        EXPECT_TRUE(WaitUntil(shown, 5000));
        PostMessageW(calendar, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(10000), 0);
    }
    test::ForgetProgramRegistry();
}

} // namespace
} // namespace tulma
