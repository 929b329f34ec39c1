// The drawing seam between the painters and the platform. Painters draw only
// through it; the Win32 side draws with GDI into a 32-bit DIB section, and
// native tests record the calls (tests/support/RecordingCanvas.h).
#pragma once
#include "core/Dpi.h"
#include "core/Geometry.h"

#include <string>
#include <string_view>

namespace tulma {

struct Font {
    std::wstring face = L"MS Sans Serif";
    int pointSize = 8;
    bool bold = false;
    // The display the points are for: a canvas at 96 dpi draws a font of
    // another DPI at that size, so a painter working in pixels can scale text.
    int dpi = kDesignDpi;
    friend bool operator==(const Font&, const Font&) = default;
};

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void FillRect(const Rect& r, Colour c) = 0;
    // Filled ellipse in the box, outlined with the pen colour.
    virtual void Ellipse(const Rect& box, Colour pen, Colour brush) = 0;
    // Text with its top-left corner at (x, y), no background.
    virtual void DrawTextAt(int x, int y, std::wstring_view text, const Font& font,
                            Colour color) = 0;
    virtual Size TextExtent(std::wstring_view text, const Font& font) = 0;
    // The display the design lengths are drawn for.
    virtual int Dpi() const { return kDesignDpi; }
};

} // namespace tulma
