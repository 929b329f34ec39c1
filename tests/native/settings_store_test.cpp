// The settings store over an in-memory registry: defaults, typed loading and
// the ranges the program sees, the window location, the saved layout and
// registry errors.
#include "support/MemoryHive.h"
#include "support/StoredSettings.h"
#include "settings/RegistryReader.h"
#include "core/Texts.h"
#include "settings/RunValue.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <optional>

namespace tulma {
namespace {

struct FakeWindow : WindowPort {
    WindowPlacement placement{0, 1, -1, -1, -1, -1, {565, 412, 715, 612}};
    std::optional<WindowPlacement> applied;
    bool visible = false;
    int screenW = 1280, screenH = 1024, ppi = 96;
    std::vector<ScreenRect> areas{{0, 0, 1280, 994}};

    WindowPlacement GetPlacement() override { return placement; }
    void SetPlacement(const WindowPlacement& p) override { applied = p; }
    bool IsVisible() override { return visible; }
    ScreenRect Bounds() override { return placement.normal; }
    int ScreenWidth() override { return screenW; }
    int ScreenHeight() override { return screenH; }
    int PixelsPerInch() override { return ppi; }
    std::vector<ScreenRect> WorkAreas() override { return areas; }
};

RegValue Bytes(std::uint32_t type, std::vector<std::uint8_t> data) {
    return RegValue{type, std::move(data)};
}
RegValue Typed(std::uint32_t type, std::wstring_view text) {
    RegValue v = RegString(text);
    v.type = type;
    return v;
}

// What the program sees of a setting, in the form the store keeps it.
SettingValue TypedAsStored(const SettingsStore& store, std::wstring_view name) {
    for (const SettingField& f : kSettingFields)
        if (SameNameIgnoringCase(f.name, name)) return StoredField(f, store.Current());
    ADD_FAILURE() << "no setting of that name";
    return {};
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    MemoryHive hive;
    FakeWindow window;
    std::vector<std::wstring> messages;
    SettingsStore store{hive, window, [this](const std::wstring& m) { messages.push_back(m); }};

    void Put(std::wstring_view name, RegValue v) { hive.Put(kSettingsKey, name, std::move(v)); }
};

// The twenty of the first version in their order, then the switch for the
// holidays, the own days' colour, the three switches of living on the
// desktop, the holidays' reminder, the wallpaper's monthly renewal, the size
// and the week's first day and numbers, which
// old versions ignore.
TEST_F(SettingsStoreTest, HoldsTheDefaultsInOrder) {
    const std::vector<std::pair<std::wstring, SettingValue>> expected{
        {L"isEnglish", SettingValue::Bool(false)},
        {L"is24Hour", SettingValue::Bool(false)},
        {L"isStayOnTop", SettingValue::Bool(false)},
        {L"isShowTaskbar", SettingValue::Bool(false)},
        {L"isAutoToday", SettingValue::Bool(true)},
        {L"isShadow", SettingValue::Int(1)},
        {L"isAutoStartUp", SettingValue::Bool(true)},
        {L"isTimer", SettingValue::Bool(true)},
        {L"isCalendar", SettingValue::Bool(true)},
        {L"isLunar", SettingValue::Bool(true)},
        {L"colAM", SettingValue::Int(0x80FF80)},
        {L"colTime", SettingValue::Int(0x80FF80)},
        {L"colYear", SettingValue::Int(0xFF8080)},
        {L"colMonth", SettingValue::Int(0x80FFFF)},
        {L"colMon", SettingValue::Int(0xFFFFFF)},
        {L"colSat", SettingValue::Int(0xFFFF80)},
        {L"colSun", SettingValue::Int(0x8080FF)},
        {L"colToday", SettingValue::Int(0x71B8FF)},
        {L"colLunar", SettingValue::Int(0xFFFFFF)},
        {L"Trans", SettingValue::Int(255)},
        {L"isHoliday", SettingValue::Bool(true)},
        {L"colOwnDay", SettingValue::Int(0x80FF80)},
        {L"isShowOnDesktop", SettingValue::Bool(true)},
        {L"isTrayIcon", SettingValue::Bool(true)},
        {L"isClickThrough", SettingValue::Bool(false)},
        {L"isHideOnFullScreen", SettingValue::Bool(true)},
        {L"isHolidayReminder", SettingValue::Bool(false)},
        {L"isWallpaperMonthly", SettingValue::Bool(false)},
        {L"focusHotkey", SettingValue::Int(0x64B)}, // Ctrl+Alt+K
        {L"WidgetSize", SettingValue::Int(100)},
        {L"isWeekFromMonday", SettingValue::Bool(false)},
        {L"isWeekNumber", SettingValue::Bool(false)},
    };
    const auto& held = store.StoredValues();
    ASSERT_EQ(held.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(held[i].name, expected[i].first);
        EXPECT_EQ(held[i].value, expected[i].second) << i;
    }

    UserSettings typed;
    typed.autoToday = typed.outline = typed.autoStartup = true;
    typed.showClock = typed.showCalendar = typed.showLunarLine = true;
    typed.amPmColour = typed.timeColour = 0x80FF80;
    typed.yearColour = 0xFF8080;
    typed.monthColour = 0x80FFFF;
    typed.weekdayColour = typed.lunarColour = 0xFFFFFF;
    typed.saturdayColour = 0xFFFF80;
    typed.sundayColour = 0x8080FF;
    typed.todayColour = 0x71B8FF;
    typed.opacity = 255;
    typed.sizePercent = 100;
    typed.holidaysInSundayColour = true;
    typed.ownDayColour = 0x80FF80;
    typed.showOnDesktop = typed.trayIcon = typed.hideOnFullScreen = true;
    typed.focusHotkey = 0x64B; // Ctrl+Alt+K
    EXPECT_EQ(store.Current(), typed);
    EXPECT_EQ(DefaultSettings(), typed);
}

TEST_F(SettingsStoreTest, FirstRunWithoutKeyKeepsDefaultsAndCentres) {
    const RestoreResult r = store.RestoreSettings();
    EXPECT_TRUE(r.completed);
    EXPECT_TRUE(r.centred);
    EXPECT_FALSE(window.applied);
    EXPECT_TRUE(messages.empty());
    for (size_t i = 0; i < store.StoredValues().size(); ++i)
        EXPECT_EQ(store.StoredValues()[i].value, SettingsStore::Defaults()[i].value);
}

TEST_F(SettingsStoreTest, NamesMatchIgnoringCaseAndKeepTheirDeclaredSpelling) {
    MemoryHive other;
    other.Put(kSettingsKey, L"ISSHADOW", RegDword(0));
    other.Put(kSettingsKey, L"IsStayOnTop", RegString(L"TRUE"));
    SettingsStore read{other, window, {}};
    read.RestoreSettings();
    EXPECT_EQ(StoredValueOf(read, L"isshadow"), SettingValue::Int(0));
    EXPECT_FALSE(read.Current().outline);
    EXPECT_TRUE(read.Current().stayOnTop);
    store.PutBack(read.Hold());
    ASSERT_TRUE(store.SaveSettings());
    const auto* values = hive.Values(kSettingsKey);
    ASSERT_NE(values, nullptr);
    int seen = 0;
    for (const auto& e : *values) {
        for (const wchar_t* declared : {L"isShadow", L"isStayOnTop"}) {
            if (SameNameIgnoringCase(e.name, declared)) {
                EXPECT_EQ(e.name, declared);
                ++seen;
            }
        }
    }
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(store.StoredValues().size(), std::size_t{kSettingCount});
}

// What the store held, put back, is what it holds again, values outside
// their ranges too.
TEST_F(SettingsStoreTest, PutBackRestoresWhatWasStored) {
    hive.Put(kSettingsKey, L"Trans", RegDword(5));
    hive.Put(kSettingsKey, L"isShadow", RegDword(2));
    store.RestoreSettings();
    const std::vector<StoredValue> before = store.StoredValues();
    const SettingsStore::Held held = store.Hold();
    const UserSettings typed = store.Current();
    store.Set(&UserSettings::opacity, 200);
    store.Set(&UserSettings::outline, false);
    store.PutBack(held);
    ASSERT_EQ(store.StoredValues().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(store.StoredValues()[i].value, before[i].value) << i;
    EXPECT_EQ(store.Current(), typed);
    EXPECT_EQ(StoredValueOf(store, L"Trans"), SettingValue::Int(5));
    EXPECT_EQ(StoredValueOf(store, L"isShadow"), SettingValue::Int(2));
    EXPECT_TRUE(StoredValueOf(store, L"noSuchSetting").IsNull());
}

// Every kind of stored data, what the store keeps of it (and saves again)
// and what the program sees: a value outside its range is brought into it
// as it is loaded.
TEST_F(SettingsStoreTest, TypedValuesLoadAsTheirSettingKindSays) {
    using regtype::Binary, regtype::Dword, regtype::ExpandSz, regtype::MultiSz, regtype::Qword,
        regtype::Sz;
    struct Case {
        const wchar_t* name;
        RegValue stored;
        SettingValue kept;
        std::optional<SettingValue> seen = std::nullopt; // none: as kept
        bool unread = false;                             // replaced by the default, and named
    };
    constexpr auto kAsKept = std::nullopt;
    const auto T = SettingValue::Bool(true);
    const auto F = SettingValue::Bool(false);
    const auto I = SettingValue::Int;
    const std::vector<Case> cases{
        // Booleans: the true and false texts in any case.
        {L"isEnglish", Typed(Sz, L"yes"), T},
        {L"isEnglish", Typed(Sz, L"Y"), T},
        {L"isEnglish", Typed(Sz, L"true"), T},
        {L"isEnglish", Typed(Sz, L"TRUE"), T},
        {L"isTimer", Typed(Sz, L"no"), F},
        {L"isTimer", Typed(Sz, L"n"), F},
        {L"isTimer", Typed(Sz, L"False"), F},
        // A decimal text: non-zero is true.
        {L"isEnglish", Typed(Sz, L"1"), T},
        {L"isEnglish", Typed(Sz, L"-3"), T},
        {L"isTimer", Typed(Sz, L"0"), F},
        // Other texts, the empty one included, keep the default.
        {L"isEnglish", Typed(Sz, L"maybe"), F, kAsKept, true},
        {L"isTimer", Typed(Sz, L"maybe"), T, kAsKept, true},
        {L"isTimer", Typed(Sz, L""), T, kAsKept, true},
        {L"isTimer", Typed(Sz, L" yes"), T, kAsKept, true},
        // Any integer type: non-zero is on, whatever the default.
        {L"isEnglish", RegDword(1), T},
        {L"isEnglish", RegDword(7), T},
        {L"isEnglish", RegDword(0xFFFFFFFF), T},
        {L"isTimer", RegDword(0), F},
        {L"isEnglish", Bytes(Qword, {1, 0, 0, 0, 0, 0, 0, 0}), T},
        {L"isTimer", Bytes(Qword, {0, 0, 0, 0, 0, 0, 0, 0}), F},
        {L"isTimer", Bytes(Dword, {1, 2, 3}), T, kAsKept, true},
        // Expandable and binary data are read as text first.
        {L"isEnglish", Typed(ExpandSz, L"Yes"), T},
        {L"isTimer", Typed(Binary, L"no"), F},
        // A binary that is no text is read as a little-endian integer.
        {L"isEnglish", Bytes(Binary, {1, 0, 0, 0}), T},
        {L"isTimer", Bytes(Binary, {}), F},
        {L"isTimer", Bytes(Binary, {1, 2, 3, 4, 5, 6, 7, 8, 9}), T, kAsKept, true},
        // Integers; opacity is seen within 10..255.
        {L"Trans", RegDword(100), I(100)},
        {L"Trans", Typed(Sz, L"255"), I(255)},
        {L"Trans", Typed(Sz, L"-5"), I(-5), I(10)},
        {L"Trans", Typed(ExpandSz, L"42"), I(42)},
        {L"Trans", Typed(Sz, L"abc"), I(255), kAsKept, true},
        {L"Trans", Typed(Sz, L""), I(255), kAsKept, true},
        {L"Trans", Typed(Sz, L"12x"), I(255), kAsKept, true},
        {L"Trans", Typed(Sz, L"2147483647"), I(2147483647), I(255)},
        {L"Trans", Typed(Sz, L"-2147483648"), I(-2147483647 - 1), I(10)},
        {L"Trans", Typed(Sz, L"2147483648"), I(255), kAsKept, true},
        {L"Trans", Bytes(Qword, {7, 0, 0, 0, 1, 0, 0, 0}), I(7), I(10)},
        {L"Trans", Bytes(Qword, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}), I(-1), I(10)},
        {L"Trans", Bytes(Binary, {1, 2, 3}), I(0x030201), I(255)},
        {L"Trans", Bytes(Binary, {}), I(0), I(10)},
        {L"Trans", Bytes(Binary, {1, 2, 3, 4, 5, 6, 7, 8, 9}), I(255), kAsKept, true},
        {L"Trans", Bytes(Qword, {1, 2, 3, 4, 5, 6, 7, 8, 9}), I(255), kAsKept, true},
        {L"Trans", Bytes(Dword, {1, 2, 3}), I(255), kAsKept, true},
        {L"Trans", Typed(MultiSz, L"5"), I(255), kAsKept, true},
        {L"Trans", Bytes(regtype::DwordBigEndian, {0, 0, 0, 5}), I(255), kAsKept, true},
        {L"Trans", Bytes(regtype::None, {5}), I(255), kAsKept, true},
        {L"Trans", RegDword(9), I(9), I(10)},
        {L"Trans", RegDword(10), I(10)},
        {L"Trans", RegDword(256), I(256), I(255)},
        // Colours are seen as their 24 colour bits.
        {L"colToday", RegDword(0xFFFFFFFF), I(-1), I(0xFFFFFF)},
        {L"colToday", RegDword(0x01123456), I(0x01123456), I(0x123456)},
        {L"colAM", RegDword(0x00FFFFFF), I(0xFFFFFF)},
        {L"colAM", Typed(Sz, L"-2147483648"), I(-2147483647 - 1), I(0)},
        // A name where a colour belongs, and a megabyte of text.
        {L"colLunar", Typed(Sz, L"red"), I(0xFFFFFF), kAsKept, true},
        {L"colLunar", Typed(Sz, std::wstring(512 * 1024, L'7')), I(0xFFFFFF), kAsKept, true},
        // The outline is on or off: any non-zero width is the one pixel.
        {L"isShadow", Typed(Sz, L"0"), I(0)},
        {L"isShadow", RegDword(1), I(1)},
        {L"isShadow", RegDword(2), I(2), I(1)},
        {L"isShadow", RegDword(0x7FFFFFFF), I(0x7FFFFFFF), I(1)},
        {L"isShadow", RegDword(0xFFFFFFFF), I(-1), I(1)},
        // The settings added since the first version load like the others.
        {L"isHoliday", Typed(Sz, L"FALSE"), F},
        {L"isHoliday", Typed(Sz, L"maybe"), T, kAsKept, true},
        {L"colOwnDay", RegDword(0x00FF00FF), I(0xFF00FF)},
        {L"colOwnDay", RegDword(0xFF0000FF), I(-16776961), I(0x0000FF)},
        // The size is seen within 100..300 % on its steps of 25, the nearest
        // one, halves up; a text of no number keeps 100.
        {L"WidgetSize", RegDword(100), I(100)},
        {L"WidgetSize", RegDword(175), I(175)},
        {L"WidgetSize", RegDword(300), I(300)},
        {L"WidgetSize", RegDword(137), I(137), I(125)},
        {L"WidgetSize", RegDword(138), I(138), I(150)},
        {L"WidgetSize", RegDword(112), I(112), I(100)},
        {L"WidgetSize", RegDword(299), I(299), I(300)},
        {L"WidgetSize", RegDword(50), I(50), I(100)},
        {L"WidgetSize", RegDword(0), I(0), I(100)},
        {L"WidgetSize", RegDword(301), I(301), I(300)},
        {L"WidgetSize", RegDword(0xFFFFFFFF), I(-1), I(100)},
        {L"WidgetSize", Typed(Sz, L"2147483647"), I(2147483647), I(300)},
        {L"WidgetSize", Typed(Sz, L"-2147483648"), I(-2147483647 - 1), I(100)},
        {L"WidgetSize", Typed(Sz, L"200"), I(200)},
        {L"WidgetSize", Typed(Sz, L"big"), I(100), kAsKept, true},
        {L"WidgetSize", Typed(Sz, L""), I(100), kAsKept, true},
        {L"WidgetSize", Bytes(Dword, {1, 2, 3}), I(100), kAsKept, true},
        {L"isWeekFromMonday", Typed(Sz, L"TRUE"), T},
        {L"isWeekFromMonday", Typed(Sz, L"monday"), F, kAsKept, true},
        {L"isWeekNumber", RegDword(1), T},
        {L"isWeekNumber", Typed(Sz, L"often"), F, kAsKept, true},
    };
    for (const auto& c : cases) {
        MemoryHive h;
        FakeWindow w;
        SettingsStore s{h, w, {}};
        h.Put(kSettingsKey, c.name, c.stored);
        const RestoreResult restored = s.RestoreSettings();
        EXPECT_TRUE(restored.completed);
        const std::string trace =
            std::string(c.name, c.name + wcslen(c.name)) + " type " + std::to_string(c.stored.type);
        EXPECT_EQ(restored.unreadSettings,
                  c.unread ? std::vector<std::wstring>{c.name} : std::vector<std::wstring>{})
            << trace;
        EXPECT_EQ(StoredValueOf(s, c.name), c.kept) << trace;
        EXPECT_EQ(TypedAsStored(s, c.name), c.seen.value_or(c.kept)) << trace;
    }
}

TEST_F(SettingsStoreTest, NegativeFormVersionSkipsTheWholeLoad) {
    Put(L"FormVersion", RegDword(0xFFFFFFFF));
    Put(L"NormPos", RegString(L"10,20,160,220"));
    Put(L"isEnglish", RegString(L"TRUE"));
    const RestoreResult r = store.RestoreSettings();
    EXPECT_TRUE(r.centred);
    EXPECT_FALSE(window.applied);
    EXPECT_FALSE(store.Current().english);
    ASSERT_TRUE(store.SaveSettings());
    EXPECT_EQ(hive.Get(kSettingsKey, L"FormVersion"), RegDword(0));
}

TEST_F(SettingsStoreTest, StoredLocationIsAppliedHiddenWithTheWindowsOwnSize) {
    Put(L"FormVersion", RegDword(0));
    Put(L"Flags", RegDword(2));
    Put(L"PixelsPerInch", RegDword(96));
    Put(L"MinMaxPos", RegString(L"-32000,-32000,-1,-1"));
    Put(L"NormPos", RegString(L"100, 200,999,999"));
    const RestoreResult r = store.RestoreSettings();
    EXPECT_FALSE(r.centred);
    ASSERT_TRUE(window.applied);
    const WindowPlacement expected{2, kShowHide, -32000, -32000, -1, -1, {100, 200, 250, 400}};
    EXPECT_EQ(*window.applied, expected);
}

TEST_F(SettingsStoreTest, MissingOrBadPositionWordsFallBack) {
    struct Case {
        const wchar_t* minMax;
        const wchar_t* norm;
        int minX, minY, left, top;
    };
    const std::vector<Case> cases{
        {L"5", L"7", 5, 0, 7, 412},
        {L"a,b", L"x,y", 0, 0, 565, 412},
        {L"1,,2", L"3,,4", 1, 2, 3, 4},
        {L"", L"-20,-30,0,0", -1, -1, -20, -30},
    };
    for (const auto& c : cases) {
        MemoryHive h;
        FakeWindow w;
        w.areas = {{-100, -100, 1280, 994}};
        SettingsStore s{h, w, {}};
        h.Put(kSettingsKey, L"MinMaxPos", RegString(c.minMax));
        h.Put(kSettingsKey, L"NormPos", RegString(c.norm));
        s.RestoreSettings();
        ASSERT_TRUE(w.applied);
        EXPECT_EQ(w.applied->minX, c.minX);
        EXPECT_EQ(w.applied->minY, c.minY);
        EXPECT_EQ(w.applied->normal, (ScreenRect{c.left, c.top, c.left + 150, c.top + 200}));
    }
}

TEST_F(SettingsStoreTest, LocationForTheCurrentScreenSizeWinsOverThePlainOne) {
    struct Case {
        std::vector<std::pair<std::wstring, std::wstring>> stored;
        int left;
    };
    const std::vector<Case> cases{
        {{{L"NormPos(1280x1024)", L"11,0,0,0"}, {L"NormPos", L"22,0,0,0"}}, 11},
        {{{L"NormPos(1024x768)", L"33,0,0,0"}, {L"NormPos", L"22,0,0,0"}}, 22},
        {{{L"NORMPOS", L"44,0,0,0"}}, 44},
    };
    for (const auto& c : cases) {
        MemoryHive h;
        FakeWindow w;
        SettingsStore s{h, w, {}};
        for (const auto& [name, text] : c.stored)
            h.Put(kSettingsKey, name, RegString(text));
        s.RestoreSettings();
        ASSERT_TRUE(w.applied);
        EXPECT_EQ(w.applied->normal.left, c.left);
    }
}

// A location saved at another display scale was for a window of another
// size: the window's middle goes where the saved window's middle was, then
// wholly onto the work area. The settings load all the same.
TEST_F(SettingsStoreTest, LocationSavedAtAnotherScaleKeepsItsPlace) {
    struct Case {
        const char* name;
        int storedPpi, ppi;
        const wchar_t* norm;
        ScreenRect sizeNow; // the window at this scale
        std::optional<ScreenRect> expected;
    };
    const std::vector<Case> cases{
        {"96 to 144",
         96,
         144,
         L"400,300,550,500",
         {0, 0, 225, 300},
         ScreenRect{363, 250, 588, 550}},
        {"and back", 144, 96, L"363,250,588,550", {0, 0, 150, 200}, ScreenRect{400, 300, 550, 500}},
        {"96 to 120", 96, 120, L"10,20,160,220", {0, 0, 188, 250}, ScreenRect{0, 0, 188, 250}},
        {"at the lower right corner, 96 to 192",
         96,
         192,
         L"1130,794,1280,994",
         {0, 0, 300, 400},
         ScreenRect{980, 594, 1280, 994}},
        {"the same scale",
         144,
         144,
         L"363,250,588,550",
         {0, 0, 225, 300},
         ScreenRect{363, 250, 588, 550}},
        // A scale of no meaning costs no location: taken as the current one.
        {"a scale of 0",
         0,
         96,
         L"400,300,550,500",
         {0, 0, 150, 200},
         ScreenRect{400, 300, 550, 500}},
        {"a negative scale",
         -1,
         96,
         L"400,300,550,500",
         {0, 0, 150, 200},
         ScreenRect{400, 300, 550, 500}},
        {"a scale of 0 at 144",
         0,
         144,
         L"363,250,588,550",
         {0, 0, 225, 300},
         ScreenRect{363, 250, 588, 550}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryHive h;
        FakeWindow w;
        w.ppi = c.ppi;
        w.placement.normal = c.sizeNow;
        SettingsStore s{h, w, {}};
        h.Put(kSettingsKey, L"PixelsPerInch", RegDword(static_cast<std::uint32_t>(c.storedPpi)));
        h.Put(kSettingsKey, L"NormPos", RegString(c.norm));
        h.Put(kSettingsKey, L"Trans", RegDword(77));
        const RestoreResult r = s.RestoreSettings();
        EXPECT_EQ(r.centred, !c.expected);
        EXPECT_EQ(r.scaleConverted, c.storedPpi != c.ppi && c.storedPpi > 0);
        ASSERT_EQ(w.applied.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(w.applied->normal, *c.expected);
        }
        EXPECT_EQ(s.Current().opacity, 77);
    }
}

// A location no work area reaches is not restored: the window is shown
// centred. Corners near the integer limits take the same way, without an
// overflow in the window's far edges.
TEST_F(SettingsStoreTest, LocationOutsideEveryMonitorIsShownCentred) {
    const std::vector<ScreenRect> twoMonitors{{0, 0, 1280, 994}, {1280, 0, 2560, 1024}};
    struct Case {
        const wchar_t* name;
        const wchar_t* norm;
        bool applied;
        std::vector<ScreenRect> areas;
    };
    const std::vector<Case> cases{
        {L"NormPos", L"3000,100", false, twoMonitors}, // the second monitor's right, gone
        {L"NormPos", L"100,-500", false, twoMonitors}, // above every monitor
        {L"NormPos", L"2400,900", true, twoMonitors},  // on the second monitor
        {L"NormPos", L"-149,-199", true, twoMonitors}, // one pixel still on the first
        {L"NormPos", L"-150,100", false, twoMonitors}, // touching the edge only
        {L"NormPos", L"2147483647,2147483647", false, twoMonitors},
        {L"NormPos", L"2147483600,0", false, twoMonitors}, // only the right edge passes the limit
        {L"NormPos", L"0,2147483600", false, twoMonitors}, // only the bottom edge
        {L"NormPos", L"-2147483648,-2147483648", false, twoMonitors},
        {L"NormPos(1280x1024)", L"2147483647,2147483647", false, twoMonitors},
        {L"NormPos(1280x1024)", L"2400,900,0,0", true, twoMonitors},
        // Without the monitors' work areas any location is taken, but not
        // one past the integer range.
        {L"NormPos", L"5000,5000", true, {}},
        {L"NormPos", L"2147483647,2147483647", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.name) + L" " + c.norm));
        MemoryHive h;
        FakeWindow w;
        w.areas = c.areas;
        SettingsStore s{h, w, {}};
        h.Put(kSettingsKey, c.name, RegString(c.norm));
        const RestoreResult r = s.RestoreSettings();
        EXPECT_EQ(w.applied.has_value(), c.applied);
        EXPECT_EQ(r.centred, !c.applied);
        EXPECT_EQ(r.offScreenMended, !c.applied);
    }
}

// A location that sticks out of the work area it mostly lies on is moved
// in, the least way, with room for the clock above: "100,-50" put the clock
// and the move button above the screen, out of reach.
TEST_F(SettingsStoreTest, RestoredLocationIsBroughtWhollyOntoItsWorkArea) {
    const std::vector<ScreenRect> twoMonitors{{0, 0, 1280, 994}, {1280, 0, 2560, 1024}};
    const std::vector<ScreenRect> taskbarAtTop{{0, 30, 1280, 1024}};
    struct Case {
        const char* name;
        const wchar_t* norm;
        int roomAbove;
        std::vector<ScreenRect> areas;
        ScreenRect expected;
        bool moved;
    };
    const std::vector<Case> cases{
        {"inside stays", L"100,200", 35, twoMonitors, {100, 200, 250, 400}, false},
        {"above the screen", L"100,-50", 35, twoMonitors, {100, 35, 250, 235}, true},
        {"clock above the screen", L"100,20", 35, twoMonitors, {100, 35, 250, 235}, true},
        {"without the clock", L"100,20", 0, twoMonitors, {100, 20, 250, 220}, false},
        {"past the left edge", L"-149,-199", 35, twoMonitors, {0, 35, 150, 235}, true},
        {"below the taskbar's edge", L"1100,900", 35, twoMonitors, {1100, 794, 1250, 994}, true},
        {"mostly on the second monitor",
         L"1250,900",
         35,
         twoMonitors,
         {1280, 824, 1430, 1024},
         true},
        {"mostly on the first", L"1200,500", 35, twoMonitors, {1130, 500, 1280, 700}, true},
        {"under a taskbar at the top", L"500,40", 53, taskbarAtTop, {500, 83, 650, 283}, true},
        {"a work area smaller than the widget",
         L"10,10",
         35,
         {{0, 0, 100, 150}},
         {0, 35, 150, 235},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryHive h;
        FakeWindow w;
        w.areas = c.areas;
        SettingsStore s{h, w, {}};
        h.Put(kSettingsKey, L"NormPos", RegString(c.norm));
        const RestoreResult r = s.RestoreSettings(c.roomAbove);
        ASSERT_TRUE(w.applied);
        EXPECT_EQ(w.applied->normal, c.expected);
        EXPECT_FALSE(r.centred);
        EXPECT_EQ(r.movedOnScreen, c.moved);
        // The stored text is left as it was until the next save.
        RegValue stored;
        ASSERT_EQ(h.ReadValue(kSettingsKey, L"NormPos", stored), HiveStatus::Ok);
        EXPECT_EQ(stored, RegString(c.norm));
    }
}

TEST(PlaceOnWorkArea, LargeCornersAndMissingAreas) {
    const std::vector<ScreenRect> one{{0, 0, 1280, 994}};
    EXPECT_EQ(PlaceOnWorkArea(2147483600, 0, 2147483750, 200, 35, one), std::nullopt);
    EXPECT_EQ(PlaceOnWorkArea(-2147483648LL, 10, -2147483498LL, 210, 35, one), std::nullopt);
    // Wider or taller than the integer range: moved in, its far edge would
    // lie past it.
    EXPECT_EQ(PlaceOnWorkArea(-2147483648LL, 10, 2147483647LL, 210, 35, one), std::nullopt);
    EXPECT_EQ(PlaceOnWorkArea(10, -2147483648LL, 160, 2147483647LL, 35, one), std::nullopt);
    EXPECT_EQ(PlaceOnWorkArea(100, 100, 250, 300, 2147483647, one), std::nullopt);
    EXPECT_EQ(PlaceOnWorkArea(5000, 5000, 5150, 5200, 35, {}),
              (ScreenRect{5000, 5000, 5150, 5200}));
    // The room above counts towards the overlap: a calendar just below the
    // work area's bottom edge with its clock still on it.
    EXPECT_EQ(PlaceOnWorkArea(100, 1000, 250, 1200, 35, one), (ScreenRect{100, 794, 250, 994}));
    EXPECT_EQ(PlaceOnWorkArea(100, 1000, 250, 1200, 0, one), std::nullopt);
    EXPECT_EQ(PlaceOnWorkArea(100, 1030, 250, 1230, 35, one), std::nullopt);
}

TEST_F(SettingsStoreTest, SaveWritesTheExactLayout) {
    window.placement = WindowPlacement{2, 1, -32000, -32000, -1, -1, {-20, 40, 130, 240}};
    window.screenW = 1024;
    window.screenH = 768;
    store.Set(&UserSettings::english, true);
    store.Set(&UserSettings::todayColour, 0xFFFFFFFF);
    ASSERT_TRUE(store.SaveSettings());

    std::vector<MemoryHive::Entry> expected{
        {L"FormVersion", RegDword(0)},
        {L"Flags", RegDword(2)},
        {L"PixelsPerInch", RegDword(96)},
        {L"MinMaxPos(1024x768)", RegString(L"-32000,-32000,-1,-1")},
        {L"MinMaxPos", RegString(L"-32000,-32000,-1,-1")},
        {L"NormPos(1024x768)", RegString(L"-20,40,130,240")},
        {L"NormPos", RegString(L"-20,40,130,240")},
    };
    for (const auto& d : SettingsStore::Defaults()) {
        SettingValue v = StoredValueOf(store, d.name);
        expected.push_back({d.name, v.IsBool() ? RegString(v.AsBool() ? L"TRUE" : L"FALSE")
                                               : RegDword(static_cast<std::uint32_t>(v.AsInt()))});
    }
    EXPECT_EQ(expected[7].value, RegString(L"TRUE"));
    EXPECT_EQ(expected[24].value, RegDword(0xFFFFFFFF));
    const auto* written = hive.Values(kSettingsKey);
    ASSERT_NE(written, nullptr);
    ASSERT_EQ(written->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*written)[i].name, expected[i].name);
        EXPECT_EQ((*written)[i].value, expected[i].value) << i;
    }
}

