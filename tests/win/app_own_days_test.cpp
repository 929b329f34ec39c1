// The real program under Wine with own days in the registry: a damaged entry
// is named in a box at the start and skipped, the program goes on, and the
// stored list is left as it was.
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

TEST(ProgramOwnDays, ADamagedEntryIsNamedAndTheProgramGoesOn) {
    test::ForgetProgramRegistry();
    const std::wstring stored = L"TulmaCalendar days 1\n"
                                L"lunar\t08-15\t0\t어머니 생신\n"
                                L"solar\t02-30\t0\t없는 날";
    WinRegistryHive hive;
    ASSERT_EQ(hive.WriteString(kOwnDaysKey, kOwnDaysValue, stored), HiveStatus::Ok);
    // A Korean user, whatever the language of the test's Windows.
    ASSERT_EQ(hive.WriteString(kSettingsKey, L"isEnglish", L"FALSE"), HiveStatus::Ok);

    RunningProgram program(test::ProgramUnderTest());
    ASSERT_TRUE(program.Started());
    // The box is found once it is made; its text comes with its dialog set-up.
    HWND box = nullptr;
    wchar_t text[512] = {};
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            box = program.Window(L"#32770");
            return box && GetDlgItemTextW(box, 0xFFFF, text, 512) > 0; // the message box's text
        },
        30000));
    EXPECT_STREQ(text, L"기념일 목록의 2번째 항목(없는 날)을 읽을 수 없어 건너뜁니다: "
                       L"양력 2월은 1일부터 29일까지입니다.");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(program.WaitForWindows(30000));

    PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30000), 0);
    RegValue after;
    ASSERT_EQ(hive.ReadValue(kOwnDaysKey, kOwnDaysValue, after), HiveStatus::Ok);
    EXPECT_EQ(after, RegString(stored));
    test::ForgetProgramRegistry();
}

} // namespace
} // namespace tulma
