// What the settings store needs of the window whose location it keeps and
// of the screens. WinWindowPort serves a real window.
#pragma once
#include <cstdint>
#include <vector>

namespace tulma {

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// A window's placement: flags, show command, minimized and maximized
// positions and the normal rectangle, in screen coordinates.
struct WindowPlacement {
    std::uint32_t flags = 0;
    int showCmd = 0;
    int minX = -1, minY = -1;
    int maxX = -1, maxY = -1;
    ScreenRect normal;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

struct MonitorArea {
    ScreenRect area; // the whole monitor
    ScreenRect work; // without the taskbar and other docked bars
    bool primary = false;
    friend bool operator==(const MonitorArea&, const MonitorArea&) = default;
};

inline constexpr int kShowHide = 0; // the show command that moves without showing

class WindowPort {
  public:
    virtual ~WindowPort() = default;
    virtual WindowPlacement GetPlacement() = 0;
    virtual void SetPlacement(const WindowPlacement& p) = 0;
    virtual bool IsVisible() = 0;
    virtual ScreenRect Bounds() = 0; // current left, top, right, bottom
    virtual int ScreenWidth() = 0;   // primary screen, pixels
    virtual int ScreenHeight() = 0;
    virtual int PixelsPerInch() = 0;
    virtual std::vector<ScreenRect> WorkAreas() = 0; // one per monitor
    // Every monitor; none where only the primary screen's size is known.
    virtual std::vector<MonitorArea> Monitors() { return {}; }
};

} // namespace tulma
