#include "win32/base/Window.h"

namespace tulma {

void RegisterWindowClass(const WindowClass& cls, WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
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
    return {(GetSystemMetrics(SM_CXSCREEN) - width) / 2,
            (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

} // namespace tulma
