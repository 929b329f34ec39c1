// The widget on the monitors as they come and go (settings/MonitorLayout.h):
// its place in each layout kept as it moves, and when the layout changes it
// stays on its monitor, goes to the primary one when its monitor is gone,
// or returns where it was when a layout it knew comes back.
#pragma once
#include "settings/MonitorLayout.h"

#include <functional>
#include <optional>

namespace tulma {

class MonitorFollower {
  public:
    // `port` is the calendar's; `roomAbove` the clock's height over it;
    // `moveTo` puts the calendar (and the clock above it) at a place.
    MonitorFollower(RegistryHive& hive, WindowPort& port, std::function<int()> roomAbove,
                    std::function<void(const ScreenRect&)> moveTo);

    // The calendar moved, by the user or the system: its place in the
    // layout of the moment, unless that layout is not followed yet.
    void Moved();
    // The monitors, their resolution or their work areas may have changed.
    void MonitorsChanged();

  private:
    LayoutPlaces places_;
    WindowPort& port_;
    std::function<int()> roomAbove_;
    std::function<void(const ScreenRect&)> moveTo_;
    MonitorLayout layout_;
    std::optional<ScreenRect> place_;
};

} // namespace tulma
