#include "win32/widget/ClockWindow.h"
#include "core/Texts.h"

#include "settings/SettingsStore.h"
#include "win32/base/LocalTime.h"
#include "win32/base/Region.h"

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

ClockWindow::ClockWindow(HWND owner) : ShapedPictureWindow(kWidth, kHeight) {
    // Opaque until the calendar applies the opacity setting.
    CreatePictureWindow(kClassName, owner);
    ShowWindow(hwnd_, SW_SHOW);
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
        ReportDroppedPaint(L"reading the time for the clock");
        // The window keeps its previous shape until the next tick.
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
        tulma::PaintClock(Surface(), now, settings, drawing.separator);
        const int grow = ScaleLineWidth(settings.OutlineWidth(), Dpi());
        // A digit's shape does not change from second to second: the shape
        // is put together from the cached shapes of the glyphs, and only
        // what changed is drawn again.
        const bool reshaped = ShowPicture(
            grow, 0,
            [this](const PixelView& picture, int outline) {
                return shapes_.Shape(picture, Rgb(0, 0, 0), 0, outline);
            },
            ShapeRedraw::ChangedPixels);
        shown_ = drawing;
        return reshaped;
    } catch (...) {
        ReportDroppedPaint(L"drawing the clock");
        // The picture may be half drawn: the next paint draws it again.
        shown_.reset();
        return false;
    }
}

LRESULT ClockWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (LRESULT result = 0; HandlePictureMessage(msg, wp, result)) return result;
    switch (msg) {
    case WM_SHOWWINDOW:
        // Drawn before it shows, so no old second flashes up.
        if (wp && stale_ && painted_) Redraw(*painted_, LocalTimeOfDay());
        break;
    // Like the other windows of the program, a close (Alt+F4, an installer
    // closing the program) ends the whole program rather than this window.
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
    return DefaultHandling(msg, wp, lp);
}

} // namespace tulma
