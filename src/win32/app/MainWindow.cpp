#include "win32/app/MainWindow.h"

#include "win32/widget/CalendarWindow.h"
#include "win32/widget/ClockWindow.h"

namespace tulma {

MainWindow::MainWindow(HWND applicationWindow, const std::wstring& caption)
    : applicationWindow_(applicationWindow) {
    const POINT at = ScreenCentre(0, 0);
    CreateOwnWindow({kClassName, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))}, 0,
                    caption.c_str(), WS_POPUP | WS_CLIPCHILDREN, at.x, at.y, 0, 0,
                    applicationWindow);
}

MainWindow::~MainWindow() = default;

void MainWindow::SetWindows(CalendarWindow* calendar, ClockWindow* clock) {
    calendar_ = calendar;
    clock_ = clock;
}

void MainWindow::Show() {
    ShowWindow(hwnd_, SW_SHOW);
}

void MainWindow::Close() {
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

// Runs once, at the first activation.
void MainWindow::OnFirstActivation() {
    ShowWindow(applicationWindow_, SW_HIDE);
    if (calendar_) calendar_->Show();
    SetTimer(hwnd_, kTickTimer, kTickInterval, nullptr);
}

void MainWindow::OnTick() {
    if (calendar_) calendar_->RefreshDisplay();
}

// The setting is read anew each time, so a change in the options applies
// at the next deactivation.
void MainWindow::ApplicationDeactivated() {
    if (!calendar_ || !calendar_->Settings().Current().stayOnTop) return;
    for (HWND w : {calendar_->Handle(), clock_ ? clock_->Handle() : nullptr})
        if (w) SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT MainWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ACTIVATE:
        if (FirstActivation(wp, activated_)) OnFirstActivation();
        break;
    case WM_ACTIVATEAPP:
        if (!wp) ApplicationDeactivated();
        break;
    case WM_TIMER:
        if (wp == kTickTimer) {
            OnTick();
            return 0;
        }
        break;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
    return DefaultHandling(msg, wp, lp);
}

} // namespace tulma
