// When the widget keeps out of a full-screen program's way: the foreground
// window against the widget's monitor, the shell's windows and what the
// system says of the user's notifications.
#include "widget/FullScreenRule.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

constexpr ScreenRect kMain{0, 0, 1920, 1080}, kSecond{1920, 0, 3200, 1024};

ForegroundWindow Program(ScreenRect rect, ScreenRect monitor = kMain) {
    return {ForegroundOwner::Program, rect, monitor};
}

TEST(FullScreenRule, HiddenOnlyWhileAFullScreenProgramHasTheWidgetsMonitor) {
    using S = NotificationState;
    ForegroundWindow framedMaximized = Program({-8, -8, 1928, 1088});
    framedMaximized.framedMaximized = true;
    struct Case {
        const char* name;
        bool option;
        ForegroundWindow foreground;
        NotificationState state;
        ScreenRect widgetMonitor;
        bool hidden;
    } cases[] = {
        {"a window the monitor's size", true, Program(kMain), S::AcceptsNotifications, kMain, true},
        {"a window larger than the monitor", true, Program({-10, -10, 1930, 1090}), S::Unknown,
         kMain, true},
        {"the option off", false, Program(kMain), S::RunningFullScreen, kMain, false},
        {"one pixel short", true, Program({0, 0, 1920, 1079}), S::AcceptsNotifications, kMain,
         false},
        {"an ordinary window", true, Program({100, 100, 900, 700}), S::AcceptsNotifications, kMain,
         false},
        // A maximized window's frame reaches past the monitor; it is no
        // full-screen program (a taskbar that hides itself lets it cover
        // the monitor's height).
        {"a framed window maximized", true, framedMaximized, S::AcceptsNotifications, kMain, false},
        {"full screen on the other monitor", true, Program(kSecond, kSecond),
         S::AcceptsNotifications, kMain, false},
        {"Direct3D full screen on the other monitor", true, Program(kSecond, kSecond),
         S::RunningFullScreen, kMain, false},
        {"Direct3D full screen on its monitor", true, Program({0, 0, 800, 600}),
         S::RunningFullScreen, kMain, true},
        {"busy with a program on its monitor", true, Program({0, 0, 800, 600}), S::Busy, kMain,
         true},
        {"presentation mode",
         true,
         {ForegroundOwner::Shell, kMain, kMain},
         S::PresentationMode,
         kMain,
         true},
        {"presentation mode, the option off", false, Program(kMain), S::PresentationMode, kMain,
         false},
        // The desktop and the shell's windows cover the monitor and are no
        // program; nor is the widget's own window.
        {"the desktop",
         true,
         {ForegroundOwner::Shell, kMain, kMain},
         S::AcceptsNotifications,
         kMain,
         false},
        {"the shell while a program is busy",
         true,
         {ForegroundOwner::Shell, kMain, kMain},
         S::Busy,
         kMain,
         false},
        {"its own window",
         true,
         {ForegroundOwner::Widget, kMain, kMain},
         S::RunningFullScreen,
         kMain,
         false},
        {"no foreground", true, {}, S::AcceptsNotifications, kMain, false},
        {"the second monitor's program covering it", true, Program(kSecond, kSecond),
         S::AcceptsNotifications, kSecond, true},
        {"quiet hours", true, Program({0, 0, 800, 600}), S::QuietTime, kMain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HiddenForFullScreen(c.option, c.foreground, c.state, c.widgetMonitor), c.hidden);
    }
}

} // namespace
} // namespace tulma
