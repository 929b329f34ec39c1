// The clock and calendar windows as real windows under Wine: sizes, styles,
// shapes that follow the drawn pixels, and no handle leaked per refresh.
#include "core/Addresses.h"
#include "win32/widget/CalendarWindow.h"
#include "win32/widget/ClockWindow.h"
#include "win32/base/Picture.h"
#include "win32/base/Region.h"
#include "win32/base/WinRect.h"

#include "win/RunningProgram.h"
#include "win/TestWindows.h"
#include "win/WidgetWindows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tulma {
namespace {

using test::Pump;

using Windows = test::WidgetWindows;

GdiRegion WindowRegion(HWND hwnd) {
    GdiRegion r(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(hwnd, r.Get()) == ERROR) r.Reset();
    return r;
}

TEST(DesktopWindows, SizesAndStyles) {
    Windows w;
    struct Case {
        HWND hwnd;
        int width, height;
    };
    for (const Case& c : {Case{w.clock.Handle(), 150, 35}, Case{w.calendar.Handle(), 150, 200}}) {
        ASSERT_TRUE(IsWindow(c.hwnd));
        RECT r{};
        GetClientRect(c.hwnd, &r);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        GetWindowRect(c.hwnd, &r);
        EXPECT_EQ(r.right - r.left, c.width); // no border
        const LONG_PTR style = GetWindowLongPtrW(c.hwnd, GWL_STYLE);
        EXPECT_TRUE(style & WS_POPUP);
        EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
        EXPECT_TRUE(GetWindowLongPtrW(c.hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(c.hwnd, nullptr, &alpha, &flags));
        EXPECT_EQ(alpha, 255);
        EXPECT_TRUE(flags & LWA_ALPHA);
        EXPECT_EQ(SendMessageW(c.hwnd, WM_ERASEBKGND, 0, 0), 1);
    }
    EXPECT_TRUE(IsWindowVisible(w.clock.Handle())); // created visible
    // Showing it activated it: from then on a tool window.
    SetActiveWindow(w.clock.Handle());
    Pump();
    EXPECT_TRUE(GetWindowLongPtrW(w.clock.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
}

// The clock's window holds the picture it shows, pixel for pixel.
bool ShowsItsPicture(const ClockWindow& clock) {
    const std::vector<std::uint32_t> window = test::WindowPixels(clock.Handle());
    const PixelView shown = clock.Shown();
    if (window.size() != static_cast<std::size_t>(shown.width) * shown.height) return false;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (window[static_cast<std::size_t>(y) * shown.width + x] !=
                (shown.pixels[y * shown.stride + x] & 0xFFFFFF))
                return false;
    return true;
}

// A colour the clock never paints, all over its window: still there after a
// paint that left the window alone.
constexpr COLORREF kMarkerColour = RGB(1, 2, 3);

void PaintMarker(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    HDC dc = GetDC(hwnd);
    HBRUSH marker = CreateSolidBrush(kMarkerColour);
    FillRect(dc, &r, marker);
    DeleteObject(marker);
    ReleaseDC(hwnd, dc);
}

bool HoldsTheMarker(HWND hwnd) {
    for (std::uint32_t pixel : test::WindowPixels(hwnd))
        if (pixel != 0x010203) return false;
    return true;
}

// The outline width is the stored isShadow brought to one pixel or none: a
// huge width must not reach the region (it made inverted rectangles).
TEST(DesktopWindows, ClockShapeFollowsTheDigits) {
    Windows w;
    Pump(); // the first paint of the new window
    struct Case {
        bool is24Hour, isEnglish;
        std::int32_t isShadow;
        int outline; // pixels around the drawing
        TimeOfDay at;
    };
    for (const Case& c :
         {Case{true, false, 0, 0, {9, 5, 7}}, Case{true, false, 1, 1, {23, 59, 59}},
          Case{false, false, 1, 1, {13, 0, 0}}, Case{false, true, 0, 0, {0, 30, 0}},
          Case{true, false, 0x7FFFFFFF, 1, {9, 5, 7}}, Case{false, true, -1, 1, {0, 30, 0}}}) {
        SCOPED_TRACE(testing::Message() << "24h " << c.is24Hour << " english " << c.isEnglish
                                        << " outline " << c.isShadow << " hour " << c.at.hour);
        SettingsStore& store = w.state.Store();
        store.Set(&UserSettings::clock24Hour, c.is24Hour);
        store.Set(&UserSettings::english, c.isEnglish);
        store.Set(&UserSettings::outline, c.isShadow != 0);
        w.clock.PaintClock(store.Current(), c.at);
        int drawn = 0, outside = 0;
        EXPECT_EQ(test::ClockShapeMismatches(w.clock, c.outline, drawn, outside), 0);
        EXPECT_GT(drawn, 100);
        EXPECT_GT(outside, 1000);
        EXPECT_TRUE(ShowsItsPicture(w.clock));
    }
    UserSettings off = DefaultSettings();
    off.showClock = false;
    w.clock.PaintClock(off, {12, 0, 0});
    EXPECT_EQ(test::ClockShownPixels(w.clock), 0);
    EXPECT_TRUE(ShowsItsPicture(w.clock));
    EXPECT_TRUE(IsWindow(w.clock.Handle()));
}

// A shape the painters never make: still the window's after a paint that
// left the window alone.
constexpr RECT kMarker{0, 0, 1, 1};

void SetMarkerShape(HWND hwnd) {
    SetWindowRgn(hwnd, CreateRectRgn(kMarker.left, kMarker.top, kMarker.right, kMarker.bottom),
                 FALSE);
}

bool HasMarkerShape(HWND hwnd) {
    GdiRegion region = WindowRegion(hwnd);
    GdiRegion marker(CreateRectRgnIndirect(&kMarker));
    return region && EqualRgn(region.Get(), marker.Get());
}

// A tick that changes no pixel leaves the clock window alone; one that does
// paints the new drawing.
TEST(DesktopWindows, ClockPaintsOnlyWhenItsPixelsChange) {
    Windows w;
    UserSettings s = DefaultSettings();
    ASSERT_TRUE(w.clock.PaintClock(s, {12, 0, 0}));
    struct Step {
        const char* name;
        bool showClock, outline;
        TimeOfDay at;
        bool changes;
    };
    const Step steps[] = {
        {"the same second", true, true, {12, 0, 0}, false},
        {"the next second", true, true, {12, 0, 1}, true},
        {"the outline switched off", true, false, {12, 0, 1}, true},
        {"the same second without it", true, false, {12, 0, 1}, false},
        {"the outline again", true, true, {12, 0, 1}, true},
        {"switched off", false, true, {12, 0, 2}, true},
        {"off, the next second", false, true, {12, 0, 3}, false},
        {"on again", true, true, {12, 0, 3}, true},
        {"an hour later", true, true, {13, 0, 3}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        s.showClock = step.showClock;
        s.outline = step.outline;
        if (!step.changes) {
            PaintMarker(w.clock.Handle());
            EXPECT_FALSE(w.clock.PaintClock(s, step.at));
            EXPECT_TRUE(HoldsTheMarker(w.clock.Handle()));
            // The picture back in the window for the next step.
            RedrawWindow(w.clock.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            continue;
        }
        EXPECT_TRUE(w.clock.PaintClock(s, step.at));
        EXPECT_TRUE(ShowsItsPicture(w.clock));
        int drawn = 0, outside = 0;
        EXPECT_EQ(test::ClockShapeMismatches(w.clock, s.OutlineWidth(), drawn, outside), 0);
        EXPECT_EQ(drawn > 100, step.showClock);
    }
}

// Hidden, the clock draws nothing; shown again, it shows the time at once.
TEST(DesktopWindows, HiddenClockIsDrawnWhenShown) {
    Windows w;
    const UserSettings s = DefaultSettings();
    ASSERT_TRUE(w.clock.PaintClock(s, {12, 0, 0}));
    const PixelView v = w.clock.Shown();
    const std::vector<std::uint32_t> atNoon(v.pixels, v.pixels + v.width * v.height);
    ShowWindow(w.clock.Handle(), SW_HIDE);
    EXPECT_FALSE(w.clock.PaintClock(s, {12, 0, 1}));
    EXPECT_FALSE(w.clock.PaintClock(s, {12, 0, 2}));
    EXPECT_TRUE(std::equal(atNoon.begin(), atNoon.end(), w.clock.Shown().pixels));
    ShowWindow(w.clock.Handle(), SW_SHOWNA);
    Pump();
    EXPECT_FALSE(std::equal(atNoon.begin(), atNoon.end(), w.clock.Shown().pixels));
    EXPECT_TRUE(ShowsItsPicture(w.clock));
    int drawn = 0, outside = 0;
    EXPECT_EQ(test::ClockShapeMismatches(w.clock, s.OutlineWidth(), drawn, outside), 0);
    EXPECT_GT(drawn, 100);
}

// The calendar is reshaped when its picture changes, never by a plain tick.
TEST(DesktopWindows, CalendarIsReshapedOnlyWhenItsPictureChanges) {
    Windows w;
    w.state.Store().Set(&UserSettings::autoToday, false);
    w.calendar.BuildMonthGrid();
    w.calendar.RefreshDisplay();
    struct Step {
        const char* name;
        std::function<void()> act;
        bool reshapes;
    };
    CalendarWindow& c = w.calendar;
    SettingsStore& settings = w.state.Store();
    const Step steps[] = {
        {"a plain tick", [&c] { c.RefreshDisplay(); }, false},
        {"a repaint of the same picture",
         [&c] {
             c.RequestRedraw();
             c.RefreshDisplay();
         },
         false},
        {"another month", [&c] { c.ChangeMonth(MonthStep::Next); }, true},
        {"a tick after it", [&c] { c.RefreshDisplay(); }, false},
        {"the outline switched",
         [&c, &settings] {
             settings.Set(&UserSettings::outline, !settings.Current().outline);
             c.RequestRedraw();
             c.RefreshDisplay();
         },
         true},
        {"the grid hidden", [&w] { w.host.ToggleCalendar(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        SetMarkerShape(c.Handle());
        step.act();
        EXPECT_EQ(!HasMarkerShape(c.Handle()), step.reshapes);
        if (!step.reshapes) continue;
        GdiRegion region = WindowRegion(c.Handle());
        GdiRegion drawing =
            BitmapToRegion(c.Surface().Bitmap(), 0, 0, settings.Current().OutlineWidth());
        AddRectsToRegion(drawing.Get(), CalendarShapeButtons(settings.Current().showCalendar));
        EXPECT_TRUE(EqualRgn(region.Get(), drawing.Get()));
    }
}

// What the program writes to the debugger's output, read the way a
// debugger without a process to debug reads it: through the DBWIN buffer.
class DebugOutput {
  public:
    DebugOutput()
        : bufferReady_(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY")),
          dataReady_(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")),
          stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          buffer_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize,
                                     L"DBWIN_BUFFER")),
          view_(buffer_ ? MapViewOfFile(buffer_, FILE_MAP_READ, 0, 0, kSize) : nullptr) {
        if (!Listening()) return;
        reader_ = std::thread([this] { Read(); });
        SetEvent(bufferReady_);
    }
    ~DebugOutput() {
        if (reader_.joinable()) {
            SetEvent(stop_);
            reader_.join();
        }
        if (view_) UnmapViewOfFile(view_);
        for (HANDLE h : {buffer_, stop_, dataReady_, bufferReady_})
            if (h) CloseHandle(h);
    }
    DebugOutput(const DebugOutput&) = delete;
    DebugOutput& operator=(const DebugOutput&) = delete;

    bool Listening() const { return bufferReady_ && dataReady_ && stop_ && view_; }
    // Every line written so far.
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

  private:
    static constexpr DWORD kSize = 4096; // a process id, then the text
    void Read() {
        const HANDLE wake[] = {dataReady_, stop_};
        while (WaitForMultipleObjects(2, wake, FALSE, INFINITE) == WAIT_OBJECT_0) {
            const char* text = static_cast<const char*>(view_) + sizeof(DWORD);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                lines_.emplace_back(text, strnlen(text, kSize - sizeof(DWORD)));
            }
            SetEvent(bufferReady_);
        }
    }

    HANDLE bufferReady_, dataReady_, stop_, buffer_;
    void* view_;
    std::thread reader_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A paint that fails keeps the shape shown and names in the debugger's
// output the step that failed and why: a date the painter refuses.
TEST(DesktopWindows, AFailedPaintKeepsTheShapeAndSaysWhy) {
    DebugOutput output;
    ASSERT_TRUE(output.Listening());
    Windows w;
    w.state.Store().Set(&UserSettings::autoToday, false);
    w.calendar.BuildMonthGrid();
    w.calendar.RefreshDisplay();
    SetMarkerShape(w.calendar.Handle());
    w.calendar.ShowDay({2024, 2, 30});
    w.calendar.RefreshDisplay();
    EXPECT_TRUE(HasMarkerShape(w.calendar.Handle()));
    std::string said;
    EXPECT_TRUE(test::WaitUntil(
        [&] {
            for (const std::string& line : output.Lines())
                if (line.find("drawing the calendar") != std::string::npos) said = line;
            return !said.empty();
        },
        5000));
    EXPECT_NE(said.find("not a valid date"), std::string::npos) << said;
}

// Records the left clicks a plain window gets.
LRESULT CALLBACK CountClicks(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LBUTTONDOWN)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, GetWindowLongPtrW(hwnd, GWLP_USERDATA) + 1);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// A white window below the clock, which counts the clicks it gets.
class WindowBelow {
  public:
    explicit WindowBelow(RECT r) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = CountClicks;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TulmaTestWindowBelow";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        RegisterClassW(&wc);
        hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"below", WS_POPUP | WS_VISIBLE, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance,
                                nullptr);
    }
    ~WindowBelow() { DestroyWindow(hwnd_); }
    WindowBelow(const WindowBelow&) = delete;
    WindowBelow& operator=(const WindowBelow&) = delete;
    HWND Handle() const { return hwnd_; }
    LONG_PTR Clicks() const { return GetWindowLongPtrW(hwnd_, GWLP_USERDATA); }

  private:
    HWND hwnd_;
};

// The clock at (x0, y0) above everything, showing 12:34:56.
void ClockAt(Windows& w, int x0, int y0) {
    SetWindowPos(w.clock.Handle(), HWND_TOPMOST, x0, y0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(w.clock.PaintClock(DefaultSettings(), {12, 34, 56}));
    Pump();
}

// On the screen the clock shows its digits and their outline, and the
// window below everywhere else: the key is never seen.
TEST(DesktopWindows, TheScreenShowsTheDigitsAndBesideThemTheWindowBelow) {
    Windows w;
    const int x0 = 200, y0 = 200;
    WindowBelow below({x0 - 20, y0 - 20, x0 + 280, y0 + 80});
    ClockAt(w, x0, y0);
    const PixelView shown = w.clock.Shown();
    const RECT area{x0, y0, x0 + shown.width, y0 + shown.height};
    int wrong = -1, digits = 0;
    // The screen follows once the system has drawn the window.
    test::WaitUntil(
        [&] {
            const std::vector<std::uint32_t> screen = test::PixelsOf(nullptr, area);
            wrong = digits = 0;
            for (int y = 0; y < shown.height; ++y)
                for (int x = 0; x < shown.width; ++x) {
                    const std::uint32_t p = shown.pixels[y * shown.stride + x] & 0xFFFFFF;
                    const bool drawn = IsShownPixel(p);
                    digits += drawn && p != 0;
                    wrong += screen[static_cast<std::size_t>(y) * shown.width + x] !=
                             (drawn ? p : 0xFFFFFFu);
                }
            return wrong == 0;
        },
        5000);
    EXPECT_EQ(wrong, 0) << "pixels on the screen other than the clock's picture shows";
    EXPECT_GT(digits, 100);
}

// A real click: on a drawn pixel of the clock it reaches the clock; beside
// the digits, the window below.
TEST(DesktopWindows, ClickBesideTheClocksDigitsGoesToTheWindowBelow) {
    Windows w;
    const int x0 = 200, y0 = 200;
    WindowBelow below({x0 - 20, y0 - 20, x0 + 280, y0 + 80});
    ASSERT_TRUE(below.Handle());
    ClockAt(w, x0, y0);

    // A drawn pixel with drawn pixels on both sides, and a clear one with
    // none near.
    const PixelView v = w.clock.Surface().View();
    auto drawn = [&v](int x, int y) { return (v.pixels[y * v.stride + x] & 0xFFFFFF) != 0; };
    POINT onDigit{-1, -1}, clear{-1, -1};
    for (int y = 1; y + 1 < v.height; ++y)
        for (int x = 1; x + 1 < v.width; ++x) {
            if (onDigit.x < 0 && drawn(x - 1, y) && drawn(x, y) && drawn(x + 1, y))
                onDigit = {x, y};
            bool besideDrawn = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    besideDrawn = besideDrawn || drawn(x + dx, y + dy);
            if (clear.x < 0 && !besideDrawn && x > v.width / 2) clear = {x, y};
        }
    ASSERT_GE(onDigit.x, 0);
    ASSERT_GE(clear.x, 0);

    struct Case {
        const char* name;
        POINT at;
        HWND expected;
    };
    for (const Case& c : {Case{"a clear pixel", clear, below.Handle()},
                          Case{"a drawn pixel", onDigit, w.clock.Handle()}}) {
        SCOPED_TRACE(c.name);
        const POINT screen{x0 + c.at.x, y0 + c.at.y};
        // Wine's own hit test knows no colour keys; the X server's does.
        if (!test::UnderWine()) {
            EXPECT_EQ(WindowFromPoint(screen), c.expected);
        }
        const LONG_PTR before = below.Clicks();
        HWND clicked = nullptr;
        ASSERT_TRUE(test::RealClick(screen));
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                MSG m;
                while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                    if (m.message == WM_LBUTTONDOWN) clicked = m.hwnd;
                    DispatchMessageW(&m);
                }
                return clicked != nullptr;
            },
            5000));
        EXPECT_EQ(clicked, c.expected);
        EXPECT_EQ(below.Clicks() - before, c.expected == below.Handle() ? 1 : 0);
    }
}

TEST(DesktopWindows, CalendarShapeFollowsTheDrawingAndKeepsTheButtons) {
    Windows w;
    struct Case {
        bool isCalendar;
        std::int32_t isShadow;
        int outline; // pixels around the drawing
    };
    for (const Case& c : {Case{true, 0, 0}, Case{true, 1, 1}, Case{false, 1, 1},
                          Case{true, 0x7FFFFFFF, 1}, Case{true, 2, 1}}) {
        SCOPED_TRACE(testing::Message()
                     << "calendar " << c.isCalendar << " outline " << c.isShadow);
        w.state.Store().Set(&UserSettings::showCalendar, c.isCalendar);
        w.state.Store().Set(&UserSettings::outline, c.isShadow != 0);
        w.calendar.ShowDay({2024, 2, 10});
        EXPECT_TRUE(w.calendar.RedrawRequested());
        w.calendar.PaintCalendar();
        GdiRegion region = WindowRegion(w.calendar.Handle());
        ASSERT_TRUE(region);
        const auto shapeButtons = CalendarShapeButtons(c.isCalendar);
        const auto& buttons = CalendarButtonRects();
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Rect& b = buttons[i];
            const bool inShape = i < shapeButtons.size();
            EXPECT_EQ(PtInRegion(region.Get(), b.left, b.top) != FALSE, inShape) << "button " << i;
            EXPECT_EQ(PtInRegion(region.Get(), b.right - 1, b.bottom - 1) != FALSE, inShape)
                << "button " << i;
        }
        // Away from the buttons the shape is the drawing and its outline.
        GdiRegion drawing = BitmapToRegion(w.calendar.Surface().Bitmap(), 0, 0, c.outline);
        AddRectsToRegion(drawing.Get(), shapeButtons);
        EXPECT_TRUE(EqualRgn(region.Get(), drawing.Get()));
        int drawn = 0;
        const PixelView v = w.calendar.Surface().View();
        for (int i = 0; i < v.width * v.height; ++i)
            drawn += (v.pixels[i] & 0xFFFFFF) != 0;
        if (c.isCalendar) {
            EXPECT_GT(drawn, 800);
            // The marked day, not today: a ring in colToday (pixel layout
            // 0x00RRGGBB) around the number, no disc.
            const Rect cell = CellRect(7, 2); // 10 February 2024, a Saturday
            const std::uint32_t today = w.state.Current().todayColour;
            const std::uint32_t px =
                ((today & 0xFF) << 16) | (today & 0xFF00) | ((today >> 16) & 0xFF);
            EXPECT_EQ(v.pixels[(cell.top + 8) * v.stride + cell.left], px);
            int ring = 0;
            for (int y = cell.top; y < cell.bottom; ++y)
                for (int x = cell.left; x < cell.right; ++x)
                    ring += v.pixels[y * v.stride + x] == px;
            EXPECT_GT(ring, 30);
            EXPECT_LT(ring, 120);
        } else {
            EXPECT_EQ(drawn, 0);
        }
    }
}

// 추석 2026 on the 24th to the 26th (a Thursday to a Saturday, as the
// government's list of 2026 public holidays has it) in the Sunday colour, and
// an own day's mark beside the marked day's disc, as GDI draws them.
TEST(DesktopWindows, CalendarDrawsHolidaysInTheSundayColourAndMarksOwnDays) {
    Windows w;
    SettingsStore& store = w.state.Store();
    const UserSettings& s = store.Current();
    auto pixel = [](Colour c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); };
    auto count = [&](int column, int row, Colour colour) {
        const Rect cell = CellRect(column, row);
        const PixelView v = w.calendar.Surface().View();
        int n = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                n += v.pixels[y * v.stride + x] == pixel(colour);
        return n;
    };
    auto markPixels = [&](Colour colour) {
        const Rect mark = OwnDayMarkRect(6, 4); // the 25th
        const PixelView v = w.calendar.Surface().View();
        int n = 0;
        for (int y = mark.top; y < mark.bottom; ++y)
            for (int x = mark.left; x < mark.right; ++x)
                n += v.pixels[y * v.stride + x] == pixel(colour);
        return n;
    };
    w.calendar.ShowDay({2026, 9, 25});
    const struct {
        bool holidaysRed;
        bool ownDay; // 어머니 생신 on lunar 8/15, the 25th
        Colour thursday, saturday;
    } cases[] = {{true, true, s.sundayColour, s.sundayColour},
                 {true, false, s.sundayColour, s.sundayColour},
                 {false, true, s.weekdayColour, s.saturdayColour}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "red " << c.holidaysRed << " own day " << c.ownDay);
        store.Set(&UserSettings::holidaysInSundayColour, c.holidaysRed);
        w.state.SetOwnDays(c.ownDay ? std::vector<OwnDay>{{L"어머니 생신", OwnDayKind::Lunar, 0, 8,
                                                           15, false, false}}
                                    : std::vector<OwnDay>{});
        EXPECT_TRUE(w.calendar.RedrawRequested());
        w.calendar.PaintCalendar();
        EXPECT_GT(count(5, 4, c.thursday), 10);
        EXPECT_GT(count(7, 4, c.saturday), 10);
        EXPECT_EQ(count(5, 4, c.thursday == s.sundayColour ? s.weekdayColour : s.sundayColour), 0);
        EXPECT_GT(count(4, 4, s.weekdayColour), 10); // the 23rd, a plain Wednesday
        EXPECT_EQ(count(4, 4, s.sundayColour), 0);
        // The whole mark in its colour; without it those pixels stay black,
        // untouched by the disc and the number.
        EXPECT_EQ(markPixels(s.ownDayColour), c.ownDay ? 10 : 0);
        EXPECT_EQ(markPixels(0), c.ownDay ? 0 : 10);
        // The marked day, not today: a ring.
        EXPECT_GT(count(6, 4, s.todayColour), 30);
        EXPECT_LT(count(6, 4, s.todayColour), 120);
    }
}

