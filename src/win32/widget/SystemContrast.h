// Whether a high-contrast theme is on, with its colours.
#pragma once
#include "widget/HighContrastLook.h"

#include <optional>

namespace tulma {

// The theme's colours while SPI_GETHIGHCONTRAST says HCF_HIGHCONTRASTON,
// otherwise none.
std::optional<ThemeColours> SystemHighContrast();

} // namespace tulma
