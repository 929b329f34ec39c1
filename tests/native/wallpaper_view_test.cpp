// The composer's image view without its window (scroll, coordinates, the
// picture fitted to the view, the frame's drag and resize, paint stages) and
// where the composed file goes.
#include "widget/ImageViewModel.h"
#include "widget/WallpaperComposer.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

// Only the folder part of the wallpaper path matters. A bare file name such as sea.jpg has none,
// so it is treated like an empty path and uses the fallback. A fallback already ending in a
// delimiter gets no second one, and an added delimiter follows the fallback's own style, a slash
// for /home/me/Pictures.
TEST(WallpaperComposedPath, FolderOfTheWallpaper) {
    struct Case {
        const wchar_t* wallpaper;
        const wchar_t* fallback;
        const wchar_t* want;
    } cases[] = {
        {L"C:\\Pics\\sea.jpg", L"C:\\Users\\me\\Pictures", L"C:\\Pics\\TulmaCalendar.bmp"},
        {L"C:\\sea.jpg", L"X:\\", L"C:\\TulmaCalendar.bmp"},
        {L"\\\\server\\share\\a b\\sea.bmp", L"X:\\", L"\\\\server\\share\\a b\\TulmaCalendar.bmp"},
        {L"D:sea.jpg", L"X:\\", L"D:\\TulmaCalendar.bmp"},
        {L"/home/me/sea.png", L"/tmp", L"/home/me/TulmaCalendar.bmp"},
        // No wallpaper found: the fallback folder, with a delimiter added.
        {L"", L"C:\\Users\\me\\Pictures", L"C:\\Users\\me\\Pictures\\TulmaCalendar.bmp"},
        {L"sea.jpg", L"C:\\Users\\me\\Pictures\\", L"C:\\Users\\me\\Pictures\\TulmaCalendar.bmp"},
        {L"", L"/home/me/Pictures", L"/home/me/Pictures/TulmaCalendar.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComposedWallpaperPath(c.wallpaper, c.fallback), c.want) << c.wallpaper;
}

// Truncation differs from rounding down only below zero: -0.5 gives 0 and -3.7 gives -3, where
// floor would give -1 and -4. An edge beyond the range of int, such as 1e300, has to give 0, since
// a plain cast of it is undefined in C++.
TEST(WallpaperComposedPath, FrameEdgesTruncateTowardZero) {
    struct Case {
        double edge;
        int want;
    } cases[] = {{217.5, 217}, {20.9, 20}, {0.99, 0}, {-0.5, 0},
                 {-3.7, -3},   {82.5, 82}, {1e300, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FramePixel(c.edge), c.want) << c.edge;
}

// The limit is on the product of the sides and is inclusive: 100,000,000 pixels pass, 10000 by
// 10001 does not. Two sides of 2^32 multiply to 2^64, which wraps to 0 in 64 bits, so a check on
// the bare product would let that case through.
TEST(WallpaperComposedPath, PictureSizeLimit) {
    struct Case {
        std::uint64_t w, h;
        bool tooLarge;
    } cases[] = {{10000, 10000, false}, {10000, 10001, true}, {3840, 2160, false},
                 {100000000, 1, false}, {100000001, 1, true}, {1ull << 32, 1ull << 32, true},
                 {0, 5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(PictureTooLarge(c.w, c.h), c.tooLarge) << c.w << "x" << c.h;
}

// Builds a view model over a picture of one opaque colour, which the paint test later looks for.
// The default view of 800 by 600 is what the expected scroll limits, origins and scales below are
// worked out from.
ImageViewModel ViewOf(int pw, int ph, int vw = 800, int vh = 600) {
    ImageViewModel v;
    v.Picture().SetSize(pw, ph, 0xFF112233);
    v.PictureChanged();
    v.SetViewSize(vw, vh);
    return v;
}

// On each axis a picture larger than the view scrolls from 0 to the difference, here 1280 - 800 =
// 480 and 1024 - 600 = 424. A smaller one does not scroll and is centred: 400 by 200 starts at
// view point (200, 200). The axes are independent, as the wide and short case shows: x scrolls by
// 300 while y is centred at 250.
TEST(WallpaperImageView, ScrollAndCoordinates) {
    struct Case {
        const char* name;
        int pw, ph;
        int scrollX, scrollY;
        int wantScrollX, wantScrollY;
        double vx, vy, px, py; // a view point and its picture point
    } cases[] = {
        {"larger, scrolled", 1280, 1024, 100, 50, 100, 50, 10, 20, 110, 70},
        {"clamped at the far end", 1280, 1024, 5000, 5000, 480, 424, 0, 0, 480, 424},
        {"clamped at the start", 1280, 1024, -7, -9, 0, 0, 400, 300, 400, 300},
        {"smaller, centred", 400, 200, 30, 30, 0, 0, 200, 200, 0, 0},
        {"wide and short", 2000, 100, 300, 9, 300, 0, 0.5, 250, 300.5, 0},
    };
    for (const auto& c : cases) {
        ImageViewModel v = ViewOf(c.pw, c.ph);
        v.ScrollTo(c.scrollX, c.scrollY);
        EXPECT_EQ(v.ScrollX(), c.wantScrollX) << c.name;
        EXPECT_EQ(v.ScrollY(), c.wantScrollY) << c.name;
        // The two mappings must be exact inverses. Exact comparison works because every value here
        // is a whole number or a half, which a double holds without error.
        EXPECT_EQ(v.ViewToPicture(c.vx, c.vy), (FloatPoint{c.px, c.py})) << c.name;
        EXPECT_EQ(v.PictureToView(c.px, c.py), (FloatPoint{c.vx, c.vy})) << c.name;
    }
}

// The location has the same 150 by 165 size as the layer's bitmap, so the calendar starts
// unscaled. The layer is placed before the frame is created, and the frame tests expect the frame
// to start at that location.
ImageViewModel WithCalendar(double left, double top) {
    ImageViewModel v = ViewOf(1280, 1024);
    v.CreateBitmapLayer().SetSize(150, 165, 0xFFFF0000);
    v.LayerBitmap().drawMode = ArgbBitmap::DrawMode::Blend;
    v.SetLayerLocation({left, top, left + 150, top + 165});
    v.layerScaled = true;
    v.CreateFrame(1.0, 1.0);
    return v;
}

// The pointer moves in view points, the frame in picture coordinates, and a drag adds the
// pointer's travel to the edges it holds. The fractions therefore survive: 217.5 moved by 50
// becomes 267.5. With the view scrolled to (200, 10), the press at (100, 50) falls on picture
// point (300, 60), inside the frame. A left edge pulled past the right one stops one pixel short
// of it, at 366.5.
TEST(WallpaperImageView, FrameDragAndResize) {
    struct Case {
        const char* name;
        int scrollX, scrollY;
        int downX, downY, toX, toY; // view points
        FrameHit hit;
        FloatRect want;
    } cases[] = {
        {"move inside", 0, 0, 300, 100, 350, 90, FrameHit::Inside, {267.5, 10.9, 417.5, 175.9}},
        {"move while scrolled",
         200,
         10,
         100,
         50,
         101,
         52,
         FrameHit::Inside,
         {218.5, 22.9, 368.5, 187.9}},
        {"bottom-right handle",
         0,
         0,
         367,
         185,
         377,
         195,
         FrameHit::BottomRight,
         {217.5, 20.9, 377.5, 195.9}},
        {"left handle past the right edge",
         0,
         0,
         217,
         103,
         900,
         103,
         FrameHit::Left,
         {366.5, 20.9, 367.5, 185.9}},
        {"top handle", 0, 0, 292, 20, 292, 0, FrameHit::Top, {217.5, 0.9, 367.5, 185.9}},
        {"off the frame", 0, 0, 100, 400, 150, 400, FrameHit::None, {217.5, 20.9, 367.5, 185.9}},
    };
    for (const auto& c : cases) {
        ImageViewModel v = WithCalendar(217.5, 20.9);
        v.ScrollTo(c.scrollX, c.scrollY);
        EXPECT_EQ(v.HitTest(c.downX, c.downY), c.hit) << c.name;
        EXPECT_EQ(v.LayerAt(c.downX, c.downY), c.hit != FrameHit::None) << c.name;
        EXPECT_EQ(v.BeginFrameDrag(c.downX, c.downY), c.hit != FrameHit::None) << c.name;
        // Called even when the press missed the frame: a drag that never began must leave the
        // location unchanged.
        v.DragFrameTo(c.toX, c.toY);
        v.EndFrameDrag();
        const FloatRect got = v.FrameLocation();
        // Edges such as 20.9 have no exact binary form, so the sums are compared with a tiny
        // tolerance.
        EXPECT_NEAR(got.left, c.want.left, 1e-9) << c.name;
        EXPECT_NEAR(got.top, c.want.top, 1e-9) << c.name;
        EXPECT_NEAR(got.right, c.want.right, 1e-9) << c.name;
        EXPECT_NEAR(got.bottom, c.want.bottom, 1e-9) << c.name;
    }
}

// Fitted, the whole picture is in sight (shrunk, never enlarged, centred),
// nothing scrolls, and the pointer's way over the view moves the calendar
// by the picture's pixels under it.
TEST(WallpaperImageView, FittedPictureMapsTheDragToPicturePixels) {
    struct Case {
        const char* name;
        int pw, ph;
        // The smaller of the two side ratios, capped at 1. For 1920 by 1080 the width decides, as
        // 800 / 1920 is less than 600 / 1080; the height becomes 450, which leaves (600 - 450) / 2
        // = 75 above the picture.
        double scale;
        int shownW, shownH, originX, originY;
    } cases[] = {
        {"twice the view", 1600, 1200, 0.5, 800, 600, 0, 0},
        {"a wide screen's picture", 1920, 1080, 800.0 / 1920, 800, 450, 0, 75},
        {"tall", 1000, 3000, 0.2, 200, 600, 300, 0},
        {"smaller than the view: as it is", 400, 200, 1.0, 400, 200, 200, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageViewModel v = ViewOf(c.pw, c.ph);
        v.SetFitToView(true);
        EXPECT_DOUBLE_EQ(v.Scale(), c.scale);
        EXPECT_EQ(v.ShownWidth(), c.shownW);
        EXPECT_EQ(v.ShownHeight(), c.shownH);
        EXPECT_EQ(v.OriginX(), c.originX);
        EXPECT_EQ(v.OriginY(), c.originY);
        v.ScrollTo(100, 100);
        EXPECT_EQ(v.MaxScrollX(), 0);
        EXPECT_EQ(v.MaxScrollY(), 0);
        EXPECT_EQ(v.ScrollX(), 0);
        // The view's far corner is the picture's.
        const FloatPoint corner = v.ViewToPicture(c.originX + c.shownW, c.originY + c.shownH);
        EXPECT_NEAR(corner.x, c.pw, c.pw * 1e-3);
        EXPECT_NEAR(corner.y, c.ph, c.ph * 1e-3);

        // A calendar of 150 by 165 picture pixels at (300, 100) of the picture.
        v.CreateBitmapLayer().SetSize(150, 165, 0xFFFF0000);
        v.SetLayerLocation({300, 100, 450, 265});
        v.layerScaled = true;
        v.CreateFrame(1.0, 1.0);
        int l, t, r, b;
        v.LayerViewRect(l, t, r, b);
        // Each edge is scaled and truncated first, and the whole-pixel origin is added after. In
        // the 1920 by 1080 case the top is 100 * 0.4167 = 41.67, cut to 41, plus 75 gives 116.
        EXPECT_EQ(l, FramePixel(300 * c.scale) + c.originX);
        EXPECT_EQ(t, FramePixel(100 * c.scale) + c.originY);
        EXPECT_EQ(r - l, FramePixel(450 * c.scale) - FramePixel(300 * c.scale));
        // Dragged 40 view pixels right and 20 up from its middle.
        const int x = (l + r) / 2, y = (t + b) / 2;
        ASSERT_EQ(v.HitTest(x, y), FrameHit::Inside);
        ASSERT_TRUE(v.BeginFrameDrag(x, y));
        v.DragFrameTo(x + 40, y - 20);
        v.EndFrameDrag();
        // View travel is divided by the scale: at 0.5, 40 view pixels are 80 picture pixels, so
        // left goes from 300 to 380 and top from 100 to 60.
        EXPECT_NEAR(v.FrameLocation().left, 300 + 40 / c.scale, 1e-9);
        EXPECT_NEAR(v.FrameLocation().top, 100 - 20 / c.scale, 1e-9);
        EXPECT_NEAR(v.FrameLocation().Width(), 150, 1e-9);
        // What is composed is where the user sees it.
        const FloatPoint at = v.ViewToPicture(l + 40, t - 20);
        // The view rectangle was truncated to whole pixels, so the match is only good to one view
        // pixel, which spans 1 / scale picture pixels, 5 at a scale of 0.2.
        EXPECT_NEAR(at.x, v.FrameLocation().left, 1 / c.scale);
        EXPECT_NEAR(at.y, v.FrameLocation().top, 1 / c.scale);
    }
}

// Shrunk, the picture and the calendar are averaged, so a one-pixel stroke
// of the calendar's text stays in sight at half its strength.
TEST(WallpaperImageView, FittedPaintAveragesThePixels) {
    ImageViewModel v = ViewOf(8, 4, 4, 2); // half size
    v.SetFitToView(true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            v.Picture().SetPixel(x, y, x % 2 ? 0xFF000000u : 0xFF00C864u);
    v.PictureChanged();
    v.CreateBitmapLayer().SetSize(4, 4, 0x00000000);
    v.LayerBitmap().drawMode = ArgbBitmap::DrawMode::Blend;
    for (int y = 0; y < 4; ++y)
        v.LayerBitmap().SetPixel(1, y, 0xFFFFFFFFu); // a white vertical stroke
    v.LayerChanged();
    // The layer covers picture columns 4 to 7, which are view columns 2 and 3. Its stroke in layer
    // column 1 is picture column 5 and so lands in view column 2; column 3 gets only transparent
    // layer pixels.
    v.SetLayerLocation({4, 0, 8, 4});
    v.layerScaled = true;
    ArgbBitmap buffer;
    v.Paint(buffer, nullptr);
    ASSERT_EQ(buffer.Width(), 4);
    EXPECT_EQ(buffer.Pixel(0, 0), 0xFF006432u); // green and black, half each
    EXPECT_EQ(buffer.Pixel(1, 1), 0xFF006432u);
    // The stroke's column: white at half alpha over the averaged picture.
    const Argb stroke = buffer.Pixel(2, 0);
    // The picture has no red, so any red here comes from the stroke. Half-strength white gives
    // about 0x80, and the bound leaves room for rounding; a stroke lost in shrinking would leave
    // 0.
    EXPECT_GT((stroke >> 16) & 0xFF, 0x70u);
    EXPECT_EQ(buffer.Pixel(3, 0), 0xFF006432u);
}

TEST(WallpaperImageView, PaintStages) {
    ImageViewModel v = ViewOf(40, 20, 60, 40); // centred at (10, 10)
    v.CreateBitmapLayer().SetSize(4, 4, 0x00000000);
    v.LayerBitmap().drawMode = ArgbBitmap::DrawMode::Blend;
    v.LayerBitmap().SetPixel(1, 1, 0xFFFF0000);
    // The fractions are cut, not rounded: 20.7 and 5.2 become 20 and 5, plus the origin of 10
    // gives view point (30, 15). The red layer pixel (1, 1) is then at (31, 16); rounding would
    // put it at (32, 16).
    v.SetLayerLocation({20.7, 5.2, 24.7, 9.2}); // picture coordinates
    v.layerScaled = true;
    ArgbBitmap buffer;
    v.Paint(buffer, [](ArgbBitmap& b) { PaintCheckerboard(b); });
    ASSERT_EQ(buffer.Width(), 60);
    ASSERT_EQ(buffer.Height(), 40);
    struct Case {
        int x, y;
        Argb want;
    } cases[] = {
        {0, 0, kCheckerGrey},                        // first stage where the picture does not reach
        {8, 0, kCheckerWhite}, {10, 10, 0xFF112233}, // picture
        {49, 29, 0xFF112233},  {50, 30, kCheckerWhite},
        {30, 15, 0xFF112233}, // transparent layer pixel shows the picture
        {31, 16, 0xFFFF0000}, // opaque layer pixel at the truncated place
    };
    for (const auto& c : cases)
        EXPECT_EQ(buffer.Pixel(c.x, c.y), c.want) << c.x << "," << c.y;

    v.RemoveAllLayers();
    EXPECT_FALSE(v.HasLayer());
    EXPECT_FALSE(v.LayerAt(31, 16));
    // With no first stage given, the colour passed here fills the part of the view outside the
    // picture, and the spot the layer covered shows the picture again.
    v.Paint(buffer, nullptr, 0xFF000000);
    EXPECT_EQ(buffer.Pixel(31, 16), 0xFF112233u);
    EXPECT_EQ(buffer.Pixel(0, 0), 0xFF000000u);
}

} // namespace
} // namespace tulma
