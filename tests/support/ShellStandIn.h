// A stand-in for the Windows shell's desktop windows, which Wine has not:
// `Progman` ("Program Manager", set as the shell window) holding the
// desktop's icon view `SHELLDLL_DefView`, and "show desktop" done the way
// the shell does it in each of its two layouts. Made by the test process,
// on the test's desktop.
#pragma once
#include <windows.h>

#include <initializer_list>

extern "C" __declspec(dllimport) BOOL WINAPI SetShellWindow(HWND);

namespace tulma::test {

class ShellStandIn {
  public:
    enum class Layout {
        // Windows 10 and 11 up to 23H2: showing the desktop moves the icon
        // view into a full-screen top-level `WorkerW`, brought to the top
        // and to the foreground.
        TopLevelWorkerW,
        // Windows 11 24H2 and later: the `WorkerW` windows are children of
        // `Progman`, which itself is brought to the top and the foreground.
        ProgmanHost,
    };

    explicit ShellStandIn(Layout layout) : layout_(layout) {
        for (const wchar_t* name : {L"Progman", L"WorkerW", L"SHELLDLL_DefView"}) {
            WNDCLASSW c{};
            c.lpfnWndProc = DefWindowProcW;
            c.hInstance = GetModuleHandleW(nullptr);
            c.lpszClassName = name;
            c.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
            RegisterClassW(&c);
        }
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        progman_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"Progman", L"Program Manager",
                                   WS_POPUP | WS_CLIPCHILDREN, 0, 0, w, h, nullptr, nullptr,
                                   nullptr, nullptr);
        SetShellWindow(progman_); // Wine keeps the first one set; the layout needs no more
        defView_ = CreateWindowExW(0, L"SHELLDLL_DefView", L"", WS_CHILD | WS_VISIBLE, 0, 0, w, h,
                                   progman_, nullptr, nullptr, nullptr);
        if (layout_ == Layout::ProgmanHost)
            workerW_ = CreateWindowExW(0, L"WorkerW", L"", WS_CHILD | WS_VISIBLE, 0, 0, w, h,
                                       progman_, nullptr, nullptr, nullptr);
        // At the bottom, as the desktop is.
        SetWindowPos(progman_, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    ~ShellStandIn() {
        if (layout_ == Layout::TopLevelWorkerW && workerW_) DestroyWindow(workerW_);
        DestroyWindow(progman_);
    }
    ShellStandIn(const ShellStandIn&) = delete;
    ShellStandIn& operator=(const ShellStandIn&) = delete;

    // "Show desktop" (Win+D): the icon host to the top and the foreground.
    void ShowDesktop() {
        if (layout_ == Layout::TopLevelWorkerW) {
            const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
            if (!workerW_)
                workerW_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"WorkerW", L"", WS_POPUP, 0, 0, w, h,
                                           nullptr, nullptr, nullptr, nullptr);
            SetParent(defView_, workerW_);
        }
        HWND host = IconHost();
        SetWindowPos(host, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(host);
    }

    // The top-level window that holds the icon view.
    HWND IconHost() const { return GetAncestor(defView_, GA_ROOT); }

  private:
    Layout layout_;
    HWND progman_ = nullptr, defView_ = nullptr, workerW_ = nullptr;
};

} // namespace tulma::test
