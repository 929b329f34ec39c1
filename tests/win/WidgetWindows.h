// The clock and the calendar as the tests make them.
#pragma once
#include "win32/widget/CalendarWindow.h"
#include "win32/widget/ClockWindow.h"

#include <windows.h>

namespace tulma::test {

// The clock and the calendar under an application window of their own, as
// the program makes them; destroyed with it.
struct WidgetWindows {
    HWND app = CreateWindowExW(0, L"STATIC", L"app", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               nullptr, nullptr);
    CalendarWindow calendar{app};
    ClockWindow clock{app};
    WidgetWindows() { calendar.SetClockWindow(&clock); }
    ~WidgetWindows() { DestroyWindow(app); }
    WidgetWindows(const WidgetWindows&) = delete;
    WidgetWindows& operator=(const WidgetWindows&) = delete;
};

} // namespace tulma::test
