// "클릭 통과": with it on, a click on a drawn pixel of the calendar reaches
// the window below; with it off the calendar takes it.
#include "win/RunningProgram.h"
#include "win/TestWindows.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <utility>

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

} // namespace
} // namespace tulma
