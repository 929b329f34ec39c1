// The real program started by a test under Wine: its process, its windows
// found by class, and waits on conditions with the test's messages pumped.
#pragma once
#include "settings/RunValue.h"
#include "settings/SettingsStore.h"

#include <windows.h>

#include <cstring>
#include <functional>
#include <string>

namespace tulma::test {

inline std::wstring Wide(const char* s) {
    return std::wstring(s, s + std::strlen(s));
}

#ifdef TULMA_PROGRAM
// The program under test, by the path the build gives, in Windows' form.
inline std::wstring ProgramUnderTest() {
    std::wstring p = Wide(TULMA_PROGRAM);
    for (auto& c : p)
        if (c == L'/') c = L'\\';
    return p;
}
#endif

// The program's settings key and its Run value gone, as on a machine that
// never ran it.
inline void ForgetProgramRegistry() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValueName);
}

// Pumps this thread's messages until `done` holds or `ms` has passed.
template <class Condition> bool WaitUntil(Condition done, DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        if (done()) return true;
        if (GetTickCount64() >= end) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

inline bool Ended(HANDLE process) {
    return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

// The first top-level window, with the process that owns it, for which
// `matches` holds; null when none does.
inline HWND FindTopLevelWindow(const std::function<bool(HWND, DWORD owner)>& matches) {
    struct Search {
        const std::function<bool(HWND, DWORD)>* matches;
        HWND found;
    } search{&matches, nullptr};
    EnumWindows(
        [](HWND w, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (!(*s->matches)(w, owner)) return TRUE;
            s->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline bool HasClass(HWND w, const wchar_t* className) {
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    return wcscmp(cls, className) == 0;
}

// The top-level window of this class that the process owns, or null.
inline HWND FindProcessWindow(DWORD pid, const wchar_t* className) {
    return FindTopLevelWindow(
        [&](HWND w, DWORD owner) { return owner == pid && HasClass(w, className); });
}

// A started copy of the program; ended by force if a test leaves it running.
class RunningProgram {
  public:
    // The classes of the program's top-level windows.
    static constexpr const wchar_t* kCalendarClass = L"TulmaCalendarWindow";
    static constexpr const wchar_t* kClockClass = L"TulmaClockWindow";
    static constexpr const wchar_t* kMainWindowClass = L"TulmaMainWindow";
    static constexpr const wchar_t* kApplicationClass = L"TulmaCalendarApplication";

    explicit RunningProgram(const std::wstring& path, const std::wstring& argument = L"") {
        std::wstring cmd = L"\"" + path + L"\"" + (argument.empty() ? L"" : L" " + argument);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (!CreateProcessW(path.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &si, &pi_))
            pi_ = {};
    }
    ~RunningProgram() {
        if (!pi_.hProcess) return;
        if (!Ended(pi_.hProcess)) {
            TerminateProcess(pi_.hProcess, 1);
            WaitForSingleObject(pi_.hProcess, 10000);
        }
        CloseHandle(pi_.hProcess);
        CloseHandle(pi_.hThread);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return pi_.hProcess != nullptr; }
    HANDLE Process() const { return pi_.hProcess; }
    // A hung program: its one thread stops, and with it its message loop.
    void Freeze() const { SuspendThread(pi_.hThread); }
    void Thaw() const { ResumeThread(pi_.hThread); }
    HWND Window(const wchar_t* className) const {
        return FindProcessWindow(pi_.dwProcessId, className);
    }

    // Until the calendar and the clock are both shown.
    bool WaitForWindows(DWORD ms) const {
        return WaitUntil(
            [this] {
                HWND calendar = Window(kCalendarClass), clock = Window(kClockClass);
                return calendar && clock && IsWindowVisible(calendar) && IsWindowVisible(clock);
            },
            ms);
    }

    // Until the process ends; its exit code, or -1 when it runs on.
    long WaitForExit(DWORD ms) const {
        if (!WaitUntil([this] { return Ended(pi_.hProcess); }, ms)) return -1;
        DWORD code = 0;
        GetExitCodeProcess(pi_.hProcess, &code);
        return static_cast<long>(code);
    }

  private:
    PROCESS_INFORMATION pi_{};
};

} // namespace tulma::test
