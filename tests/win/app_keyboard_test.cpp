// The real program driven from the keyboard as a user does it, keys through
// the X server (xdotool): the global shortcut brings the focus to the
// calendar, the arrows move the marked day across a month's edge, PageUp
// pages, Home goes to today, Enter opens the day's hint, the menu key the
// menu, Tab and Enter press a button, and Esc gives the focus back to the
// window that had it.
#include "core/Texts.h"
#include "lunar/DayHint.h"
#include "win/RunningProgram.h"
#include "win32/base/LocalTime.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tulma {
namespace {

using test::RunningProgram;

// The Unix program `args` run by Wine's Unix side and waited for; true when
// it exits 0.
bool Spawn(std::vector<std::string> args) {
    using UnixSpawn = LONG(__cdecl*)(char* const argv[], int wait);
    const auto spawn = reinterpret_cast<UnixSpawn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
    if (!spawn) return false;
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return spawn(argv.data(), 1) == 0;
}

// xdotool with `args`; false when it failed or could not run.
bool Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return Spawn(std::move(args));
}

// `command` run by /bin/sh; true when it exits 0.
bool Shell(const std::string& command) {
    return Spawn({"sh", "-c", command});
}

// The text of the program's shown tooltip (the day's hint), empty for none.
std::wstring ShownHint(DWORD pid) {
    std::wstring text;
    test::FindTopLevelWindow([&](HWND w, DWORD owner) {
        if (owner != pid || !test::HasClass(w, TOOLTIPS_CLASSW) || !IsWindowVisible(w))
            return false;
        std::wstring shown(2048, L'\0');
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(w, WM_GETTEXT, shown.size(),
                                 reinterpret_cast<LPARAM>(shown.data()), SMTO_ABORTIFHUNG, 1000,
                                 &length))
            return false;
        shown.resize(length);
        text = shown;
        return true;
    });
    return text;
}

// A popup menu of the program on the screen.
bool MenuShown(DWORD pid) {
    return test::FindTopLevelWindow([&](HWND w, DWORD owner) {
               return owner == pid && IsWindowVisible(w) && test::HasClass(w, L"#32768");
           }) != nullptr;
}

std::wstring FirstLine(const std::wstring& s) {
    return s.substr(0, s.find(L'\n'));
}

