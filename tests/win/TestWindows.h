// Small helpers of the tests that drive real windows under Wine.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tulma::test {

// Runs what the thread's queue holds, keys translated as a dialog's loop does.
inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

inline void Click(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
    Pump();
}

// A key pressed on the focused control, through the dialog's keyboard interface.
inline void PressKey(HWND dialog, UINT key) {
    HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    MSG msg{focus, WM_KEYDOWN, key, 1, 0, {}};
    if (!IsDialogMessageW(dialog, &msg)) DispatchMessageW(&msg);
    Pump();
}

// Whether the tests run under Wine rather than on Windows.
inline bool UnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// A left click at a point of the screen through the system's input queue.
inline bool SendClick(POINT at) {
    SetCursorPos(at.x, at.y);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    return SendInput(2, click, sizeof(INPUT)) == 2;
}

// A left click at a point of the screen as a user makes it. Under Wine it
// goes through the X server (Debian's xdotool), which knows the shapes a
// colour key gives the windows, as Windows does; Wine's own way in
// (SendInput) hit-tests by window rectangles and regions only. False when
// the click could not be made.
inline bool RealClick(POINT at) {
    using Spawn = LONG(__cdecl*)(char* const argv[], int wait);
    const auto spawn = reinterpret_cast<Spawn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
    if (spawn) {
        std::string x = std::to_string(at.x), y = std::to_string(at.y);
        std::string args[] = {"xdotool", "mousemove", x, y, "click", "1"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        return spawn(argv.data(), 1) == 0;
    }
    return SendClick(at);
}

// Runs a program of the host (xdotool, xrandr) from under Wine and waits for
// it: its exit code, or -1 when there is no host to run it on.
inline int RunHostProgram(std::vector<std::string> args) {
    using Spawn = LONG(__cdecl*)(char* const argv[], int wait);
    const auto spawn = reinterpret_cast<Spawn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
    if (!spawn) return -1;
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return static_cast<int>(spawn(argv.data(), 1));
}

inline std::wstring WindowText(HWND w) {
    wchar_t buf[512] = {};
    GetWindowTextW(w, buf, 512);
    return buf;
}

inline bool Checked(HWND box) {
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The screen's pixels per inch and its size as "(1280x1024)": what the
// stored location's values carry, worked out here apart from the program.
inline DWORD ScreenPixelsPerInch() {
    HDC dc = GetDC(nullptr);
    const DWORD ppi = static_cast<DWORD>(GetDeviceCaps(dc, LOGPIXELSY));
    ReleaseDC(nullptr, dc);
    return ppi;
}

inline std::wstring ScreenSizeSuffix() {
    return L"(" + std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L"x" +
           std::to_wstring(GetSystemMetrics(SM_CYSCREEN)) + L")";
}

// Answers the system's dialogs (message boxes, the open and save dialogs)
// that the code under test opens on this thread: from a timer that fires
// inside the dialog's own loop, each is shown to `look` and then gets
// `button` pressed. One at a time.
class DialogAnswerer {
  public:
    DialogAnswerer(int button, std::function<void(HWND dialog)> look)
        : button_(button), look_(std::move(look)) {
        instance_ = this;
        timer_ = SetTimer(nullptr, 0, 20, Look);
    }
    ~DialogAnswerer() {
        KillTimer(nullptr, timer_);
        instance_ = nullptr;
    }
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  private:
    static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
        if (!instance_) return;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM) -> BOOL {
                wchar_t cls[16] = {};
                GetClassNameW(w, cls, 16);
                if (std::wstring(cls) != L"#32770" || !IsWindowVisible(w)) return TRUE;
                if (instance_->look_) instance_->look_(w);
                PostMessageW(w, WM_COMMAND, MAKEWPARAM(instance_->button_, BN_CLICKED), 0);
                return FALSE;
            },
            0);
    }
    static inline DialogAnswerer* instance_ = nullptr;
    int button_;
    std::function<void(HWND)> look_;
    UINT_PTR timer_ = 0;
};

// The texts of the message boxes the code under test shows, each closed by
// its OK button.
struct MessageBoxTexts {
    std::vector<std::wstring> texts;
    DialogAnswerer answerer{IDOK, [this](HWND box) {
                                wchar_t text[1024] = {};
                                GetDlgItemTextW(box, 0xFFFF, text, 1024); // the box's text
                                texts.push_back(text);
                            }};
};

} // namespace tulma::test
