// The widget's colours while a high-contrast theme is on: the theme's own
// (text, highlight, grey text, link) instead of the user's, with the outline
// always on, so the widget reads as the rest of the screen does.
#pragma once
#include "core/Geometry.h"
#include "settings/UserSettings.h"

#include <optional>

namespace tulma {

// The system colours of the theme that the widget draws with.
struct ThemeColours {
    Colour windowText{}; // COLOR_WINDOWTEXT: times, captions, weekdays
    Colour window{};     // COLOR_WINDOW
    Colour highlight{};  // COLOR_HIGHLIGHT: today's disc, the own days' marks
    Colour grayText{};   // COLOR_GRAYTEXT: the lunar line
    Colour hotLight{};   // COLOR_HOTLIGHT: Saturdays, Sundays and days off
    friend bool operator==(const ThemeColours&, const ThemeColours&) = default;
};

// The settings the windows draw with: `user` as it is without a theme, else
// its colours replaced by the theme's and the outline on. A theme colour
// that is the windows' transparent key (pure black, or the clock's magenta)
// is drawn one step off it, so it still shows.
UserSettings DrawnSettings(const UserSettings& user, const std::optional<ThemeColours>& theme);

} // namespace tulma
