// Design lengths at 96 dpi scaled to a display's DPI.
#include "core/Dpi.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tulma {
namespace {

// The widget's size on top of its monitor's scale: one DPI, the product,
// so a 150 % widget on a 144-dpi monitor is laid out as at 216 dpi, and the
// calendar's lengths are those of that DPI, not of the monitor's stretched.
TEST(Dpi, SizeMultipliesTheMonitorsScale) {
    struct Case {
        int monitorDpi, percent, dpi;
        int calendarWidth, calendarHeight; // 150 by 200 at 96
    };
    const Case cases[] = {
        {96, 100, 96, 150, 200},   {96, 125, 120, 188, 250},  {96, 200, 192, 300, 400},
        {96, 300, 288, 450, 600},  {144, 100, 144, 225, 300}, {144, 150, 216, 338, 450},
        {144, 200, 288, 450, 600}, {144, 300, 432, 675, 900}, {120, 175, 210, 328, 438},
        {0, 200, 192, 300, 400},   {144, 0, 144, 225, 300},   {-5, -5, 96, 150, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.monitorDpi << " dpi at " << c.percent << "%");
        const int dpi = SizedDpi(c.monitorDpi, c.percent);
        EXPECT_EQ(dpi, c.dpi);
        EXPECT_EQ(ScaleLength(150, dpi), c.calendarWidth);
        EXPECT_EQ(ScaleLength(200, dpi), c.calendarHeight);
    }
}

TEST(Dpi, ScaleLengthRoundsHalvesAwayFromZero) {
    struct Case {
        int length, dpi, expected;
    };
    const std::vector<Case> cases = {
        {150, 96, 150},
        {200, 96, 200},
        {35, 96, 35},
        {150, 144, 225},
        {200, 144, 300},
        {35, 144, 53},
        {35, 120, 44},
        {150, 120, 188},
        {35, 192, 70},
        {1, 144, 2},
        {1, 120, 1},
        {1, 168, 2},
        {10, 144, 15},
        {11, 144, 17},
        {-6, 144, -9},
        {-1, 144, -2},
        {3, 144, 5},
        {0, 192, 0},
        {31, 144, 47},
        {16, 120, 20},
        {150, 0, 150},
        {150, -5, 150},
        {7, 72, 5},
        // Far lengths do not overflow: they stop at the integer limits.
        {std::numeric_limits<int>::max(), 192, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), 192, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleLength(c.length, c.dpi), c.expected) << c.length << " at " << c.dpi;
}

TEST(Dpi, ScaledRectanglesKeepTheirNeighbours) {
    // The five top buttons 4 pixels apart stay apart, each as wide as the others.
    const Rect menu{27, 3, 43, 19}, clock{47, 3, 63, 19};
    for (int dpi : {96, 120, 144, 168, 192}) {
        const Rect a = ScaleRect(menu, dpi), b = ScaleRect(clock, dpi);
        EXPECT_EQ(a.right - a.left, ScaleLength(16, dpi)) << dpi;
        EXPECT_EQ(b.right - b.left, ScaleLength(16, dpi)) << dpi;
        EXPECT_EQ(b.left - a.right, ScaleLength(4, dpi)) << dpi;
    }
    EXPECT_EQ(ScaleRect({0, 0, 150, 200}, 144), (Rect{0, 0, 225, 300}));
}

TEST(Dpi, LinesStayVisible) {
    struct Case {
        int width, dpi, expected;
    };
    for (const Case& c : std::vector<Case>{{1, 96, 1},
                                           {1, 120, 1},
                                           {1, 144, 2},
                                           {1, 192, 2},
                                           {1, 48, 1},
                                           {1, 40, 1},
                                           {0, 192, 0},
                                           {2, 144, 3}})
        EXPECT_EQ(ScaleLineWidth(c.width, c.dpi), c.expected) << c.width << " at " << c.dpi;
}

TEST(Dpi, UnscaleFindsTheDesignSpanOfAPixel) {
    struct Case {
        int pixel, dpi, expected;
    };
    const std::vector<Case> cases = {
        {29, 144, 19},   {30, 144, 20}, // design 20 begins at pixel 30
        {25, 120, 20},   {26, 120, 21}, // design 21 begins at pixel 26 (26.25 rounded)
        {0, 192, 0},     {1, 192, 0},   {2, 192, 1},
        {149, 96, 149},  {-1, 144, -1}, {-3, 144, -2}, // design -1 spans pixels -2 and -1
        {224, 144, 149}, {17, 0, 17},   {17, -5, 17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnscaleLength(c.pixel, c.dpi), c.expected) << c.pixel << " at " << c.dpi;
    EXPECT_EQ(UnscalePoint({30, 29}, 144), (Point{20, 19}));
}

// Every pixel of a scaled rectangle unscales into the design rectangle,
// and no pixel outside it does.
TEST(Dpi, UnscaledPixelsStayInTheirRectangle) {
    for (int dpi : {72, 96, 120, 144, 168, 192, 240}) {
        for (int p = -60; p < 500; ++p) {
            const int d = UnscaleLength(p, dpi);
            ASSERT_LE(ScaleLength(d, dpi), p) << p << " at " << dpi;
            ASSERT_GT(ScaleLength(d + 1, dpi), p) << p << " at " << dpi;
        }
    }
}

} // namespace
} // namespace tulma
