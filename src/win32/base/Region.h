// BitmapToRegion: a window shape from the non-transparent pixels of a
// bitmap, each run widened by `grow` pixels (the outline band).
#pragma once
#include "widget/RegionScan.h"
#include "win32/base/Gdi.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace tulma {

// Raised when the system refuses a region; whatever the routine had
// created is released first.
class AssertionFailure : public std::runtime_error {
  public:
    AssertionFailure() : std::runtime_error("Assertion failure") {}
};

// Null for no bitmap or when no memory context or DIB section can be made.
// Throws AssertionFailure when a region cannot be built. The caller owns the
// region until it hands it to SetWindowRgn.
GdiRegion BitmapToRegion(HBITMAP bitmap, Colour transparentColour, Colour tolerance, int grow);

// The same shape from 32-bit pixels at hand (a canvas's DIB section), without
// the copy: the painters reshape every tick.
GdiRegion PixelsToRegion(const PixelView& pixels, Colour transparentColour, Colour tolerance,
                         int grow);

// The region of the runs, built through region-data batches and combined
// with RGN_OR. `make` builds one batch's region (ExtCreateRegion by default).
using RegionMaker = std::function<HRGN(const std::vector<std::uint8_t>& data)>;
GdiRegion RegionFromRuns(const std::vector<Rect>& runs, int grow, const RegionMaker& make = {});

// The shape of a picture that changes a little at a time, such as the
// clock's digits: the region of each span between clear columns is built
// once and kept by its pixels' shape, so a tick composes the window's region
// from regions it has seen rather than scanning and building it anew. The
// result is the region PixelsToRegion gives for the same pixels.
class SpanRegionCache {
  public:
    // Throws AssertionFailure when the system refuses a region.
    GdiRegion Shape(const PixelView& pixels, Colour transparentColour, Colour tolerance, int grow);
    std::size_t Size() const { return spans_.size(); }

  private:
    // A clock meets a few dozen shapes; past this the cache starts over.
    static constexpr std::size_t kMaxSpans = 256;
    std::map<std::vector<std::uint32_t>, GdiRegion> spans_; // at the span's left edge
    int grow_ = 0;
};

// Adds rectangles to a region with RGN_OR.
void AddRectsToRegion(HRGN region, const std::vector<Rect>& rects);

} // namespace tulma
