#include "win32/widget/ClockWindow.h"
#include "core/Texts.h"

#include "settings/UserSettings.h"
#include "win32/base/LocalTime.h"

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

ClockWindow::ClockWindow(HWND owner)
    : ShapedPictureWindow(kWidth, kHeight), keyed_(kWidth, kHeight) {
    // Its own context, kept between paints: a tick draws through it without
    // the context being set up again.
    CreatePictureWindow(kClassName, owner, CS_OWNDC);
    KeyAtDpi();
    // Opaque until the calendar applies the opacity setting.
    SetOpacity(255);
    uia_ = std::make_unique<UiaProvider>(*this);
    FollowSpokenTime(DefaultSettings(), LocalTimeOfDay());
    ShowWindow(hwnd_, SW_SHOW);
}

const AccessibleTree& ClockWindow::AccessibleNodes() {
    return tree_;
}

void ClockWindow::FollowSpokenTime(const UserSettings& settings, const TimeOfDay& now) {
    const Spoken spoken{now.hour, now.minute, settings.clock24Hour, texts::InEnglish()};
    if (spoken == spoken_) return;
    const std::wstring before = tree_.nodes.empty() ? std::wstring() : tree_.nodes[0].name;
    spoken_ = spoken;
    tree_ = BuildClockTree(now, settings, Surface().DesignWidth());
    if (!before.empty() && UiaProvider::ClientsListening()) {
        uia_->NameChanged(tree_.nodes[0].automationId, before, tree_.nodes[0].name);
        ++nameChangesTold_;
    }
}

void ClockWindow::SetOpacity(BYTE alpha) {
    SetLayeredWindowAttributes(hwnd_, kShapeKeyColour, alpha, LWA_COLORKEY | LWA_ALPHA);
}

// Drawn again at once, so the window never shows the old scale.
void ClockWindow::OnDpiChanged() {
    FitToDpi(false);
    laidOutFor_.reset(); // the fonts measure otherwise here
    KeyAtDpi();
    if (painted_) PaintClock(*painted_);
}

// The keyed picture at Dpi(), the key all over until the next drawing.
void ClockWindow::KeyAtDpi() {
    keyed_.SetDpi(Dpi());
    keyShape_.Forget(); // a new picture, black
    ShowDrawing(0);
}

void ClockWindow::FitToLayout(const ClockLayout& layout) {
    WinGdiCanvas& picture = Surface();
    if (picture.DesignWidth() == layout.width) return;
    picture.SetDesignSize(layout.width, kHeight);
    keyed_.SetDesignSize(layout.width, kHeight);
    keyShape_.Forget(); // a new picture, black
    shown_.reset();
    SizeWindow(hwnd_, picture.Width(), picture.Height(), false);
}

void ClockWindow::PaintWindow(HDC dc) {
    keyed_.CopyTo(dc, 0, 0);
}

bool ClockWindow::ShowDrawing(int grow) {
    const PixelView drawing = Surface().View();
    const std::optional<Rect> changed = keyShape_.Apply(
        drawing, grow, {keyed_.Pixels(), keyed_.Width(), keyed_.Height(), keyed_.Width()});
    if (!changed) return false;
    // The system takes the window's shape from the key: painting the pixels
    // that changed is all a new second needs.
    WindowDC window(hwnd_);
    if (window)
        BitBlt(window.Get(), changed->left, changed->top, changed->right - changed->left,
               changed->bottom - changed->top, keyed_.DC(), changed->left, changed->top, SRCCOPY);
    return true;
}

ClockWindow::~ClockWindow() {
    uia_.reset();
}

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
    FollowSpokenTime(settings, now);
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
        Drawing measured = drawing;
        measured.time = {};
        if (laidOutFor_ != measured) {
            layout_ = LayOutClock(Surface(), settings, drawing.separator);
            laidOutFor_ = measured;
            FitToLayout(layout_);
        }
        tulma::PaintClock(Surface(), now, settings, drawing.separator, layout_);
        const bool changed = ShowDrawing(ScaleLineWidth(settings.OutlineWidth(), Dpi()));
        shown_ = drawing;
        return changed;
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
    case WM_GETOBJECT:
        if (LRESULT result = 0; uia_ && uia_->Answer(wp, lp, result)) return result;
        break;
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
