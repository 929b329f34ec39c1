#include "app/WinApplication.h"

#include "app/WinPrevInstance.h"
#include "settings/WinWindowPort.h"
#include "windows/WinForm.h"

namespace tulma {

namespace {
const wchar_t kClassName[] = L"TApplication";
}

ApplicationWindow::ApplicationWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = FormWindowProc<ApplicationWindow>;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    // Zero size at the screen centre: it shows as a taskbar button only.
    const POINT at = ScreenCentre(0, 0);
    CreateWindowExW(0, kClassName, ApplicationTitle().c_str(),
                    WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, at.x, at.y, 0, 0,
                    nullptr, nullptr, GetModuleHandleW(nullptr), this);
    ShowWindow(hwnd_, SW_SHOWNA);
}

ApplicationWindow::~ApplicationWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT ApplicationWindow::HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != 0 && msg == PrevInstance::InstanceMessage()) {
        PrevInstance::AcceptNotification(wp);
        return 0;
    }
    switch (msg) {
    case WM_NCCREATE: hwnd_ = hwnd; break;
    // The taskbar button's close, or an installer closing the program: the
    // whole program ends, instead of this window taking its owned forms along
    // and leaving a process without windows.
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: hwnd_ = nullptr; break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace tulma
