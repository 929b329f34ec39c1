/*
 * Registers window classes on first use and works out where windows go on the primary screen.
 * Sizes are those of the outer window, except in CentredWindowRect, which takes a client size and
 * adds the frame before centring.
 */
#include "win32/base/Window.h"

namespace tulma {

void RegisterWindowClass(const WindowClass& cls, WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // A class that is already registered keeps its first procedure and looks; the later arguments
    // are ignored.
    if (GetClassInfoExW(instance, cls.name, &wc)) return;
    wc.style = cls.style;
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = cls.windowExtra;
    wc.hInstance = instance;
    wc.hCursor = cls.cursor;
    wc.hbrBackground = cls.background;
    wc.lpszClassName = cls.name;
    RegisterClassExW(&wc);
}

RECT CentredWindowRect(DWORD style, DWORD exStyle, int clientWidth, int clientHeight, int dpi) {
    const RECT r = AdjustWindowRectForDpi({0, 0, clientWidth, clientHeight}, style, exStyle, dpi);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const POINT at = ScreenCentre(w, h);
    return {at.x, at.y, at.x + w, at.y + h};
}

POINT ScreenCentre(int width, int height) {
    // On a screen 1920 wide, a width of 400 gives x = 760; a width of 2000 gives -40, so both
    // sides stick out equally.
    return {(GetSystemMetrics(SM_CXSCREEN) - width) / 2,
            (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

std::optional<RECT> WorkArea(HMONITOR monitor) {
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (!GetMonitorInfoW(monitor, &mi)) return std::nullopt;
    return mi.rcWork;
}

void SizeWindow(HWND window, int width, int height, bool centre) {
    RECT now{};
    GetWindowRect(window, &now);
    const POINT at = centre ? ScreenCentre(width, height) : POINT{now.left, now.top};
    if (at.x != now.left || at.y != now.top || now.right - now.left != width ||
        now.bottom - now.top != height)
        SetWindowPos(window, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace tulma