// The own day's mark at 96, 144 and 192 dpi, as GDI draws it: the whole
// bar in its colour (nothing drawn over it), at least 5 by 2 pixels scaled,
// and no number or lunar line in the pixels around it; the marked day's
// disc may meet its edge, never cover it. The 25th is the marked day (its
// disc), the 29th lies in the last row, above the lunar line.
TEST(DesktopWindows, OwnDayMarksAreClearAtEveryScale) {
    Windows w;
    SettingsStore& store = w.state.Store();
    store.Set(&UserSettings::showLunarLine, true);
    const UserSettings& s = store.Current();
    auto pixel = [](Colour c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); };
    w.calendar.ShowDay({2026, 9, 25});
    w.state.SetOwnDays({{L"어머니 생신", OwnDayKind::Lunar, 0, 8, 15, false, false},
                        {L"결혼기념일", OwnDayKind::Solar, 0, 9, 29, false, false}});
    const struct { int day, column, row; } marked[] = {{25, 6, 4}, {29, 3, 5}};
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        RECT suggested{200, 200, 200 + ScaleLength(150, dpi), 200 + ScaleLength(200, dpi)};
        SendMessageW(w.calendar.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        ASSERT_EQ(w.calendar.Dpi(), dpi);
        w.calendar.PaintCalendar();
        const PixelView v = w.calendar.Surface().View();
        auto at = [&](int x, int y) { return v.pixels[y * v.stride + x] & 0xFFFFFF; };
        for (const auto& m : marked) {
            SCOPED_TRACE(m.day);
            ASSERT_EQ(w.calendar.Grid()[m.column - 1][m.row - 1], m.day);
            const Rect mark =
                ScaleRect(OwnDayMarkRect(m.column, m.row, dpi, s.OutlineWidth()), dpi);
            EXPECT_GE(mark.right - mark.left, 5 * dpi / kDesignDpi);
            EXPECT_GE(mark.bottom - mark.top, 2 * dpi / kDesignDpi);
            int inColour = 0;
            for (int y = mark.top; y < mark.bottom; ++y)
                for (int x = mark.left; x < mark.right; ++x)
                    inColour += at(x, y) == pixel(s.ownDayColour);
            EXPECT_EQ(inColour, (mark.right - mark.left) * (mark.bottom - mark.top));
            // Left of it, above it and below it: the background or the disc's rim.
            int touching = 0;
            auto beside = [&](int x, int y) {
                const std::uint32_t p = at(x, y);
                touching += p != 0 && p != pixel(s.todayColour);
            };
            for (int y = mark.top - 1; y <= mark.bottom; ++y)
                beside(mark.left - 1, y);
            for (int x = mark.left; x < mark.right; ++x) {
                beside(x, mark.top - 1);
                beside(x, mark.bottom);
            }
            EXPECT_EQ(touching, 0);
        }
    }
    RECT back{200, 200, 350, 400};
    SendMessageW(w.calendar.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96),
                 reinterpret_cast<LPARAM>(&back));
}

