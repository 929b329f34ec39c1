#include "widget/ArgbBitmap.h"

#include <algorithm>

namespace tulma {

ArgbBitmap::ArgbBitmap(int width, int height, Argb fill) { SetSize(width, height, fill); }

void ArgbBitmap::SetSize(int width, int height, Argb fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

void ArgbBitmap::Clear(Argb color) { std::fill(pixels_.begin(), pixels_.end(), color); }

void MakeColorTransparent(ArgbBitmap& bitmap, Argb color) {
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
    for (std::size_t i = 0; i < n; ++i) p[i] = (p[i] & 0x00FFFFFFu) | a;
}

namespace {

// Source index of each destination column or row: the centre of the
// destination pixel mapped back, so both edges of the source are reached.
std::vector<int> NearestMap(int srcLen, int dstLen) {
    std::vector<int> map(static_cast<std::size_t>(std::max(dstLen, 0)));
    for (int i = 0; i < dstLen; ++i) {
        const long long s = ((2LL * i + 1) * srcLen) / (2LL * dstLen);
        map[i] = static_cast<int>(std::min<long long>(s, srcLen - 1));
    }
    return map;
}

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
        const auto xs = NearestMap(bitmap.Width(), result.Width());
        const auto ys = NearestMap(bitmap.Height(), result.Height());
        for (int y = 0; y < result.Height(); ++y) {
            const Argb* src = bitmap.Row(ys[y]);
            Argb* dst = result.Row(y);
            for (int x = 0; x < result.Width(); ++x) dst[x] = src[xs[x]];
        }
    }
    result.drawMode = bitmap.drawMode;
    bitmap = std::move(result);
}

void PaintCheckerboard(ArgbBitmap& buffer) {
    const int w = buffer.Width();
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
    const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, dst.Width()));
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, dst.Height()));
    if (x0 >= x1 || y0 >= y1) return;
    const bool same = w == src.Width() && h == src.Height();
    const auto xs = same ? std::vector<int>() : NearestMap(src.Width(), w);
    const auto ys = same ? std::vector<int>() : NearestMap(src.Height(), h);
    const bool blend = src.drawMode == ArgbBitmap::DrawMode::Blend;
    for (int dy = y0; dy < y1; ++dy) {
        const int sy = same ? dy - y : ys[dy - y];
        const Argb* s = src.Row(sy);
        Argb* d = dst.Row(dy);
        for (int dx = x0; dx < x1; ++dx) {
            const Argb p = s[same ? dx - x : xs[dx - x]];
            d[dx] = blend ? Blend(d[dx], p) : p;
        }
    }
}

} // namespace tulma
