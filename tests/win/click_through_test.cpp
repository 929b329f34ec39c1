// "클릭 통과": with it on, a click on a drawn pixel of the calendar reaches
// the window below; with it off the calendar takes it. Ctrl held gives the
// widget the mouse back, so it can be dragged and its menu opened.
#include "widget/CalendarLayout.h"
#include "win/RunningProgram.h"
#include "win/TestWindows.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tulma {
namespace {

using test::RunningProgram;
using test::WaitUntil;

int clicksBelow = 0;

LRESULT CALLBACK BelowProcedure(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LBUTTONDOWN) ++clicksBelow;
    return DefWindowProcW(w, msg, wp, lp);
}

// A screen point inside the window's shape, on what it draws: the lowest
// one, on the grid, away from the buttons along the top.
std::optional<POINT> PointOnShape(HWND w) {
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    std::optional<POINT> found;
    RECT box{}, window{};
    GetWindowRect(w, &window);
    if (GetWindowRgn(w, rgn) != ERROR && GetRgnBox(rgn, &box) != ERROR)
        for (int y = box.bottom - 1; y >= box.top && !found; --y)
            for (int x = box.left; x < box.right && !found; ++x)
                if (PtInRegion(rgn, x, y)) found = POINT{window.left + x, window.top + y};
    DeleteObject(rgn);
    return found;
}

TEST(ClickThrough, AClickReachesTheWindowBelowOnlyWhenOn) {
    WNDCLASSW c{};
    c.lpfnWndProc = BelowProcedure;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"TulmaTestBelow";
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&c);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        test::ForgetProgramRegistry();
        for (auto [name, value] : {std::pair{L"isClickThrough", on}, {L"isAutoStartUp", false}}) {
            const wchar_t* v = value ? L"TRUE" : L"FALSE";
            RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_SZ, v,
                            static_cast<DWORD>((wcslen(v) + 1) * sizeof(wchar_t)));
        }
        HWND below = CreateWindowExW(0, L"TulmaTestBelow", L"below", WS_POPUP | WS_VISIBLE, 0, 0,
                                     GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                     nullptr, nullptr, nullptr, nullptr);
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.WaitForWindows(10000));
        HWND calendar = program.Window(RunningProgram::kCalendarClass);
        // The style comes with the settings, at the first activation.
        ASSERT_TRUE(WaitUntil(
            [&] {
                const bool transparent =
                    (GetWindowLongPtrW(calendar, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
                return (GetWindowLongPtrW(calendar, GWL_EXSTYLE) & WS_EX_LAYERED) &&
                       transparent == on;
            },
            10000));
        // The shape comes with the first painting.
        std::optional<POINT> p;
        ASSERT_TRUE(WaitUntil([&] { return (p = PointOnShape(calendar)).has_value(); }, 10000));
        HWND hit = WindowFromPoint(*p);
        if (on)
            EXPECT_EQ(hit, below);
        else
            EXPECT_EQ(GetAncestor(hit, GA_ROOT), calendar);
        clicksBelow = 0;
        test::SendClick(*p);
        EXPECT_EQ(WaitUntil([] { return clicksBelow > 0; }, on ? 5000 : 1500), on);
        PostMessageW(calendar, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(10000), 0);
        DestroyWindow(below);
    }
    test::ForgetProgramRegistry();
}