TEST(AppKeyboard, TheShortcutTheArrowsPagingTodayTheHintTheMenuAndBack) {
    test::ForgetProgramRegistry();
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"isEnglish", REG_SZ, L"FALSE",
                    sizeof(L"FALSE"));
    // No icon: on a display without a tray Wine maps a stand-in tray window
    // for it, which the window manager focuses as a new window, and Wine
    // then makes it the foreground window, as Windows' tray never is.
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"isTrayIcon", REG_SZ, L"FALSE",
                    sizeof(L"FALSE"));
    texts::SetLanguage(texts::Language::Korean);
    // The window the user works in before the shortcut.
    HWND editor = CreateWindowExW(0, L"EDIT", L"editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 100,
                                  300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(editor, nullptr);
    RunningProgram program(test::ProgramUnderTest());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitForWindows(20000));
    const DWORD pid = GetProcessId(program.Process());
    HWND calendar = program.Window(RunningProgram::kCalendarClass);
    const auto xid =
        reinterpret_cast<std::uintptr_t>(GetPropW(calendar, L"__wine_x11_whole_window"));
    ASSERT_NE(xid, 0u) << "no X window for the calendar";
    const std::string window = std::to_string(xid);
    // The window manager focuses each new window as it maps it, some time
    // after Windows shows it, and Wine then makes it the foreground window;
    // the calendar comes last. Until then the user's going back to the
    // editor would be undone, and the shortcut would find one of the
    // program's own windows in front instead of the editor.
    ASSERT_TRUE(test::WaitUntil(
        [&] { return Shell("test \"$(xdotool getwindowfocus)\" = " + window); }, 10000))
        << "the calendar did not come up in front";
    // The user goes back to the editor, as with a click: the window manager
    // gives it the X focus too, which Wine's SetForegroundWindow does not.
    const auto editorXid =
        reinterpret_cast<std::uintptr_t>(GetPropW(editor, L"__wine_x11_whole_window"));
    ASSERT_NE(editorXid, 0u) << "no X window for the editor";
    const std::string editorWindow = std::to_string(editorXid);
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            Xdotool({"windowactivate", editorWindow});
            SetForegroundWindow(editor);
            return GetForegroundWindow() == editor &&
                   Shell("test \"$(xdotool getwindowfocus)\" = " + editorWindow);
        },
        10000))
        << "the editor did not get the focus";
    ASSERT_TRUE(Xdotool({"key", "ctrl+alt+k"}));
    ASSERT_TRUE(test::WaitUntil([&] { return GetForegroundWindow() == calendar; }, 10000))
        << "Ctrl+Alt+K did not bring the calendar forward";

    // The pointer off the widget, so no hover hint shows.
    ASSERT_TRUE(Xdotool({"mousemove", "5", "5"}));
    // winex11 does not give the calendar (a layered tool window without a
    // frame) the X focus when Windows' focus moves there, so the keys go to
    // its X window by name, as events sent to it.
    auto press = [&](const char* key) { ASSERT_TRUE(Xdotool({"key", "--window", window, key})); };
    // The marked day, as its hint (opened with Enter) names it: the hint's
    // first line once it is that day's, or what the hint said.
    auto hintAfterEnter = [&](const CivilDate& day) {
        press("Return");
        const std::wstring expected =
            texts::DateWithWeekday(day.year, day.month, day.day, IsoWeekday(day) % 7);
        std::wstring shown;
        test::WaitUntil(
            [&] {
                shown = FirstLine(ShownHint(pid));
                return shown == expected;
            },
            10000);
        return shown;
    };
    auto dateOf = [](const CivilDate& d) {
        return texts::DateWithWeekday(d.year, d.month, d.day, IsoWeekday(d) % 7);
    };
    const CivilDate today = LocalNow().date;
    press("Home");
    EXPECT_EQ(hintAfterEnter(today), dateOf(today)) << "Home, then Enter";
    // Left as many times as today's number: the last day of the month before.
    for (int i = 0; i < today.day; ++i)
        press("Left");
    const CivilDate lastOfBefore = AddDays({today.year, today.month, 1}, -1);
    EXPECT_EQ(hintAfterEnter(lastOfBefore), dateOf(lastOfBefore)) << "across the month's edge";
    press("Prior");
    const CivilDate pagedBack = AddMonths(lastOfBefore, -1);
    EXPECT_EQ(hintAfterEnter(pagedBack), dateOf(pagedBack)) << "PageUp";
    press("Down");
    EXPECT_EQ(hintAfterEnter(AddDays(pagedBack, 7)), dateOf(AddDays(pagedBack, 7))) << "Down";
    press("Home");
    EXPECT_EQ(hintAfterEnter(today), dateOf(today)) << "Home again";
    // The menu key opens the menu; Esc closes it and leaves the focus here.
    press("Menu");
    EXPECT_TRUE(test::WaitUntil([&] { return MenuShown(pid); }, 10000)) << "no menu";
    press("Escape");
    EXPECT_TRUE(test::WaitUntil([&] { return !MenuShown(pid); }, 10000));
    EXPECT_TRUE(test::WaitUntil([&] { return GetForegroundWindow() == calendar; }, 5000));
    // Tab to the menu button, Enter presses it.
    press("Tab");
    press("Return");
    EXPECT_TRUE(test::WaitUntil([&] { return MenuShown(pid); }, 10000)) << "Tab, Enter: no menu";
    press("Escape");
    EXPECT_TRUE(test::WaitUntil([&] { return !MenuShown(pid); }, 10000));
    EXPECT_TRUE(test::WaitUntil([&] { return GetForegroundWindow() == calendar; }, 5000));
    // Esc on the calendar: back to the editor.
    press("Escape");
    EXPECT_TRUE(test::WaitUntil([&] { return GetForegroundWindow() == editor; }, 10000))
        << "Esc did not give the focus back; in front: "
        << (GetForegroundWindow() == calendar ? "the calendar"
            : GetForegroundWindow()           ? "another window"
                                              : "none");
    DestroyWindow(editor);
}

} // namespace
} // namespace tulma
