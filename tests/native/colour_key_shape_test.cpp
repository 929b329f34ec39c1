#include "widget/ColourKeyShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tulma {
namespace {

constexpr std::uint32_t kKey = 0xFF00FF; // as a pixel, 0x00RRGGBB

struct Picture {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    PixelView View() const { return {pixels.data(), width, height, width}; }
    PixelSpan Span() { return {pixels.data(), width, height, width}; }
};

// Top row first: '.' black, '#' white, 'r' the darkest red, 'a' white with
// the top byte set (as GDI may leave it), 'k' the key colour itself.
Picture FromRows(const std::vector<std::string>& rows) {
    Picture p;
    p.height = static_cast<int>(rows.size());
    p.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (const auto& row : rows)
        for (char ch : row)
            p.pixels.push_back(ch == '#'   ? 0xFFFFFFu
                               : ch == 'r' ? 0x010000u
                               : ch == 'a' ? 0xFFFFFFFFu
                               : ch == 'k' ? kKey
                                           : 0u);
    return p;
}

// What the window shows, as rows: '-' the key (nothing), '.' the black
// outline, '#' any other colour.
std::vector<std::string> ShownRows(const Picture& keyed) {
    std::vector<std::string> rows;
    for (int y = 0; y < keyed.height; ++y) {
        std::string row;
        for (int x = 0; x < keyed.width; ++x) {
            const std::uint32_t p = keyed.pixels[y * keyed.width + x];
            row += !IsShownPixel(p) ? '-' : (p & 0xFFFFFF) == 0 ? '.' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

Picture KeyedOf(const Picture& drawing, int grow) {
    Picture keyed{std::vector<std::uint32_t>(drawing.pixels.size()), drawing.width, drawing.height};
    ColourKeyShape().Apply(drawing.View(), grow, keyed.Span());
    return keyed;
}

TEST(ColourKeyShape, ShowsTheDrawingAndItsOutline) {
    struct Case {
        const char* name;
        std::vector<std::string> drawing;
        int grow;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"nothing drawn shows nothing", {"....", "...."}, 1, {"----", "----"}},
        {"no outline: exactly the drawn pixels", {"#..#", ".#.."}, 0, {"#--#", "-#--"}},
        {"one step above black is drawn", {".r."}, 0, {"-#-"}},
        {"the outline is the eight neighbours",
         {".....", ".....", "..#..", ".....", "....."},
         1,
         {"-----", "-...-", "-.#.-", "-...-", "-----"}},
        {"a wider outline is a wider square",
         {".....", ".....", "..#..", ".....", "....."},
         2,
         {".....", ".....", "..#..", ".....", "....."}},
        {"cut off at the edges", {"#...", "....", "...."}, 1, {"#.--", "..--", "----"}},
        {"between two glyphs the outlines meet", {"#...#", "#...#"}, 1, {"#.-.#", "#.-.#"}},
        {"the top byte is not looked at", {".a."}, 0, {"-#-"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownRows(KeyedOf(FromRows(c.drawing), c.grow)), c.shown) << c.name;
}

// A pixel drawn in the key colour would be a hole in the window: it is shown
// one step off instead.
TEST(ColourKeyShape, TheKeyColourDrawnStaysVisible) {
    const Picture keyed = KeyedOf(FromRows({".k."}), 0);
    EXPECT_TRUE(IsShownPixel(keyed.pixels[1]));
    EXPECT_EQ(keyed.pixels[1], 0xFF00FEu);
    EXPECT_FALSE(IsShownPixel(keyed.pixels[0]));
}

// The window shows the pixels the window region of the same drawing showed:
// for random drawings and outlines, a pixel is shown exactly when one of the
// region's widened runs covers it.
TEST(ColourKeyShape, ShowsWhatTheWindowRegionShowed) {
    std::mt19937 random(20270102);
    for (int round = 0; round < 200; ++round) {
        Picture drawing;
        drawing.width = 1 + static_cast<int>(random() % 40);
        drawing.height = 1 + static_cast<int>(random() % 12);
        const unsigned density = 1 + random() % 6; // one pixel in `density` drawn
        for (int i = 0; i < drawing.width * drawing.height; ++i)
            drawing.pixels.push_back(random() % density == 0 ? 0x00C08040u : 0u);
        const int grow = static_cast<int>(random() % 3);
        const Picture keyed = KeyedOf(drawing, grow);
        const std::vector<Rect> rects = ScanRegionRects(drawing.View(), Rgb(0, 0, 0), 0, grow);
        for (int y = 0; y < drawing.height; ++y)
            for (int x = 0; x < drawing.width; ++x) {
                bool inRegion = false;
                for (const Rect& r : rects)
                    inRegion =
                        inRegion || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
                ASSERT_EQ(IsShownPixel(keyed.pixels[y * keyed.width + x]), inRegion)
                    << "round " << round << " at " << x << "," << y << " grow " << grow;
            }
    }
}

// A tick repaints only what changed: the rectangle that changed, the
// outline's reach included; nothing for the same drawing again.
TEST(ColourKeyShape, SaysWhatChanged) {
    ColourKeyShape shape;
    Picture drawing = FromRows({"......", "......", "......", "......"});
    Picture keyed{std::vector<std::uint32_t>(drawing.pixels.size()), drawing.width, drawing.height};
    // The first picture replaces whatever was there (black): all of it.
    EXPECT_EQ(shape.Apply(drawing.View(), 1, keyed.Span()), (Rect{0, 0, 6, 4}));
    EXPECT_EQ(shape.Apply(drawing.View(), 1, keyed.Span()), std::nullopt);
    drawing.pixels[1 * 6 + 3] = 0xFFFFFF;
    EXPECT_EQ(shape.Apply(drawing.View(), 1, keyed.Span()), (Rect{2, 0, 5, 3}));
    // The same shape in another colour changes the pixel alone.
    drawing.pixels[1 * 6 + 3] = 0x00FF00;
    EXPECT_EQ(shape.Apply(drawing.View(), 1, keyed.Span()), (Rect{3, 1, 4, 2}));
    // A wider outline changes its band.
    EXPECT_EQ(shape.Apply(drawing.View(), 2, keyed.Span()), (Rect{1, 0, 6, 4}));
}

// Only the part around what the drawing changed is worked out again; the
// picture is still the one a fresh start gives, drawing after drawing.
TEST(ColourKeyShape, AnUpdateIsTheWholePictureAgain) {
    std::mt19937 random(7);
    ColourKeyShape shape;
    Picture drawing{std::vector<std::uint32_t>(30 * 9), 30, 9};
    Picture keyed{std::vector<std::uint32_t>(drawing.pixels.size()), 30, 9};
    for (int step = 0; step < 300; ++step) {
        // A few pixels changed at a time, as a new second does.
        for (int n = static_cast<int>(random() % 4); n >= 0; --n)
            drawing.pixels[random() % drawing.pixels.size()] = random() % 2 ? 0x00FF8000u : 0u;
        const int grow = step < 150 ? 1 : 2;
        shape.Apply(drawing.View(), grow, keyed.Span());
        ASSERT_EQ(keyed.pixels, KeyedOf(drawing, grow).pixels) << "step " << step;
    }
    // After Forget the picture is written whole, whatever the pixels hold.
    std::fill(keyed.pixels.begin(), keyed.pixels.end(), 0x123456u);
    shape.Forget();
    EXPECT_EQ(shape.Apply(drawing.View(), 2, keyed.Span()), (Rect{0, 0, 30, 9}));
    EXPECT_EQ(keyed.pixels, KeyedOf(drawing, 2).pixels);
}

TEST(ColourKeyShape, RefusesWhatItCannotRead) {
    Picture drawing = FromRows({"..", ".."});
    Picture other = FromRows({"...", "..."});
    std::uint32_t one = 0;
    ColourKeyShape shape;
    struct Case {
        const char* name;
        PixelView drawing;
        PixelSpan shown;
        int grow;
    };
    const Case cases[] = {
        {"sizes differ", drawing.View(), other.Span(), 0},
        {"negative outline", drawing.View(), drawing.Span(), -1},
        {"no pixels", {nullptr, 2, 2, 2}, drawing.Span(), 0},
        {"short stride", {drawing.pixels.data(), 2, 2, 1}, drawing.Span(), 0},
        {"negative size", {&one, -1, 1, 1}, {&one, -1, 1, 1}, 0},
    };
    for (const Case& c : cases)
        EXPECT_THROW(shape.Apply(c.drawing, c.grow, c.shown), std::invalid_argument) << c.name;
    EXPECT_EQ(shape.Apply({nullptr, 0, 0, 0}, 0, {nullptr, 0, 0, 0}), std::nullopt);
}

} // namespace
} // namespace tulma
