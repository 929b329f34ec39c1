/*
 * Answers questions about display scale with the per-monitor functions where Windows has them, and
 * otherwise scales the system-DPI answer. Each function is looked up on first use and its pointer,
 * null when missing, is kept in a static. The fallbacks go through FromSystemDpi, which relies on
 * SystemDpi as its divisor.
 */
#include "win32/base/Dpi.h"

#include "win32/base/Gdi.h"

namespace tulma {

namespace {

template <class Function> Function User32(const char* name) {
    static const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
               : nullptr;
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

// A system-DPI value at another DPI, where Windows offers no call for it.
int FromSystemDpi(int value, int dpi) {
    // MulDiv rounds to the nearest whole number and keeps the sign, so with a system DPI of 96 a
    // font height of -12 becomes -18 at 144.
    return MulDiv(value, dpi, SystemDpi());
}

void ScaleFont(LOGFONTW& font, int dpi) {
    font.lfHeight = FromSystemDpi(font.lfHeight, dpi);
}

} // namespace

int SystemDpi() {
    // Measured on the first call and kept. A reading of zero is replaced by kDesignDpi because
    // FromSystemDpi divides by the result.
    static const int dpi = [] {
        WindowDC screen;
        const int d = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : 0;
        return d > 0 ? d : kDesignDpi;
    }();
    return dpi;
}

int WindowDpi(HWND hwnd) {
    static const auto getDpiForWindow = User32<GetDpiForWindowFn>("GetDpiForWindow");
    // GetDpiForWindow returns 0 for an invalid window, which then gets the system DPI, as a null
    // one does.
    if (getDpiForWindow && hwnd)
        if (const UINT d = getDpiForWindow(hwnd)) return static_cast<int>(d);
    return SystemDpi();
}

int PrimaryMonitorDpi() {
    // MDT_EFFECTIVE_DPI of shcore's GetDpiForMonitor, named here so the
    // header (Windows 8.1) is not needed.
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto getDpiForMonitor = [] {
        // The library stays loaded because the static pointer leads into it. The flag limits the
        // search to the system folder.
        const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return shcore ? reinterpret_cast<GetDpiForMonitorFn>(
                            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    if (getDpiForMonitor) {
        UINT x = 0, y = 0;
        // The primary monitor has its top left corner at the origin of the virtual screen, so this
        // point is on it.
        HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
        if (primary && SUCCEEDED(getDpiForMonitor(primary, 0, &x, &y)) && x > 0)
            return static_cast<int>(x);
    }
    return SystemDpi();
}

RECT AdjustWindowRectForDpi(const RECT& client, DWORD style, DWORD exStyle, int dpi) {
    static const auto adjust = User32<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
    RECT r = client;
    if (adjust && adjust(&r, style, FALSE, exStyle, static_cast<UINT>(dpi))) return r;
    // Starts again from the client rectangle, so that nothing the failed call may have written is
    // counted into the frame.
    r = client;
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    // Each border is scaled by itself, not the whole rectangle. With a client left of 0, a left of
    // -8 at 96 becomes -12 at 144.
    if (dpi != SystemDpi()) {
        // The frame's widths at this DPI, around the same client rectangle.
        r.left = client.left - FromSystemDpi(client.left - r.left, dpi);
        r.top = client.top - FromSystemDpi(client.top - r.top, dpi);
        r.right = client.right + FromSystemDpi(r.right - client.right, dpi);
        r.bottom = client.bottom + FromSystemDpi(r.bottom - client.bottom, dpi);
    }
    return r;
}

int SystemMetricForDpi(int index, int dpi) {
    static const auto metric = User32<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    if (metric) return metric(index, static_cast<UINT>(dpi));
    return FromSystemDpi(GetSystemMetrics(index), dpi);
}

bool NonClientMetricsForDpi(NONCLIENTMETRICSW& metrics, int dpi) {
    static const auto parameters =
        User32<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
    metrics = {};
    metrics.cbSize = sizeof metrics;
    if (parameters &&
        parameters(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)))
        return true;
    // The structure is cleared and its size set again before the second attempt, since Windows
    // checks cbSize.
    metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
    // The older call answers at the system DPI. On this path the five fonts are scaled, while the
    // other measures stay as the system gave them.
    if (dpi != SystemDpi())
        for (LOGFONTW* f : {&metrics.lfCaptionFont, &metrics.lfSmCaptionFont, &metrics.lfMenuFont,
                            &metrics.lfStatusFont, &metrics.lfMessageFont})
            ScaleFont(*f, dpi);
    return true;
}

} // namespace tulma
