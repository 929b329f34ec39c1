#include "win32/widget/ClockWindow.h"
#include "core/Texts.h"

#include "settings/SettingsStore.h"
#include "win32/base/LocalTime.h"
#include "win32/base/Region.h"

#include <algorithm>

namespace tulma {

std::wstring LocaleTimeSeparator() {
    wchar_t sep[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIME, sep, 8) > 1) return sep;
    return L":";
}

TimeOfDay LocalTimeOfDay() {
    const LocalDateTime now = LocalNow();
    return {now.hour, now.minute, now.second};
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

bool ClockWindow::PaintClock(const UserSettings& settings) {
    try {
        return PaintClock(settings, LocalTimeOfDay());
    } catch (...) {
        // Dropped: the window keeps its previous shape until the next tick.
        return false;
    }
}

bool ClockWindow::PaintClock(const UserSettings& settings, const TimeOfDay& now) {
    painted_ = settings;
    if (!IsWindowVisible(hwnd_)) {
        stale_ = true;
        return false;
    }
    return Redraw(settings, now);
}

bool ClockWindow::Redraw(const UserSettings& settings, const TimeOfDay& now) {
    try {
        const Drawing drawing{settings, settings.showClock ? now : TimeOfDay{},
                              LocaleTimeSeparator(), Dpi()};
        stale_ = false;
        if (shown_ == drawing) return false;
        tulma::PaintClock(image_, now, settings, drawing.separator);
        const PixelView view = image_.View();
        const int grow = ScaleLineWidth(settings.OutlineWidth(), Dpi());
        const std::optional<Rect> changed = shownPixels_.Changes(view);
        if (!changed && grow == shownGrow_) {
            shown_ = drawing;
            return false;
        }
        GdiRegion region = shapes_.Shape(view, Rgb(0, 0, 0), 0, grow);
        // From here on the region is the window's. Only what changed is
        // drawn again: the shape moves only within the outline of the
        // pixels that changed.
        SetWindowRgn(hwnd_, region.Release(), FALSE);
        const int reach = std::max(grow, shownGrow_);
        const RECT dirty = changed && grow == shownGrow_
                               ? RECT{changed->left - reach, changed->top - reach,
                                      changed->right + reach, changed->bottom + reach}
                               : RECT{0, 0, view.width, view.height};
        InvalidateRect(hwnd_, &dirty, FALSE);
        shownPixels_.Keep(view);
        shownGrow_ = grow;
        shown_ = drawing;
        return true;
    } catch (...) {
        // The picture may be half drawn: the next paint draws it again.
        shown_.reset();
        return false;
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
    case WM_SHOWWINDOW:
        // Drawn before it shows, so no old second flashes up.
        if (wp && stale_ && painted_) Redraw(*painted_, LocalTimeOfDay());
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
