/*
 * Resizes, recolours, resamples and draws ARGB pixel buffers held as one block of rows. Stretching
 * and drawing share the nearest-neighbour index maps, while shrinking averages blocks of source
 * pixels instead. The resamplers build a separate result, so no source pixel is overwritten before
 * it is read. A bitmap's draw mode travels with it through resampling and is consulted when it is
 * the source of a draw.
 */
#include "widget/ArgbBitmap.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tulma {

ArgbBitmap::ArgbBitmap(int width, int height, Argb fill) {
    SetSize(width, height, fill);
}

void ArgbBitmap::SetSize(int width, int height, Argb fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // One zero side empties both, so 5 x 0 becomes 0 x 0 and the stored size agrees with the pixel
    // count.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

void ArgbBitmap::Clear(Argb color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

// Matching pixels keep their colour bits and lose just the alpha: 0xFF00FF00 becomes 0x0000FF00.
// The draw mode is left alone, and an Opaque draw still copies such pixels.
void MakeColourTransparent(ArgbBitmap& bitmap, Argb color) {
    const Argb key = color & 0x00FFFFFFu;
    Argb* p = bitmap.Data();
    const std::size_t n = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
    for (std::size_t i = 0; i < n; ++i)
        if ((p[i] & 0x00FFFFFFu) == key) p[i] = key;
}

void SetAlpha(ArgbBitmap& bitmap, std::uint8_t alpha) {
    const Argb a = static_cast<Argb>(alpha) << 24;
    Argb* p = bitmap.Data();
    const std::size_t n = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
    for (std::size_t i = 0; i < n; ++i)
        p[i] = (p[i] & 0x00FFFFFFu) | a;
}

namespace {

// Source index of destination column or row i of dstLen: the centre of the
// destination pixel mapped back, so both edges of the source are reached.
int NearestIndex(long long i, int srcLen, long long dstLen) {
    // Scaling 2 pixels to 4 gives indices 0, 0, 1, 1. The product is formed in 64 bits, which
    // holds it for any pair of int lengths; i must lie in 0..dstLen-1.
    const long long s = ((2 * i + 1) * srcLen) / (2 * dstLen);
    return static_cast<int>(std::min<long long>(s, srcLen - 1));
}

// The source indices of destination columns or rows from..to-1 only, so a
// clipped draw costs what it shows, whatever size it asks for.
std::vector<int> NearestMap(int srcLen, long long dstLen, long long from, long long to) {
    std::vector<int> map(static_cast<std::size_t>(std::max(to - from, 0LL)));
    for (std::size_t k = 0; k < map.size(); ++k)
        map[k] = NearestIndex(from + static_cast<long long>(k), srcLen, dstLen);
    return map;
}

// Mixes colours by the source alpha alone; the destination's alpha counts just towards the
// resulting alpha. Adding 127 before dividing by 255 rounds to the nearest value: 200 over 100 at
// alpha 128 gives (25600 + 12700 + 127) / 255 = 150. An opaque destination stays opaque, and two
// alphas of 128 give 128 + 64 = 192.
Argb Blend(Argb dst, Argb src) {
    const Argb a = src >> 24;
    if (a == 0xFF) return src;
    if (a == 0) return dst;
    Argb out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const Argb s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
    }
    const Argb da = dst >> 24;
    const Argb oa = a + (da * (255 - a) + 127) / 255;
    return out | (oa << 24);
}

} // namespace

void StretchBitmap(ArgbBitmap& bitmap, int width, int height) {
    ArgbBitmap result(width, height);
    if (!bitmap.Empty() && !result.Empty()) {
        // Both maps are built once for the whole bitmap, so the inner loop is a plain lookup. An
        // empty source skips this and yields a zero-filled bitmap of the new size.
        const auto xs = NearestMap(bitmap.Width(), result.Width(), 0, result.Width());
        const auto ys = NearestMap(bitmap.Height(), result.Height(), 0, result.Height());
        for (int y = 0; y < result.Height(); ++y) {
            const Argb* src = bitmap.Row(ys[y]);
            Argb* dst = result.Row(y);
            for (int x = 0; x < result.Width(); ++x)
                dst[x] = src[xs[x]];
        }
    }
    // A new bitmap starts as Opaque, so the mode has to be carried over before the move.
    result.drawMode = bitmap.drawMode;
    bitmap = std::move(result);
}

ArgbBitmap ShrunkBitmap(const ArgbBitmap& src, int width, int height) {
    ArgbBitmap result(width, height);
    result.drawMode = src.drawMode;
    if (src.Empty() || result.Empty()) return result;
    // The source columns (rows) each target column (row) covers: [first, end).
    auto spans = [](int from, int to) {
        std::vector<std::pair<int, int>> s(static_cast<std::size_t>(to));
        for (int i = 0; i < to; ++i) {
            // Neighbouring spans share their boundary, so shrinking leaves no gap or overlap: 10
            // columns to 4 give [0,2), [2,5), [5,7), [7,10). When enlarging, a span can come out
            // empty and is widened to one pixel: 2 to 4 gives [0,1), [0,1), [1,2), [1,2).
            const int first = static_cast<int>(static_cast<long long>(i) * from / to);
            const int end = static_cast<int>(static_cast<long long>(i + 1) * from / to);
            s[static_cast<std::size_t>(i)] = {first, std::max(end, first + 1)};
        }
        return s;
    };
    const auto xs = spans(src.Width(), width), ys = spans(src.Height(), height);
    for (int y = 0; y < height; ++y) {
        Argb* out = result.Row(y);
        const auto [y0, y1] = ys[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const auto [x0, x1] = xs[static_cast<std::size_t>(x)];
            std::uint64_t a = 0, r = 0, g = 0, b = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const Argb* row = src.Row(sy);
                for (int sx = x0; sx < x1; ++sx) {
                    const Argb p = row[sx];
                    const std::uint64_t pa = p >> 24;
                    a += pa;
                    r += pa * ((p >> 16) & 0xFF);
                    g += pa * ((p >> 8) & 0xFF);
                    b += pa * (p & 0xFF);
                }
            }
            // Wholly transparent blocks have no weight to divide the colours by, so they become
            // transparent black.
            if (a == 0) {
                out[x] = 0;
                continue;
            }
            // Alpha is averaged over the pixel count, colours over the alpha sum, each rounded by
            // adding half the divisor. One opaque red pixel beside a transparent one gives alpha
            // (255 + 1) / 2 = 128 and red still 255, so transparent neighbours do not darken
            // edges.
            const std::uint64_t n = static_cast<std::uint64_t>(y1 - y0) * (x1 - x0);
            out[x] = static_cast<Argb>(((a + n / 2) / n) << 24 | ((r + a / 2) / a) << 16 |
                                       ((g + a / 2) / a) << 8 | ((b + a / 2) / a));
        }
    }
    return result;
}

