// How the widget lives on the desktop, apart from drawing: when the tick
// comes, whether it paints, and where the windows go in the stacking order
// when the shell shows the desktop and afterwards.
#pragma once
#include <cstdint>
#include <optional>

namespace tulma {

// A timer is late by up to a system tick, never early by more than the
// clock's rounding: aiming a little past the second keeps a tick from
// landing just before it.
inline constexpr int kTickMarginMs = 2;

// From `millisecond` (0..999, into the current second) to the tick for the
// next second.
int DelayToNextSecond(int millisecond);

// Whether the tick paints. Each reason is kept apart, so the widget paints
// again only when every one is gone.
class TickGate {
  public:
    enum class Reason { SessionLocked, DisplayOff, WidgetHidden, FullScreen };

    // True when this change makes the widget seen again: the caller
    // repaints once, at once.
    bool Set(Reason reason, bool on);
    bool Paints() const { return blocked_ == 0; }
    // Nothing paints for `reason` alone.
    bool HeldOnlyBy(Reason reason) const { return blocked_ == 1u << static_cast<unsigned>(reason); }

  private:
    unsigned blocked_ = 0;
};

// Notices the wall clock moved without a word (a clock set where no
// WM_TIMECHANGE is sent, a virtual machine resumed): between two looks the
// wall clock went otherwise than a monotonic clock, by more than kLimitMs.
// Timers run in real time, so whatever waits for a wall-clock moment (the
// next reminder) is aimed again when it says so.
class ClockJumpWatch {
  public:
    static constexpr std::int64_t kLimitMs = 2000;

    // Both in milliseconds from origins of their own. True when the wall
    // clock moved against the monotonic one since the last look; the first
    // look only starts the watch.
    bool Moved(std::int64_t wallMs, std::int64_t monotonicMs);
    // A change announced otherwise: the next look starts again.
    void Forget() { last_.reset(); }

  private:
    struct Look {
        std::int64_t wall, monotonic;
    };
    std::optional<Look> last_;
};

// What the window that came to the foreground is to the widget.
enum class ForegroundKind {
    DesktopOnTop, // the shell's desktop icon host, top of the stacking order
    Widget,       // one of the program's own windows
    Topmost,      // another window in the topmost band (the taskbar)
    Other,        // an ordinary window
};

enum class StackingMove {
    None,
    AboveDesktop,    // just above the desktop's icon host, not activated
    BelowForeground, // back under the window the user turned to
};

// The windows follow the shell's "show desktop": raised above the desktop
// while it is shown, returned below the next ordinary window the user
// activates. The topmost band ("항상 위") needs neither.
class DesktopStacking {
  public:
    StackingMove ForegroundChanged(ForegroundKind kind, bool showOnDesktop, bool stayOnTop);
    // Brought to the front by other means (the notification area icon): the
    // next ordinary window activated returns them as well.
    void BroughtToFront() { raised_ = true; }
    bool Raised() const { return raised_; }

  private:
    bool raised_ = false;
};

} // namespace tulma