TEST_F(SettingsStoreTest, SavedSettingsLoadBackUnchanged) {
    store.Set(&UserSettings::clock24Hour, true);
    store.Set(&UserSettings::autoToday, false);
    store.Set(&UserSettings::outline, false);
    store.Set(&UserSettings::opacity, 10);
    ASSERT_TRUE(store.SaveSettings());
    EXPECT_TRUE(store.IsSaved());

    FakeWindow w2;
    SettingsStore loaded{hive, w2, {}};
    loaded.RestoreSettings();
    EXPECT_FALSE(loaded.IsSaved());
    for (const auto& v : store.StoredValues())
        EXPECT_EQ(StoredValueOf(loaded, v.name), v.value);
    ASSERT_TRUE(w2.applied);
    EXPECT_EQ(w2.applied->normal, window.placement.normal);
}

// A switch another tool stored as a number keeps its meaning through a
// save: on stays on.
TEST_F(SettingsStoreTest, ANumberedSwitchKeepsItsMeaningThroughASave) {
    const struct {
        RegValue stored;
        const wchar_t* saved;
    } cases[] = {
        {RegDword(1), L"TRUE"},
        {RegDword(7), L"TRUE"},
        {RegDword(0), L"FALSE"},
        {Bytes(regtype::Binary, {1}), L"TRUE"},
        {Bytes(regtype::Qword, {0, 0, 0, 0, 1, 0, 0, 0}), L"TRUE"}, // 2^32
        {Bytes(regtype::Qword, {0, 0, 0, 0, 0, 0, 0, 0}), L"FALSE"},
    };
    for (const auto& c : cases) {
        MemoryHive h;
        FakeWindow w;
        SettingsStore s{h, w, {}};
        h.Put(kSettingsKey, L"isEnglish", c.stored);
        EXPECT_TRUE(s.RestoreSettings().unreadSettings.empty());
        ASSERT_TRUE(s.SaveSettings());
        EXPECT_EQ(h.Get(kSettingsKey, L"isEnglish"), RegString(c.saved)) << c.saved;
    }
}

