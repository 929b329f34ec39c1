/*
 * Reads the system's high-contrast switch and, while it is on, five of its colours; the switch is
 * read through a replaceable function pointer, the colours straight from the system.
 */
#include "win32/widget/SystemContrast.h"

#include <windows.h>

namespace tulma {

namespace {

Colour System(int index) {
    const COLORREF c = GetSysColor(index);
    return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

bool SystemFlag() {
    HIGHCONTRASTW contrast{};
    // The call fails unless cbSize holds the structure's size.
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

bool (*flag)() = SystemFlag;

} // namespace

void ReplaceHighContrastFlag(bool (*isOn)()) {
    flag = isOn ? isOn : SystemFlag;
}

std::optional<ThemeColours> SystemHighContrast() {
    if (!flag()) return std::nullopt;
    return ThemeColours{System(COLOR_WINDOWTEXT), System(COLOR_WINDOW), System(COLOR_HIGHLIGHT),
                        System(COLOR_GRAYTEXT), System(COLOR_HOTLIGHT)};
}

} // namespace tulma
