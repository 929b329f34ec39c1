// The monitors as they are laid out now, the name a layout's places are kept
// under and where the widget goes when the layout changes: it stays on its
// monitor, goes to the primary one's work area when its monitor is gone, and
// back to where it was when a layout it knew comes back.
#pragma once
#include "settings/RegistryHive.h"
#include "settings/WindowPort.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tulma {

using MonitorLayout = std::vector<MonitorArea>;

// The suffix of the place's values for `layout`: "(1280x1024)" for one
// monitor (the primary screen's size, as single-monitor places have always
// been kept), "(1920x1080,1280x1024+1920+56)" for more, the primary first
// and the others by position with their origin. The work areas play no part:
// a taskbar moved is not another layout. Empty for no monitor.
std::wstring LayoutSuffix(const MonitorLayout& layout);

// Where the widget (`widget`, with `roomAbove` pixels of clock over it) goes
// when the monitors changed from `before` to `after`: to `remembered`, the
// place it had in the `after` layout, when there is one on a monitor of it;
// else it stays on the monitor it was on, when `after` has one of the same
// place and size; else it goes to the primary monitor's work area, at the
// same share of the free room as on its old monitor (a widget in a corner
// stays in that corner). Always wholly on a work area where one is known.
ScreenRect PlaceAfterLayoutChange(const MonitorLayout& before, const MonitorLayout& after,
                                  const ScreenRect& widget, int roomAbove,
                                  const std::optional<ScreenRect>& remembered);

// The widget's place in each monitor layout it was in, by the layout's
// suffix: kept in memory and as "NormPos<suffix>" under the settings key, the
// value a save writes for the layout of the moment. Only the corner is
// read; the window keeps its size.
class LayoutPlaces {
  public:
    explicit LayoutPlaces(RegistryHive& hive) : hive_(hive) {}
    // The place last remembered for `suffix`, or the stored one; the size is
    // `size`'s.
    std::optional<ScreenRect> Recall(const std::wstring& suffix, const ScreenRect& size);
    // Kept for `suffix` and written at once; false when the registry refused.
    bool Remember(const std::wstring& suffix, const ScreenRect& place);

  private:
    RegistryHive& hive_;
    std::map<std::wstring, ScreenRect> places_;
};

} // namespace tulma
