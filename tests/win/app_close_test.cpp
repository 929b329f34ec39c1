// The real program under Wine ends cleanly, its settings saved and its icon
// out of the notification area, however it is asked to close: a close of
// any of its windows (the taskbar button's close, Alt+F4, an installer
// closing it) or the end of the session the way Restart Manager brings it
// to a program that an installer must close.
#include "settings/RunValue.h"
#include "settings/SettingsStore.h"
#include "win/RunningProgram.h"

#include <gtest/gtest.h>
#include <windows.h>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace tulma {
namespace {

using test::RunningProgram;

bool SettingsSaved() {
    DWORD version = 1, size = sizeof version;
    return RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, L"FormVersion", RRF_RT_REG_DWORD, nullptr,
                        &version, &size) == ERROR_SUCCESS &&
           version == 0;
}

// Explorer shows its "Wine System Tray" window while it holds an icon; the
// program's is the only one.
bool IconShown() {
    HWND tray = FindWindowW(nullptr, L"Wine System Tray");
    return tray && IsWindowVisible(tray);
}

void PostClose(const RunningProgram& program, const wchar_t* className) {
    HWND window = program.Window(className);
    ASSERT_NE(window, nullptr) << "no window of class " << className;
    PostMessageW(window, WM_CLOSE, 0, 0);
}

// Restart Manager asks every top-level window whether the program may close,
// then tells each that it closes.
void EndSessionForInstaller(const RunningProgram& program) {
    const wchar_t* classes[] = {RunningProgram::kApplicationClass, RunningProgram::kMainWindowClass,
                                RunningProgram::kCalendarClass, RunningProgram::kClockClass};
    for (const wchar_t* cls : classes) {
        DWORD_PTR answer = FALSE;
        ASSERT_TRUE(SendMessageTimeoutW(program.Window(cls), WM_QUERYENDSESSION, 0,
                                        ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, 10000, &answer));
        EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    }
    for (const wchar_t* cls : classes)
        if (HWND window = program.Window(cls))
            SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG,
                                10000, nullptr);
}

struct CloseCase {
    const char* name;
    void (*close)(const RunningProgram&);
};

const CloseCase kCloseCases[] = {
    {"the application window, as the taskbar button's close",
     [](const RunningProgram& p) { PostClose(p, RunningProgram::kApplicationClass); }},
    {"the clock window",
     [](const RunningProgram& p) { PostClose(p, RunningProgram::kClockClass); }},
    {"the calendar window",
     [](const RunningProgram& p) { PostClose(p, RunningProgram::kCalendarClass); }},
    {"the end of the session for an installer", EndSessionForInstaller},
};

TEST(ProgramClose, EndsCleanlyAndSavesHoweverItIsClosed) {
    for (const CloseCase& c : kCloseCases) {
        SCOPED_TRACE(c.name);
        test::ForgetProgramRegistry();
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForWindows(30000));
        ASSERT_FALSE(SettingsSaved());
        ASSERT_TRUE(test::WaitUntil(IconShown, 10000));

        c.close(program);
        EXPECT_EQ(program.WaitForExit(30000), 0);
        EXPECT_TRUE(SettingsSaved());
        // Windows keeps a dead program's icon until the pointer passes over
        // it, so the program takes it out; Wine's explorer drops it by itself,
        // so here this checks only that it goes.
        EXPECT_TRUE(test::WaitUntil([] { return !IconShown(); }, 2000));
    }
    test::ForgetProgramRegistry();
}

} // namespace
} // namespace tulma
