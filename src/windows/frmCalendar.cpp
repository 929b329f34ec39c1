#include "windows/frmCalendar.h"

#include "settings/RunValue.h"
#include "windows/WinForm.h"
#include "windows/frmTime.h"

#include <algorithm>

namespace tulma {

TCalendarForm::TCalendarForm(HWND applicationWindow)
    : applicationWindow_(applicationWindow), settings_(registry_, placement_, ShowErrorBox) {
    const POINT at = ScreenCentre(kWidth, kHeight);
    CreateFormWindow(this, L"TCalendarForm", L"CalendarForm", 0, at.x, at.y, kWidth, kHeight, applicationWindow);
    placement_.Attach(hwnd_);
}

TCalendarForm::~TCalendarForm() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void TCalendarForm::Show() {
    if (!IsWindowVisible(hwnd_)) {
        const RestoreResult r = settings_.RestoreSettings();
        restored_ = true;
        if (r.centred) {
            const POINT at = ScreenCentre(kWidth, kHeight);
            SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    ShowWindow(hwnd_, SW_SHOW);
}

void TCalendarForm::RefreshDisplay() {
    // The clock and the calendar are painted here once their painters exist.
}

// Runs once, at the first activation.
void TCalendarForm::FormActivate() {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    if (clock_)
        SetWindowPos(clock_->Handle(), nullptr, r.left, r.top - TTimeForm::kHeight, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (settings_.GetBool(L"isAutoStartUp"))
        if (const std::wstring path = ExecutablePath(); !path.empty()) WriteRunValue(registry_, path);
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    ApplyWindowSettings();
    RefreshDisplay();
}

// Topmost band, taskbar button and opacity from the settings.
void TCalendarForm::ApplyWindowSettings() {
    HWND clock = clock_ ? clock_->Handle() : nullptr;
    if (settings_.GetBool(L"isStayOnTop")) {
        SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (clock) SetWindowPos(clock, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Shown without activation, so the calendar keeps the focus.
    ShowWindow(applicationWindow_, settings_.GetBool(L"isShowTaskbar") ? SW_SHOWNA : SW_HIDE);
    const auto alpha = static_cast<BYTE>(std::clamp(settings_.GetInt(L"Trans"), 10, 255));
    for (HWND w : {hwnd_, clock}) {
        if (!w) continue;
        SetWindowLongPtrW(w, GWL_EXSTYLE, GetWindowLongPtrW(w, GWL_EXSTYLE) | WS_EX_LAYERED);
        SetLayeredWindowAttributes(w, 0, alpha, LWA_ALPHA);
    }
}

// A save is not repeated while nothing changed after it (a change after a
// cancelled log-off is still saved at exit); a window never loaded saves
// nothing, so the stored settings are not overwritten with the defaults.
void TCalendarForm::SaveUnlessSaved() {
    if (restored_ && !settings_.IsSaved()) settings_.SaveSettings();
}

LRESULT TCalendarForm::HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NCCREATE: hwnd_ = hwnd; break;
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE && !activated_) {
            activated_ = true;
            FormActivate();
        }
        break;
    case WM_QUERYENDSESSION: SaveUnlessSaved(); return TRUE;
    case WM_CLOSE:
        SaveUnlessSaved();
        if (onClose_) onClose_();
        return 0;
    case WM_MOVE: settings_.NoteLocationChanged(); break;
    case WM_DESTROY: SaveUnlessSaved(); break;
    case WM_NCDESTROY: hwnd_ = nullptr; break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace tulma
