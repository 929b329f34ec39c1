/*
 * Names a monitor layout by its sizes and origins, and finds the widget's place when the layout
 * changes. The placing tries the remembered corner, then the present place on an unchanged
 * monitor, then the same share of the free room on the primary monitor, and puts each candidate
 * through PlaceOnWorkArea. LayoutPlaces keeps the corners by layout name, in memory and in the
 * registry; what it recalls for the new layout can serve as the remembered place.
 */
#include "settings/MonitorLayout.h"

#include "settings/RegistryReader.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace tulma {

namespace {

std::wstring SizeText(const ScreenRect& r) {
    return std::to_wstring(r.right - r.left) + L"x" + std::to_wstring(r.bottom - r.top);
}

std::wstring Origin(int v) {
    // Widened before the sign is turned, since the lowest int has no positive counterpart. The
    // sign is written even for 0, so it also separates the numbers.
    return (v < 0 ? L"-" : L"+") + std::to_wstring(v < 0 ? -std::int64_t{v} : std::int64_t{v});
}

std::int64_t Overlap(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    // Both sides must be positive: two negative ones, from rectangles apart in both directions,
    // would multiply to a positive area. Monitors that merely touch share nothing.
    return w > 0 && h > 0 ? w * h : 0;
}

// The monitor holding most of `r`, or null when none holds any.
const MonitorArea* MonitorOf(const MonitorLayout& layout, const ScreenRect& r) {
    const MonitorArea* home = nullptr;
    std::int64_t most = 0;
    for (const MonitorArea& m : layout)
        if (const std::int64_t o = Overlap(m.area, r); o > most) {
            most = o;
            home = &m;
        }
    return home;
}

const MonitorArea* Primary(const MonitorLayout& layout) {
    // With no monitor marked primary the first one stands in, so null means an empty layout.
    for (const MonitorArea& m : layout)
        if (m.primary) return &m;
    return layout.empty() ? nullptr : &layout.front();
}

std::vector<ScreenRect> WorkAreas(const MonitorLayout& layout) {
    std::vector<ScreenRect> areas;
    for (const MonitorArea& m : layout)
        areas.push_back(m.work);
    return areas;
}

// `offset` of `room` free pixels scaled to `newRoom`, kept inside it.
int SameShare(std::int64_t offset, std::int64_t room, std::int64_t newRoom) {
    if (newRoom <= 0) return 0;
    // A widget that filled its old room has no share to carry over and goes to the middle.
    if (room <= 0) return static_cast<int>(newRoom / 2);
    // An offset of 300 in 1200 free pixels becomes 200 in 800. One outside the old room is clamped
    // to the nearer edge.
    return static_cast<int>(std::clamp<std::int64_t>(offset * newRoom / room, 0, newRoom));
}

ScreenRect Moved(const ScreenRect& r, int left, int top) {
    return {left, top, left + (r.right - r.left), top + (r.bottom - r.top)};
}

} // namespace

std::wstring LayoutSuffix(const MonitorLayout& layout) {
    if (layout.empty()) return {};
    const MonitorArea* primary = Primary(layout);
    std::vector<ScreenRect> others;
    for (const MonitorArea& m : layout)
        if (&m != primary) others.push_back(m.area);
    // Sorted so that the same monitors listed in another order still give the same name.
    std::sort(others.begin(), others.end(), [](const ScreenRect& a, const ScreenRect& b) {
        return std::tie(a.left, a.top, a.right, a.bottom) <
               std::tie(b.left, b.top, b.right, b.bottom);
    });
    std::wstring suffix = L"(" + SizeText(primary->area);
    for (const ScreenRect& r : others)
        suffix += L"," + SizeText(r) + Origin(r.left) + Origin(r.top);
    return suffix + L")";
}

ScreenRect PlaceAfterLayoutChange(const MonitorLayout& before, const MonitorLayout& after,
                                  const ScreenRect& widget, int roomAbove,
                                  const std::optional<ScreenRect>& remembered) {
    const std::vector<ScreenRect> work = WorkAreas(after);
    auto onScreen = [&](const ScreenRect& r) {
        return PlaceOnWorkArea(r.left, r.top, r.right, r.bottom, roomAbove, work);
    };
    if (remembered)
        if (const auto placed = onScreen(Moved(widget, remembered->left, remembered->top)))
            return *placed;
    // The clock above the widget counts too when deciding which monitor holds it.
    ScreenRect whole = widget;
    whole.top -= roomAbove;
    const MonitorArea* was = MonitorOf(before, whole);
    // A widget on none of the old monitors may lie on a new one; the loop below then finds that
    // same monitor and tries to leave the widget there.
    if (!was) was = MonitorOf(after, whole);
    if (was)
        for (const MonitorArea& m : after)
            if (m.area == was->area)
                if (const auto placed = onScreen(widget)) return *placed;
    const MonitorArea* primary = Primary(after);
    if (!primary) return widget;
    // With no monitor found at all, the share is measured on the primary itself, and the clamping
    // brings the widget into it.
    const ScreenRect from = was ? was->work : primary->work, to = primary->work;
    const std::int64_t width = widget.right - widget.left, height = whole.bottom - whole.top;
    // A widget 200 wide at 1720 in a work area from 0 to 1920 uses all 1720 free pixels. In one
    // 1280 wide it gets 1080, again flush right.
    const int left = to.left + SameShare(std::int64_t{widget.left} - from.left,
                                         std::int64_t{from.right} - from.left - width,
                                         std::int64_t{to.right} - to.left - width);
    // The share is that of the height with the clock, so `roomAbove` is added back to reach the
    // widget's own top.
    const int top =
        to.top + roomAbove +
        SameShare(std::int64_t{whole.top} - from.top, std::int64_t{from.bottom} - from.top - height,
                  std::int64_t{to.bottom} - to.top - height);
    const ScreenRect placed = Moved(widget, left, top);
    return PlaceOnWorkArea(placed.left, placed.top, placed.right, placed.bottom, roomAbove, {to})
        .value_or(placed);
}

std::optional<ScreenRect> LayoutPlaces::Recall(const std::wstring& suffix, const ScreenRect& size) {
    if (const auto it = places_.find(suffix); it != places_.end())
        return Moved(size, it->second.left, it->second.top);
    RegValue v;
    // A value that is absent or does not parse counts as no remembered place, so the caller gets
    // none instead of a wrong corner.
    if (hive_.ReadValue(kSettingsKey, L"NormPos" + suffix, v) != HiveStatus::Ok) return {};
    const auto text = RegValueText(v);
    if (!text) return {};
    const auto words = SplitWords(*text);
    if (words.size() < 2) return {};
    const auto left = ParseDecimal(words[0]), top = ParseDecimal(words[1]);
    if (!left || !top) return {};
    return Moved(size, *left, *top);
}

bool LayoutPlaces::Remember(const std::wstring& suffix, const ScreenRect& place) {
    // Set before the write, so Recall finds the place even when the registry refuses it.
    places_[suffix] = place;
    const std::wstring text = std::to_wstring(place.left) + L',' + std::to_wstring(place.top) +
                              L',' + std::to_wstring(place.right) + L',' +
                              std::to_wstring(place.bottom);
    return hive_.WriteString(kSettingsKey, L"NormPos" + suffix, text) == HiveStatus::Ok;
}

} // namespace tulma
