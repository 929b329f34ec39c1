// The real program under Wine: start-up with a stored location and
// settings, a second start refused (it shows the running copy's widget), and
// the settings saved at exit.
#include "settings/RunValue.h"
#include "settings/SettingsStore.h"
#include "win32/app/ApplicationWindow.h"
#include "win32/app/MainWindow.h"
#include "win32/widget/CalendarWindow.h"
#include "win32/widget/ClockWindow.h"
#include "win/RunningProgram.h"

#include "win/TestWindows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <string>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace tulma {
namespace {

using test::FindProcessWindow;
using test::WaitUntil;

// Folds case one character at a time, so that two spellings of the same Windows path compare
// equal.
std::wstring Lower(std::wstring s) {
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return s;
}

// Creates the key when it is not there yet, so the first value of a test needs no preparation. A
// failed ASSERT returns from this helper alone; the calling test goes on.
void SetValue(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}
void SetText(const wchar_t* name, const std::wstring& s) {
    // The size is in bytes and counts the terminating null: "TRUE" is (4 + 1) * 2 = 10 bytes.
    SetValue(name, REG_SZ, s.c_str(), static_cast<DWORD>((s.size() + 1) * sizeof(wchar_t)));
}
void SetDword(const wchar_t* name, DWORD v) {
    SetValue(name, REG_DWORD, &v, 4);
}

// Fills both views of the same bytes whatever the type is, so the caller has to look at the output
// that fits: `number` for a REG_DWORD, `text` for a REG_SZ. The outputs are meaningful when it
// returns true.
bool ReadValue(const wchar_t* key, const wchar_t* name, DWORD& type, std::wstring& text,
               DWORD& number) {
    BYTE buf[2048] = {};
    // The last two bytes of the zeroed buffer are kept out of reach, so the text below ends in a
    // null whatever was stored. A value above 2046 bytes makes the read fail.
    DWORD size = sizeof buf - 2;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, buf, &size) !=
        ERROR_SUCCESS)
        return false;
    text = reinterpret_cast<const wchar_t*>(buf);
    number = *reinterpret_cast<const DWORD*>(buf);
    return true;
}

// Windows created by the watched process, as seen by an out-of-context hook.
int g_created = 0;
void CALLBACK OnCreate(HWINEVENTHOOK, DWORD, HWND, LONG idObject, LONG, DWORD, DWORD) {
    // Creation events also come for objects that are not windows, such as a caret; the object id
    // keeps those out of the count.
    if (idObject == OBJID_WINDOW) ++g_created;
}

// Out-of-context hook events reach this thread while it fetches messages, so the tests wait with
// this instead of a plain Sleep; otherwise g_created would stay behind.
void Pump(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    // The signed difference stays right when the tick count wraps: with end = 5 and a current
    // count of 0xFFFFFFFB it gives 10, still 10 ms to go.
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        Sleep(10);
    }
}

// Holds plain handles with no destructor; the fixture's TearDown closes them. A null hProcess
// means that the program did not start.
struct Started {
    PROCESS_INFORMATION pi{};
    HWINEVENTHOOK hook = nullptr;
};

// Starts the program suspended, so the hook is in place before it runs.
Started Start(const std::wstring& arguments) {
    Started s;
    // The program's path is quoted because it may contain spaces. CreateProcessW may write into
    // the command line, so it gets this string's own buffer and not a literal.
    std::wstring cmd =
        L"\"" + test::ProgramUnderTest() + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        nullptr, &si, &s.pi))
        return s;
    // The count starts anew with each start, but the first copy's hook stays in place. After the
    // second start a new window of either copy is therefore counted.
    g_created = 0;
    s.hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, OnCreate,
                             s.pi.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    ResumeThread(s.pi.hThread);
    return s;
}

// Pumps until no message has come for a while: for events that, when they
// come at all, are already on their way.
void PumpUntilQuiet() {
    MSG msg;
    // Quiet means five empty looks in a row with 10 ms after each, so about 50 ms; any message
    // starts the count again.
    for (int quiet = 0; quiet < 5;) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
            quiet = 0;
        } else {
            Sleep(10);
            ++quiet;
        }
    }
}

