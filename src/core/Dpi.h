// Display scale. Every length of the program is a design length at 96 dots
// per inch; ScaleLength turns it into pixels of a display of another DPI.
#pragma once
#include "core/Geometry.h"

namespace tulma {

constexpr int kDesignDpi = 96;

// The DPI a window draws at when it is `percent` of its monitor's size:
// 150 % on a 144-dpi monitor draws at 216. A DPI or a per cent of 0 or less
// counts as 96 and 100.
int SizedDpi(int monitorDpi, int percent);

// `length` * `dpi` / 96, rounded to the nearest pixel with halves away from
// zero (as MulDiv rounds); a DPI of 0 or less counts as 96.
int ScaleLength(int length, int dpi);

// Each edge scaled, so neighbouring rectangles stay neighbours.
Rect ScaleRect(const Rect& r, int dpi);

// Back from pixels: the design length d whose scaled span holds the pixel,
// ScaleLength(d) <= pixel < ScaleLength(d + 1), so a pixel of a scaled
// rectangle unscales into the design rectangle.
int UnscaleLength(int pixel, int dpi);
Point UnscalePoint(const Point& pixel, int dpi);

// A line that must stay visible: scaled, but never thinner than one pixel
// when it has any width at all.
int ScaleLineWidth(int width, int dpi);

} // namespace tulma
