// Times the Win32 repaints, run by hand under Wine or on Windows (Google
// Benchmark is built for the native side only), as medians over many runs:
// a clock tick and a calendar tick each on their own, and the ways of
// showing a window whose shape changes every second, each with the paint it
// causes: a window region built per tick, a colour-keyed layered window
// painted where it changed (the clock's way), and a per-pixel-alpha layered
// window (UpdateLayeredWindow). Wall time: what the process spends in CPU
// time is bench/idle-cpu's and bench/shape-idle-cpu's to tell.
#include "win32/app/WidgetHost.h"
#include "win32/widget/ClockWindow.h"
#include "win32/base/Region.h"
#include "widget/ColourKeyShape.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace tulma;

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

// The paint a change causes belongs to the tick that caused it.
void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// The i-th second of a day, so each tick draws a new time.
TimeOfDay Second(int i) {
    return {i / 3600 % 24, i / 60 % 60, i % 60};
}

// A borderless window that paints a canvas, shaped by a region set from outside.
LRESULT CALLBACK CanvasWindowProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        auto* canvas = reinterpret_cast<WinGdiCanvas*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (canvas) canvas->CopyTo(dc, 0, 0);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND) return 1;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND MakeBenchWindow(DWORD exStyle, int x, int y, int width, int height, WinGdiCanvas* canvas,
                     UINT classStyle = 0) {
    WNDCLASSW wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = CanvasWindowProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = classStyle ? L"TulmaBenchCanvasOwnDC" : L"TulmaBenchCanvas";
    RegisterClassW(&wc); // fails harmlessly the second time
    HWND w = CreateWindowExW(exStyle | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, x, y,
                             width, height, nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(canvas));
    ShowWindow(w, SW_SHOWNA);
    Pump();
    return w;
}

// The picture as premultiplied ARGB for UpdateLayeredWindow: opaque inside
// the shape a region would have (the drawn pixels widened by `grow`, the
// outline band black), alpha 0 outside it, so Windows hit-tests by alpha.
class AlphaPicture {
  public:
    AlphaPicture(int width, int height) : width_(width), height_(height) {
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof bi.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap_ = GdiBitmap(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<std::uint32_t*>(bits);
        SelectObject(dc_.Get(), bitmap_.Get());
        rowMask_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    }
    void From(const PixelView& drawn, int grow) {
        // Widened by rows, then by columns: a square of 2 * grow + 1.
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                bool inside = false;
                for (int dx = -grow; dx <= grow && !inside; ++dx) {
                    const int sx = x + dx;
                    inside =
                        sx >= 0 && sx < width_ && (drawn.pixels[y * drawn.stride + sx] & 0xFFFFFF);
                }
                rowMask_[static_cast<size_t>(y * width_ + x)] = inside;
            }
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                bool inside = false;
                for (int dy = -grow; dy <= grow && !inside; ++dy) {
                    const int sy = y + dy;
                    inside =
                        sy >= 0 && sy < height_ && rowMask_[static_cast<size_t>(sy * width_ + x)];
                }
                bits_[y * width_ + x] =
                    inside ? 0xFF000000u | (drawn.pixels[y * drawn.stride + x] & 0xFFFFFF) : 0u;
            }
    }
    HDC DC() const { return dc_.Get(); }

  private:
    int width_, height_;
    GdiBitmap bitmap_;
    MemoryDC dc_;
    std::uint32_t* bits_ = nullptr;
    std::vector<char> rowMask_;
};

void Line(const char* what, double us) {
    std::printf("  %-58s %8.1f us\n", what, us);
}

} // namespace

