// A window shaped by a colour key rather than by a window region: the
// picture the window shows carries its own shape. Where the key colour
// stands the system shows the desktop and lets the pointer through, so a
// changed drawing costs a repaint of what changed instead of a new window
// shape (which under Wine sets a new window position and X shape each
// time). The pixels it shows are the ones the region of BitmapToRegion
// would: the drawn (non-black) pixels and the black band `grow` pixels wide
// around them that reads as the outline.
#pragma once
#include "core/Geometry.h"
#include "widget/RegionScan.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tulma {

// Pure magenta: nothing the widget draws needs it exactly, and a drawn pixel
// of it is shown one step off (see ColourKeyShape::Apply).
constexpr Colour kShapeKeyColour = Rgb(255, 0, 255);

// A picture's pixels to write, in the layout of PixelView.
struct PixelSpan {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Whether a pixel of a keyed picture is part of the window.
bool IsShownPixel(std::uint32_t keyedPixel);

class ColourKeyShape {
  public:
    // Writes into `shown` the keyed picture of `drawing` (black is nothing
    // drawn; the top byte, which GDI leaves as it finds it, is not looked
    // at): each pixel within `grow` pixels (a square) of a drawn one is the
    // drawing's, every other pixel is the key. A drawn pixel of the key
    // colour is shown with its blue one step lower, so it stays visible.
    // Returns the smallest rectangle of `shown` that changed; none when
    // nothing did. Throws std::invalid_argument when a view cannot be read
    // or the two differ in size, or for a negative `grow`.
    //
    // `shown` is taken to hold what the last call wrote into it (the same
    // pixels, size and outline), so only the part around what the drawing
    // changed is worked out again; after Forget() all of it is.
    std::optional<Rect> Apply(const PixelView& drawing, int grow, const PixelSpan& shown);
    void Forget() { last_.Forget(); }

  private:
    PixelSnapshot last_; // the drawing of the last call
    const std::uint32_t* lastShown_ = nullptr;
    int lastGrow_ = 0;
    std::vector<std::uint8_t> nearInRow_; // kept between calls: a tick allocates nothing
};

} // namespace tulma
