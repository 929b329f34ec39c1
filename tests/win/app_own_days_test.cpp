// The real program under Wine with damaged own days or settings in the
// registry: once the windows are up, a short box names what could not be
// read (a few entries and how many more, never taller than the work area),
// the program goes on, and the stored list is left as it was.
#include "settings/OwnDaysStore.h"
#include "settings/RunValue.h"
#include "settings/SettingsStore.h"
#include "win32/base/WinRegistryHive.h"
#include "win/RunningProgram.h"

#include <gtest/gtest.h>
#include <windows.h>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace tulma {
namespace {

using test::RunningProgram;

const std::wstring kKept =
    L"\r\n\r\n읽지 못한 항목은 지우지 않고 저장된 그대로 목록 끝에 보관합니다.";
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
        {"a colour", DamagedList(0), L"red", L"읽을 수 없는 설정을 기본값으로 바꿉니다: colLunar"},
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
        HWND box = nullptr;
        std::wstring text(8192, L'\0');
        ASSERT_TRUE(test::WaitUntil(
            [&] {
                box = program.Window(L"#32770");
                return box && GetDlgItemTextW(box, 0xFFFF, text.data(), 8192) > 0;
            },
            30000));
        text.resize(wcslen(text.c_str()));
        EXPECT_EQ(text, c.message);
        // The widget is on the screen behind it, not waiting for it.
        const HWND calendar = program.Window(RunningProgram::kCalendarClass);
        EXPECT_TRUE(calendar && IsWindowVisible(calendar));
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

} // namespace
} // namespace tulma
