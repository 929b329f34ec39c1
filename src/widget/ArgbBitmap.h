// 32-bit ARGB bitmaps ($AARRGGBB words) and the small operations the
// wallpaper composer needs of them.
#pragma once
#include <cstdint>
#include <vector>

namespace tulma {

using Argb = std::uint32_t;

constexpr Argb kOpaqueBlack = 0xFF000000u;
constexpr Argb kCheckerWhite = 0xFFFFFFFFu;
constexpr Argb kCheckerGrey = 0xFFB0B0B0u;

// A COLORREF (0x00BBGGRR) as an ARGB word with the given alpha.
constexpr Argb ArgbOf(std::uint32_t colorref, std::uint32_t alpha = 0xFF) {
    return (alpha << 24) | ((colorref & 0xFF) << 16) | (colorref & 0xFF00) |
           ((colorref >> 16) & 0xFF);
}

class ArgbBitmap {
  public:
    // Opaque copies replace pixels; blend mixes them by their alpha when the
    // bitmap is drawn onto another.
    enum class DrawMode { Opaque, Blend };

    ArgbBitmap() = default;
    ArgbBitmap(int width, int height, Argb fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    // Resizes and clears to `fill`; a size below 0 counts as 0.
    void SetSize(int width, int height, Argb fill = 0);
    void Clear(Argb color);

    Argb Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
    void SetPixel(int x, int y, Argb c) { pixels_[Index(x, y)] = c; }
    Argb* Row(int y) { return pixels_.data() + Index(0, y); }
    const Argb* Row(int y) const { return pixels_.data() + Index(0, y); }
    Argb* Data() { return pixels_.data(); }
    const Argb* Data() const { return pixels_.data(); }

    DrawMode drawMode = DrawMode::Opaque;

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    int width_ = 0, height_ = 0;
    std::vector<Argb> pixels_;
};

// Alpha 0 on every pixel whose red, green and blue equal those of `color`;
// the alpha of `color` is ignored.
void MakeColourTransparent(ArgbBitmap& bitmap, Argb color);
// Sets the alpha of every pixel, keeping its colour.
void SetAlpha(ArgbBitmap& bitmap, std::uint8_t alpha);
// Nearest-neighbour resampling to width x height, aspect not kept; pixels
// (alpha included) are copied, not blended.
void StretchBitmap(ArgbBitmap& bitmap, int width, int height);
// `src` averaged down to width x height: each pixel the mean of the source
// pixels it covers, weighted by their alpha, so thin strokes stay visible
// (nearest-neighbour would drop them). A target larger than the source
// repeats pixels. Keeps the draw mode.
ArgbBitmap ShrunkBitmap(const ArgbBitmap& src, int width, int height);
// 8 x 8 squares of white and grey over the whole buffer, grey at the top left.
void PaintCheckerboard(ArgbBitmap& buffer);

// Draws `src` (its whole area stretched nearest-neighbour to w x h) with its
// top-left at (x, y) of `dst`, clipped to `dst`, by its draw mode.
void DrawBitmap(ArgbBitmap& dst, int x, int y, int w, int h, const ArgbBitmap& src);

} // namespace tulma