TEST(UnreadSettingsMessage, NamesAFewAndCountsTheRest) {
    const struct {
        std::vector<std::wstring> names;
        const wchar_t* message;
    } cases[] = {
        {{}, L""},
        {{L"colLunar"}, L"읽을 수 없는 설정을 기본값으로 바꿉니다: 음력 색상"},
        {{L"is24Hour", L"COLYEAR"},
         L"읽을 수 없는 설정을 기본값으로 바꿉니다: 24시간제로 표시, 연도 색상"},
        {{L"a", L"b", L"c", L"d", L"e"}, L"읽을 수 없는 설정을 기본값으로 바꿉니다: a, b, c, d, e"},
        {{L"a", L"b", L"c", L"d", L"e", L"f", L"g"},
         L"읽을 수 없는 설정을 기본값으로 바꿉니다: a, b, c, d, e 외 2개"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnreadSettingsMessage(c.names), c.message);
    texts::SetLanguage(texts::Language::English);
    EXPECT_EQ(UnreadSettingsMessage({L"is24Hour", L"colYear"}),
              L"Settings that cannot be read are set to their defaults: 24-hour clock, Colour of "
              L"the year");
    texts::SetLanguage(texts::Language::Korean);
}

// Every setting a message can name has a caption of its own, in both
// languages, never its registry name.
TEST(UnreadSettingsMessage, EverySettingIsNamedByItsCaption) {
    std::vector<std::wstring> seen;
    for (const SettingField& row : kSettingFields) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.name)));
        for (const texts::Language language : {texts::Language::Korean, texts::Language::English}) {
            texts::SetLanguage(language);
            const std::wstring caption = SettingCaption(row.name);
            EXPECT_FALSE(caption.empty());
            EXPECT_NE(caption, row.name);
            if (language == texts::Language::Korean) seen.push_back(caption);
        }
        texts::SetLanguage(texts::Language::Korean);
    }
    // No two settings share one.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

