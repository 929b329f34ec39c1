// ARGB bitmap operations: keying one colour, nearest-neighbour stretching,
// the checkerboard stage and drawing one bitmap onto another.
#include "widget/ArgbBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>

// The largest block asked of operator new while a test records; blocks past
// 64 MB are refused then, so work sized by an unclipped area fails at once.
namespace {
bool recording = false;
std::size_t largestBlock = 0;
} // namespace

void* operator new(std::size_t size) {
    if (recording) {
        largestBlock = std::max(largestBlock, size);
        if (size > (std::size_t{64} << 20)) throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace tulma {
namespace {

TEST(WallpaperBitmap, MakeColourTransparentKeysOnlyExactColour) {
    struct Case {
        Argb pixel, key, want;
    } cases[] = {
        {0xFF000000, 0xFF000000, 0x00000000}, // black keyed
        {0x7F000000, 0xFF000000, 0x00000000}, // the pixel's alpha does not matter
        {0xFF0F0000, 0xFF000000, 0xFF0F0000}, // outline colour stays
        {0xFF000001, 0xFF000000, 0xFF000001}, {0xFF010000, 0xFF000000, 0xFF010000},
        {0xFF123456, 0x00123456, 0x00123456}, // the key's alpha is ignored
        {0xFF123456, 0xFF123457, 0xFF123456},
    };
    for (const auto& c : cases) {
        ArgbBitmap b(2, 1, c.pixel);
        MakeColourTransparent(b, c.key);
        EXPECT_EQ(b.Pixel(0, 0), c.want) << std::hex << c.pixel << " key " << c.key;
        EXPECT_EQ(b.Pixel(1, 0), c.want);
    }
}

TEST(WallpaperBitmap, StretchNearestNeighbour) {
    struct Case {
        int w, h, toW, toH;
    } cases[] = {{1024, 768, 1280, 1024}, {4, 2, 2, 1}, {3, 3, 7, 5}, {1, 1, 3, 2}, {5, 4, 5, 4}};
    for (const auto& c : cases) {
        ArgbBitmap b(c.w, c.h);
        // Each pixel names its own place; alpha varies to show it is copied.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                b.SetPixel(x, y, (static_cast<Argb>(x % 251) << 24) | (x << 12) | y);
        StretchBitmap(b, c.toW, c.toH);
        ASSERT_EQ(b.Width(), c.toW);
        ASSERT_EQ(b.Height(), c.toH);
        for (int y = 0; y < c.toH; y += std::max(1, c.toH / 17))
            for (int x = 0; x < c.toW; x += std::max(1, c.toW / 23)) {
                const int sx = static_cast<int>((2LL * x + 1) * c.w / (2LL * c.toW));
                const int sy = static_cast<int>((2LL * y + 1) * c.h / (2LL * c.toH));
                ASSERT_EQ(b.Pixel(x, y), (static_cast<Argb>(sx % 251) << 24) | (sx << 12) | sy)
                    << c.w << "x" << c.h << " -> " << x << "," << y;
            }
        // The corners reach the source's corners: distorted, not cropped.
        EXPECT_EQ(b.Pixel(c.toW - 1, c.toH - 1) & 0xFFFFFF,
                  static_cast<Argb>(((c.w - 1) << 12) | (c.h - 1)));
    }
}

TEST(WallpaperBitmap, CheckerboardSquares) {
    ArgbBitmap b(20, 20, 0);
    PaintCheckerboard(b);
    struct Case {
        int x, y;
        Argb want;
    } cases[] = {
        {0, 0, kCheckerGrey},    {7, 7, kCheckerGrey},   {8, 0, kCheckerWhite},
        {15, 7, kCheckerWhite},  {16, 0, kCheckerGrey},  {0, 8, kCheckerWhite},
        {8, 8, kCheckerGrey},    {19, 19, kCheckerGrey}, {7, 15, kCheckerWhite},
        {16, 15, kCheckerWhite},
    };
    for (const auto& c : cases)
        EXPECT_EQ(b.Pixel(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(WallpaperBitmap, DrawBitmapByModeClipped) {
    struct Case {
        const char* name;
        ArgbBitmap::DrawMode mode;
        Argb src;
        int x, y;
        int inX, inY; // a pixel the source covers
        Argb inside;
        int outX, outY; // one it does not
    } cases[] = {
        {"opaque copies alpha", ArgbBitmap::DrawMode::Opaque, 0x00FF0000, 1, 1, 1, 1, 0x00FF0000, 0,
         0},
        {"blend transparent", ArgbBitmap::DrawMode::Blend, 0x00FF0000, 1, 1, 3, 3, 0xFF0000FF, 0,
         3},
        {"blend opaque", ArgbBitmap::DrawMode::Blend, 0xFFFF0000, 1, 1, 3, 3, 0xFFFF0000, 3, 0},
        {"blend half", ArgbBitmap::DrawMode::Blend, 0x80FF0000, 1, 1, 2, 2, 0xFF80007F, 0, 1},
        {"clipped at the top left", ArgbBitmap::DrawMode::Opaque, 0xFF00FF00, -2, -2, 0, 0,
         0xFF00FF00, 1, 1},
        {"clipped at the bottom right", ArgbBitmap::DrawMode::Opaque, 0xFF00FF00, 3, 3, 3, 3,
         0xFF00FF00, 2, 2},
    };
    for (const auto& c : cases) {
        ArgbBitmap dst(4, 4, 0xFF0000FF);
        ArgbBitmap src(3, 3, c.src);
        src.drawMode = c.mode;
        DrawBitmap(dst, c.x, c.y, 3, 3, src);
        EXPECT_EQ(dst.Pixel(c.inX, c.inY), c.inside) << c.name;
        EXPECT_EQ(dst.Pixel(c.outX, c.outY), 0xFF0000FFu) << c.name;
    }
}

// Drawing at a huge requested size works on the clipped area only: the
// pixels come out as the nearest-neighbour stretch puts them, and nothing
// larger than the target's own columns is allocated.
TEST(WallpaperBitmap, DrawBitmapAtHugeSizesWorksOnTheClippedArea) {
    constexpr int kMax = INT_MAX;
    struct Case {
        int x, y, w, h;
    } cases[] = {
        {0, 0, kMax, 1},           {0, 0, 1, kMax},       {0, 0, kMax, kMax},
        {-(kMax - 6), 2, kMax, 3}, {5, 5, kMax, kMax},    {-kMax, -kMax, kMax, kMax},
        {INT_MIN, 0, kMax, 10},    {3, INT_MIN, 4, kMax}, {-1000000, -7, 2000000, 20},
    };
    ArgbBitmap src(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            src.SetPixel(x, y, 0xFF000000u | (x << 8) | y);
    const Argb background = 0xFFFFFFFFu;
    for (const auto& c : cases) {
        ArgbBitmap dst(10, 10, background);
        largestBlock = 0;
        recording = true;
        EXPECT_NO_THROW(DrawBitmap(dst, c.x, c.y, c.w, c.h, src));
        recording = false;
        EXPECT_LE(largestBlock, 10 * sizeof(int)) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const long long i = static_cast<long long>(x) - c.x,
                                j = static_cast<long long>(y) - c.y;
                Argb want = background;
                if (i >= 0 && i < c.w && j >= 0 && j < c.h) {
                    const auto sx = static_cast<int>((2 * i + 1) * 3 / (2LL * c.w));
                    const auto sy = static_cast<int>((2 * j + 1) * 3 / (2LL * c.h));
                    want = src.Pixel(sx, sy);
                }
                ASSERT_EQ(dst.Pixel(x, y), want)
                    << x << "," << y << " of " << c.x << "," << c.y << " " << c.w << "x" << c.h;
            }
    }
}

} // namespace
} // namespace tulma
