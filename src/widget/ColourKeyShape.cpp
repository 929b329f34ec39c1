/*
 * Turns a drawing on black into a picture in which the key colour marks what is not part of the
 * window. Apply first narrows the work to what the drawing changed since the last call, then
 * widens the drawn pixels into an outline in two passes, along rows and then along columns, and
 * writes only the pixels that differ. The snapshot, picture pointer and outline width of the last
 * call decide whether that narrowing is allowed, so Forget() must be called when something else
 * has written to the picture.
 */
#include "widget/ColourKeyShape.h"

#include <algorithm>
#include <stdexcept>

namespace tulma {

namespace {

constexpr std::uint32_t kRgbMask = 0xFFFFFF;
// The key as a pixel (0x00RRGGBB); magenta reads the same both ways round.
constexpr std::uint32_t kKeyPixel = kShapeKeyColour;

} // namespace

// The top byte is masked off, so it cannot make a key pixel count as shown.
bool IsShownPixel(std::uint32_t keyedPixel) {
    return (keyedPixel & kRgbMask) != kKeyPixel;
}

std::optional<Rect> ColourKeyShape::Apply(const PixelView& drawing, int grow,
                                          const PixelSpan& shown) {
    ReadableImage(drawing, "ColourKeyShape drawing");
    ReadableImage({shown.pixels, shown.width, shown.height, shown.stride},
                  "ColourKeyShape picture");
    if (drawing.width != shown.width || drawing.height != shown.height)
        throw std::invalid_argument(
            "ColourKeyShape: the drawing and its keyed picture differ in size");
    if (grow < 0) throw std::invalid_argument("ColourKeyShape: negative outline");
    const int w = drawing.width, h = drawing.height;
    if (w == 0 || h == 0) return std::nullopt;

    // What may differ: all of it, or the outline's reach around the pixels
    // the drawing changed.
    Rect dirty{0, 0, w, h};
    const PixelView last = last_.View();
    if (last.width == w && last.height == h && grow == lastGrow_ && shown.pixels == lastShown_) {
        const std::optional<Rect> changed = ChangedBounds(last, drawing);
        if (!changed) return std::nullopt;
        // A changed pixel can alter the outline up to `grow` away. A change at column 10 (left 10,
        // right 11) with `grow` 2 gives columns 8 up to, not including, 13.
        dirty = {std::max(0, changed->left - grow), std::max(0, changed->top - grow),
                 std::min(w, changed->right + grow), std::min(h, changed->bottom + grow)};
    }
    // Must follow the comparison above, because `last` is a view of this snapshot.
    last_.Keep(drawing);
    lastShown_ = shown.pixels;
    lastGrow_ = grow;

    const auto drawn = [&drawing](int x, int y) {
        return (drawing.pixels[static_cast<std::ptrdiff_t>(y) * drawing.stride + x] & kRgbMask) !=
               0;
    };
    const auto near = [this, w](int x, int y) -> std::uint8_t& {
        return nearInRow_[static_cast<std::size_t>(y) * w + x];
    };
    // The outline's square: a drawn pixel within `grow` along the row, then
    // such a pixel within `grow` along the column.
    nearInRow_.resize(static_cast<std::size_t>(w) * h);
    // The column pass looks `grow` rows beyond the dirty area, so the row results are needed there
    // too: dirty rows 8 to 12 with `grow` 2 need rows 6 to 14.
    const int top = std::max(0, dirty.top - grow), bottom = std::min(h, dirty.bottom + grow);
    for (int y = top; y < bottom; ++y)
        for (int x = dirty.left; x < dirty.right; ++x) {
            bool found = false;
            for (int sx = std::max(0, x - grow), end = std::min(w, x + grow + 1);
                 sx < end && !found; ++sx)
                found = drawn(sx, y);
            near(x, y) = found;
        }

    // Starts inside out, so the first written pixel sets all four sides; if none is written, left
    // stays at or beyond right and nothing is returned.
    Rect changed{w, h, 0, 0};
    for (int y = dirty.top; y < dirty.bottom; ++y) {
        const std::uint32_t* from =
            drawing.pixels + static_cast<std::ptrdiff_t>(y) * drawing.stride;
        std::uint32_t* to = shown.pixels + static_cast<std::ptrdiff_t>(y) * shown.stride;
        const int y0 = std::max(0, y - grow), y1 = std::min(h, y + grow + 1);
        for (int x = dirty.left; x < dirty.right; ++x) {
            bool inside = false;
            for (int sy = y0; sy < y1 && !inside; ++sy)
                inside = near(x, sy) != 0;
            std::uint32_t pixel = kKeyPixel;
            if (inside) {
                pixel = from[x] & kRgbMask;
                // 0xFF00FF becomes 0xFF00FE, which IsShownPixel counts as shown.
                if (pixel == kKeyPixel) --pixel; // blue one step lower
            }
            // Equal pixels are skipped, so the returned rectangle can be smaller than the dirty
            // area.
            if (to[x] == pixel) continue;
            to[x] = pixel;
            changed.left = std::min(changed.left, x);
            changed.top = std::min(changed.top, y);
            changed.right = std::max(changed.right, x + 1);
            changed.bottom = std::max(changed.bottom, y + 1);
        }
    }
    if (changed.left >= changed.right) return std::nullopt;
    return changed;
}

} // namespace tulma