// Polls the process without blocking and pumps between the looks, so events of the hook keep being
// delivered during the wait. Returns false when the time runs out first.
bool WaitExit(HANDLE process, DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        if (static_cast<LONG>(end - GetTickCount()) <= 0) return false;
        Pump(20);
    }
    return true;
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override {
        for (auto* p : {&first.pi, &second.pi}) {
            if (p->hProcess && WaitForSingleObject(p->hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(p->hProcess, 1);
            if (p->hProcess) CloseHandle(p->hProcess), CloseHandle(p->hThread);
        }
        for (auto h : {first.hook, second.hook})
            if (h) UnhookWinEvent(h);
        if (own) DestroyWindow(own);
        Clean();
    }
    static void Clean() {
        test::ForgetProgramRegistry();
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kInstallKey, kInstallFolderName);
    }
    // A stored location and a few settings, then the first copy, up to its
    // calendar window being shown.
    void StartFirstCopy() {
        const DWORD ppi = test::ScreenPixelsPerInch();
        SetDword(L"PixelsPerInch", ppi);
        SetText(L"NormPos", L"100,120,250,320");
        SetText(L"isStayOnTop", L"TRUE");
        SetDword(L"Trans", 128);

        first = Start(L"");
        ASSERT_NE(first.pi.hProcess, nullptr);
        for (int i = 0; i < 400 && !(calendar && IsWindowVisible(calendar)); ++i) {
            Pump(50);
            calendar = FindProcessWindow(first.pi.dwProcessId, CalendarWindow::kClassName);
        }
        ASSERT_TRUE(calendar && IsWindowVisible(calendar));
        // The first activation has run once the opacity is applied.
        ASSERT_TRUE(WaitUntil(
            [this] {
                BYTE alpha = 0;
                DWORD flags = 0;
                return GetLayeredWindowAttributes(calendar, nullptr, &alpha, &flags) &&
                       alpha == 128;
            },
            10000));
        clock = FindProcessWindow(first.pi.dwProcessId, ClockWindow::kClassName);
        mainWindow = FindProcessWindow(first.pi.dwProcessId, MainWindow::kClassName);
        application = FindProcessWindow(first.pi.dwProcessId, ApplicationWindow::kClassName);
        ASSERT_TRUE(clock && mainWindow && application);
    }
    // Closing the main window ends the program.
    void CloseFirstCopy() {
        PostMessageW(mainWindow, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitExit(first.pi.hProcess, 20000));
        DWORD code = 1;
        GetExitCodeProcess(first.pi.hProcess, &code);
        EXPECT_EQ(code, 0u);
    }

    Started first, second;
    // The first four belong to the program under test and are not destroyed here; `own` is this
    // process's window, destroyed in TearDown.
    HWND calendar = nullptr, clock = nullptr, mainWindow = nullptr, application = nullptr,
         own = nullptr;
};