// The first activation gives both windows the stored opacity, brought
// into 10..255.
TEST(DesktopWindows, FirstActivationAppliesTheStoredOpacity) {
    const struct {
        std::int32_t trans;
        BYTE alpha;
    } cases[] = {{3, 10}, {128, 128}, {300, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trans);
        Windows w;
        w.state.Store().Set(&UserSettings::autoStartup, false);
        w.state.Store().Set(&UserSettings::opacity, c.trans);
        ShowWindow(w.calendar.Handle(), SW_SHOW);
        SetActiveWindow(w.calendar.Handle());
        Pump();
        for (HWND hwnd : {w.calendar.Handle(), w.clock.Handle()}) {
            BYTE alpha = 0;
            DWORD flags = 0;
            ASSERT_TRUE(GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags));
            EXPECT_EQ(alpha, c.alpha);
            EXPECT_TRUE(flags & LWA_ALPHA);
        }
        EXPECT_TRUE(test::ShapedByTheKey(w.clock.Handle())) << "the clock keeps its key";
    }
}

TEST(DesktopWindows, RefreshPaintsTheClockAlwaysAndTheCalendarWhenAsked) {
    Windows w;
    w.calendar.BuildMonthGrid();
    w.calendar.RefreshDisplay();
    EXPECT_FALSE(w.calendar.RedrawRequested());
    EXPECT_GT(test::ClockShownPixels(w.clock), 100);
    GdiRegion calendar = WindowRegion(w.calendar.Handle());
    ASSERT_TRUE(calendar);
    RECT box{};
    EXPECT_EQ(GetRgnBox(calendar.Get(), &box), COMPLEXREGION);
}

