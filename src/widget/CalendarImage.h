// The month calendar drawn for the wallpaper: the window's painter drawing
// its face at any offset of a 32-bit bitmap, and the transparent preview the
// composer lets the user move. Both are drawn in pixels at a display's DPI:
// places, fonts, outlines and marks as the calendar window draws them there,
// never stretched.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/UserSettings.h"
#include "widget/ArgbBitmap.h"
#include "core/Canvas.h"
#include "core/Dpi.h"
#include "widget/MonthGrid.h"
#include "lunar/DayItems.h"

namespace tulma {

constexpr int kPreviewWidth = 150; // at 96 dpi
constexpr int kPreviewHeight = 165;
// Near black but not the key colour, so outlines survive the keying.
constexpr Colour kOutlineColour = 0x0000000F;

// A canvas drawing into the pixels of a bitmap. What it drew is in the
// bitmap once the canvas is destroyed.
using BitmapCanvasMaker = std::function<std::unique_ptr<Canvas>(ArgbBitmap&)>;

// The text at (x, y) in `color`; with `outline`, first passes in the
// outline colour around it, `thickness` pixels wide: ring by ring outwards,
// each clockwise from its top-left corner (eight passes for one pixel).
void OutlinedTextOut(Canvas& canvas, int x, int y, std::wstring_view text, const Font& font,
                     Colour color, bool outline, int thickness = 1);

// A painter's design lengths drawn at `dpi` onto a canvas of pixels, with
// the design origin at pixel `origin`. With an `outline` of some pixels,
// every part is first drawn that much wider on every side in the outline
// colour, all outlines beneath all parts: the shape the window's region
// grows around the same drawing. The parts wait for Finish.
class MovedCanvas : public Canvas {
  public:
    MovedCanvas(Canvas& target, Point origin, int dpi, int outline);
    void FillRect(const Rect& r, Colour c) override;
    void Ellipse(const Rect& box, Colour pen, Colour brush) override;
    void DrawTextAt(int x, int y, std::wstring_view text, const Font& font, Colour color) override;
    // In design lengths, rounded as the window's canvas rounds them.
    Size TextExtent(std::wstring_view text, const Font& font) override;
    int Dpi() const override { return dpi_; }
    // Draws the outlines, then the parts, onto the target.
    void Finish();

  private:
    enum class Kind { Fill, Ellipse, Text };
    struct Part {
        Kind kind;
        Rect rect; // in pixels of the target
        Point at;
        std::wstring text;
        Font font;
        Colour colour, pen;
    };
    Font AtDpi(const Font& font) const;
    Canvas& target_;
    Point origin_;
    int dpi_, outline_;
    std::vector<Part> parts_;
};

// The design length from the window's top to its year's: the wallpaper's
// calendar starts there.
constexpr int kWallpaperCalendarTop = 15;

// The calendar window's face (DrawCalendarFace) of the month of `date`, moved
// up by kWallpaperCalendarTop so that its top-left reference is pixel (x, y),
// at `dpi`, outlined as the window's outline setting asks.
void DrawCalendar(Canvas& canvas, int x, int y, const CivilDate& date, const MonthItems& marks,
                  const UserSettings& settings, int dpi = kDesignDpi);

// The preview's size at `dpi`: 150 x 165 at 96, 20 wider with the week
// numbers' column.
Size CalendarImageSize(int dpi, bool weekNumbers = false);

// Makes `bitmap` the preview at `dpi`: transparent background, opaque
// glyphs and outlines, drawn to be blended by alpha.
void PrepareCalendarImage(ArgbBitmap& bitmap, const BitmapCanvasMaker& makeCanvas,
                          const CivilDate& date, const MonthItems& marks,
                          const UserSettings& settings, int dpi = kDesignDpi);

} // namespace tulma
