/*
 * Builds the settings to draw with on a copy, so the user's own colours are still there when the
 * theme goes off.
 */
#include "widget/HighContrastLook.h"

#include "widget/ColourKeyShape.h"

namespace tulma {

namespace {

Colour OffTheKey(Colour c) {
    // One step in blue can't be seen, but no longer equals the key: pure black becomes (0, 0, 1).
    // Other colours pass unchanged.
    if (c == Rgb(0, 0, 0)) return Rgb(0, 0, 1);
    if (c == kShapeKeyColour) return Rgb(255, 0, 254);
    return c;
}

} // namespace

UserSettings DrawnSettings(const UserSettings& user, const std::optional<ThemeColours>& theme) {
    if (!theme) return user;
    UserSettings s = user;
    const Colour text = OffTheKey(theme->windowText);
    const Colour highlight = OffTheKey(theme->highlight);
    const Colour link = OffTheKey(theme->hotLight);
    s.amPmColour = text;
    s.timeColour = text;
    s.yearColour = text;
    s.monthColour = text;
    s.weekdayColour = text;
    s.saturdayColour = link;
    s.sundayColour = link;
    s.todayColour = highlight;
    s.lunarColour = OffTheKey(theme->grayText);
    s.ownDayColour = highlight;
    s.outline = true;
    return s;
}

} // namespace tulma
