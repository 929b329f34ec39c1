// The month calendar drawn for the wallpaper: outlined text at any offset of
// a 32-bit bitmap, and the transparent preview the composer lets the user move.
// Both are drawn in pixels at a display's DPI: places, fonts, outlines and
// marks scaled as the calendar window scales them, never stretched.
#pragma once
#include <functional>
#include <memory>
#include <string_view>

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

// The rectangle in `color`; with `outline`, first `thickness` pixels wider
// on every side in the outline colour.
void OutlinedFillRect(Canvas& canvas, const Rect& rect, Colour color, bool outline,
                      int thickness = 1);

// The whole calendar of the month of `date` with its top-left reference at
// pixel (x, y), at `dpi`, in the settings' colours, its holidays and own days
// marked as the calendar window marks them.
void DrawCalendar(Canvas& canvas, int x, int y, const CivilDate& date, const MonthItems& marks,
                  const UserSettings& settings, int dpi = kDesignDpi);

// The preview's size at `dpi`: 150 x 165 at 96.
Size CalendarImageSize(int dpi);

// Makes `bitmap` the preview at `dpi`: transparent background, opaque
// glyphs and outlines, drawn to be blended by alpha.
void PrepareCalendarImage(ArgbBitmap& bitmap, const BitmapCanvasMaker& makeCanvas,
                          const CivilDate& date, const MonthItems& marks,
                          const UserSettings& settings, int dpi = kDesignDpi);

} // namespace tulma
