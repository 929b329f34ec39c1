// Display scale. Every length of the program is a design length at 96 dots
// per inch; ScaleLength turns it into pixels of a display of another DPI.
#pragma once
#include "core/Geometry.h"

namespace tulma {

constexpr int kDesignDpi = 96;

// `length` * `dpi` / 96, rounded to the nearest pixel with halves away from
// zero (as MulDiv rounds); a DPI of 0 or less counts as 96.
int ScaleLength(int length, int dpi);

// Each edge scaled, so neighbouring rectangles stay neighbours.
Rect ScaleRect(const Rect& r, int dpi);

// A line that must stay visible: scaled, but never thinner than one pixel
// when it has any width at all.
int ScaleLineWidth(int width, int dpi);

} // namespace tulma