// Ctrl and the wheel step the size by 25 % within 100 to 300 %.
TEST(SettingsTable, SizeStepsStayWithinTheSizes) {
    struct Case {
        int percent, steps, stepped;
    };
    const Case cases[] = {
        {100, 1, 125},  {125, 1, 150},  {275, 1, 300},           {300, 1, 300},
        {300, -1, 275}, {100, -1, 100}, {150, 3, 225},           {150, -9, 100},
        {200, 0, 200},  {100, 40, 300}, {200, -2147483647, 100}, {200, 2147483647, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SteppedSizePercent(c.percent, c.steps), c.stepped)
            << c.percent << " by " << c.steps;
}

// Each row of the settings table fills a member of its own: a value other
// than the default changes what that row reads back and no other row's.
TEST(SettingsTable, EachRowFillsItsOwnMember) {
    const UserSettings defaults = DefaultSettings();
    for (const SettingField& row : kSettingFields) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.name)));
        SettingValue other;
        switch (row.kind) {
        case SettingKind::Switch:
            other = SettingValue::Bool(row.defaultValue == 0);
            break;
        case SettingKind::IntegerSwitch:
            other = SettingValue::Int(row.defaultValue == 0 ? 1 : 0);
            break;
        case SettingKind::Integer:
            other = SettingValue::Int(row.defaultValue == row.min ? row.max : row.min);
            break;
        case SettingKind::Rgb:
            other = SettingValue::Int(row.defaultValue ^ 0x010101);
            break;
        }
        UserSettings s = defaults;
        LoadField(row, other, s);
        EXPECT_EQ(StoredField(row, s), other);
        for (const SettingField& each : kSettingFields) {
            if (&each == &row) continue;
            EXPECT_EQ(StoredField(each, s), StoredField(each, defaults))
                << ::testing::PrintToString(std::wstring(each.name));
        }
    }
}

