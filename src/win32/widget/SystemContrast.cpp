#include "win32/widget/SystemContrast.h"

#include <windows.h>

namespace tulma {

namespace {

Colour System(int index) {
    const COLORREF c = GetSysColor(index);
    return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

std::optional<ThemeColours> SystemHighContrast() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) ||
        !(contrast.dwFlags & HCF_HIGHCONTRASTON))
        return std::nullopt;
    return ThemeColours{System(COLOR_WINDOWTEXT), System(COLOR_WINDOW), System(COLOR_HIGHLIGHT),
                        System(COLOR_GRAYTEXT), System(COLOR_HOTLIGHT)};
}

} // namespace tulma
