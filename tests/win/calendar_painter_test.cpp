// One painter for the window's calendar and the wallpaper's: the wallpaper's
// preview, drawn by GDI at a display's DPI, is the window's drawing at that
// DPI moved up to its year's top, pixel for pixel. The window's outline is
// its shape grown around the drawing (black inside the shape); the
// wallpaper's is the same pixels in the outline colour (the smoothed edges
// of glyphs drawn over it a little redder than over black). The window's marked
// day (its disc or ring) and lunar line are no part of the wallpaper.
#include "settings/SettingsStore.h"
#include "support/MemoryHive.h"
#include "support/NoWindow.h"
#include "widget/CalendarImage.h"
#include "widget/CalendarLayout.h"
#include "widget/RegionScan.h"
#include "win32/base/ArgbCanvas.h"
#include "win32/base/GdiCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace tulma {
namespace {

TEST(CalendarPainter, WallpaperIsTheWindowsDrawingMoved) {
    const struct {
        int dpi;
        bool outline, english;
        CivilDate shown;
    } cases[] = {
        {96, true, false, {2026, 12, 1}},   {96, false, true, {2026, 12, 1}},
        {120, true, false, {2026, 9, 2}},   {144, true, true, {2026, 12, 1}},
        {144, false, false, {2015, 2, 28}}, {192, true, false, {2026, 8, 3}},
    };
    // A one-digit day (the 3rd), a day with an own day off (its bar, the
    // Sunday colour), the holidays of each month.
    const std::vector<OwnDay> ownDays{{L"송년회", OwnDayKind::Solar, 0, 12, 31, false, true},
                                      {L"기념일", OwnDayKind::Solar, 0, 9, 3, false, false},
                                      {L"생일", OwnDayKind::Solar, 0, 2, 5, false, false}};
    MemoryHive hive;
    NoWindow window;
    SettingsStore store(hive, window, [](const std::wstring&) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, outline " << c.outline << ", "
                                        << c.shown.year << "-" << c.shown.month);
        UserSettings s = store.Current();
        s.outline = c.outline;
        s.english = c.english;
        s.showCalendar = true;
        s.showLunarLine = false;
        s.holidaysInSundayColour = true;
        const MonthItems marks = ItemsOfMonth(c.shown.year, c.shown.month, ownDays);
        const DayGrid grid = BuildMonthGrid(c.shown.year, c.shown.month);

        WinGdiCanvas surface(kCalendarWidth, kCalendarHeight, c.dpi);
        PaintCalendar(surface, c.shown, {1, 1, 1}, grid, marks, s, LunarLineDate);
        const PixelView drawn = surface.View();
        const int grow = ScaleLineWidth(s.OutlineWidth(), c.dpi);
        std::vector<bool> shape(static_cast<std::size_t>(drawn.width) * drawn.height);
        for (const Rect& r : ScanRegionRects(drawn, Rgb(0, 0, 0), 0, grow))
            for (int y = std::max(r.top, 0); y < std::min(r.bottom, drawn.height); ++y)
                for (int x = std::max(r.left, 0); x < std::min(r.right, drawn.width); ++x)
                    shape[static_cast<std::size_t>(y) * drawn.width + x] = true;
        // The marked day's ring, and the outline around it.
        Rect ring{};
        for (int col = 1; col <= 7; ++col)
            for (int row = 1; row <= 6; ++row)
                if (grid[col - 1][row - 1] == c.shown.day)
                    ring = GrowRect(ScaleRect(TodayEllipseRect(col, row), c.dpi), grow);

        ArgbBitmap image;
        PrepareCalendarImage(image, MakeWinBitmapCanvas, c.shown, marks, s, c.dpi);
        const int top = ScaleLength(kWallpaperCalendarTop, c.dpi);
        ASSERT_EQ(image.Width(), drawn.width);
        ASSERT_LE(image.Height() + top, drawn.height);

        int differing = 0, opaque = 0, outline = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const int wy = y + top;
                if (x >= ring.left && x < ring.right && wy >= ring.top && wy < ring.bottom)
                    continue;
                const Argb shown = image.Pixel(x, y);
                const std::uint32_t there =
                    drawn.pixels[static_cast<std::size_t>(wy) * drawn.stride + x] & 0xFFFFFF;
                const bool inShape = shape[static_cast<std::size_t>(wy) * drawn.width + x];
                // Where the window shows its outline's black, the outline
                // colour, the passes' smoothed edges a shade of it.
                const std::uint32_t rgb = shown & 0xFFFFFF;
                const bool outlined = rgb > 0 && rgb <= 0x0F0000 && (rgb & 0xFFFF) == 0;
                // A glyph's smoothed edge blends with what lies beneath: black
                // in the window, the outline colour on the wallpaper, up to
                // its red share brighter there.
                const int redGain = static_cast<int>(rgb >> 16) - static_cast<int>(there >> 16);
                const bool sameInk =
                    rgb == there || (c.outline && (rgb & 0xFFFF) == (there & 0xFFFF) &&
                                     redGain > 0 && redGain <= 0x0F);
                const bool same = (shown >> 24 == 0xFF) == inShape &&
                                  (!inShape || (there != 0 ? sameInk : outlined));
                if (!same && ++differing <= 5)
                    ADD_FAILURE() << "at (" << x << ", " << y << "): wallpaper " << std::hex
                                  << shown << ", window " << there << " in its shape " << inShape;
                opaque += shown >> 24 == 0xFF;
                outline += inShape && there == 0;
            }
        EXPECT_EQ(differing, 0);
        // Something was drawn, and outlined as asked.
        EXPECT_GT(opaque, 1000);
        EXPECT_EQ(outline > 0, c.outline);
    }
}

} // namespace
} // namespace tulma