// What was read is saved again as it was, also where the program sees it
// brought into range; what the program changes is saved as it sees it.
TEST_F(SettingsStoreTest, OutOfRangeValuesAreSavedAsReadUntilChanged) {
    Put(L"Trans", RegDword(5));
    Put(L"isShadow", RegDword(0x7FFFFFFF));
    Put(L"colToday", RegDword(0xFF123456));
    Put(L"colSun", RegDword(0x01000000));
    store.RestoreSettings();
    EXPECT_EQ(store.Current().opacity, 10);
    EXPECT_TRUE(store.Current().outline);
    EXPECT_EQ(store.Current().OutlineWidth(), 1);
    EXPECT_EQ(store.Current().todayColour, 0x123456u);
    store.Set(&UserSettings::sundayColour, 0x0000FF);
    ASSERT_TRUE(store.SaveSettings());
    EXPECT_EQ(hive.Get(kSettingsKey, L"Trans"), RegDword(5));
    EXPECT_EQ(hive.Get(kSettingsKey, L"isShadow"), RegDword(0x7FFFFFFF));
    EXPECT_EQ(hive.Get(kSettingsKey, L"colToday"), RegDword(0xFF123456));
    EXPECT_EQ(hive.Get(kSettingsKey, L"colSun"), RegDword(0x0000FF));
}