bool Transparent(HWND w) {
    return (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

// Keys and the mouse as a user works them, through the X server.
bool Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return test::RunHostProgram(std::move(args)) == 0;
}

std::string Number(long n) {
    return std::to_string(n);
}

TEST(ClickThrough, CtrlHeldGivesTheWidgetTheMouseUntilItIsLetGo) {
    if (test::RunHostProgram({"true"}) != 0) GTEST_SKIP() << "xdotool needs Wine's host";
    WNDCLASSW c{};
    c.lpfnWndProc = BelowProcedure;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"TulmaTestBelow";
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&c);
    test::ForgetProgramRegistry();
    for (auto [name, value] : {std::pair{L"isClickThrough", L"TRUE"},
                               {L"isAutoStartUp", L"FALSE"},
                               {L"NormPos", L"300,300,0,0"},
                               // The window below covers the screen and is
                               // no full-screen program here.
                               {L"isHideOnFullScreen", L"FALSE"},
                               // Above the window below once a click went
                               // through and raised it.
                               {L"isStayOnTop", L"TRUE"}})
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_SZ, value,
                        static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    HWND below = CreateWindowExW(0, L"TulmaTestBelow", L"below", WS_POPUP | WS_VISIBLE, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                 nullptr, nullptr, nullptr, nullptr);
    RunningProgram program(test::ProgramUnderTest());
    ASSERT_TRUE(program.WaitForWindows(10000));
    HWND calendar = program.Window(RunningProgram::kCalendarClass);
    HWND clock = program.Window(RunningProgram::kClockClass);
    ASSERT_TRUE(WaitUntil([&] { return Transparent(calendar) && Transparent(clock); }, 10000));
    std::optional<POINT> p;
    ASSERT_TRUE(WaitUntil([&] { return (p = PointOnShape(calendar)).has_value(); }, 10000));
    auto clickGoesThrough = [&] {
        clicksBelow = 0;
        return test::RealClick(*p) && WaitUntil([] { return clicksBelow > 0; }, 3000);
    };
    EXPECT_TRUE(clickGoesThrough());

    // Held: both windows take the mouse; a drag on the move button moves
    // the widget, the clock with it.
    ASSERT_TRUE(Xdotool({"keydown", "ctrl"}));
    EXPECT_TRUE(WaitUntil([&] { return !Transparent(calendar) && !Transparent(clock); }, 5000));
    HWND move =
        GetDlgItem(calendar, 100 + static_cast<int>(CalendarButton::Move)); // the buttons' ids
    ASSERT_NE(move, nullptr);
    RECT button{}, before{}, clockBefore{};
    GetWindowRect(move, &button);
    GetWindowRect(calendar, &before);
    GetWindowRect(clock, &clockBefore);
    const long x = (button.left + button.right) / 2, y = (button.top + button.bottom) / 2;
    EXPECT_TRUE(Xdotool({"mousemove", Number(x), Number(y), "mousedown", "1", "sleep", "0.2",
                         "mousemove", Number(x + 40), Number(y + 30), "sleep", "0.2", "mousemove",
                         Number(x + 120), Number(y + 80), "sleep", "0.2", "mouseup", "1"}));
    RECT after{}, clockAfter{};
    EXPECT_TRUE(WaitUntil(
        [&] {
            GetWindowRect(calendar, &after);
            return after.left == before.left + 120 && after.top == before.top + 80;
        },
        5000))
        << after.left << "," << after.top << " from " << before.left << "," << before.top;
    GetWindowRect(clock, &clockAfter);
    EXPECT_EQ(clockAfter.left - clockBefore.left, 120);
    EXPECT_EQ(clockAfter.top - clockBefore.top, 80);
    // ... and a right click opens its menu.
    std::optional<POINT> q;
    ASSERT_TRUE(WaitUntil([&] { return (q = PointOnShape(calendar)).has_value(); }, 5000));
    EXPECT_TRUE(Xdotool({"mousemove", Number(q->x), Number(q->y), "click", "3"}));
    auto menuOpen = [] {
        HWND menu = FindWindowW(L"#32768", nullptr);
        return menu && IsWindowVisible(menu);
    };
    EXPECT_TRUE(WaitUntil(menuOpen, 5000));

    // Let go: clicks go through again; one far off closes the menu.
    ASSERT_TRUE(Xdotool({"keyup", "ctrl"}));
    EXPECT_TRUE(WaitUntil([&] { return Transparent(calendar) && Transparent(clock); }, 5000));
    EXPECT_TRUE(Xdotool({"mousemove", "5", "5", "click", "1"}));
    EXPECT_TRUE(WaitUntil([&] { return !menuOpen(); }, 5000));
    p = PointOnShape(calendar);
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE(clickGoesThrough());

    PostMessageW(calendar, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(10000), 0);
    DestroyWindow(below);
    test::ForgetProgramRegistry();
}

} // namespace
} // namespace tulma
