/*
 * Draws the menu icons from geometric shapes and builds the item lists of the calendar, day and
 * tray menus. For an icon, DrawMenuIcon picks a list of shapes, ordered from back to front, and
 * Render samples it into 32-bit pixels. The item lists join captions with command numbers chosen
 * by the caller, and the tray menu takes in the whole calendar menu. The events of the day menu
 * are numbered in the order EditableEventsOf returns them, so the two functions must keep choosing
 * alike.
 */
#include "widget/CalendarMenu.h"
#include "core/Texts.h"
#include "lunar/DayHint.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tulma {
namespace {

// One layer of an icon: `inside` is asked in design units, with y growing downwards, and `rgb` is
// 0xRRGGBB without alpha.
struct Shape {
    std::function<bool(double x, double y)> inside;
    std::uint32_t rgb;
};

// The right and bottom edges are left out, so rectangles that touch share no point.
bool InRect(double x, double y, double l, double t, double r, double b) {
    return x >= l && x < r && y >= t && y < b;
}
bool InCircle(double x, double y, double cx, double cy, double radius) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}
// Both radii must be other than zero, as they divide.
bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}
// Within `half` of the segment (ax, ay)-(bx, by).
bool NearSegment(double x, double y, double ax, double ay, double bx, double by, double half) {
    const double vx = bx - ax, vy = by - ay;
    // `t` is the place of the nearest point along the line, 0 at a and 1 at b. Clamping it gives
    // the stroke round ends: for (8, 1.6)-(8, 8.2) the point (8, 1.0) gets t = -0.09, is measured
    // from a and lies 0.6 away. The two ends must differ, or the division is by zero.
    double t = ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const double dx = x - (ax + t * vx), dy = y - (ay + t * vy);
    return dx * dx + dy * dy <= half * half;
}

// Later shapes cover earlier ones; 4 by 4 samples per pixel smooth the edges.
// The shapes are laid out on the 16-unit design grid.
std::vector<std::uint32_t> Render(const std::vector<Shape>& shapes, int size) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(size) * size);
    // Design units per pixel, as a double: on the 16-unit grid a size of 32 gives 0.5, where whole
    // numbers would give 0.
    const double unit = double(kMenuIconSize) / size;
    constexpr int n = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            unsigned r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    // Samples sit in the middle of their sub-squares, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel.
                    const double x = (px + (sx + 0.5) / n) * unit, y = (py + (sy + 0.5) / n) * unit;
                    // From the top layer down: the first hit gives the sample its colour, and the
                    // break keeps a sample from counting twice.
                    for (auto s = shapes.rbegin(); s != shapes.rend(); ++s)
                        if (s->inside(x, y)) {
                            r += (s->rgb >> 16) & 0xFF;
                            g += (s->rgb >> 8) & 0xFF;
                            b += s->rgb & 0xFF;
                            ++covered;
                            break;
                        }
                }
            // The pixel stays fully clear, and the averages below never divide by zero.
            if (covered == 0) continue;
            // Alpha is the covered share of the 16 samples: 8 give 127, 16 give 255. The colour is
            // averaged over the covered samples alone and not multiplied by alpha, so an edge
            // pixel keeps its shape's full colour.
            const std::uint32_t alpha = covered * 255 / (n * n);
            pixels[static_cast<size_t>(py) * size + px] =
                alpha << 24 | (r / covered) << 16 | (g / covered) << 8 | (b / covered);
        }
    return pixels;
}

std::vector<Shape> WallpaperShapes() {
    return {
        {[](double x, double y) { return InRect(x, y, 4, 14, 12, 15.5); }, 0x505050},
        {[](double x, double y) { return InRect(x, y, 6.5, 12, 9.5, 14); }, 0x707070},
        {[](double x, double y) { return InRect(x, y, 0.5, 1.5, 15, 12.5); }, 0x303848},
        {[](double x, double y) { return InRect(x, y, 1.5, 2.5, 14, 11.5); }, 0x2F6FD6},
        {[](double x, double y) {
             // The circle reaches down to y = 18.5, so the screen's own rectangle cuts it off at
             // the frame.
             return InRect(x, y, 1.5, 2.5, 14, 11.5) && InCircle(x, y, 5, 13, 5.5);
         },
         0x7DB4F2},
        {[](double x, double y) { return InCircle(x, y, 11, 5, 1.6); }, 0xFFFFFF},
        {[](double x, double y) { return NearSegment(x, y, 15.2, 6.2, 9.8, 11.6, 1.3); }, 0xF2B233},
        {[](double x, double y) { return NearSegment(x, y, 9.9, 11.5, 8.6, 12.8, 0.9); }, 0x2A2A2A},
    };
}