// GetGuiResources where the system counts; Wine answers 0, and there the
// live entries of the process's GDI handle table are counted (a handle
// without its upper word names its table entry) and the thread's windows
// stand in for the USER objects.
DWORD GdiObjects() {
    if (DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return n;
    DWORD n = 0;
    for (UINT_PTR i = 1; i < 0x10000; ++i)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(i))) ++n;
    return n;
}

BOOL CALLBACK CountWindow(HWND hwnd, LPARAM count) {
    ++*reinterpret_cast<DWORD*>(count);
    EnumChildWindows(hwnd, CountWindow, count);
    return TRUE;
}

DWORD UserObjects() {
    if (DWORD n = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) return n;
    DWORD n = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&n));
    return n;
}

TEST(DesktopWindows, ClosedWindowsLeaveNoWindowBehind) {
    const DWORD before = UserObjects();
    { Windows w; }
    EXPECT_EQ(UserObjects(), before);
}

// Each refresh draws a new picture in both windows: a month back and forth,
// and the next second of a minute the clock has shown once already.
TEST(DesktopWindows, RefreshesLeakNoHandles) {
    Windows w;
    w.calendar.BuildMonthGrid();
    const UserSettings s = w.state.Current();
    auto refresh = [&w, &s](int times) {
        for (int i = 0; i < times; ++i) {
            w.calendar.ChangeMonth(i % 2 ? MonthStep::Previous : MonthStep::Next);
            w.clock.PaintClock(s, {12, 34, i % 60});
            if (i % 100 == 0) Pump();
        }
        Pump();
    };
    refresh(60);
    const DWORD gdi = GdiObjects();
    const DWORD user = UserObjects();
    ASSERT_GT(gdi, 0u);
    ASSERT_GT(user, 0u);
    // A leak per paint grows the count by one a tick, so a hundred ticks with
    // both painters running show it as well as ten thousand would.
    refresh(100);
    EXPECT_EQ(GdiObjects(), gdi);
    EXPECT_EQ(UserObjects(), user);
    // The count sees the program's own objects come and go.
    {
        WinPicture picture(4, 4);
        EXPECT_EQ(GdiObjects(), gdi + 1);
    }
    EXPECT_EQ(GdiObjects(), gdi);
}

