// Window shapes from bitmaps and the GDI canvas, with real GDI under Wine.
#include "win32/base/GdiCanvas.h"
#include "win32/base/Font.h"
#include "win32/base/Region.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tulma {
namespace {

// COLORREF keeps red in the low byte (0x00BBGGRR) and a 32-bit DIB pixel keeps blue there
// (0x00RRGGBB), so the outer bytes swap and green stays. Rgb(1, 2, 3) is 0x030201 as a COLORREF
// and becomes 0x010203. Without this, expected pixels would match only where red equals blue.
constexpr std::uint32_t Px(Colour c) { // COLORREF to a DIB pixel
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// One picture given as a function of its coordinates. The pixel function returns DIB order,
// 0x00RRGGBB, and grow is the number of pixels by which the shape is widened on every side.
struct ShapeCase {
    const char* name;
    int width, height, grow;
    std::function<std::uint32_t(int x, int y)> pixel;
};

// The bounds are tested first, so the pixel function is called only within the picture and
// everything outside counts as transparent. The mask drops the unused top byte.
bool Opaque(const ShapeCase& c, int x, int y) {
    return x >= 0 && y >= 0 && x < c.width && y < c.height && (c.pixel(x, y) & 0xFFFFFF) != 0;
}

// A plain reference answer that knows nothing of runs or batches: a point is inside when an opaque
// pixel lies in the square of side 2 * grow + 1 around it. With grow 1, the single pixel at (2, 2)
// gives the block from (1, 1) to (3, 3); with grow 0 only the pixel itself counts.
bool ExpectedInside(const ShapeCase& c, int x, int y) {
    for (int dy = -c.grow; dy <= c.grow; ++dy)
        for (int dx = -c.grow; dx <= c.grow; ++dx)
            if (Opaque(c, x + dx, y + dy)) return true;
    return false;
}

TEST(BitmapToRegion, ShapeIsTheOpaquePixelsWidenedByGrow) {
    // The alternating rows of 31 start and end on an opaque pixel, giving 16 runs of one pixel
    // each. The first large case makes 75 * 60 = 4500 runs, so it crosses the batch limit twice.
    const std::vector<ShapeCase> cases = {
        {"all black", 40, 10, 0, [](int, int) { return 0u; }},
        {"all black grown", 40, 10, 1, [](int, int) { return 0u; }},
        {"red 1 is opaque", 5, 5, 0,
         [](int x, int y) { return x == 2 && y == 2 ? Px(Rgb(1, 0, 0)) : 0u; }},
        {"one pixel grown", 5, 5, 1,
         [](int x, int y) { return x == 2 && y == 2 ? 0xFFFFFFu : 0u; }},
        {"full rows", 30, 4, 0, [](int, int) { return 0x00FF00u; }},
        {"alternating", 31, 3, 0, [](int x, int) { return x % 2 ? 0u : 0x0000FFu; }},
        {"edge pixel grown past the bitmap", 6, 6, 1,
         [](int x, int y) { return x == 0 && y == 5 ? 1u : 0u; }},
        // 75 runs a row over 60 rows: several batches of 2000 and a grown buffer.
        {"more than 2000 runs", 150, 60, 0,
         [](int x, int y) { return (x + y) % 2 ? 0x808080u : 0u; }},
        {"more than 2000 runs grown", 150, 60, 1,
         [](int x, int y) { return x % 2 && y % 3 == 0 ? 0x1u : 0u; }},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        WinGdiCanvas canvas(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                canvas.Pixels()[y * c.width + x] = c.pixel(x, y);
        GdiRegion region = BitmapToRegion(canvas.Bitmap(), Rgb(0, 0, 0), 0, c.grow);
        // An all-black picture must still give a region, one that holds no point, and not a null
        // handle.
        ASSERT_TRUE(region);
        int mismatches = 0;
        // The scan goes two pixels beyond the bitmap because a grown shape may leave it: the pixel
        // at (0, 5) grown by 1 covers x from -1 to 1 and y from 4 to 6. The second pixel of margin
        // shows that it spreads no further.
        for (int y = -2; y < c.height + 2; ++y)
            for (int x = -2; x < c.width + 2; ++x)
                if ((PtInRegion(region.Get(), x, y) != FALSE) != ExpectedInside(c, x, y))
                    ++mismatches;
        EXPECT_EQ(mismatches, 0);
    }
}

// Bitmaps other than the canvas's top-down 32-bit DIB go through a copy.
TEST(BitmapToRegion, ReadsEveryBitmapLayout) {
    HDC screen = GetDC(nullptr);
    // A positive height makes a bottom-up DIB and a negative one a top-down DIB.
    auto dib = [screen](int bits, int height) {
        BITMAPINFO bi{};
        bi.bmiHeader = {
            sizeof bi.bmiHeader, 20, height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
        void* p = nullptr;
        return CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    };
    struct Case {
        const char* name;
        HBITMAP bitmap;
    };
    for (const Case& c :
         {Case{"screen-compatible", CreateCompatibleBitmap(screen, 20, 10)},
          Case{"bottom-up 32-bit", dib(32, 10)}, Case{"top-down 24-bit", dib(24, -10)},
          Case{"bottom-up 24-bit", dib(24, 10)}}) {
        SCOPED_TRACE(c.name);
        GdiBitmap owned(c.bitmap);
        ASSERT_TRUE(owned);
        {
            // The inner block ends the selection before BitmapToRegion reads the bitmap, since
            // GetDIBits requires that it be selected in no device context. The guard is declared
            // after the context, so it is destroyed first.
            MemoryDC dc(screen);
            SelectGuard sel(dc.Get(), owned.Get());
            const RECT all{0, 0, 20, 10};
            FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            // Two opposite corners and one point off the centre: read upside down, (5, 2) would
            // turn up at (5, 7). The blue-only and red-only pixels also show that each of these
            // channels alone makes a pixel opaque.
            SetPixelV(dc.Get(), 0, 0, RGB(255, 255, 255));
            SetPixelV(dc.Get(), 19, 9, RGB(0, 0, 255));
            SetPixelV(dc.Get(), 5, 2, RGB(255, 0, 0));
        }
        GdiRegion region = BitmapToRegion(owned.Get(), 0, 0, 0);
        ASSERT_TRUE(region);
        int inside = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                inside += PtInRegion(region.Get(), x, y) != FALSE;
        // Exactly three points inside, together with the three checks below, means that no other
        // pixel is.
        EXPECT_EQ(inside, 3);
        EXPECT_TRUE(PtInRegion(region.Get(), 0, 0));
        EXPECT_TRUE(PtInRegion(region.Get(), 19, 9));
        EXPECT_TRUE(PtInRegion(region.Get(), 5, 2));
    }
    ReleaseDC(nullptr, screen);
}

// The tolerance is added to the key channel by channel and its upper end is included: red 10 to
// 12, green 20 to 22, blue 30 to 32. The third pixel is over in red alone, by one, and that is
// enough to make it opaque.
TEST(BitmapToRegion, ToleranceWidensTheTransparentColours) {
    WinGdiCanvas canvas(3, 1);
    canvas.Pixels()[0] = Px(Rgb(10, 20, 30));
    canvas.Pixels()[1] = Px(Rgb(12, 22, 32));
    canvas.Pixels()[2] = Px(Rgb(13, 22, 32));
    GdiRegion region = BitmapToRegion(canvas.Bitmap(), Rgb(10, 20, 30), Rgb(2, 2, 2), 0);
    ASSERT_TRUE(region);
    EXPECT_FALSE(PtInRegion(region.Get(), 0, 0));
    EXPECT_FALSE(PtInRegion(region.Get(), 1, 0));
    EXPECT_TRUE(PtInRegion(region.Get(), 2, 0));
}

TEST(BitmapToRegion, NoBitmapGivesNoRegion) {
    EXPECT_FALSE(BitmapToRegion(nullptr, 0, 0, 0));
}

TEST(BitmapToRegion, RefusedRegionRaisesAfterReleasingWhatItMade) {
    std::vector<Rect> runs;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            runs.push_back({2 * x, y, 2 * x + 1, y + 1}); // 3000 runs: two batches
    std::vector<HRGN> made;
    // Makes a real region on the first call and refuses every later one, so the failure comes
    // while RegionFromRuns already holds a region.
    const RegionMaker failSecond = [&made](const std::vector<std::uint8_t>& data) -> HRGN {
        if (!made.empty()) return nullptr;
        made.push_back(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                       reinterpret_cast<const RGNDATA*>(data.data())));
        return made.back();
    };
    try {
        RegionFromRuns(runs, 0, failSecond);
        FAIL() << "no exception";
    } catch (const AssertionFailure& e) {
        EXPECT_STREQ(e.what(), "Assertion failure");
    }
    // Also keeps made[0] below from reading an empty vector.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(GetObjectType(made[0]), 0u); // deleted
}

TEST(WinGdiCanvas, DrawsFillsEllipsesAndTextInTheirColours) {
    WinGdiCanvas canvas(100, 60);
    canvas.FillRect({0, 0, 100, 60}, Rgb(0, 0, 0));
    canvas.FillRect({10, 10, 20, 20}, Rgb(1, 2, 3));
    canvas.Ellipse({30, 10, 50, 30}, Rgb(200, 0, 0), Rgb(0, 0, 200));
    canvas.DrawTextAt(5, 30, L"88", Font{L"MS Sans Serif", 12, true}, Rgb(0, 255, 0));
    const PixelView v = canvas.View();
    EXPECT_EQ(v.pixels[15 * 100 + 15], Px(Rgb(1, 2, 3)));
    EXPECT_EQ(v.pixels[20 * 100 + 40], Px(Rgb(0, 0, 200)));
    EXPECT_EQ(v.pixels[20 * 100 + 30], Px(Rgb(200, 0, 0))); // the outline in the pen colour
    EXPECT_EQ(v.pixels[5 * 100 + 5], 0u);
    // Green text over black can only give shades of green, however its edges are smoothed, so red
    // or blue in a pixel means a wrong colour. The count starts at row 30, just below the ellipse.
    int green = 0, other = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            const std::uint32_t p = v.pixels[y * 100 + x] & 0xFFFFFF;
            if (p == Px(Rgb(0, 255, 0)))
                ++green;
            else if (p != 0 && (p & 0xFF00FF) != 0)
                ++other; // not a shade of green
        }
    EXPECT_GT(green, 20);
    EXPECT_EQ(other, 0);
    const Font f{L"MS Sans Serif", 10, true};
    EXPECT_GT(canvas.TextExtent(L"8888", f).cx, canvas.TextExtent(L"8", f).cx);
}

// A missing glyph is drawn as an empty box: only the outline of its cell.
TEST(WinGdiCanvas, KoreanTextIsDrawnAsHangulNotAsBoxes) {
    ASSERT_FALSE(HangulFallbackFace().empty());
    for (const wchar_t* text : {L"월", L"오", L"음"}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(text[0]));
        WinGdiCanvas canvas(40, 40);
        canvas.FillRect({0, 0, 40, 40}, 0);
        canvas.DrawTextAt(4, 4, text, Font{L"MS Sans Serif", 10, true}, Rgb(255, 255, 255));
        const PixelView v = canvas.View();
        // The bounds start inside out, so the first inked pixel sets all four.
        int count = 0, left = 40, top = 40, right = -1, bottom = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (v.pixels[y * 40 + x] & 0xFFFFFF) {
                    ++count;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GT(count, 0);
        const int w = right - left + 1, h = bottom - top + 1;
        // An outline one pixel thick has 2 * (w + h) - 4 pixels, 40 for a box of 10 by 12, and a
        // real glyph must have more.
        EXPECT_GT(count, 2 * (w + h) - 4) << "box of " << w << "x" << h;
        // Leaves out the outermost ring of the ink's bounds, so what is counted is strokes within
        // the glyph.
        int interior = 0;
        for (int y = top + 1; y < bottom; ++y)
            for (int x = left + 1; x < right; ++x)
                if (v.pixels[y * 40 + x] & 0xFFFFFF) ++interior;
        EXPECT_GT(interior, 0);
        EXPECT_EQ(canvas.FaceFor(text, Font{L"MS Sans Serif", 10, true}), HangulFallbackFace());
    }
    // Digits must not be moved to the Hangul face.
    WinGdiCanvas canvas(10, 10);
    EXPECT_NE(canvas.FaceFor(L"2024", Font{L"MS Sans Serif", 10, true}), HangulFallbackFace());
}

} // namespace
} // namespace tulma
