// The pictures of the calendar's seven buttons, drawn in code: 32-bit
// straight ARGB, top row first. The five top buttons are white squares in a
// grey and black frame carrying their symbol, black at rest and red under
// the pointer; the month arrows are bare triangles on a transparent ground.
// Designed on a 16 by 16 grid (12 by 16 for the arrows), they are drawn at
// whatever pixel size the button has at its display's scale.
#pragma once
#include <cstdint>
#include <vector>

#include "core/Dpi.h"
#include "widget/CalendarLayout.h"

namespace tulma {

enum class ButtonLook { Rest, Hover, Pressed };

struct ButtonPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb; // 0xAARRGGBB, not premultiplied
    std::uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y * width + x)]; }
};

constexpr std::uint32_t kArtWhite = 0xFFFFFFFF;
constexpr std::uint32_t kArtBlack = 0xFF000000;
constexpr std::uint32_t kArtGrey = 0xFF808080;
constexpr std::uint32_t kArtRed = 0xFFFF0000;
constexpr std::uint32_t kArtDarkRed = 0xFF800000;
constexpr std::uint32_t kArtYellow = 0xFFFFFF00;
constexpr std::uint32_t kArtClear = 0x00000000;

// At a display's DPI: 16 by 16 (12 by 16 for the arrows) design pixels
// scaled, the frame one pixel per 96 dpi, rounded.
ButtonPicture CalendarButtonPicture(CalendarButton button, ButtonLook look, int dpi = kDesignDpi);
// The size of a button's picture at `dpi`.
Size CalendarButtonSize(CalendarButton button, int dpi = kDesignDpi);

} // namespace tulma
