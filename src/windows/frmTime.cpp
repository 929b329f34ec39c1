/*
 * Creates the clock's popup window and handles its messages, storing the handle at WM_NCCREATE and
 * clearing it at WM_NCDESTROY.
 */
#include "windows/frmTime.h"

#include "windows/WinForm.h"

namespace tulma {

TTimeForm::TTimeForm(HWND owner) {
    const POINT at = ScreenCentre(kWidth, kHeight);
    CreateFormWindow(this, L"TTimeForm", L"TimeForm", 0, at.x, at.y, kWidth, kHeight, owner);
    // hwnd_ was set by HandleMessage while CreateFormWindow ran.
    ShowWindow(hwnd_, SW_SHOW);
}

TTimeForm::~TTimeForm() {
    // The handle is null once the window has gone, for instance together with its owner, so it is
    // not destroyed twice.
    if (hwnd_) DestroyWindow(hwnd_);
}

// Runs once: from then on no taskbar button and no place in the task switcher.
void TTimeForm::FormActivate() {
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
}

LRESULT TTimeForm::HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NCCREATE: hwnd_ = hwnd; break;
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE && !activated_) {
            activated_ = true;
            FormActivate();
        }
        break;
    case WM_NCDESTROY: hwnd_ = nullptr; break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace tulma
