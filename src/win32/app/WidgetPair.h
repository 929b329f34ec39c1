// What applies to the calendar and the clock above it alike, in one place:
// the topmost band and the stacking around "show desktop", the opacity,
// clicks going through, shown or hidden.
#pragma once
#include "settings/UserSettings.h"

#include <windows.h>

namespace tulma {

class CalendarWindow;
class ClockWindow;

class WidgetPair {
  public:
    // `applicationWindow` carries the taskbar button the settings show or hide.
    WidgetPair(HWND applicationWindow, CalendarWindow& calendar, ClockWindow& clock)
        : applicationWindow_(applicationWindow), calendar_(calendar), clock_(clock) {}

    // Topmost band, taskbar button, opacity and click-through from `s`; at
    // the first activation the windows only enter the band, never leave it.
    void Apply(const UserSettings& s, bool firstActivation);
    // Both placed after `after` (HWND_TOPMOST, HWND_TOP, a window), neither
    // moved, sized nor activated: the calendar, then the clock.
    void StackAfter(HWND after);
    // Both shown without activation, or hidden.
    void SetShown(bool shown);
    // Clicks and hovering go through both windows to what is below, or not.
    void LetClicksThrough(bool through);

  private:
    HWND applicationWindow_;
    CalendarWindow& calendar_;
    ClockWindow& clock_;
};

} // namespace tulma