TEST(DesktopWindows, SevenButtonsWithTheirHintsAtTheirPlaces) {
    Windows w;
    // The clock and the grid are shown: their buttons hide them.
    const wchar_t* const hints[] = {L"메뉴", L"시간 숨기기", L"위치 이동", L"달력 숨기기",
                                    L"종료", L"이전 달",     L"다음 달"};
    for (int i = 0; i < kCalendarButtonCount; ++i) {
        SCOPED_TRACE(i);
        WinImageButton& b = w.calendar.Button(static_cast<CalendarButton>(i));
        ASSERT_TRUE(IsWindow(b.Handle()));
        EXPECT_EQ(GetParent(b.Handle()), w.calendar.Handle());
        RECT r{};
        GetWindowRect(b.Handle(), &r);
        MapWindowPoints(nullptr, w.calendar.Handle(), reinterpret_cast<POINT*>(&r), 2);
        const Rect& expected = CalendarButtonRects()[static_cast<size_t>(i)];
        EXPECT_EQ(ToRect(r), expected);
        EXPECT_EQ(expected.right - expected.left, i < 5 ? 16 : 12);
        EXPECT_EQ(HintOf(b.Handle()), hints[i]);
        EXPECT_EQ(b.ShownPicture(), 1); // the rest picture
    }
}

