// Whether a high-contrast theme is on, with its colours.
#pragma once
#include "widget/HighContrastLook.h"

#include <optional>

namespace tulma {

// The theme's colours while SPI_GETHIGHCONTRAST says HCF_HIGHCONTRASTON,
// otherwise none.
std::optional<ThemeColours> SystemHighContrast();
// Whether the theme is on, in place of SPI_GETHIGHCONTRAST's flag (null: the
// system's own again). Wine 8 neither sets nor reports the flag, so its tests
// stand in for that one answer; the colours are still the system's.
void ReplaceHighContrastFlag(bool (*isOn)());

} // namespace tulma