std::vector<Shape> OptionsShapes() {
    auto gear = [](double x, double y) {
        const double cx = 11, cy = 10.4, dx = x - cx, dy = y - cy;
        const double r = std::sqrt(dx * dx + dy * dy);
        // From the centre outwards: a hole up to 1.4, a solid ring up to 3.3, then teeth up to
        // 4.6.
        if (r < 1.4) return false;
        if (r < 3.3) return true;
        // The angle in eighths of a turn, so whole numbers are the middles of eight teeth.
        // Straight right is 0, a tooth; at 22.5 degrees it is 0.5, a gap. The seam of atan2 falls
        // on 4 and -4, both whole, so the tooth there is not split.
        const double a = std::atan2(dy, dx) * 8 / (2 * 3.14159265358979);
        return r < 4.6 && std::fabs(a - std::round(a)) < 0.22;
    };
    return {
        {[](double x, double y) { return InRect(x, y, 0.5, 2.5, 7, 5); }, 0xC8921E},
        {[](double x, double y) { return InRect(x, y, 0.5, 4, 15.5, 14.5); }, 0xD9A42C},
        {[](double x, double y) { return InRect(x, y, 0.5, 6.5, 15.5, 14.5); }, 0xF6CD5B},
        {[=](double x, double y) { return gear(x, y); }, 0x5E6670},
    };
}

std::vector<Shape> HelpShapes() {
    auto hook = [](double x, double y) {
        const double cx = 8, cy = 6.2, dx = x - cx, dy = y - cy;
        const double r2 = dx * dx + dy * dy;
        if (r2 < 1.5 * 1.5 || r2 > 3.1 * 3.1) return false;
        // Keeps the ring's upper half and, below the centre, only the right part down to the
        // diagonal; the short stroke among the shapes below carries the hook on to the stem.
        return dy <= 0 || (dx > 0 && dy < dx);
    };
    return {
        {[](double x, double y) { return InCircle(x, y, 8, 8, 7.6); }, 0x1F5FC8},
        {[](double x, double y) { return InCircle(x, y, 8, 8, 6.6); }, 0x3A7EE6},
        {[=](double x, double y) { return hook(x, y); }, 0xFFFFFF},
        {[](double x, double y) { return NearSegment(x, y, 9.6, 8.0, 8.2, 9.4, 0.8); }, 0xFFFFFF},
        {[](double x, double y) { return InRect(x, y, 7.4, 9.2, 8.9, 10.6); }, 0xFFFFFF},
        {[](double x, double y) { return InCircle(x, y, 8.15, 12.4, 1.0); }, 0xFFFFFF},
    };
}

std::vector<Shape> AboutShapes() { // a tree
    // The trunk comes first, so the crown, reaching down to y = 10.2, covers its top at 9.5.
    return {
        {[](double x, double y) { return InRect(x, y, 6.8, 9.5, 9.2, 15.5); }, 0x8B5A2B},
        {[](double x, double y) {
             return InCircle(x, y, 8, 5.6, 4.6) || InCircle(x, y, 4.6, 8.6, 3.2) ||
                    InCircle(x, y, 11.4, 8.6, 3.2);
         },
         0x2E9E3E},
        {[](double x, double y) { return InCircle(x, y, 6.6, 4.4, 1.6); }, 0x62CC70},
    };
}

std::vector<Shape> ExitShapes() { // a power symbol
    auto ring = [](double x, double y) {
        const double dx = x - 8, dy = y - 8.6, r2 = dx * dx + dy * dy;
        if (r2 < 4.3 * 4.3 || r2 > 6.2 * 6.2) return false;
        // Leaves the ring open at the top, 2.8 to each side; the bar drawn there is 1.0 to each
        // side, so 1.8 stays clear around it.
        return !(dy < 0 && std::fabs(dx) < 2.8);
    };
    return {
        {[=](double x, double y) { return ring(x, y); }, 0xD42A2A},
        {[](double x, double y) { return NearSegment(x, y, 8, 1.6, 8, 8.2, 1.0); }, 0xD42A2A},
    };
}

std::vector<Shape> CommunityShapes() { // a hat
    // The brim lies at the back, the crown with its rounded top covers the brim's middle, and the
    // band goes over the crown.
    return {
        {[](double x, double y) { return InEllipse(x, y, 8, 12.6, 7.4, 2.3); }, 0x3E2A1E},
        {[](double x, double y) {
             return InRect(x, y, 4, 4.5, 12, 12.4) || InEllipse(x, y, 8, 4.6, 4, 1.6);
         },
         0x5C4033},
        {[](double x, double y) { return InRect(x, y, 4, 9.4, 12, 11.2); }, 0xB83232},
    };
}

} // namespace

std::vector<std::uint32_t> DrawMenuIcon(MenuIcon icon, int size) {
    // A negative size would turn into a huge one in the cast to size_t.
    if (size <= 0) return {};
    switch (icon) {
    case MenuIcon::Wallpaper:
        return Render(WallpaperShapes(), size);
    case MenuIcon::Options:
        return Render(OptionsShapes(), size);
    case MenuIcon::Help:
        return Render(HelpShapes(), size);
    case MenuIcon::About:
        return Render(AboutShapes(), size);
    case MenuIcon::Exit:
        return Render(ExitShapes(), size);
    case MenuIcon::Community:
        return Render(CommunityShapes(), size);
    }
    // Reached only for a value outside the cases above: a clear icon of the right size.
    return std::vector<std::uint32_t>(static_cast<size_t>(size) * size);
}

