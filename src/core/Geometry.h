// Plain value types shared by every layer: colours, points, rectangles, sizes.
#pragma once
#include <cstdint>

namespace tulma {

using Colour = std::uint32_t; // COLORREF layout 0x00BBGGRR, red in the low byte

constexpr Colour Rgb(unsigned r, unsigned g, unsigned b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int cx = 0, cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

} // namespace tulma
