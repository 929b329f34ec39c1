/*
 * Reads and sets one window's placement and reports the monitors around it, translating Win32
 * structures into the program's own types. The normal rectangle is shifted by WorkspaceOffset() in
 * both directions, so callers see screen coordinates. Monitor lists are gathered by enumeration
 * callbacks that append to a vector passed through LPARAM.
 */
#include "win32/base/WinWindowPort.h"

#include "win32/base/Gdi.h"

namespace tulma {

namespace {

ScreenRect FromRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless cbSize is set. A monitor it cannot describe is left out of the
    // list.
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<ScreenRect>*>(param)->push_back(FromRect(info.rcWork));
    // TRUE continues the enumeration; FALSE would end it at this monitor.
    return TRUE;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<MonitorArea>*>(param)->push_back(
            {FromRect(info.rcMonitor), FromRect(info.rcWork),
             (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    return TRUE;
}

} // namespace

// Windows keeps the normal rectangle of a window without the tool-window
// style in workspace coordinates (relative to the work area); the store
// deals in screen coordinates only.
POINT WinWindowPort::WorkspaceOffset() {
    // The offset is nonzero only when something such as a taskbar takes the left or top edge. With
    // a 40-pixel taskbar on top, rcWork.top 40 minus rcMonitor.top 0 gives y = 40; a taskbar at
    // the bottom gives 0.
    POINT offset{0, 0};
    if (GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return offset;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &info)) {
        offset.x = info.rcWork.left - info.rcMonitor.left;
        offset.y = info.rcWork.top - info.rcMonitor.top;
    }
    return offset;
}

WindowPlacement WinWindowPort::GetPlacement() {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(hwnd_, &wp);
    const POINT off = WorkspaceOffset();
    WindowPlacement p;
    p.flags = wp.flags;
    p.showCmd = static_cast<int>(wp.showCmd);
    p.minX = wp.ptMinPosition.x;
    p.minY = wp.ptMinPosition.y;
    p.maxX = wp.ptMaxPosition.x;
    p.maxY = wp.ptMaxPosition.y;
    // With an offset of y = 40, a top of 100 from Windows becomes 140 on screen. The minimised and
    // maximised positions are passed on unchanged.
    p.normal = {wp.rcNormalPosition.left + off.x, wp.rcNormalPosition.top + off.y,
                wp.rcNormalPosition.right + off.x, wp.rcNormalPosition.bottom + off.y};
    return p;
}

void WinWindowPort::SetPlacement(const WindowPlacement& p) {
    const POINT off = WorkspaceOffset();
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    wp.flags = p.flags;
    wp.showCmd = static_cast<UINT>(p.showCmd);
    wp.ptMinPosition = {p.minX, p.minY};
    wp.ptMaxPosition = {p.maxX, p.maxY};
    // Takes off what GetPlacement() adds, so 140 goes back to 100; without this a saved window
    // would shift by the offset at each restore.
    wp.rcNormalPosition = {p.normal.left - off.x, p.normal.top - off.y, p.normal.right - off.x,
                           p.normal.bottom - off.y};
    SetWindowPlacement(hwnd_, &wp);
}

bool WinWindowPort::IsVisible() {
    return IsWindowVisible(hwnd_) != FALSE;
}

ScreenRect WinWindowPort::Bounds() {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return FromRect(r);
}

// The width of the primary monitor only, whereas WorkAreas() and Monitors() go through the whole
// desktop.
int WinWindowPort::ScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}
int WinWindowPort::ScreenHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}

int WinWindowPort::PixelsPerInch() {
    WindowDC screen;
    return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

std::vector<ScreenRect> WinWindowPort::WorkAreas() {
    std::vector<ScreenRect> areas;
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

std::vector<MonitorArea> CurrentMonitors() {
    std::vector<MonitorArea> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

std::vector<MonitorArea> WinWindowPort::Monitors() {
    return CurrentMonitors();
}

} // namespace tulma
