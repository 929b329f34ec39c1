// Times the Win32 repaints, run by hand under Wine or on Windows (Google
// Benchmark is built for the native side only): one clock tick (PaintClock
// with its region) and one PaintCalendar, as medians over many runs.
#include "win32/widget/CalendarWindow.h"
#include "win32/widget/ClockWindow.h"
#include "win32/base/Region.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double MedianMicroseconds(int runs, const std::function<void(int)>& body) {
    LARGE_INTEGER freq, a, b;
    QueryPerformanceFrequency(&freq);
    std::vector<double> t(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        QueryPerformanceCounter(&a);
        body(i);
        QueryPerformanceCounter(&b);
        t[static_cast<size_t>(i)] = double(b.QuadPart - a.QuadPart) * 1e6 / double(freq.QuadPart);
    }
    std::nth_element(t.begin(), t.begin() + runs / 2, t.end());
    return t[static_cast<size_t>(runs / 2)];
}

} // namespace

int main() {
    using namespace tulma;
    HWND app = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                               nullptr);
    CalendarWindow calendar(app);
    ClockWindow clock(app);
    calendar.SetClockWindow(&clock);
    calendar.BuildMonthGrid();
    const int runs = 2000;

    const UserSettings& clockSettings = calendar.Settings().Current();
    auto tickAt = [&](int i) {
        clock.PaintClock(clockSettings, {i / 3600 % 24, i / 60 % 60, i % 60});
    };
    const double tick = MedianMicroseconds(runs, tickAt);
    const double clockDraw = MedianMicroseconds(runs, [&](int i) {
        tulma::PaintClock(clock.Surface(), {i / 3600 % 24, i / 60 % 60, i % 60}, clockSettings,
                          L":");
        GdiFlush();
    });
    const double clockRegion = MedianMicroseconds(runs, [&](int) {
        GdiRegion r = PixelsToRegion(clock.Surface().View(), 0, 0, clockSettings.OutlineWidth());
    });
    const double copiedRegion = MedianMicroseconds(runs, [&](int) {
        GdiRegion r = BitmapToRegion(clock.Surface().Bitmap(), 0, 0, clockSettings.OutlineWidth());
    });
    const double setRegion = MedianMicroseconds(runs, [&](int) {
        GdiRegion r = PixelsToRegion(clock.Surface().View(), 0, 0, clockSettings.OutlineWidth());
        SetWindowRgn(clock.Handle(), r.Release(), TRUE);
    });
    const double calendarPaint =
        MedianMicroseconds(runs / 4, [&](int) { calendar.PaintCalendar(); });
    const double refresh = MedianMicroseconds(runs, [&](int) { calendar.RefreshDisplay(); });
    ShowWindow(clock.Handle(), SW_HIDE);
    const double hiddenTick = MedianMicroseconds(runs, tickAt);

    std::printf("clock tick (PaintClock, region, SetWindowRgn)  %8.1f us\n", tick);
    std::printf("  drawing the time                             %8.1f us\n", clockDraw);
    std::printf("  the region from the canvas's pixels          %8.1f us\n", clockRegion);
    std::printf("  the region through a DIB copy (BitmapToRegion) %6.1f us\n", copiedRegion);
    std::printf("  a region built and given to the window       %8.1f us\n", setRegion);
    std::printf("clock tick, window hidden                      %8.1f us\n", hiddenTick);
    std::printf("PaintCalendar (picture, lunar line, region)    %8.1f us\n", calendarPaint);
    std::printf("RefreshDisplay without a calendar repaint      %8.1f us\n", refresh);
    DestroyWindow(app);
    return 0;
}
