// BitmapToRegion: a window shape from the non-transparent pixels of a
// bitmap, each run widened by `grow` pixels (the outline band).
#pragma once
#include "widget/RegionScan.h"
#include "win32/base/Gdi.h"

#include <windows.h>

#include <cstdint>
#include <functional>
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
// the copy.
GdiRegion PixelsToRegion(const PixelView& pixels, Colour transparentColour, Colour tolerance,
                         int grow);

// The region of the runs, built through region-data batches and combined
// with RGN_OR. `make` builds one batch's region (ExtCreateRegion by default).
using RegionMaker = std::function<HRGN(const std::vector<std::uint8_t>& data)>;
GdiRegion RegionFromRuns(const std::vector<Rect>& runs, int grow, const RegionMaker& make = {});

// Adds rectangles to a region with RGN_OR.
void AddRectsToRegion(HRGN region, const std::vector<Rect>& rects);

} // namespace tulma
