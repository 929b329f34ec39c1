// The clock and the calendar as the tests make them.
#pragma once
#include "win32/app/WidgetHost.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace tulma::test {

// The clock and the calendar with the state they show, under an application
// window of their own, as the program makes them; destroyed with it.
struct WidgetWindows {
    HWND app = CreateWindowExW(0, L"STATIC", L"app", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               nullptr, nullptr);
    WidgetHost host{app};
    ProgramState& state = host.State();
    CalendarWindow& calendar = host.Calendar();
    ClockWindow& clock = host.Clock();
    WidgetWindows() = default;
    ~WidgetWindows() { DestroyWindow(app); }
    WidgetWindows(const WidgetWindows&) = delete;
    WidgetWindows& operator=(const WidgetWindows&) = delete;
};

// Whether the window takes its shape from the clock's key: a layered colour
// key of kShapeKeyColour, and no window region over it.
inline bool ShapedByTheKey(HWND hwnd) {
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags)) return false;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool hasRegion = GetWindowRgn(hwnd, region) != ERROR;
    DeleteObject(region);
    return (flags & LWA_COLORKEY) && key == kShapeKeyColour && !hasRegion;
}

// How many pixels the clock shows (not the key); -1 when its window is not
// shaped by the key.
inline int ClockShownPixels(const ClockWindow& clock) {
    if (!ShapedByTheKey(clock.Handle())) return -1;
    const PixelView v = clock.Shown();
    int shown = 0;
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
            shown += IsShownPixel(v.pixels[y * v.stride + x]);
    return shown;
}

// Every pixel of the clock: shown exactly when it or one within `outline`
// pixels (a square) is drawn, and then in the drawing's colour; -1 when the
// window is not shaped by the key. `drawn` counts the drawn pixels, `outside`
// those outside the shape.
inline int ClockShapeMismatches(ClockWindow& clock, int outline, int& drawn, int& outside) {
    drawn = outside = 0;
    if (!ShapedByTheKey(clock.Handle())) return -1;
    const PixelView d = clock.Surface().View(), s = clock.Shown();
    if (d.width != s.width || d.height != s.height) return -1;
    auto opaque = [&d](int x, int y) {
        return x >= 0 && y >= 0 && x < d.width && y < d.height &&
               (d.pixels[y * d.stride + x] & 0xFFFFFF) != 0;
    };
    int mismatches = 0;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            bool expected = false;
            for (int dy = -outline; dy <= outline; ++dy)
                for (int dx = -outline; dx <= outline; ++dx)
                    expected = expected || opaque(x + dx, y + dy);
            drawn += opaque(x, y);
            outside += !expected;
            const std::uint32_t shown = s.pixels[y * s.stride + x];
            if (IsShownPixel(shown) != expected ||
                (expected && (shown & 0xFFFFFF) != (d.pixels[y * d.stride + x] & 0xFFFFFF)))
                ++mismatches;
        }
    return mismatches;
}

// The pixels of a rectangle of a window's context, or of the screen's for
// none, 0x00RRGGBB, top row first.
inline std::vector<std::uint32_t> PixelsOf(HWND hwnd, RECT r) {
    const int width = r.right - r.left, height = r.bottom - r.top;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    HDC source = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, source, r.left, r.top, SRCCOPY);
    GdiFlush();
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<const std::uint32_t*>(bits)[i] & 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(hwnd, source);
    return pixels;
}

// What a window itself holds (its surface, not the screen).
inline std::vector<std::uint32_t> WindowPixels(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return PixelsOf(hwnd, r);
}

} // namespace tulma::test