int main() {
    HWND app = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                               nullptr);
    WidgetHost widget(app);
    CalendarWindow& calendar = widget.Calendar();
    ClockWindow& clock = widget.Clock();
    calendar.BuildMonthGrid();
    calendar.PaintCalendar();
    Pump();
    const int runs = 2000;
    const UserSettings settings = widget.State().Current();
    const int grow = ScaleLineWidth(settings.OutlineWidth(), clock.Dpi());

    std::printf("dpi %d, outline %d pixel(s); medians of %d runs, each with its paint\n",
                clock.Dpi(), grow, runs);

    // The clock as the program ticks it.
    std::printf("clock tick (ClockWindow::PaintClock)\n");
    int second = 0;
    Line("a new second", MedianMicroseconds(runs, [&](int) {
             clock.PaintClock(settings, Second(++second));
             Pump();
         }));
    Line("the same second again (nothing changed)", MedianMicroseconds(runs, [&](int) {
             clock.PaintClock(settings, Second(second));
             Pump();
         }));
    UserSettings off = settings;
    off.showClock = false;
    clock.PaintClock(off, Second(0));
    Pump();
    Line("the clock switched off", MedianMicroseconds(runs, [&](int i) {
             clock.PaintClock(off, Second(i));
             Pump();
         }));
    ShowWindow(clock.Handle(), SW_HIDE);
    Pump();
    Line("the window hidden", MedianMicroseconds(runs, [&](int i) {
             clock.PaintClock(settings, Second(i));
             Pump();
         }));
    ShowWindow(clock.Handle(), SW_SHOWNA);
    Pump();
    Line("  drawing the time", MedianMicroseconds(runs, [&](int i) {
             tulma::PaintClock(clock.Surface(), Second(i), settings, L":");
             GdiFlush();
         }));

    // The ways of showing the clock's changing shape, on windows of their
    // own, each tick drawing a new second and painting what it shows.
    WinGdiCanvas picture(ClockWindow::kWidth, ClockWindow::kHeight, clock.Dpi());
    const int w = picture.Width(), h = picture.Height();
    std::printf("a shaped window whose shape changes every second\n");
    {
        HWND window = MakeBenchWindow(0, 100, 100, w, h, &picture);
        Line("region built per tick, SetWindowRgn redrawing", MedianMicroseconds(runs, [&](int i) {
                 tulma::PaintClock(picture, Second(i), settings, L":");
                 GdiRegion r = PixelsToRegion(picture.View(), 0, 0, grow);
                 SetWindowRgn(window, r.Release(), TRUE);
                 Pump();
             }));
        PixelSnapshot shown;
        Line("region built per tick, only the change redrawn", MedianMicroseconds(runs, [&](int i) {
                 tulma::PaintClock(picture, Second(i), settings, L":");
                 const auto changed = shown.Changes(picture.View());
                 GdiRegion r = PixelsToRegion(picture.View(), 0, 0, grow);
                 SetWindowRgn(window, r.Release(), FALSE);
                 if (changed) {
                     const RECT dirty{changed->left - grow, changed->top - grow,
                                      changed->right + grow, changed->bottom + grow};
                     InvalidateRect(window, &dirty, FALSE);
                 }
                 shown.Keep(picture.View());
                 Pump();
             }));
        Line("  the region built (scan and ExtCreateRegion)", MedianMicroseconds(runs, [&](int) {
                 GdiRegion r = PixelsToRegion(picture.View(), 0, 0, grow);
             }));
        Line("  SetWindowRgn alone, redrawing", MedianMicroseconds(runs, [&](int) {
                 GdiRegion r = PixelsToRegion(picture.View(), 0, 0, grow);
                 SetWindowRgn(window, r.Release(), TRUE);
             }));
        Line("  SetWindowRgn alone, not redrawing", MedianMicroseconds(runs, [&](int) {
                 GdiRegion r = PixelsToRegion(picture.View(), 0, 0, grow);
                 SetWindowRgn(window, r.Release(), FALSE);
             }));
        DestroyWindow(window);
        Pump();
    }
    {
        // As the clock: its own context, the key, only the change painted.
        WinGdiCanvas keyed(ClockWindow::kWidth, ClockWindow::kHeight, clock.Dpi());
        HWND window = MakeBenchWindow(WS_EX_LAYERED, 100, 100, w, h, &keyed, CS_OWNDC);
        SetLayeredWindowAttributes(window, kShapeKeyColour, 255, LWA_COLORKEY | LWA_ALPHA);
        ColourKeyShape shape;
        const PixelSpan span{keyed.Pixels(), keyed.Width(), keyed.Height(), keyed.Width()};
        Line("colour key, only the change painted (the clock's way)",
             MedianMicroseconds(runs, [&](int i) {
                 tulma::PaintClock(picture, Second(i), settings, L":");
                 if (const auto changed = shape.Apply(picture.View(), grow, span)) {
                     WindowDC dc(window);
                     BitBlt(dc.Get(), changed->left, changed->top, changed->right - changed->left,
                            changed->bottom - changed->top, keyed.DC(), changed->left, changed->top,
                            SRCCOPY);
                 }
                 Pump();
             }));
        Line("  the keyed picture alone (the same second again)",
             MedianMicroseconds(runs, [&](int) { shape.Apply(picture.View(), grow, span); }));
        DestroyWindow(window);
        Pump();
    }
    {
        HWND window = MakeBenchWindow(WS_EX_LAYERED, 100, 100, w, h, nullptr);
        AlphaPicture alpha(w, h);
        HDC screen = GetDC(nullptr);
        POINT at{100, 100}, origin{0, 0};
        SIZE size{w, h};
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(settings.opacity),
                                  AC_SRC_ALPHA};
        BOOL updated = TRUE;
        Line("per-pixel alpha, UpdateLayeredWindow (ULW_ALPHA)",
             MedianMicroseconds(runs, [&](int i) {
                 tulma::PaintClock(picture, Second(i), settings, L":");
                 alpha.From(picture.View(), grow);
                 updated &= UpdateLayeredWindow(window, screen, &at, &size, alpha.DC(), &origin, 0,
                                                const_cast<BLENDFUNCTION*>(&blend), ULW_ALPHA);
                 Pump();
             }));
        Line("  the alpha picture alone", MedianMicroseconds(runs, [&](int i) {
                 alpha.From(picture.View(), grow);
                 (void)i;
             }));
        Line("  UpdateLayeredWindow alone", MedianMicroseconds(runs, [&](int) {
                 updated &= UpdateLayeredWindow(window, screen, &at, &size, alpha.DC(), &origin, 0,
                                                const_cast<BLENDFUNCTION*>(&blend), ULW_ALPHA);
             }));
        // Where a click goes: the system's hit test of a transparent pixel.
        tulma::PaintClock(picture, {12, 0, 0}, settings, L":");
        alpha.From(picture.View(), grow);
        UpdateLayeredWindow(window, screen, &at, &size, alpha.DC(), &origin, 0,
                            const_cast<BLENDFUNCTION*>(&blend), ULW_ALPHA);
        Pump();
        const HWND hit = WindowFromPoint({at.x + 1, at.y + 1});
        std::printf("  UpdateLayeredWindow %s; a transparent pixel hit-tests to %s\n",
                    updated ? "succeeded" : "FAILED",
                    hit == window ? "the window itself" : "the window below");
        ReleaseDC(nullptr, screen);
        DestroyWindow(window);
        Pump();
    }

    // The calendar's share of a tick, without the clock.
    calendar.SetClockWindow(nullptr);
    std::printf("calendar tick (CalendarWindow::RefreshDisplay, no clock)\n");
    Line("a plain second", MedianMicroseconds(runs, [&](int) {
             calendar.RefreshDisplay();
             Pump();
         }));
    Line("asked to repaint, nothing changed", MedianMicroseconds(runs / 4, [&](int) {
             calendar.RequestRedraw();
             calendar.RefreshDisplay();
             Pump();
         }));
    Line("a new month (picture, lunar line, region)", MedianMicroseconds(runs / 4, [&](int i) {
             calendar.ChangeMonth(i % 2 ? MonthStep::Previous : MonthStep::Next);
             Pump();
         }));
    calendar.SetClockWindow(&clock);
    DestroyWindow(app);
    return 0;
}
