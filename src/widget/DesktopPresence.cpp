/*
 * Computes the wait to the next tick and keeps three small states between calls: which reasons
 * block painting, the last pair of clock readings, and whether the windows stand raised over the
 * desktop.
 */
#include "widget/DesktopPresence.h"

#include <algorithm>

namespace tulma {

// 250 gives 1000 - 250 + 2 = 752 ms; the clamp keeps the wait within 3 to 1002 ms.
int DelayToNextSecond(int millisecond) {
    return 1000 - std::clamp(millisecond, 0, 999) + kTickMarginMs;
}

bool TickGate::Set(Reason reason, bool on) {
    const bool wasBlocked = blocked_ != 0;
    const unsigned bit = 1u << static_cast<unsigned>(reason);
    blocked_ = on ? (blocked_ | bit) : (blocked_ & ~bit);
    return wasBlocked && blocked_ == 0;
}

bool ClockJumpWatch::Moved(std::int64_t wallMs, std::int64_t monotonicMs) {
    const std::optional<Look> last = last_;
    // Stored before the comparison, so one jump is reported once and the next look measures from
    // here.
    last_ = Look{wallMs, monotonicMs};
    if (!last) return false;
    const std::int64_t drift = (wallMs - last->wall) - (monotonicMs - last->monotonic);
    return drift > kLimitMs || drift < -kLimitMs;
}

StackingMove DesktopStacking::ForegroundChanged(ForegroundKind kind, bool showOnDesktop,
                                                bool stayOnTop) {
    if (stayOnTop) {
        raised_ = false;
        return StackingMove::None;
    }
    switch (kind) {
    case ForegroundKind::DesktopOnTop:
        if (!showOnDesktop) return StackingMove::None;
        raised_ = true;
        return StackingMove::AboveDesktop;
    case ForegroundKind::Widget:
        // Activated, they are on top by the system's own rule.
        raised_ = false;
        return StackingMove::None;
    // raised_ stays as it was, so a later ordinary window still sends them back.
    case ForegroundKind::Topmost:
        // Placed under a topmost window they would join its band.
        return StackingMove::None;
    case ForegroundKind::Other:
        if (!raised_) return StackingMove::None;
        raised_ = false;
        return StackingMove::BelowForeground;
    }
    return StackingMove::None;
}

} // namespace tulma
