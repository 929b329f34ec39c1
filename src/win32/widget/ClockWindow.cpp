#include "win32/widget/ClockWindow.h"
#include "core/Texts.h"

#include "settings/SettingsStore.h"
#include "win32/base/Region.h"

namespace tulma {

std::wstring LocaleTimeSeparator() {
    wchar_t sep[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIME, sep, 8) > 1) return sep;
    return L":";
}

TimeOfDay LocalTimeOfDay() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return {t.wHour, t.wMinute, t.wSecond};
}

ClockWindow::ClockWindow(HWND owner) {
    // Opaque until the calendar applies the opacity setting.
    CreateShapedWindow(kClassName, texts::kProgramName, kWidth, kHeight, owner);
    FitToDpi(true);
    ShowWindow(hwnd_, SW_SHOW);
}

void ClockWindow::FitToDpi(bool centre) {
    image_.SetDpi(Dpi());
    SizeWindow(hwnd_, image_.Width(), image_.Height(), centre);
}

// Drawn again at once, so the shape never shows the old scale.
void ClockWindow::OnDpiChanged() {
    FitToDpi(false);
    if (painted_) PaintClock(*painted_);
}

ClockWindow::~ClockWindow() = default;

void ClockWindow::PaintClock(const UserSettings& settings) {
    try {
        PaintClock(settings, LocalTimeOfDay());
    } catch (...) {
        // Dropped: the window keeps its previous shape until the next tick.
    }
}

void ClockWindow::PaintClock(const UserSettings& settings, const TimeOfDay& now) {
    try {
        painted_ = settings;
        tulma::PaintClock(image_, now, settings, LocaleTimeSeparator());
        GdiRegion region = PixelsToRegion(image_.View(), Rgb(0, 0, 0), 0,
                                          ScaleLineWidth(settings.OutlineWidth(), Dpi()));
        // From here on the region is the window's.
        SetWindowRgn(hwnd_, region.Release(), TRUE);
        InvalidateRect(hwnd_, nullptr, FALSE);
    } catch (...) {
    }
}

// Runs once: from then on no taskbar button and no place in the task switcher.
void ClockWindow::OnFirstActivation() {
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
}

LRESULT ClockWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ACTIVATE:
        if (FirstActivation(wp, activated_)) OnFirstActivation();
        break;
    case WM_ERASEBKGND:
        return 1; // the picture covers the client area
    case WM_PAINT: {
        PaintDC dc(hwnd_);
        image_.CopyTo(dc.Get(), 0, 0);
        return 0;
    }
    // Like the other windows of the program, a close (Alt+F4, an installer
    // closing the program) ends the whole program rather than this window.
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
    return DefaultHandling(msg, wp, lp);
}

} // namespace tulma