// Each typed setting is kept under its registry name and kind.
TEST_F(SettingsStoreTest, TypedSettingsAreKeptUnderTheirNames) {
    struct Case {
        std::function<void(SettingsStore&)> set;
        const wchar_t* name;
        SettingValue kept;
    };
    const std::vector<Case> cases{
        {[](SettingsStore& s) { s.Set(&UserSettings::autoToday, false); }, L"isAutoToday",
         SettingValue::Bool(false)},
        {[](SettingsStore& s) { s.Set(&UserSettings::clock24Hour, true); }, L"is24Hour",
         SettingValue::Bool(true)},
        {[](SettingsStore& s) { s.Set(&UserSettings::showLunarLine, false); }, L"isLunar",
         SettingValue::Bool(false)},
        {[](SettingsStore& s) { s.Set(&UserSettings::outline, false); }, L"isShadow",
         SettingValue::Int(0)},
        {[](SettingsStore& s) { s.Set(&UserSettings::outline, true); }, L"isShadow",
         SettingValue::Int(1)},
        {[](SettingsStore& s) { s.Set(&UserSettings::opacity, 128); }, L"Trans",
         SettingValue::Int(128)},
        {[](SettingsStore& s) { s.Set(&UserSettings::amPmColour, 0x0C0C0C); }, L"colAM",
         SettingValue::Int(0x0C0C0C)},
        {[](SettingsStore& s) { s.Set(&UserSettings::lunarColour, 0x123456); }, L"colLunar",
         SettingValue::Int(0x123456)},
        {[](SettingsStore& s) { s.Set(&UserSettings::holidaysInSundayColour, false); },
         L"isHoliday", SettingValue::Bool(false)},
        {[](SettingsStore& s) { s.Set(&UserSettings::ownDayColour, 0xFF00FF); }, L"colOwnDay",
         SettingValue::Int(0xFF00FF)},
    };
    for (const auto& c : cases) {
        MemoryHive h;
        FakeWindow w;
        SettingsStore s{h, w, {}};
        c.set(s);
        EXPECT_EQ(StoredValueOf(s, c.name), c.kept)
            << ::testing::PrintToString(std::wstring(c.name));
        EXPECT_EQ(TypedAsStored(s, c.name), c.kept)
            << ::testing::PrintToString(std::wstring(c.name));
        EXPECT_EQ(s.StoredValues().size(), std::size_t{kSettingCount});
    }
}

