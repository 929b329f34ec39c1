// The display scale as Windows reports it. The functions that give it per
// monitor (Windows 10 1607 and later) are looked up at run time, so the one
// executable still starts on Windows 7, where the system DPI serves.
#pragma once
#include <windows.h>

#include "core/Dpi.h"

namespace tulma {

// The DPI of the screen the system scales for (LOGPIXELSX of the screen).
int SystemDpi();

// The DPI of the monitor the window is on; the system DPI where Windows
// cannot say.
int WindowDpi(HWND hwnd);

// The DPI of the primary monitor, which a wallpaper picture is made for; the
// system DPI where Windows cannot say (before Windows 8.1).
int PrimaryMonitorDpi();

// The window rectangle around a client rectangle, with the frame at `dpi`.
RECT AdjustWindowRectForDpi(const RECT& client, DWORD style, DWORD exStyle, int dpi);

// GetSystemMetrics at `dpi`.
int SystemMetricForDpi(int index, int dpi);

// SPI_GETNONCLIENTMETRICS at `dpi`: the menu, status and message fonts.
bool NonClientMetricsForDpi(NONCLIENTMETRICSW& metrics, int dpi);

} // namespace tulma
