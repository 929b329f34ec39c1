/*
 * Owns a 32-bit DIB section, fills it from straight-alpha pixels or through a GDI painter, and
 * blends it onto a context. The filling paths leave premultiplied pixels, the form AlphaBlend
 * expects in Draw. A picture that could not be created has a null bitmap and zero size, and
 * filling, copying and drawing check for that before they touch pixels.
 */
#include "win32/base/Picture.h"

#include "core/Dpi.h"

#include <utility>

namespace tulma {

WinPicture::WinPicture(int width, int height) {
    if (width <= 0 || height <= 0) return;
    void* bits = nullptr;
    bitmap_ = CreateTopDownDib(nullptr, width, height, &bits);
    if (!bitmap_) return;
    bits_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    for (int i = 0; i < width * height; ++i)
        bits_[i] = 0;
}

WinPicture::~WinPicture() {
    if (bitmap_) DeleteObject(bitmap_);
}

// The source is left empty, so its destructor deletes nothing.
WinPicture::WinPicture(WinPicture&& other) noexcept
    : bitmap_(std::exchange(other.bitmap_, nullptr)), bits_(std::exchange(other.bits_, nullptr)),
      width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)) {}

WinPicture& WinPicture::operator=(WinPicture&& other) noexcept {
    if (this != &other) {
        if (bitmap_) DeleteObject(bitmap_);
        bitmap_ = std::exchange(other.bitmap_, nullptr);
        bits_ = std::exchange(other.bits_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
    }
    return *this;
}

WinPicture WinPicture::FromPixels(int width, int height, const std::uint32_t* argb) {
    WinPicture p(width, height);
    if (p.Empty()) return p;
    for (int i = 0; i < width * height; ++i) {
        std::uint32_t c = argb[i];
        std::uint32_t a = c >> 24;
        // Premultiplies one channel in its place, rounding down: 200 at alpha 128 gives 200 * 128
        // / 255 = 100.
        auto channel = [&](int shift) { return (((c >> shift) & 0xFF) * a / 255) << shift; };
        p.bits_[i] = (a << 24) | channel(16) | channel(8) | channel(0);
    }
    return p;
}

WinPicture WinPicture::Paint(int width, int height, const std::function<void(HDC)>& painter,
                             COLORREF key) {
    WinPicture p(width, height);
    if (p.Empty()) return p;
    {
        // The bitmap leaves this context at the end of the block, so that Draw can later select it
        // into another.
        MemoryDC dc;
        SelectGuard selected(dc.Get(), p.bitmap_);
        FillSolid(dc.Get(), RECT{0, 0, width, height}, key);
        painter(dc.Get());
        // GDI may still hold batched calls, and the loop below reads the memory directly.
        GdiFlush();
    }
    // The DIB holds 0x00RRGGBB; COLORREF is 0x00BBGGRR.
    std::uint32_t keyPixel = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    for (int i = 0; i < width * height; ++i) {
        // GDI does not maintain the top byte as alpha, so it is masked off for the comparison and
        // set afresh below.
        std::uint32_t c = p.bits_[i] & 0xFFFFFF;
        p.bits_[i] = c == keyPixel ? 0 : (0xFF000000u | c);
    }
    return p;
}

WinPicture WinPicture::Paint(int designWidth, int designHeight, int dpi,
                             const std::function<void(HDC)>& painter, COLORREF key) {
    const int width = ScaleLength(designWidth, dpi), height = ScaleLength(designHeight, dpi);
    if (width == designWidth && height == designHeight) return Paint(width, height, painter, key);
    return Paint(
        width, height,
        [&](HDC dc) {
            // A world transform needs the advanced mode, and GDI goes back to the compatible mode
            // only once the transform is the identity, hence the order of these calls.
            SetGraphicsMode(dc, GM_ADVANCED);
            // Factors taken from the rounded pixel sizes make the design box cover the bitmap
            // exactly: 100 units at 144 dpi give 150 pixels and a factor of 1.5.
            const XFORM scale{static_cast<FLOAT>(width) / designWidth,   0, 0,
                              static_cast<FLOAT>(height) / designHeight, 0, 0};
            SetWorldTransform(dc, &scale);
            painter(dc);
            ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
            SetGraphicsMode(dc, GM_COMPATIBLE);
        },
        key);
}

WinPicture WinPicture::Copy() const {
    WinPicture p(width_, height_);
    if (!p.Empty())
        for (int i = 0; i < width_ * height_; ++i)
            p.bits_[i] = bits_[i];
    return p;
}

void WinPicture::Draw(HDC dc, int x, int y, int width, int height) const {
    if (!bitmap_) return;
    MemoryDC src(dc);
    SelectGuard selected(src.Get(), bitmap_);
    // A constant alpha of 255 leaves the blending to each pixel's own alpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, width, height, src.Get(), 0, 0, width_, height_, blend);
}

} // namespace tulma