// A load always asks for a save at the next save moment; after a save only
// a change does.
TEST_F(SettingsStoreTest, SaveIsDueAfterALoadAndAfterEveryChange) {
    struct Step {
        std::function<void(SettingsStore&)> act;
        bool saved;
    };
    const std::vector<Step> steps{
        {[](SettingsStore& s) { s.RestoreSettings(); }, false},
        {[](SettingsStore& s) { s.SaveSettings(); }, true},
        {[](SettingsStore& s) { s.Set(&UserSettings::opacity, 255); }, true}, // same value
        {[](SettingsStore& s) { s.Set(&UserSettings::opacity, 200); }, false},
        {[](SettingsStore& s) { s.SaveSettings(); }, true},
        {[](SettingsStore& s) { s.PutBack(s.Hold()); }, true},                // the same values
        {[](SettingsStore& s) { s.Set(&UserSettings::opacity, 200); }, true}, // typed, same value
        {[](SettingsStore& s) { s.Set(&UserSettings::showClock, false); }, false},
        {[](SettingsStore& s) { s.SaveSettings(); }, true},
        {[](SettingsStore& s) { s.NoteLocationChanged(); }, false},
        {[](SettingsStore& s) { s.RestoreSettings(); }, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act(store);
        EXPECT_EQ(store.IsSaved(), steps[i].saved) << "step " << i;
    }
}

// A save after a load writes what the registry does not hold already: a
// setting changed since, one stored broken or as another kind (which the
// load fell back from or read through), one missing; an unchanged one is
// not written, nor one stored out of range and kept as read. The plain
// location is written beside the screen size's own, which the load read
// instead of it.
TEST_F(SettingsStoreTest, ASaveWritesOnlyWhatTheRegistryDoesNotHold) {
    using Names = std::vector<std::wstring>;
    const Names plainLocation{L"MinMaxPos", L"NormPos"};
    struct Case {
        const char* what;
        std::function<void(MemoryHive&)> stored;  // after the last run's save
        std::function<void(SettingsStore&)> then; // after the load
        Names written;                            // besides the plain location
    };
    const std::vector<Case> cases{
        {"nothing changed", [](MemoryHive&) {}, [](SettingsStore&) {}, {}},
        {"one setting changed",
         [](MemoryHive&) {},
         [](SettingsStore& s) { s.Set(&UserSettings::opacity, 77); },
         {L"Trans"}},
        {"changed and changed back",
         [](MemoryHive&) {},
         [](SettingsStore& s) {
             s.Set(&UserSettings::showClock, false);
             s.Set(&UserSettings::showClock, true);
         },
         {}},
        {"a switch stored broken falls back and is repaired",
         [](MemoryHive& h) { h.Put(kSettingsKey, L"isTimer", RegString(L"maybe")); },
         [](SettingsStore&) {},
         {L"isTimer"}},
        {"a colour stored as text is read and written as a number",
         [](MemoryHive& h) { h.Put(kSettingsKey, L"colSun", RegString(L"255")); },
         [](SettingsStore&) {},
         {L"colSun"}},
        {"a switch stored as a number is written as the program writes it",
         [](MemoryHive& h) { h.Put(kSettingsKey, L"isEnglish", RegDword(1)); },
         [](SettingsStore&) {},
         {L"isEnglish"}},
        {"a missing setting is written",
         [](MemoryHive& h) { h.DeleteValue(kSettingsKey, L"isLunar"); },
         [](SettingsStore&) {},
         {L"isLunar"}},
        {"out of range, kept as read",
         [](MemoryHive& h) { h.Put(kSettingsKey, L"Trans", RegDword(5)); },
         [](SettingsStore&) {},
         {}},
        {"the window moved",
         [](MemoryHive&) {},
         [this](SettingsStore& s) {
             window.placement.normal = {100, 200, 250, 400};
             s.NoteLocationChanged();
         },
         {L"NormPos(1280x1024)"}},
    };
    for (const auto& c : cases) {
        MemoryHive h;
        window.placement = FakeWindow{}.placement;
        {
            SettingsStore last{h, window, {}};
            last.Set(&UserSettings::english, false);
            ASSERT_TRUE(last.SaveSettings());
        }
        c.stored(h);
        SettingsStore s{h, window, {}};
        s.RestoreSettings();
        c.then(s);
        h.ForgetWrites();
        ASSERT_TRUE(s.SaveSettings()) << c.what;
        Names expected = plainLocation;
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        Names written = h.Writes();
        std::sort(expected.begin(), expected.end());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, expected) << c.what;
        // Whatever was skipped, the registry holds what a save of everything writes.
        MemoryHive everything;
        SettingsStore all{everything, window, {}};
        all.PutBack(s.Hold());
        ASSERT_TRUE(all.SaveSettings());
        for (const auto& e : *everything.Values(kSettingsKey))
            EXPECT_EQ(h.Get(kSettingsKey, e.name), e.value) << c.what;
    }
}

// What a save can no longer take as held is written again: after a failed
// write, after the key was removed while the program ran, and after a load
// found the registry changed.
TEST_F(SettingsStoreTest, ASaveWritesAgainWhatItCannotTakeAsHeld) {
    const std::size_t everything = SettingsStore::Defaults().size() + 7;
    const struct {
        const char* what;
        std::function<void(MemoryHive&, SettingsStore&)> between; // the first save and the next
        std::size_t written;
    } cases[] = {
        {"the key removed", [](MemoryHive& h, SettingsStore&) { h.DeleteKey(kSettingsKey); },
         everything},
        {"a value changed by another program, then loaded",
         [](MemoryHive& h, SettingsStore& s) {
             h.Put(kSettingsKey, L"Trans", RegDword(9));
             s.RestoreSettings();
         },
         2}, // the plain location, which the load does not read
        {"nothing", [](MemoryHive&, SettingsStore&) {}, 0},
    };
    for (const auto& c : cases) {
        MemoryHive h;
        SettingsStore s{h, window, {}};
        ASSERT_TRUE(s.SaveSettings());
        c.between(h, s);
        h.ForgetWrites();
        ASSERT_TRUE(s.SaveSettings()) << c.what;
        EXPECT_EQ(h.Writes().size(), c.written) << c.what;
        EXPECT_EQ(h.Get(kSettingsKey, L"isTimer"), RegString(L"TRUE")) << c.what;
    }

    // A failed write leaves its value unknown: the next save tries it again
    // (and fails again), rather than taking it as held.
    MemoryHive h;
    SettingsStore s{h, window, {}};
    ASSERT_TRUE(s.SaveSettings());
    s.Set(&UserSettings::opacity, 99);
    h.FailValue(kSettingsKey, L"Trans");
    EXPECT_FALSE(s.SaveSettings());
    EXPECT_FALSE(s.SaveSettings());
    EXPECT_EQ(h.Get(kSettingsKey, L"Trans"), RegDword(255));
}

