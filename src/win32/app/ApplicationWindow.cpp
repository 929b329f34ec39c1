#include "win32/app/ApplicationWindow.h"

#include "win32/app/SingleInstance.h"
#include "win32/base/Program.h"

namespace tulma {

ApplicationWindow::ApplicationWindow() {
    // Zero size at the screen centre: it shows as a taskbar button only.
    const POINT at = ScreenCentre(0, 0);
    CreateOwnWindow({kClassName, nullptr, nullptr}, 0, ApplicationTitle().c_str(),
                    WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, at.x,
                    at.y, 0, 0, nullptr);
    ShowWindow(hwnd_, SW_SHOWNA);
}

ApplicationWindow::~ApplicationWindow() = default;

LRESULT ApplicationWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != 0 && msg == SingleInstance::InstanceMessage()) {
        const std::wstring argument = SingleInstance::AcceptNotification(wp);
        if (onSecondStart_) onSecondStart_(argument);
        return 0;
    }
    // The taskbar button's close, or an installer closing the program: the
    // whole program ends, instead of this window taking its owned windows
    // along and leaving a process without windows.
    if (msg == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefaultHandling(msg, wp, lp);
}

} // namespace tulma
