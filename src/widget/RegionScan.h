// The platform-free half of BitmapToRegion: the row-run scan of a 32-bit
// image and the region-data batches the Win32 side hands to ExtCreateRegion.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Canvas.h"

namespace tulma {

// A view of 32-bit pixels, top row first, blue in the lowest byte
// (the layout of a DIB section). `stride` counts pixels, not bytes.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// False for an empty image; throws std::invalid_argument, naming `who`, for
// one that cannot be read (a negative size, no pixels, a short stride).
bool ReadableImage(const PixelView& image, const char* who);

// A pixel is transparent when each of its red, green and blue channels lies in
// [transparent channel, transparent channel + tolerance channel], capped at 255.
// Both colours are COLORREF values.
bool IsTransparentPixel(std::uint32_t pixel, Colour transparent, Colour tolerance);

// The opaque runs of every row, top to bottom and left to right, each one
// pixel high. Throws std::invalid_argument for a view that cannot be read.
std::vector<Rect> ScanOpaqueRuns(const PixelView& image, Colour transparent, Colour tolerance);

// A run widened by `grow` on every side; the result is not clipped.
Rect GrowRect(const Rect& run, int grow);

// The runs widened by `grow`: the rectangles whose union is the shape.
std::vector<Rect> ScanRegionRects(const PixelView& image, Colour transparent, Colour tolerance,
                                  int grow);

// One call's worth of region data. The buffer starts with room for
// `kRegionBufferStep` rectangles and grows by that many when full; after
// `kRegionBatchLimit` rectangles the batch is handed on and the buffer
// (keeping its capacity) starts over.
constexpr int kRegionBufferStep = 100;
constexpr int kRegionBatchLimit = 2000;
constexpr int kRegionHeaderBytes = 32;

struct RegionBatch {
    std::vector<Rect> rects; // widened
    Rect bound;              // of the runs themselves, not widened
    int capacity = kRegionBufferStep;
};

// The empty bound of a region-data header.
constexpr Rect kEmptyRegionBound{0x7FFFFFFF, 0x7FFFFFFF, 0, 0};

// Splits the runs into batches the way the growing buffer fills; always at
// least one batch (an empty one for no runs).
std::vector<RegionBatch> BatchRegionRuns(const std::vector<Rect>& runs, int grow);

// The batch as the system's RGNDATA bytes (little-endian): a 32-byte header
// (size 32, type RDH_RECTANGLES, count, 0, bound) followed by room for
// `capacity` rectangles, of which the first `count` are filled.
std::vector<std::uint8_t> RegionDataBytes(const RegionBatch& batch);

// The smallest rectangle holding every pixel whose colour differs between two
// images of one size; none when they are the same. The top byte, which GDI
// leaves as it finds it and nothing shows, is not compared. Images of two sizes differ in the
// whole of the larger.
std::optional<Rect> ChangedBounds(const PixelView& before, const PixelView& after);

// A copy of the pixels a window shows, to tell what the next picture changes.
class PixelSnapshot {
  public:
    // Where `now` differs from the copy; all of it when there is no copy.
    std::optional<Rect> Changes(const PixelView& now) const { return ChangedBounds(View(), now); }
    void Keep(const PixelView& now);
    void Forget() { *this = {}; }
    PixelView View() const { return {pixels_.data(), width_, height_, width_}; }

  private:
    std::vector<std::uint32_t> pixels_;
    int width_ = 0, height_ = 0;
};

} // namespace tulma
