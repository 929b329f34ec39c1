// Every monitor, under Wine on a display of the test's own (tests/win/
// on-own-display): the widget put beyond the part of the screen that goes
// moves onto what is left when the layout changes, at the same share of the
// free room, and returns where it was when the layout comes back; two X
// screens are two monitors, and the place is kept under their layout.
#include "win/RunningProgram.h"
#include "win/TestWindows.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace tulma {
namespace {

using test::RunningProgram;
using test::WaitUntil;

void SetText(const wchar_t* name, const wchar_t* value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_SZ, value,
                    static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

std::wstring GetText(const wchar_t* name) {
    wchar_t text[128] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS)
        return {};
    return text;
}

std::vector<RECT> MonitorRects() {
    std::vector<RECT> rects;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR m, HDC, LPRECT, LPARAM p) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            if (GetMonitorInfoW(m, &info))
                reinterpret_cast<std::vector<RECT>*>(p)->push_back(info.rcMonitor);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&rects));
    return rects;
}

bool OneMonitorWide(long width) {
    const std::vector<RECT> m = MonitorRects();
    return m.size() == 1 && m[0].right - m[0].left == width;
}

// The screen's mode through the X server, as a monitor swapped for a
// smaller one would change it.
bool SetScreenMode(const std::string& mode) {
    return test::RunHostProgram({"xrandr", "--output", "screen", "--mode", mode}) == 0;
}

TEST(Monitors, TheWidgetFollowsALayoutChangeAndReturnsWithIt) {
    ASSERT_TRUE(OneMonitorWide(2304)) << "run through tests/win/on-own-display";
    ASSERT_EQ(test::RunHostProgram({"xrandr", "--newmode", "narrow", "60", "1280", "1281", "1282",
                                    "1283", "1024", "1025", "1026", "1027"}),
              0);
    ASSERT_EQ(test::RunHostProgram({"xrandr", "--addmode", "screen", "narrow"}), 0);
    test::ForgetProgramRegistry();
    SetText(L"isAutoStartUp", L"FALSE");
    SetText(L"NormPos", L"1800,300,0,0"); // right of where the narrower screen ends
    RunningProgram program(test::ProgramUnderTest());
    ASSERT_TRUE(program.WaitForWindows(10000));
    HWND calendar = program.Window(RunningProgram::kCalendarClass);
    HWND clock = program.Window(RunningProgram::kClockClass);
    RECT start{}, clockStart{};
    // The clock goes above the calendar at its first activation.
    ASSERT_TRUE(WaitUntil(
        [&] {
            GetWindowRect(calendar, &start);
            GetWindowRect(clock, &clockStart);
            return clockStart.left == start.left && clockStart.top < start.top;
        },
        10000));
    ASSERT_EQ(start.left, 1800);
    ASSERT_EQ(start.top, 300);
    const long width = start.right - start.left, clockHeight = start.top - clockStart.top;
    ASSERT_GT(clockHeight, 0);

    // The right part gone: onto the screen left, as far right as it was
    // (1800 of 2304 - width is this much of 1280 - width), as high.
    ASSERT_TRUE(SetScreenMode("narrow"));
    ASSERT_TRUE(WaitUntil([] { return OneMonitorWide(1280); }, 10000));
    const long shareLeft = 1800 * (1280 - width) / (2304 - width);
    RECT moved{}, clockMoved{};
    // The clock above it, where it is above the calendar.
    auto clockAbove = [&](const RECT& r) {
        GetWindowRect(clock, &clockMoved);
        return clockMoved.left - r.left == clockStart.left - start.left &&
               r.top - clockMoved.top == clockHeight;
    };
    EXPECT_TRUE(WaitUntil(
        [&] {
            GetWindowRect(calendar, &moved);
            return moved.left == shareLeft && moved.top == 300 && clockAbove(moved);
        },
        10000))
        << moved.left << "," << moved.top << ", not " << shareLeft << ",300; the clock at "
        << clockMoved.left << "," << clockMoved.top;
    // The wide layout's place is kept under its name at once.
    EXPECT_EQ(GetText(L"NormPos(2304x1024)").rfind(L"1800,300,", 0), 0u);

    // Back: where it was in that layout.
    ASSERT_TRUE(SetScreenMode("2304x1024"));
    ASSERT_TRUE(WaitUntil([] { return OneMonitorWide(2304); }, 10000));
    RECT back{};
    EXPECT_TRUE(WaitUntil(
        [&] {
            GetWindowRect(calendar, &back);
            return back.left == 1800 && back.top == 300 && clockAbove(back);
        },
        10000))
        << back.left << "," << back.top;
    EXPECT_EQ(GetText(L"NormPos(1280x1024)").rfind(std::to_wstring(shareLeft) + L",300,", 0), 0u);

    PostMessageW(calendar, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(10000), 0);
    EXPECT_EQ(GetText(L"NormPos(2304x1024)").rfind(L"1800,300,", 0), 0u);
    test::ForgetProgramRegistry();
}

TEST(Monitors, TwoScreensAreTwoMonitorsAndThePlaceIsKeptUnderTheirLayout) {
    const std::vector<RECT> monitors = MonitorRects();
    ASSERT_EQ(monitors.size(), 2u) << "run through tests/win/on-own-display";
    test::ForgetProgramRegistry();
    SetText(L"isAutoStartUp", L"FALSE");
    SetText(L"NormPos(1280x1024,1024x768+0+0)", L"500,400,0,0");
    SetText(L"NormPos", L"100,100,0,0");
    RunningProgram program(test::ProgramUnderTest());
    ASSERT_TRUE(program.WaitForWindows(10000));
    HWND calendar = program.Window(RunningProgram::kCalendarClass);
    RECT r{};
    GetWindowRect(calendar, &r);
    EXPECT_EQ(r.left, 500);
    EXPECT_EQ(r.top, 400);
    SetWindowPos(calendar, nullptr, 520, 410, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageW(calendar, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(10000), 0);
    EXPECT_EQ(GetText(L"NormPos(1280x1024,1024x768+0+0)").rfind(L"520,410,", 0), 0u);
    EXPECT_EQ(GetText(L"NormPos").rfind(L"520,410,", 0), 0u);
    test::ForgetProgramRegistry();
}

} // namespace
} // namespace tulma