void Click(WinImageButton& b) {
    SendMessageW(b.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageW(b.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

TEST(DesktopWindows, ButtonClicks) {
    Windows w;
    bool closed = false;
    w.host.SetOnClose([&closed] { closed = true; });
    w.calendar.ShowDay({2024, 3, 31});
    w.calendar.RefreshDisplay();

    // Each hint says what the next click does.
    const HWND clockButton = w.calendar.Button(CalendarButton::Clock).Handle(),
               gridButton = w.calendar.Button(CalendarButton::Calendar).Handle();
    Click(w.calendar.Button(CalendarButton::Clock));
    EXPECT_FALSE(w.state.Current().showClock);
    EXPECT_EQ(test::ClockShownPixels(w.clock), 0);
    EXPECT_EQ(HintOf(clockButton), L"시간 표시");
    Click(w.calendar.Button(CalendarButton::Clock));
    EXPECT_TRUE(w.state.Current().showClock);
    EXPECT_GT(test::ClockShownPixels(w.clock), 100);
    EXPECT_EQ(HintOf(clockButton), L"시간 숨기기");

    Click(w.calendar.Button(CalendarButton::Calendar));
    EXPECT_FALSE(w.state.Current().showCalendar);
    EXPECT_EQ(HintOf(gridButton), L"달력 표시");
    {
        GdiRegion buttonsOnly(CreateRectRgn(0, 0, 0, 0));
        AddRectsToRegion(buttonsOnly.Get(), CalendarShapeButtons(false));
        EXPECT_TRUE(EqualRgn(WindowRegion(w.calendar.Handle()).Get(), buttonsOnly.Get()));
    }
    Click(w.calendar.Button(CalendarButton::Calendar));
    EXPECT_TRUE(w.state.Current().showCalendar);
    EXPECT_EQ(HintOf(gridButton), L"달력 숨기기");

    const LocalDateTime before = w.calendar.ShownDate();
    Click(w.calendar.Button(CalendarButton::PrevMonth));
    EXPECT_EQ(w.calendar.ShownDate(), PageMonth(before, MonthStep::Previous, LocalNow()));
    EXPECT_EQ(w.calendar.Grid(),
              BuildMonthGrid(w.calendar.ShownDate().date.year, w.calendar.ShownDate().date.month));
    const LocalDateTime middle = w.calendar.ShownDate();
    Click(w.calendar.Button(CalendarButton::NextMonth));
    EXPECT_EQ(w.calendar.ShownDate(), PageMonth(middle, MonthStep::Next, LocalNow()));

    EXPECT_FALSE(closed);
    Click(w.calendar.Button(CalendarButton::Close));
    EXPECT_TRUE(closed);
}

LPARAM At(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

TEST(DesktopWindows, MoveButtonDragsBothWindowsAndSnaps) {
    Windows w;
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ASSERT_TRUE(
        GetMonitorInfoW(MonitorFromWindow(w.calendar.Handle(), MONITOR_DEFAULTTONEAREST), &mi));
    const RECT work = mi.rcWork;
    constexpr int startX = 500, startY = 400, grabX = 5, grabY = 6;
    struct Case {
        const char* name;
        int toX, toY;         // where the drag would put the calendar
        int expectX, expectY; // where it lands
    };
    const std::vector<Case> cases = {
        {"free", 530, 420, 530, 420},
        {"9 px from the right snaps", work.right - 150 - 9, 420, work.right - 150, 420},
        {"10 px from the right does not", work.right - 150 - 10, 420, work.right - 150 - 10, 420},
        {"near the top leaves room for the clock", 300, work.top + 35 + 4, 300, work.top + 35},
        {"9 px from the left snaps", work.left + 9, 300, work.left, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowPos(w.calendar.Handle(), nullptr, startX, startY, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        HWND move = w.calendar.Button(CalendarButton::Move).Handle();
        SendMessageW(move, WM_LBUTTONDOWN, MK_LBUTTON, At(grabX, grabY));
        EXPECT_TRUE(w.calendar.Drag().Dragging());
        SendMessageW(move, WM_MOUSEMOVE, MK_LBUTTON,
                     At(grabX + c.toX - startX, grabY + c.toY - startY));
        SendMessageW(move, WM_LBUTTONUP, 0, At(grabX, grabY));
        EXPECT_FALSE(w.calendar.Drag().Dragging());
        RECT cal{}, clk{};
        GetWindowRect(w.calendar.Handle(), &cal);
        GetWindowRect(w.clock.Handle(), &clk);
        EXPECT_EQ(cal.left, c.expectX);
        EXPECT_EQ(cal.top, c.expectY);
        EXPECT_EQ(clk.left, c.expectX);
        EXPECT_EQ(clk.top, c.expectY - 35);
        // Without a press the pointer moves nothing.
        SendMessageW(move, WM_MOUSEMOVE, 0, At(grabX + 40, grabY + 40));
        GetWindowRect(w.calendar.Handle(), &clk);
        EXPECT_TRUE(EqualRect(&cal, &clk));
    }
}

// A right click on the drawing opens the bar menu at the cursor; a timer
// looks for the menu window and closes it.
TEST(DesktopWindows, RightClickOpensTheBarMenu) {
    Windows w;
    static bool seen;
    seen = false;
    SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        HWND menu = FindWindowW(L"#32768", nullptr);
        seen = menu && IsWindowVisible(menu);
        EndMenu();
    });
    SetForegroundWindow(w.calendar.Handle());
    SendMessageW(w.calendar.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w.calendar.Handle()),
                 At(600, 500));
    EXPECT_TRUE(seen);
    // The menu's exit ends the program.
    bool closed = false;
    w.host.SetOnClose([&closed] { closed = true; });
    w.host.RunCommand(CalendarCommand::Exit);
    EXPECT_TRUE(closed);
}

// The help and community items open their pages through the program's
// address opener, one page a command.
TEST(DesktopWindows, MenuLinksOpenTheirPages) {
    class RecordingOpener : public AddressOpener {
      public:
        void Open(std::wstring_view address) override { opened.emplace_back(address); }
        std::vector<std::wstring> opened;
    } opener;
    Windows w;
    w.host.SetAddressOpener(opener);
    const struct {
        CalendarCommand command;
        const wchar_t* page;
    } cases[] = {{CalendarCommand::Help, kHelpAddress},
                 {CalendarCommand::Community, kCommunityAddress}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command));
        opener.opened.clear();
        w.host.RunCommand(c.command);
        EXPECT_EQ(opener.opened, std::vector<std::wstring>{c.page});
    }
}

} // namespace
} // namespace tulma
