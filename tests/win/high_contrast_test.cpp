// A high-contrast theme turned on and off under Wine as the system parameter
// (SPI_SETHIGHCONTRAST, with a theme's colours set by SetSysColors): the
// widget draws in the theme's colours with the outline, and afterwards
// exactly as before.
#include "win/RunningProgram.h"
#include "win/Screenshot.h"
#include "win/TestWindows.h"
#include "win/WidgetWindows.h"
#include "win32/widget/SystemContrast.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <vector>

namespace tulma {
namespace {

std::vector<std::uint32_t> Pixels(const PixelView& v) {
    std::vector<std::uint32_t> p;
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
            p.push_back(v.pixels[y * v.stride + x] & 0xFFFFFF);
    return p;
}

std::uint32_t Bgr(Colour c) { // as the pictures hold a colour
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

bool HighContrastOn() {
    HIGHCONTRASTW hc{};
    hc.cbSize = sizeof hc;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) &&
           (hc.dwFlags & HCF_HIGHCONTRASTON);
}

// The theme turned on or off as the system does it: the parameter where the
// system takes it (Wine 8 refuses SPI_SETHIGHCONTRAST and always reports it
// off, so there only its flag is stood in for), then the change told to every
// window.
bool themeOn = false;
void SetHighContrast(bool on) {
    HIGHCONTRASTW hc{};
    hc.cbSize = sizeof hc;
    hc.dwFlags = on ? HCF_HIGHCONTRASTON : 0;
    const bool taken = SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof hc, &hc,
                                             SPIF_SENDCHANGE | SPIF_UPDATEINIFILE) &&
                       HighContrastOn() == on;
    if (taken) {
        ReplaceHighContrastFlag(nullptr);
        return;
    }
    themeOn = on;
    ReplaceHighContrastFlag([] { return themeOn; });
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0, SMTO_ABORTIFHUNG,
                        2000, &ignored);
}

// Windows' "High Contrast Black": white text, a cyan highlight, green grey
// text, a yellow link.
struct ThemeScope {
    static constexpr int kElements[] = {COLOR_WINDOWTEXT, COLOR_WINDOW, COLOR_HIGHLIGHT,
                                        COLOR_GRAYTEXT, COLOR_HOTLIGHT};
    static constexpr COLORREF kTheme[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(26, 235, 255),
                                          RGB(63, 242, 63), RGB(255, 255, 0)};
    COLORREF before[5]{};
    ThemeScope() {
        for (int i = 0; i < 5; ++i)
            before[i] = GetSysColor(kElements[i]);
        SetSysColors(5, kElements, kTheme);
    }
    ~ThemeScope() {
        SetHighContrast(false);
        SetSysColors(5, kElements, before);
    }
    ThemeScope(const ThemeScope&) = delete;
    ThemeScope& operator=(const ThemeScope&) = delete;
};

TEST(HighContrast, TheThemesColoursWhileItIsOnAndTheUsersAfter) {
    test::WidgetWindows w;
    w.host.Show();
    w.calendar.ShowDay({2026, 12, 16});
    w.state.Set(&UserSettings::outline, false);
    w.calendar.RequestRedraw();
    w.calendar.RefreshDisplay();
    w.clock.PaintClock(w.calendar.DrawnSettings(), {10, 0, 0});
    ASSERT_FALSE(w.calendar.FollowsHighContrast());
    const std::vector<std::uint32_t> calendarBefore = Pixels(w.calendar.Surface().View());
    const std::vector<std::uint32_t> clockBefore = Pixels(w.clock.Surface().View());
    const UserSettings user = w.state.Current();
    {
        ThemeScope theme;
        SetHighContrast(true);
        ASSERT_TRUE(test::WaitUntil([&] { return w.calendar.FollowsHighContrast(); }, 5000))
            << "the settings change did not reach the calendar";
        w.calendar.RefreshDisplay();
        w.clock.PaintClock(w.calendar.DrawnSettings(), {10, 0, 0});
        EXPECT_TRUE(w.calendar.DrawnSettings().outline);
        std::set<std::uint32_t> calendarColours, clockColours;
        for (std::uint32_t p : Pixels(w.calendar.Surface().View()))
            calendarColours.insert(p);
        for (std::uint32_t p : Pixels(w.clock.Surface().View()))
            clockColours.insert(p);
        // The theme's text, highlight (today's disc) and link (Sunday) colours
        // are drawn; none of the user's own.
        EXPECT_TRUE(calendarColours.count(Bgr(Rgb(255, 255, 255))));
        EXPECT_TRUE(calendarColours.count(Bgr(Rgb(26, 235, 255))));
        EXPECT_TRUE(calendarColours.count(Bgr(Rgb(255, 255, 0))));
        EXPECT_TRUE(clockColours.count(Bgr(Rgb(255, 255, 255))));
        for (Colour own : {user.yearColour, user.monthColour, user.todayColour, user.sundayColour,
                           user.saturdayColour})
            EXPECT_FALSE(calendarColours.count(Bgr(own))) << std::hex << own;
        EXPECT_FALSE(clockColours.count(Bgr(user.timeColour)));
        test::Pump();
        SaveScreenshot(w.calendar.Handle(), "high-contrast-calendar");
        SavePicture(w.calendar.Surface().View(), "high-contrast-calendar-picture");
    }
    ASSERT_TRUE(test::WaitUntil([&] { return !w.calendar.FollowsHighContrast(); }, 5000));
    w.calendar.RefreshDisplay();
    w.clock.PaintClock(w.calendar.DrawnSettings(), {10, 0, 0});
    EXPECT_TRUE(Pixels(w.calendar.Surface().View()) == calendarBefore) << "not as before";
    EXPECT_TRUE(Pixels(w.clock.Surface().View()) == clockBefore) << "not as before";
}

} // namespace
} // namespace tulma