TEST_F(ProgramTest, RunsOnceRefusesASecondCopyAndSavesAtExit) {
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy());
    EXPECT_GT(g_created, 0) << "the window-creation hook sees nothing";

    // The stored location, the clock right above, the window settings applied.
    RECT cal{}, clk{};
    GetWindowRect(calendar, &cal);
    GetWindowRect(clock, &clk);
    EXPECT_EQ(cal.left, 100);
    EXPECT_EQ(cal.top, 120);
    EXPECT_EQ(cal.right - cal.left, 150);
    EXPECT_EQ(cal.bottom - cal.top, 200);
    EXPECT_EQ(clk.left, 100);
    EXPECT_EQ(clk.top, 85);
    EXPECT_EQ(clk.bottom - clk.top, 35);
    for (HWND w : {calendar, clock}) {
        EXPECT_TRUE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_TRUE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        BYTE alpha = 0;
        DWORD flags = 0;
        EXPECT_TRUE(GetLayeredWindowAttributes(w, nullptr, &alpha, &flags));
        EXPECT_EQ(alpha, 128);
    }
    EXPECT_FALSE(IsWindowVisible(application)); // no taskbar button
    wchar_t title[64] = {};
    GetWindowTextW(application, title, 64);
    EXPECT_STREQ(title, L"Tulmacalendar");

    DWORD type = 0, number = 0;
    std::wstring text;

    // A second start with an argument: no window, exit code 0 at once, and
    // the running copy releases the atom it was sent. The first copy's own
    // activations settle first.
    HWND foreground = GetForegroundWindow();
    for (int steady = 0, i = 0; steady < 4 && i < 100; ++i) {
        Pump(50);
        const HWND now = GetForegroundWindow();
        steady = now == foreground ? steady + 1 : 0;
        foreground = now;
    }
    const std::wstring argument = L"probe-" + std::to_wstring(GetCurrentProcessId());
    second = Start(argument);
    ASSERT_NE(second.pi.hProcess, nullptr);
    ASSERT_TRUE(WaitExit(second.pi.hProcess, 10000));
    PumpUntilQuiet();
    DWORD code = 1;
    GetExitCodeProcess(second.pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(g_created, 0);
    bool atomGone = false;
    for (int i = 0; i < 100 && !atomGone; ++i) {
        atomGone = GlobalFindAtomW(argument.c_str()) == 0;
        if (!atomGone) Pump(50);
    }
    EXPECT_TRUE(atomGone);

    // The first copy runs on, its windows where they were.
    EXPECT_EQ(WaitForSingleObject(first.pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    RECT cal2{};
    GetWindowRect(calendar, &cal2);
    EXPECT_TRUE(EqualRect(&cal, &cal2));
    EXPECT_EQ(GetForegroundWindow(), foreground);

    // The settings are saved on the way out.
    ASSERT_NO_FATAL_FAILURE(CloseFirstCopy());
    ASSERT_TRUE(ReadValue(kSettingsKey, L"FormVersion", type, text, number));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(number, 0u);
    ASSERT_TRUE(ReadValue(kSettingsKey, L"NormPos", type, text, number));
    EXPECT_EQ(text, L"100,120,250,320");
    ASSERT_TRUE(ReadValue(kSettingsKey, L"isStayOnTop", type, text, number));
    EXPECT_EQ(text, L"TRUE");
    ASSERT_TRUE(ReadValue(kSettingsKey, L"isAutoToday", type, text, number));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(text, L"TRUE");
    ASSERT_TRUE(ReadValue(kSettingsKey, L"Trans", type, text, number));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(number, 128u);
}

// The widget hidden (from the icon's menu; here from outside, which leaves
// the windows as the menu does), then the program started again, as a user
// looking for it does: the second copy ends at once and the widget is shown,
// without taking the focus; the argument reaches the running copy, which
// releases its atom.
TEST_F(ProgramTest, ASecondStartShowsTheHiddenWidget) {
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy());
    for (HWND w : {calendar, clock})
        ShowWindow(w, SW_HIDE);
    ASSERT_TRUE(
        WaitUntil([this] { return !IsWindowVisible(calendar) && !IsWindowVisible(clock); }, 5000));
    RECT before{};
    GetWindowRect(calendar, &before);

    const std::wstring argument = L"again-" + std::to_wstring(GetCurrentProcessId());
    second = Start(argument);
    ASSERT_NE(second.pi.hProcess, nullptr);
    ASSERT_TRUE(WaitExit(second.pi.hProcess, 10000));
    DWORD code = 1;
    GetExitCodeProcess(second.pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(
        WaitUntil([this] { return IsWindowVisible(calendar) && IsWindowVisible(clock); }, 5000))
        << "the widget stays hidden";
    EXPECT_TRUE(WaitUntil([&] { return GlobalFindAtomW(argument.c_str()) == 0; }, 5000));
    RECT after{};
    GetWindowRect(calendar, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(WaitForSingleObject(first.pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

// "윈도우 시작 시 자동 실행" is on by default, but only the installed copy
// registers itself at start; a copy from the portable zip (the program under
// test, run from the build) leaves the Run key alone until the user ticks
// the box. The installed copy is the one in the folder the installer noted.
TEST_F(ProgramTest, OnlyTheInstalledCopyRegistersItselfAtStart) {
    const std::wstring program = test::ProgramUnderTest();
    const std::wstring folder = program.substr(0, program.find_last_of(L'\\') + 1);
    const struct {
        const char* name;
        const wchar_t* noted; // the installer's note; null: none
        bool registered;
    } cases[] = {
        {"portable, never installed", nullptr, false},
        {"portable beside an installed copy", L"C:\\users\\Public\\Programs\\Tulma Calendar\\",
         false},
        {"installed", folder.c_str(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        if (c.noted)
            RegSetKeyValueW(HKEY_CURRENT_USER, kInstallKey, kInstallFolderName, REG_SZ, c.noted,
                            static_cast<DWORD>((wcslen(c.noted) + 1) * sizeof(wchar_t)));
        ASSERT_NO_FATAL_FAILURE(StartFirstCopy());
        DWORD type = 0, number = 0;
        std::wstring text;
        ASSERT_EQ(ReadValue(kRunKey, kRunValueName, type, text, number), c.registered);
        if (c.registered) {
            EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
            EXPECT_EQ(Lower(text), Lower(L"\"" + program + L"\""));
        }
        // The webcal: handler is the installer's to write, never the program's.
        HKEY webcal = nullptr;
        EXPECT_EQ(
            RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\webcal", 0, KEY_READ, &webcal),
            ERROR_FILE_NOT_FOUND);
        if (webcal) RegCloseKey(webcal);
        ASSERT_NO_FATAL_FAILURE(CloseFirstCopy());
        CloseHandle(first.pi.hProcess), CloseHandle(first.pi.hThread);
        if (first.hook) UnhookWinEvent(first.hook);
        first = {};
        calendar = clock = mainWindow = application = nullptr;
    }
}

TEST_F(ProgramTest, WindowsReturnToTheTopmostBandWhenTheProgramLosesActivation) {
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy());
    // The calendar takes the foreground first, so that there is an activation to lose when `own`
    // appears.
    SetForegroundWindow(calendar);
    WaitUntil([this] { return GetForegroundWindow() == calendar; }, 2000);
    // What a window framework does on deactivation: out of the topmost band.
    for (HWND w : {calendar, clock}) {
        // The flags leave position, size and activation alone; nothing but the band changes, and
        // the loss of activation still lies ahead.
        SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_FALSE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
    }
    own = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(own);
    bool topmost = false;
    for (int i = 0; i < 60 && !topmost; ++i) {
        // Pumping also serves `own`, whose messages come to this thread.
        Pump(50);
        topmost = (GetWindowLongPtrW(calendar, GWL_EXSTYLE) & WS_EX_TOPMOST) &&
                  (GetWindowLongPtrW(clock, GWL_EXSTYLE) & WS_EX_TOPMOST);
    }
    EXPECT_TRUE(topmost);
}

TEST_F(ProgramTest, SavesAtTheLogOffQueryAndNotAgainAtExit) {
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy());
    DWORD_PTR answer = 0;
    // Just the query is sent, with no WM_ENDSESSION after it, so the values read next must have
    // been written by the time the program answered.
    ASSERT_TRUE(SendMessageTimeoutW(calendar, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                    5000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    DWORD type = 0, number = 0;
    std::wstring text;
    ASSERT_TRUE(ReadValue(kSettingsKey, L"NormPos", type, text, number));
    EXPECT_EQ(text, L"100,120,250,320");
    ASSERT_TRUE(ReadValue(kSettingsKey, L"colLunar", type, text, number));
    EXPECT_EQ(number, 16777215u);

    // With the key gone, a second save at exit would show by creating it again.
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    ASSERT_NO_FATAL_FAILURE(CloseFirstCopy());
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    if (key) RegCloseKey(key);
}

} // namespace
} // namespace tulma
