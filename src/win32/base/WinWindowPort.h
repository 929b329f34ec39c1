// A real window and the screens behind WindowPort.
#pragma once
#include "settings/WindowPort.h"

#include <windows.h>

#include <string>

namespace tulma {

// Every monitor with its work area, as the system lists them now.
std::vector<MonitorArea> CurrentMonitors();

class WinWindowPort : public WindowPort {
  public:
    explicit WinWindowPort(HWND hwnd = nullptr) : hwnd_(hwnd) {}
    void Attach(HWND hwnd) { hwnd_ = hwnd; }

    WindowPlacement GetPlacement() override;
    void SetPlacement(const WindowPlacement& p) override;
    bool IsVisible() override;
    ScreenRect Bounds() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    int PixelsPerInch() override;
    std::vector<ScreenRect> WorkAreas() override;
    std::vector<MonitorArea> Monitors() override;

  private:
    POINT WorkspaceOffset();
    HWND hwnd_;
};

} // namespace tulma
