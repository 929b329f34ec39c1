// A window that is never shown, on a screen of a given size: for code that
// reads and writes settings or draws pictures but places no window.
#pragma once
#include "settings/WindowPort.h"

#include <utility>
#include <vector>

namespace tulma {

struct NoWindow : WindowPort {
    explicit NoWindow(int width = 1280, int height = 1024, std::vector<ScreenRect> areas = {})
        : screenWidth(width), screenHeight(height), workAreas(std::move(areas)) {}

    WindowPlacement GetPlacement() override { return placement; }
    void SetPlacement(const WindowPlacement&) override {}
    bool IsVisible() override { return false; }
    ScreenRect Bounds() override { return {}; }
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }
    int PixelsPerInch() override { return 96; }
    std::vector<ScreenRect> WorkAreas() override { return workAreas; }

    int screenWidth, screenHeight;
    std::vector<ScreenRect> workAreas;
    WindowPlacement placement{}; // where it would be, were it shown
};

} // namespace tulma
