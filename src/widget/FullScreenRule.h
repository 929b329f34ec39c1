// When a full-screen program (a game, a video, a presentation) has the
// widget's monitor, so the widget keeps out of its way.
#pragma once
#include "settings/WindowPort.h"

namespace tulma {

// What SHQueryUserNotificationState says, numbered as it numbers them.
enum class NotificationState {
    Unknown = 0, // not asked, or the call failed
    NotPresent = 1,
    Busy = 2,              // a full-screen program runs, or presentation settings apply
    RunningFullScreen = 3, // a Direct3D program in exclusive full-screen mode
    PresentationMode = 4,
    AcceptsNotifications = 5,
    QuietTime = 6,
    App = 7,
};

// Whose window has the foreground.
enum class ForegroundOwner {
    None,    // no window
    Shell,   // the desktop, the taskbar, the shell's windows
    Widget,  // this program's own
    Program, // another program's
};

struct ForegroundWindow {
    ForegroundOwner owner = ForegroundOwner::None;
    ScreenRect rect;              // the window's, in screen pixels
    ScreenRect monitor;           // the monitor it mostly lies on
    bool framedMaximized = false; // maximized with a caption: an ordinary window
};

// Whether the widget on `widgetMonitor` is hidden: the option on and a
// program's window in the foreground on that monitor, covering it wholly or
// said by the system to run full screen; presentation mode hides it
// wherever the foreground is. A full-screen window on another monitor, the
// desktop and the shell leave it alone.
bool HiddenForFullScreen(bool option, const ForegroundWindow& foreground, NotificationState state,
                         const ScreenRect& widgetMonitor);

} // namespace tulma
