/*
 * Decides from the settings and the foreground window alone, keeping no state; the system's own
 * report is asked before the rectangles are compared.
 */
#include "widget/FullScreenRule.h"

namespace tulma {

namespace {

bool Covers(const ScreenRect& outer, const ScreenRect& inner) {
    return inner.left < inner.right && inner.top < inner.bottom && outer.left <= inner.left &&
           outer.top <= inner.top && outer.right >= inner.right && outer.bottom >= inner.bottom;
}

} // namespace

bool HiddenForFullScreen(bool option, const ForegroundWindow& foreground, NotificationState state,
                         const ScreenRect& widgetMonitor) {
    if (!option) return false;
    if (state == NotificationState::PresentationMode) return true;
    if (foreground.owner != ForegroundOwner::Program || foreground.monitor != widgetMonitor)
        return false;
    if (state == NotificationState::RunningFullScreen || state == NotificationState::Busy)
        return true;
    // A maximized window with a caption can reach past the monitor's edges and would pass Covers,
    // so it is ruled out first.
    return !foreground.framedMaximized && Covers(foreground.rect, widgetMonitor);
}

} // namespace tulma
