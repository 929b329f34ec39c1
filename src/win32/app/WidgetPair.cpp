#include "win32/app/WidgetPair.h"

#include "widget/CalendarBehaviour.h"
#include "win32/base/Gdi.h"
#include "win32/widget/CalendarWindow.h"
#include "win32/widget/ClockWindow.h"

namespace tulma {

void WidgetPair::Apply(const UserSettings& s, bool firstActivation) {
    const WindowSettingsPlan plan = PlanWindowSettings(s, firstActivation);
    if (plan.band != TopmostBand::Stay)
        StackAfter(plan.band == TopmostBand::Enter ? HWND_TOPMOST : HWND_NOTOPMOST);
    // Shown without activation, so the calendar keeps the focus.
    ShowWindow(applicationWindow_, plan.showTaskbar ? SW_SHOWNA : SW_HIDE);
    LetClicksThrough(s.clickThrough);
    const auto alpha = static_cast<BYTE>(plan.alpha);
    SetLayeredWindowAttributes(calendar_.Handle(), 0, alpha, LWA_ALPHA);
    clock_.SetOpacity(alpha);
}

void WidgetPair::LetClicksThrough(bool through) {
    for (HWND w : {calendar_.Handle(), clock_.Handle()}) {
        if (!w) continue;
        // A layered window with WS_EX_TRANSPARENT lets the pointer through.
        const LONG_PTR was = GetWindowLongPtrW(w, GWL_EXSTYLE);
        LONG_PTR ex = was | WS_EX_LAYERED;
        ex = through ? (ex | WS_EX_TRANSPARENT) : (ex & ~WS_EX_TRANSPARENT);
        if (ex == was) continue;
        SetWindowLongPtrW(w, GWL_EXSTYLE, ex);
        // Wine gives the X window its input shape with the window's shape,
        // not with the style: the shape is given again, as it is.
        if (GdiRegion shape(CreateRectRgn(0, 0, 0, 0));
            shape && GetWindowRgn(w, shape.Get()) != ERROR)
            SetWindowRgn(w, shape.Release(), FALSE);
        COLORREF key = 0;
        BYTE alpha = 255;
        DWORD flags = 0;
        if (GetLayeredWindowAttributes(w, &key, &alpha, &flags))
            SetLayeredWindowAttributes(w, key, alpha, flags);
    }
}

void WidgetPair::StackAfter(HWND after) {
    for (HWND w : {calendar_.Handle(), clock_.Handle()})
        if (w) SetWindowPos(w, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void WidgetPair::SetShown(bool shown) {
    for (HWND w : {calendar_.Handle(), clock_.Handle()})
        if (w) ShowWindow(w, shown ? SW_SHOWNA : SW_HIDE);
}

} // namespace tulma