void PaintCheckerboard(ArgbBitmap& buffer) {
    const int w = buffer.Width();
    // Two row patterns of opposite phase are prepared and copied in bands of eight rows; the first
    // band takes the one that begins with grey.
    std::vector<Argb> first(static_cast<std::size_t>(w)), second(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        const bool even = (x / 8) % 2 == 0;
        first[x] = even ? kCheckerWhite : kCheckerGrey;
        second[x] = even ? kCheckerGrey : kCheckerWhite;
    }
    for (int y = 0; y < buffer.Height(); ++y) {
        const auto& row = (y / 8) % 2 == 0 ? second : first;
        std::copy(row.begin(), row.end(), buffer.Row(y));
    }
}

void DrawBitmap(ArgbBitmap& dst, int x, int y, int w, int h, const ArgbBitmap& src) {
    if (src.Empty() || w <= 0 || h <= 0) return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The far edge is added in 64 bits because x + w may exceed an int; after the minimum it fits
    // again.
    const int x1 =
        static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, dst.Width()));
    const int y1 =
        static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, dst.Height()));
    if (x0 >= x1 || y0 >= y1) return;
    // Only the clipped columns get a source index; rows are mapped as drawn.
    const auto xs =
        NearestMap(src.Width(), w, static_cast<long long>(x0) - x, static_cast<long long>(x1) - x);
    const bool blend = src.drawMode == ArgbBitmap::DrawMode::Blend;
    for (int dy = y0; dy < y1; ++dy) {
        const Argb* s = src.Row(NearestIndex(static_cast<long long>(dy) - y, src.Height(), h));
        Argb* d = dst.Row(dy) + x0;
        for (std::size_t k = 0; k < xs.size(); ++k)
            d[k] = blend ? Blend(d[k], s[xs[k]]) : s[xs[k]];
    }
}

} // namespace tulma
