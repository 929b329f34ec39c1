// The colours the widget draws with under a high-contrast theme.
#include "widget/HighContrastLook.h"
#include "widget/ColourKeyShape.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

// Windows' "High Contrast Black" and "High Contrast White" system colours.
constexpr ThemeColours kBlackTheme{Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(26, 235, 255),
                                   Rgb(63, 242, 63), Rgb(255, 255, 0)};
// This theme's text is pure black, yet the table below expects Rgb(0, 0, 1) for it, one step of
// blue away. The other theme colours that appear in the table come through unchanged.
constexpr ThemeColours kWhiteTheme{Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(55, 0, 110), Rgb(96, 0, 0),
                                   Rgb(0, 0, 159)};

// The user's values are chosen to differ from both themes, and the outline starts off, so a
// setting that DrawnSettings left alone would show up.
TEST(HighContrastLook, ThemeColoursReplaceTheUsersWithTheOutlineOn) {
    UserSettings user = DefaultSettings();
    user.outline = false;
    user.timeColour = Rgb(1, 2, 3);
    user.sundayColour = Rgb(200, 0, 0);
    const struct {
        // A pointer to member lets the same table drive the comparisons and, further down, the
        // restoring of the user's colours.
        Colour UserSettings::*member;
        Colour black, white; // under each theme
    } cases[] = {
        {&UserSettings::timeColour, Rgb(255, 255, 255), Rgb(0, 0, 1)},
        {&UserSettings::amPmColour, Rgb(255, 255, 255), Rgb(0, 0, 1)},
        {&UserSettings::yearColour, Rgb(255, 255, 255), Rgb(0, 0, 1)},
        {&UserSettings::monthColour, Rgb(255, 255, 255), Rgb(0, 0, 1)},
        {&UserSettings::weekdayColour, Rgb(255, 255, 255), Rgb(0, 0, 1)},
        {&UserSettings::saturdayColour, Rgb(255, 255, 0), Rgb(0, 0, 159)},
        {&UserSettings::sundayColour, Rgb(255, 255, 0), Rgb(0, 0, 159)},
        {&UserSettings::todayColour, Rgb(26, 235, 255), Rgb(55, 0, 110)},
        {&UserSettings::ownDayColour, Rgb(26, 235, 255), Rgb(55, 0, 110)},
        {&UserSettings::lunarColour, Rgb(63, 242, 63), Rgb(96, 0, 0)},
    };
    const UserSettings black = DrawnSettings(user, kBlackTheme);
    const UserSettings white = DrawnSettings(user, kWhiteTheme);
    for (const auto& c : cases) {
        EXPECT_EQ(black.*c.member, c.black);
        EXPECT_EQ(white.*c.member, c.white);
    }
    EXPECT_TRUE(black.outline);
    EXPECT_TRUE(white.outline);
    // What is not a colour stays the user's.
    UserSettings unchanged = black;
    // Undoes each expected change on a copy, so the final comparison proves nothing else was
    // touched. A colour that DrawnSettings replaces but the table lacks would fail there if it
    // differs from the user's, so a newly themed colour needs a row above.
    for (const auto& c : cases)
        unchanged.*c.member = user.*c.member;
    unchanged.outline = user.outline;
    EXPECT_EQ(unchanged, user);
}

TEST(HighContrastLook, WithoutAThemeTheUsersOwn) {
    // Both outline values are tried, because only a theme may force the outline on.
    for (bool outline : {false, true}) {
        UserSettings user = DefaultSettings();
        user.outline = outline;
        user.todayColour = Rgb(9, 8, 7);
        EXPECT_EQ(DrawnSettings(user, std::nullopt), user);
    }
}

// A theme may contain the very colours that must not be drawn. The time takes windowText and today
// takes highlight, so setting those two checks both forbidden values. Only the difference is
// asserted here; the exact replacement for black is fixed by the white theme's rows above.
TEST(HighContrastLook, KeyColoursOfAThemeStillShow) {
    ThemeColours theme = kBlackTheme;
    theme.windowText = kShapeKeyColour;
    theme.highlight = Rgb(0, 0, 0);
    const UserSettings s = DrawnSettings(DefaultSettings(), theme);
    EXPECT_NE(s.timeColour, kShapeKeyColour);
    EXPECT_NE(s.todayColour, Rgb(0, 0, 0));
}

} // namespace
} // namespace tulma