TEST_F(SettingsStoreTest, RegistryErrorsStopWithTheirMessage) {
    enum class Op { Load, Save };
    struct Case {
        Op op;
        std::function<void(MemoryHive&)> fail;
        std::wstring message;
        const wchar_t* lastDone; // setting loaded or written before the stop
        const wchar_t* firstSkipped;
    };
    const std::wstring key = kSettingsKey;
    const std::vector<Case> cases{
        {Op::Load, [&](MemoryHive& h) { h.FailOpenForRead(key); },
         L"레지스트리 키 \"Software\\TulmaCalendar\"을(를) 읽기 위해 열 수 없습니다.", nullptr,
         L"isEnglish"},
        {Op::Load, [&](MemoryHive& h) { h.FailValue(key, L"colYear"); },
         L"레지스트리 키 \"Software\\TulmaCalendar\"의 값 \"colYear\"에 접근할 수 없습니다.",
         L"colTime", L"colYear"},
        {Op::Save, [&](MemoryHive& h) { h.FailCreate(key); },
         L"레지스트리 키 'Software\\TulmaCalendar'을(를) 만들 수 없습니다.", nullptr, L"isEnglish"},
        {Op::Save, [&](MemoryHive& h) { h.CreateKey(key), h.FailOpenForWrite(key); },
         L"레지스트리 키 \"Software\\TulmaCalendar\"을(를) 쓰기 위해 열 수 없습니다.", nullptr,
         L"isEnglish"},
        {Op::Save, [&](MemoryHive& h) { h.FailValue(key, L"isTimer"); },
         L"레지스트리 키 \"Software\\TulmaCalendar\"의 값 \"isTimer\"에 접근할 수 없습니다.",
         L"isAutoStartUp", L"isTimer"},
    };
    for (const auto& c : cases) {
        MemoryHive h;
        FakeWindow w;
        std::vector<std::wstring> shown;
        SettingsStore s{h, w, [&](const std::wstring& m) { shown.push_back(m); }};
        if (c.op == Op::Load) {
            // Every setting stored with a value other than its default.
            for (const auto& d : SettingsStore::Defaults())
                h.Put(key, d.name,
                      d.value.IsBool() ? RegString(d.value.AsBool() ? L"N" : L"Y") : RegDword(5));
            c.fail(h);
            EXPECT_FALSE(s.RestoreSettings().completed);
            bool done = c.lastDone != nullptr;
            for (const auto& d : SettingsStore::Defaults()) {
                if (c.firstSkipped && SameNameIgnoringCase(d.name, c.firstSkipped)) done = false;
                EXPECT_EQ(StoredValueOf(s, d.name) != d.value, done) << d.name.size();
            }
        } else {
            c.fail(h);
            EXPECT_FALSE(s.SaveSettings());
            EXPECT_EQ(h.Get(key, c.firstSkipped), std::nullopt);
            if (c.lastDone)
                EXPECT_TRUE(h.Get(key, c.lastDone).has_value());
            else
                EXPECT_EQ(h.Get(key, L"FormVersion"), std::nullopt);
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.message);
    }
}

// A save the user asked for gives its message back instead of reporting
// it, and a failed one is not counted as made, so the save at exit tries
// again; a successful one counts.
TEST_F(SettingsStoreTest, AskedForSaveGivesItsFaultAndStaysDue) {
    const std::wstring key = kSettingsKey;
    store.Set(&UserSettings::english, true);
    hive.FailValue(key, L"colSun");
    EXPECT_EQ(store.TrySaveSettings(),
              RegistryErrorMessage(HiveStatus::AccessValueFailed, key, L"colSun"));
    EXPECT_FALSE(store.IsSaved());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(hive.Get(key, L"colSun"), std::nullopt);
    EXPECT_EQ(hive.Get(key, L"isEnglish"), RegString(L"TRUE")) << "written up to the fault";

    MemoryHive good;
    SettingsStore other{good, window, [this](const std::wstring& m) { messages.push_back(m); }};
    other.Set(&UserSettings::opacity, 77);
    EXPECT_EQ(other.TrySaveSettings(), L"");
    EXPECT_TRUE(other.IsSaved());
    EXPECT_EQ(good.Get(key, L"Trans"), RegDword(77));
}

// The first start's language is the machine's default of the switch: the
// setting takes it, a stored choice wins over it, and it stays the default.
TEST_F(SettingsStoreTest, LanguageDefaultOfTheMachine) {
    for (const bool english : {true, false}) {
        for (const wchar_t* stored : {static_cast<const wchar_t*>(nullptr), L"TRUE", L"FALSE"}) {
            SCOPED_TRACE(testing::Message() << english << " " << (stored ? "stored" : "none"));
            MemoryHive h;
            if (stored) h.Put(kSettingsKey, L"isEnglish", RegString(stored));
            SettingsStore s{h, window, [](const std::wstring&) {}};
            EXPECT_FALSE(s.DefaultsHere().english);
            s.SetDefault(&UserSettings::english, english);
            EXPECT_EQ(s.Current().english, english);
            s.RestoreSettings();
            EXPECT_EQ(s.Current().english, stored ? std::wstring(stored) == L"TRUE" : english);
            EXPECT_EQ(s.DefaultsHere().english, english);
            UserSettings expected = DefaultSettings();
            expected.english = english;
            EXPECT_EQ(s.DefaultsHere(), expected);
        }
    }
}

TEST(RunValue, IsWrittenQuotedAndDeleted) {
    MemoryHive hive;
    WriteRunValue(hive, L"C:\\Program Files\\Tulma\\TulmaCalendar.exe");
    EXPECT_EQ(hive.Get(kRunKey, L"TulmaCalendar"),
              RegString(L"\"C:\\Program Files\\Tulma\\TulmaCalendar.exe\""));
    DeleteRunValue(hive);
    EXPECT_EQ(hive.Get(kRunKey, L"TulmaCalendar"), std::nullopt);
    DeleteRunValue(hive); // deleting twice is no error
}

TEST(RunValue, ErrorsAreIgnored) {
    MemoryHive hive;
    hive.FailCreate(kRunKey);
    WriteRunValue(hive, L"C:\\TulmaCalendar.exe");
    EXPECT_FALSE(hive.KeyExists(kRunKey));
}

} // namespace
} // namespace tulma