MenuIconPixels DrawMenuIcon(MenuIcon icon) {
    const std::vector<std::uint32_t> drawn = DrawMenuIcon(icon, kMenuIconSize);
    MenuIconPixels pixels{};
    // std::copy checks no bounds: `pixels` must have room for kMenuIconSize squared values.
    std::copy(drawn.begin(), drawn.end(), pixels.begin());
    return pixels;
}

std::vector<MenuItem> CalendarMenuItems(const CalendarMenuCommands& c) {
    auto item = [](const wchar_t* caption, MenuIcon icon, int command) {
        MenuItem m;
        m.caption = caption;
        // The image index is the enum's number, so the menu's images must stand in the order of
        // MenuIcon.
        m.imageIndex = static_cast<int>(icon);
        m.command = command;
        return m;
    };
    auto line = [] {
        MenuItem m;
        m.caption = MenuItem::kLine;
        return m;
    };
    auto plain = [](const wchar_t* caption, int command) {
        MenuItem m;
        m.caption = caption;
        m.command = command;
        return m;
    };
    // The months between the settings and the pages, so the items around
    // them keep their places counted from either end.
    return {
        item(texts::kMenuCompose, MenuIcon::Wallpaper, c.wallpaper),
        item(texts::kMenuOptions, MenuIcon::Options, c.options),
        line(),
        plain(texts::kMenuToday, c.today),
        plain(texts::kMenuChooseMonth, c.chooseMonth),
        line(),
        item(texts::kMenuHelp, MenuIcon::Help, c.help),
        item(texts::kMenuCommunity, MenuIcon::Community, c.community),
        item(texts::kMenuAbout, MenuIcon::About, c.about),
        line(),
        item(texts::kMenuExit, MenuIcon::Exit, c.exit),
    };
}

// Returns copies of the sources. The n-th belongs to the day menu's command firstEvent + n, which
// holds while the filter, the order and the limit here match those in DayMenuItems.
std::vector<EventSource> EditableEventsOf(const DayItems& day) {
    std::vector<EventSource> sources;
    for (const DayItem& item : day.items)
        if (item.kind == DayItemKind::Event && item.source &&
            static_cast<int>(sources.size()) < kMaxDayMenuEvents)
            sources.push_back(*item.source);
    return sources;
}

std::vector<MenuItem> DayMenuItems(const DayItems& day, bool canAdd,
                                   const DayMenuCommands& commands) {
    std::vector<MenuItem> items;
    if (canAdd) {
        MenuItem add;
        add.caption = texts::kMenuAddEvent.Get();
        add.command = commands.addEvent;
        items.push_back(add);
    }
    // Numbers run on only for the events listed: with firstEvent 100, an event without a source
    // between two others leaves those at 100 and 101.
    int next = commands.firstEvent;
    for (const DayItem& item : day.items) {
        if (item.kind != DayItemKind::Event || !item.source) continue;
        // Tested before adding, so no command goes past firstEvent + kMaxDayMenuEvents - 1.
        if (next - commands.firstEvent == kMaxDayMenuEvents) break;
        MenuItem edit;
        edit.caption = texts::Format(texts::kMenuEditEvent, EventHintLine(item));
        edit.command = next++;
        items.push_back(edit);
    }
    // The line parts these items from whatever follows; with nothing above it, the list stays
    // empty.
    if (!items.empty()) {
        MenuItem line;
        line.caption = MenuItem::kLine;
        items.push_back(line);
    }
    return items;
}

std::vector<MenuItem> TrayMenuItems(const CalendarMenuCommands& commands,
                                    const TrayMenuCommands& tray, bool clickThrough,
                                    bool widgetShown) {
    auto item = [](const wchar_t* caption, int command) {
        MenuItem m;
        m.caption = caption;
        m.command = command;
        return m;
    };
    std::vector<MenuItem> items{
        item(widgetShown ? texts::kMenuHideWidget : texts::kMenuShowWidget, tray.showHideWidget)};
    // The way out of click-through is offered only while it is on, so the places of the items
    // after it shift by one.
    if (clickThrough) items.push_back(item(texts::kMenuClickThroughOff, tray.clickThroughOff));
    MenuItem line;
    line.caption = MenuItem::kLine;
    items.push_back(line);
    // The temporary list lives until the loop ends, so its items can be moved out.
    for (MenuItem& m : CalendarMenuItems(commands))
        items.push_back(std::move(m));
    return items;
}

MenuFont CalendarMenuFont() {
    MenuFont font;
    font.name = L"Tahoma";
    font.height = -13;
    font.color = kWhite;
    font.bold = true;
    font.italic = true;
    return font;
}

void ConfigureCalendarMenu(BarPopupMenu& menu, const CalendarMenuCommands& commands) {
    // Starts from the menu's present style, so the settings not named here keep their values.
    BarStyle style = menu.Style();
    style.ownerDraw = true;
    style.verticalFont = CalendarMenuFont();
    style.verticalText = texts::kMenuBarCaption;
    menu.SetStyle(std::move(style));
    menu.SetItems(CalendarMenuItems(commands));
}

} // namespace tulma
