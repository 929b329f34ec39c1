// The monitors' layouts: the names their places are kept under, where the
// widget goes when the layout changes, and the places kept per layout.
#include "settings/MonitorLayout.h"
#include "settings/SettingsStore.h"
#include "support/MemoryHive.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tulma {
namespace {

// A monitor with a 30-pixel taskbar along its bottom.
MonitorArea Monitor(int left, int top, int width, int height, bool primary = false) {
    const ScreenRect area{left, top, left + width, top + height};
    return {area, {left, top, left + width, top + height - 30}, primary};
}

const MonitorArea kMain = Monitor(0, 0, 1920, 1080, true);
const MonitorArea kRight = Monitor(1920, 0, 1280, 1024);
const MonitorArea kLeftAbove = Monitor(-1280, -200, 1280, 1024);
const MonitorArea kSmallMain = Monitor(0, 0, 1280, 1024, true);

TEST(MonitorLayout, ALayoutIsNamedByItsMonitorsWithOneMonitorAsBefore) {
    struct Case {
        MonitorLayout layout;
        const wchar_t* suffix;
    } cases[] = {
        {{kSmallMain}, L"(1280x1024)"},
        {{kMain}, L"(1920x1080)"},
        {{kMain, kRight}, L"(1920x1080,1280x1024+1920+0)"},
        // The primary first, whatever order the system lists them in.
        {{kRight, kMain}, L"(1920x1080,1280x1024+1920+0)"},
        {{kLeftAbove, kMain, kRight}, L"(1920x1080,1280x1024-1280-200,1280x1024+1920+0)"},
        // A taskbar moved is the same layout.
        {{{kMain.area, {0, 40, 1920, 1080}, true}, kRight}, L"(1920x1080,1280x1024+1920+0)"},
        {{}, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutSuffix(c.layout), c.suffix);
}

TEST(MonitorLayout, TheWidgetStaysGoesToThePrimaryOrReturnsWhereItWas) {
    // The calendar 150 by 200 with a 40-pixel clock above it.
    constexpr int kClock = 40;
    auto widget = [](int left, int top) { return ScreenRect{left, top, left + 150, top + 200}; };
    struct Case {
        const char* name;
        MonitorLayout before, after;
        ScreenRect widget;
        std::optional<ScreenRect> remembered;
        ScreenRect expected;
    } cases[] = {
        {"its monitor stays, another goes",
         {kMain, kRight},
         {kMain},
         widget(300, 400),
         {},
         widget(300, 400)},
        {"another monitor comes", {kMain}, {kMain, kRight}, widget(300, 400), {}, widget(300, 400)},
        {"on the second monitor, which stays",
         {kMain, kRight},
         {kMain, kRight, kLeftAbove},
         widget(2500, 500),
         {},
         widget(2500, 500)},
        // Its monitor gone: the same share of the primary's free room, so the
        // right edge stays the right edge (free room 1130 by 754 there, 1770
        // by 810 on the primary; 460 of 754 down is 494 of 810).
        {"its monitor goes: at its right edge",
         {kMain, kRight},
         {kMain},
         widget(3050, 500),
         {},
         widget(1770, 40 + 494)},
        {"its monitor goes: at its top left",
         {kMain, kRight},
         {kMain},
         widget(1920, 40),
         {},
         widget(0, 40)},
        {"its monitor goes: in the middle",
         {kMain, kRight},
         {kMain},
         widget(1920 + 565, 40 + 377),
         {},
         widget(885, 40 + 405)},
        // The layout it knew comes back: where it was on it.
        {"back to a remembered place",
         {kMain},
         {kMain, kRight},
         widget(1770, 533),
         widget(3050, 500),
         widget(3050, 500)},
        // A remembered place off the new work areas is brought onto them.
        {"a remembered place half off",
         {kMain},
         {kMain, kRight},
         widget(100, 100),
         widget(3150, 900),
         widget(3050, 794)},
        {"a remembered place on no monitor",
         {kMain},
         {kMain, kRight},
         widget(100, 100),
         widget(9000, 100),
         widget(100, 100)},
        // The same monitor at another size is another monitor: the primary.
        {"its monitor at another resolution",
         {kMain, kRight},
         {kMain, Monitor(1920, 0, 1024, 768)},
         widget(1920, 40),
         {},
         widget(0, 40)},
        // A primary at another resolution: the same share of its free room
        // (1700 of 1770 is 1085 of 1130; 760 of 810 is 707 of 754).
        {"the primary at another resolution",
         {kMain},
         {kSmallMain},
         widget(1700, 800),
         {},
         widget(1085, 40 + 707)},
        {"the widget was on no monitor",
         {kMain, kRight},
         {kMain},
         widget(9000, 9000),
         {},
         widget(1770, 850)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceAfterLayoutChange(c.before, c.after, c.widget, kClock, c.remembered),
                  c.expected);
    }
}

TEST(MonitorLayout, PlacesAreKeptPerLayoutInMemoryAndInTheRegistry) {
    MemoryHive hive;
    const ScreenRect size{0, 0, 150, 200};
    hive.Put(kSettingsKey, L"NormPos(1920x1080,1280x1024+1920+0)", RegString(L"2500,300,0,0"));
    hive.Put(kSettingsKey, L"NormPos(1024x768)", RegString(L"not a place"));
    LayoutPlaces places(hive);
    struct Case {
        const wchar_t* suffix;
        std::optional<ScreenRect> expected;
    } stored[] = {
        {L"(1920x1080,1280x1024+1920+0)", ScreenRect{2500, 300, 2650, 500}},
        {L"(1024x768)", std::nullopt},
        {L"(1920x1080)", std::nullopt},
    };
    for (const Case& c : stored)
        EXPECT_EQ(places.Recall(c.suffix, size), c.expected);
    EXPECT_TRUE(places.Remember(L"(1920x1080)", {700, 500, 850, 700}));
    EXPECT_EQ(places.Recall(L"(1920x1080)", size), (ScreenRect{700, 500, 850, 700}));
    EXPECT_EQ(hive.Get(kSettingsKey, L"NormPos(1920x1080)"), RegString(L"700,500,850,700"));
    // A place read back from another session of the same registry.
    LayoutPlaces later(hive);
    EXPECT_EQ(later.Recall(L"(1920x1080)", {0, 0, 225, 300}), (ScreenRect{700, 500, 925, 800}));
    hive.FailValue(kSettingsKey, L"NormPos(1280x1024)");
    EXPECT_FALSE(places.Remember(L"(1280x1024)", {1, 2, 3, 4}));
}

// The store names the location's values after the layout of its window's
// monitors; with one monitor, or none known, after the screen's size.
TEST(MonitorLayout, TheStoreKeysTheLocationByTheLayout) {
    struct Port : WindowPort {
        std::vector<MonitorArea> monitors;
        WindowPlacement GetPlacement() override {
            return {0, 1, -1, -1, -1, -1, {40, 60, 190, 260}};
        }
        void SetPlacement(const WindowPlacement&) override {}
        bool IsVisible() override { return true; }
        ScreenRect Bounds() override { return {40, 60, 190, 260}; }
        int ScreenWidth() override { return 1280; }
        int ScreenHeight() override { return 1024; }
        int PixelsPerInch() override { return 96; }
        std::vector<ScreenRect> WorkAreas() override { return {{0, 0, 1280, 994}}; }
        std::vector<MonitorArea> Monitors() override { return monitors; }
    };
    struct Case {
        std::vector<MonitorArea> monitors;
        const wchar_t* name;
    } cases[] = {
        {{}, L"NormPos(1280x1024)"},
        {{kSmallMain}, L"NormPos(1280x1024)"},
        {{kSmallMain, kRight}, L"NormPos(1280x1024,1280x1024+1920+0)"},
    };
    for (const Case& c : cases) {
        MemoryHive hive;
        Port port;
        port.monitors = c.monitors;
        SettingsStore store(hive, port, {});
        ASSERT_TRUE(store.SaveSettings());
        EXPECT_EQ(hive.Get(kSettingsKey, c.name), RegString(L"40,60,190,260"));
        EXPECT_EQ(hive.Get(kSettingsKey, L"NormPos"), RegString(L"40,60,190,260"));
    }
}

} // namespace
} // namespace tulma
