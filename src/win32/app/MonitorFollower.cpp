#include "win32/app/MonitorFollower.h"

#include <utility>

namespace tulma {

MonitorFollower::MonitorFollower(RegistryHive& hive, WindowPort& port,
                                 std::function<int()> roomAbove,
                                 std::function<void(const ScreenRect&)> moveTo)
    : places_(hive), port_(port), roomAbove_(std::move(roomAbove)), moveTo_(std::move(moveTo)) {}

void MonitorFollower::Moved() {
    const MonitorLayout now = port_.Monitors();
    // The system and the window's own scale move it as a layout changes,
    // before the change is followed: no place of the old layout.
    if (!layout_.empty() && LayoutSuffix(now) != LayoutSuffix(layout_)) return;
    layout_ = now;
    place_ = port_.Bounds();
}

void MonitorFollower::MonitorsChanged() {
    const MonitorLayout now = port_.Monitors();
    if (now.empty()) return;
    const ScreenRect bounds = port_.Bounds();
    const ScreenRect widget =
        place_ ? ScreenRect{place_->left, place_->top, place_->left + (bounds.right - bounds.left),
                            place_->top + (bounds.bottom - bounds.top)}
               : bounds;
    std::optional<ScreenRect> remembered;
    const std::wstring before = LayoutSuffix(layout_), after = LayoutSuffix(now);
    if (!layout_.empty() && before != after) {
        if (place_) places_.Remember(before, *place_);
        remembered = places_.Recall(after, bounds);
    }
    const MonitorLayout was = layout_.empty() ? now : layout_;
    layout_ = now;
    const ScreenRect to =
        PlaceAfterLayoutChange(was, now, widget, roomAbove_ ? roomAbove_() : 0, remembered);
    place_ = to;
    if (to != bounds && moveTo_) moveTo_(to);
}

} // namespace tulma
