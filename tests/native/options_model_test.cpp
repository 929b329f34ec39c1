// The options dialog's logic over a settings store in memory: loading what
// the controls can show, defaults, templates, the chooser's near-black rule
// the settings written on OK, and the first page's switches: one row each,
// in the classic keyboard order.
#include "support/MemoryHive.h"
#include "support/NoWindow.h"
#include "support/StoredSettings.h"
#include "core/Texts.h"
#include "widget/OptionsModel.h"
#include "settings/RegistryReader.h"
#include "settings/RunValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <stdexcept>

namespace tulma {
namespace {

// Members are built in the order they stand, so the hive and the window must stay above the store
// that is constructed from them. Each test gets its own fixture, so nothing a test stores reaches
// the next one.
class OptionsModelTest : public ::testing::Test {
  protected:
    MemoryHive hive;
    NoWindow window{1024, 768, {{0, 0, 1024, 738}}};
    SettingsStore store{hive, window, [](const std::wstring&) {}};
};

// The defaults of a fresh installation, as the dialog's "기본값" shows them.
OptionValues FreshInstallation() {
    // Members not assigned below, such as sizePercent, weekFromMonday and templateItem, keep the
    // initial values OptionValues gives them, and comparisons against this object count on those
    // too.
    OptionValues v;
    // The values go by position, in the row order of kOptionSwitches: english first, weekNumbers
    // last. A new or moved row there has to be matched here, or the values silently shift to the
    // wrong switches.
    v.switches = {false, false, false, false, true, true, true,
                  true,  true,  true,  false, true, false};
    v.opacity = 255;
    // Row order again: AM, Time, Year, Month, Mon, Sat, Sun, Today, Lunar, own days.
    v.colours = {0x80FF80, 0x80FF80, 0xFF8080, 0x80FFFF, 0xFFFFFF,
                 0xFFFF80, 0x8080FF, 0x71B8FF, 0xFFFFFF, 0x80FF80};
    return v;
}

// The store's values as the program sees them: opacity within the track
// bar's 10..255, the outline box on for any width but 0.
TEST_F(OptionsModelTest, LoadsWhatTheControlsCanShow) {
    struct Case {
        const wchar_t* setting;
        SettingValue stored;
        int opacity;                       // expected track bar position
        // Left null in the rows that test only the opacity; the loop then skips the check of the
        // box.
        bool UserSettings::*box = nullptr; // the box whose check state is expected
        bool on = false;
    } cases[] = {
        {L"Trans", SettingValue::Int(5), 10},
        {L"Trans", SettingValue::Int(-40), 10},
        {L"Trans", SettingValue::Int(10), 10},
        {L"Trans", SettingValue::Int(128), 128},
        {L"Trans", SettingValue::Int(255), 255},
        {L"Trans", SettingValue::Int(300), 255},
        {L"isShadow", SettingValue::Int(1), 255, &UserSettings::outline, true},
        {L"isShadow", SettingValue::Int(2), 255, &UserSettings::outline, true},
        {L"isShadow", SettingValue::Int(0x7FFFFFFF), 255, &UserSettings::outline, true},
        {L"isShadow", SettingValue::Int(0), 255, &UserSettings::outline, false},
        {L"isShadow", SettingValue::Int(-1), 255, &UserSettings::outline, true},
        {L"ISENGLISH", SettingValue::Bool(true), 255, &UserSettings::english, true},
        {L"is24Hour", SettingValue::Int(7), 255, &UserSettings::clock24Hour,
         true}, // non-zero is true
        {L"isAutoToday", SettingValue::Bool(false), 255, &UserSettings::autoToday, false},
        {L"isAutoStartUp", SettingValue::Bool(false), 255, &UserSettings::autoStartup, false},
        {L"isShowTaskbar", SettingValue::Bool(true), 255, &UserSettings::showTaskbar, true},
        {L"isStayOnTop", SettingValue::Bool(true), 255, &UserSettings::stayOnTop, true},
        {L"isHoliday", SettingValue::Bool(false), 255, &UserSettings::holidaysInSundayColour,
         false},
        {L"isShowOnDesktop", SettingValue::Bool(false), 255, &UserSettings::showOnDesktop, false},
        {L"isTrayIcon", SettingValue::Bool(false), 255, &UserSettings::trayIcon, false},
        {L"isClickThrough", SettingValue::Bool(true), 255, &UserSettings::clickThrough, true},
        {L"isHideOnFullScreen", SettingValue::Bool(false), 255, &UserSettings::hideOnFullScreen,
         false},
        {L"isWeekNumber", SettingValue::Bool(true), 255, &UserSettings::weekNumbers, true},
    };
    for (const Case& c : cases) {
        // Copying the wide name character by character into a narrow string works only because the
        // setting names here are plain ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.setting, c.setting + wcslen(c.setting))
                                        << " " << c.stored.AsInt());
        // A fresh hive and store for each row, because a Trans value from an earlier row would
        // otherwise spoil the 255 that the later rows expect as the default opacity.
        MemoryHive h;
        SettingsStore s{h, window, [](const std::wstring&) {}};
        // One row passes the name as ISENGLISH, in capitals, and still has to reach the english
        // switch: names are matched without regard to case.
        LoadStoredValue(h, s, c.setting, c.stored);
        OptionValues v = LoadOptionValues(s.Current());
        EXPECT_EQ(v.opacity, c.opacity);
        if (c.box) {
            EXPECT_EQ(v.Switch(c.box), c.on);
        }
        // Loading gives item 0, no template, whatever is stored; the chosen template is not worked
        // out from the colours.
        EXPECT_EQ(v.templateItem, 0);
    }
}

TEST_F(OptionsModelTest, LoadsTheColoursIntoTheirRows) {
    // Each row gets a different multiple of 0x010203, from 0x010203 up to 0x0A141E for the tenth,
    // so two swapped rows would show. No byte overflows into its neighbour, as the largest is 3 *
    // 10 = 30.
    for (int i = 0; i < kColourCount; ++i)
        store.Set(kColourRows[i].setting, 0x010203 * (i + 1));
    OptionValues v = LoadOptionValues(store.Current());
    for (int i = 0; i < kColourCount; ++i)
        EXPECT_EQ(v.colours[i], static_cast<Colour>(0x010203 * (i + 1)));
}

TEST_F(OptionsModelTest, DefaultsAreAFreshInstallation) {
    EXPECT_EQ(DefaultOptionValues(), FreshInstallation());
    // The second way to the same values: through the store's own defaults instead of the dialog's,
    // so the two sets cannot drift apart unnoticed.
    EXPECT_EQ(LoadOptionValues(store.Current()),
              FreshInstallation()); // a new store holds the defaults
}

TEST_F(OptionsModelTest, OkWritesItsSettingsAndLeavesTheOthers) {
    // These four settings have no control in the dialog. They are put into the hive in both forms,
    // text and number, and must come through the save as they were.
    hive.Put(kSettingsKey, L"isTimer", RegString(L"FALSE"));
    hive.Put(kSettingsKey, L"isCalendar", RegString(L"FALSE"));
    hive.Put(kSettingsKey, L"isLunar", RegDword(0));
    hive.Put(kSettingsKey, L"isWallpaperMonthly", RegString(L"TRUE")); // the composer's
    // Has to follow the Put calls: this is what brings the hive's values into the store, which was
    // built while the hive was still empty.
    store.RestoreSettings();
    OptionValues v;
    // Every switch but the outline is the opposite of a fresh installation, so a switch that the
    // save forgets keeps its default and fails its row below. The outline is on in both.
    v.switches = {true,  true,  true,  true, false, true, false,
                  false, false, false, true, false, true};
    v.opacity = 42;
    v.sizePercent = 175;
    v.weekFromMonday = true;
    // The values 1 to 8 are near black, yet they are expected back as they are: the dark grey rule
    // of ChosenColour belongs to the choosing of a colour, not to the save.
    v.colours = {1, 2, 3, 4, 5, 6, 7, 8, 0xFFFFFF, 0x0000FF};
    // Saving must not apply the template again. Item 3 would set AM to 0x80FF80, but the expected
    // colAM is the 1 from the colours above.
    v.templateItem = 3;
    v.holidayReminder = true;
    SaveOptionValues(v, store, hive, L"C:\\Program Files\\Tulma\\TulmaCalendar.exe");

    struct Expect {
        const wchar_t* name;
        SettingValue value;
    } expected[] = {
        {L"isEnglish", SettingValue::Bool(true)},
        {L"is24Hour", SettingValue::Bool(true)},
        {L"isStayOnTop", SettingValue::Bool(true)},
        {L"isShowTaskbar", SettingValue::Bool(true)},
        {L"isAutoToday", SettingValue::Bool(false)},
        {L"isShadow", SettingValue::Int(1)},
        {L"isAutoStartUp", SettingValue::Bool(false)},
        {L"Trans", SettingValue::Int(42)},
        {L"colAM", SettingValue::Int(1)},
        {L"colTime", SettingValue::Int(2)},
        {L"colYear", SettingValue::Int(3)},
        {L"colMonth", SettingValue::Int(4)},
        {L"colMon", SettingValue::Int(5)},
        {L"colSat", SettingValue::Int(6)},
        {L"colSun", SettingValue::Int(7)},
        {L"colToday", SettingValue::Int(8)},
        {L"colLunar", SettingValue::Int(0xFFFFFF)},
        {L"isHoliday", SettingValue::Bool(false)},
        {L"colOwnDay", SettingValue::Int(0x0000FF)},
        {L"isHolidayReminder", SettingValue::Bool(true)},
        {L"isShowOnDesktop", SettingValue::Bool(false)},
        {L"isTrayIcon", SettingValue::Bool(false)},
        {L"isClickThrough", SettingValue::Bool(true)},
        {L"isHideOnFullScreen", SettingValue::Bool(false)},
        {L"isTimer", SettingValue::Bool(false)},
        {L"isCalendar", SettingValue::Bool(false)},
        {L"isLunar", SettingValue::Bool(false)},
        {L"isWallpaperMonthly", SettingValue::Bool(true)},
        {L"WidgetSize", SettingValue::Int(175)},
        {L"isWeekFromMonday", SettingValue::Bool(true)},
        {L"isWeekNumber", SettingValue::Bool(true)},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(StoredValueOf(store, e.name), e.value)
            << testing::PrintToString(std::wstring(e.name));
    // No setting added under another name.
    EXPECT_EQ(store.StoredValues().size(), std::size_t{kSettingCount});
}

// Opened and confirmed unchanged, the dialog writes what it showed.
TEST_F(OptionsModelTest, OkWritesWhatTheControlsShowed) {
    struct Case {
        const wchar_t* setting;
        // The two differ where the control cannot show the stored value: a Trans of 5 loads as 10
        // and is written as 10, an outline width of 2 becomes a checked box and then 1, and a size
        // of 137 becomes 125. A colour loses its top byte.
        SettingValue stored, written;
    } cases[] = {
        {L"Trans", SettingValue::Int(5), SettingValue::Int(10)},
        {L"Trans", SettingValue::Int(300), SettingValue::Int(255)},
        {L"isShadow", SettingValue::Int(2), SettingValue::Int(1)},
        {L"isShadow", SettingValue::Int(0x7FFFFFFF), SettingValue::Int(1)},
        {L"isShadow", SettingValue::Bool(true), SettingValue::Int(1)},
        {L"colAM", SettingValue::Int(static_cast<std::int32_t>(0xFF123456)),
         SettingValue::Int(0x123456)},
        {L"isEnglish", SettingValue::Int(3), SettingValue::Bool(true)},
        // The size's list shows its nearest step.
        {L"WidgetSize", SettingValue::Int(137), SettingValue::Int(125)},
        {L"WidgetSize", SettingValue::Int(900), SettingValue::Int(300)},
        {L"WidgetSize", SettingValue::Int(-7), SettingValue::Int(100)},
    };
    for (const Case& c : cases) {
        MemoryHive h;
        SettingsStore s{h, window, [](const std::wstring&) {}};
        LoadStoredValue(h, s, c.setting, c.stored);
        // Load and save with no change between them, as when the user opens the dialog and presses
        // OK.
        SaveOptionValues(LoadOptionValues(s.Current()), s, h, L"C:\\t.exe");
        EXPECT_EQ(StoredValueOf(s, c.setting), c.written)
            << testing::PrintToString(std::wstring(c.setting));
    }
}

TEST_F(OptionsModelTest, OkWritesOrDeletesTheRunValueAtOnce) {
    const std::wstring exe = L"C:\\Program Files\\Tulma\\TulmaCalendar.exe";
    struct Case {
        // Whether a Run value exists already, and whether the box is checked; the four rows are
        // all the combinations.
        bool before, checked;
    } cases[] = {{false, true}, {true, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        MemoryHive h;
        // The old value names another path, so the row with both true shows that the value is
        // replaced and not merely left because one exists.
        if (c.before) h.Put(kRunKey, kRunValueName, RegString(L"\"D:\\old.exe\""));
        OptionValues v = FreshInstallation();
        v.Switch(&UserSettings::autoStartup) = c.checked;
        // The store belongs to the fixture's hive while the hive passed here is the row's own, so
        // the Run value has to be written through this argument.
        SaveOptionValues(v, store, h, exe);
        std::optional<RegValue> run = h.Get(kRunKey, kRunValueName);
        if (c.checked) {
            ASSERT_TRUE(run.has_value());
            // The path is stored in quotes, since it holds a space in \"Program Files\" and
            // Windows reads the Run value as a command line.
            EXPECT_EQ(*run, RegString(L"\"" + exe + L"\""));
        } else {
            // Also covers the row where there was nothing to delete.
            EXPECT_FALSE(run.has_value());
        }
    }
}

TEST_F(OptionsModelTest, RunKeyErrorsStillWriteEveryOtherSetting) {
    hive.FailOpenForWrite(kRunKey);
    OptionValues v = FreshInstallation();
    v.opacity = 77;
    v.colours[kOwnDayColour] = 0x123456;
    // Checked tries to write the Run value and unchecked to delete it; with the key refused,
    // neither may stop the rest of the save.
    for (bool checked : {true, false}) {
        v.Switch(&UserSettings::autoStartup) = checked;
        SaveOptionValues(v, store, hive, L"C:\\t.exe");
        EXPECT_EQ(store.Current().opacity, 77);
        EXPECT_EQ(store.Current().ownDayColour, 0x123456u);
        // The stored setting follows the box even though the Run value itself could not be
        // changed.
        EXPECT_EQ(store.Current().autoStartup, checked);
    }
}

TEST_F(OptionsModelTest, DefaultsThenOkWritesTheStoreDefaults) {
    // Every setting is first moved off its default: booleans are negated and numbers have bits
    // flipped, so an opacity of 255 becomes 165. XOR with a constant other than zero never gives
    // the same number back, so a default found later was really written.
    for (const StoredValue& d : SettingsStore::Defaults())
        LoadStoredValue(hive, store, d.name,
                        d.value.IsBool() ? SettingValue::Bool(!d.value.AsBool())
                                         : SettingValue::Int(d.value.AsInt() ^ 0x5A));
    SaveOptionValues(DefaultOptionValues(), store, hive, L"C:\\t.exe");
    for (const StoredValue& d : SettingsStore::Defaults()) {
        // Not in the dialog: the calendar's buttons' and the composer's.
        bool untouched = d.name == L"isTimer" || d.name == L"isCalendar" || d.name == L"isLunar" ||
                         d.name == L"isWallpaperMonthly";
        // Settings outside the dialog must still hold the moved value; finding their default here
        // would mean that OK overwrote them.
        if (untouched)
            EXPECT_NE(StoredValueOf(store, d.name), d.value);
        else
            EXPECT_EQ(StoredValueOf(store, d.name), d.value);
    }
}

// "기본값" on an English Windows keeps the program English: the language
// switch's default is the one the first start took from Windows.
TEST_F(OptionsModelTest, DefaultsKeepTheLanguageOfTheFirstStart) {
    for (const bool english : {true, false}) {
        SettingsStore s{hive, window, [](const std::wstring&) {}};
        s.SetDefault(&UserSettings::english, english);
        // The current value is set against the default, so the expectations below hold only if the
        // language comes from DefaultsHere and not from the current settings.
        s.Set(&UserSettings::english, !english);
        OptionValues expected = FreshInstallation();
        expected.Switch(&UserSettings::english) = english;
        EXPECT_EQ(DefaultOptionValues(s.DefaultsHere()), expected);
        SaveOptionValues(DefaultOptionValues(s.DefaultsHere()), s, hive, L"C:\\t.exe");
        // The save has to turn the language back from the opposite value set above.
        EXPECT_EQ(s.Current().english, english);
    }
}

// OK puts the settings into the registry at once, not only at exit. A save
// the registry refuses gives the message, and the store, the registry and
// the Run value keep what they held before.
TEST_F(OptionsModelTest, OkSavesTheSettingsAtOnce) {
    const std::wstring key = kSettingsKey, exe = L"C:\\t.exe";
    OptionValues v = FreshInstallation();
    v.Switch(&UserSettings::english) = true;
    // With the box off, a successful save deletes the Run value, so a Run value that survives a
    // refused save shows that the step was not taken or was undone.
    v.Switch(&UserSettings::autoStartup) = false;
    v.opacity = 99;
    v.colours[6] = 0x010203; // colSun
    struct Case {
        const wchar_t* refused; // the value the registry refuses; none: all taken
    } cases[] = {{nullptr}, {L"colSun"}, {L"isEnglish"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.refused ? c.refused : L"-")));
        MemoryHive h;
        h.Put(kRunKey, kRunValueName, RegString(L"\"C:\\old.exe\""));
        SettingsStore s{h, window, [](const std::wstring&) {}};
        s.RestoreSettings();
        // This first save fills the registry with the defaults; they are the old values that the
        // checks after a refusal read back.
        ASSERT_TRUE(s.SaveSettings());
        // A copy taken before the attempt, compared with the store after a refusal.
        const UserSettings before = s.Current();
        // Set only after the first save, which would otherwise be refused itself.
        if (c.refused) h.FailValue(key, c.refused);
        const std::wstring fault = ApplyOptionValues(v, s, h, exe);
        if (!c.refused) {
            EXPECT_EQ(fault, L"");
            EXPECT_TRUE(s.IsSaved());
            EXPECT_EQ(h.Get(key, L"isEnglish"), RegString(L"TRUE"));
            EXPECT_EQ(h.Get(key, L"Trans"), RegDword(99));
            EXPECT_EQ(h.Get(key, L"colSun"), RegDword(0x010203));
            EXPECT_EQ(h.Get(kRunKey, kRunValueName), std::nullopt);
            // The checks below are for the refused rows only.
            continue;
        }
        // The message carries the registry's own error, with the key and the name of the refused
        // value.
        EXPECT_EQ(fault, texts::Format(
                             texts::kSettingsNotSaved,
                             RegistryErrorMessage(HiveStatus::AccessValueFailed, key, c.refused)));
        // The whole store goes back, including the settings that the registry did not refuse.
        EXPECT_EQ(s.Current(), before);
        EXPECT_FALSE(s.IsSaved()) << "the save at exit tries again";
        // All three values must be the old ones whichever was refused: with colSun refused,
        // isEnglish and Trans may not stay behind as FALSE turned TRUE or 255 turned 99. A save is
        // taken whole or not at all.
        EXPECT_EQ(h.Get(key, L"isEnglish"), RegString(L"FALSE"));
        EXPECT_EQ(h.Get(key, L"Trans"), RegDword(255));
        EXPECT_EQ(h.Get(key, L"colSun"), RegDword(0x8080FF));
        EXPECT_EQ(h.Get(kRunKey, kRunValueName), RegString(L"\"C:\\old.exe\""));
    }
}

TEST_F(OptionsModelTest, SavedValuesLoadBackUnchanged) {
    OptionValues v;
    // Eight values for thirteen switches: the remaining five are filled with false.
    v.switches = {true, false, true, false, true, false, true, false};
    v.opacity = 10;
    // Only a step of the size list survives the round trip; 137 would come back as 125. The
    // opacity of 10 above is likewise the lowest that loads unchanged.
    v.sizePercent = 250;
    v.weekFromMonday = true;
    v.colours = {0x0C0C0C, 0x102030, 0, 0xFFFFFF, 0x80, 0x8000, 0x800000, 0x71B8FF, 0x00FF80, 0x80};
    SaveOptionValues(v, store, hive, L"C:\\t.exe");
    // templateItem is left alone above because loading gives 0 for it, so a chosen template would
    // not compare equal.
    EXPECT_EQ(LoadOptionValues(store.Current()), v);
}

// Each switch is its row: the row is found by its setting, each setting has
// one, and Tab meets them in the classic order (the taskbar's after the
// start with Windows), the newer ones last.
TEST(OptionsModel, SwitchesAreOneRowEachInTheClassicKeyboardOrder) {
    bool UserSettings::*const rows[] = {
        &UserSettings::english,       &UserSettings::clock24Hour,
        &UserSettings::stayOnTop,     &UserSettings::showTaskbar,
        &UserSettings::autoToday,     &UserSettings::outline,
        &UserSettings::autoStartup,   &UserSettings::holidaysInSundayColour,
        &UserSettings::showOnDesktop, &UserSettings::trayIcon,
        &UserSettings::clickThrough,  &UserSettings::hideOnFullScreen,
        &UserSettings::weekNumbers};
    // Stops the test when a switch is added without a row in this list; the loop below would
    // otherwise read past its end.
    ASSERT_EQ(std::size(rows), std::size_t{kSwitchCount});
    for (int i = 0; i < kSwitchCount; ++i) {
        // Checked in both directions, row to setting and setting to row, so no setting can be
        // found at another's row.
        EXPECT_EQ(kOptionSwitches[i].setting, rows[i]) << i;
        EXPECT_EQ(SwitchOf(rows[i]), i);
    }
    // Row numbers can be worked out at compile time, so they can serve in constant expressions.
    static_assert(SwitchOf(&UserSettings::autoStartup) == 6);
    // showClock is a setting without a switch in the dialog; asking for its row throws instead of
    // giving a number that would index the wrong switch.
    EXPECT_THROW((void)SwitchOf(&UserSettings::showClock), std::invalid_argument);
    // Each entry is the row that Tab reaches at that place: after rows 0, 1 and 2 come 4, 5 and 6,
    // then row 3, the taskbar's, and then 7 to 12 in order.
    const std::array<int, kSwitchCount> keyboard = {0, 1, 2, 4, 5, 6, 3, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(SwitchKeyboardOrder(), keyboard);
}

TEST(OptionsModel, NearBlackChoicesBecomeDarkGrey) {
    struct Case {
        Colour chosen, kept;
    } cases[] = {
        {0x000000, 0x0C0C0C},
        {0x090909, 0x0C0C0C},
        {0x050109, 0x0C0C0C},
        {0x00000A, 0x00000A},
        {0x000A00, 0x000A00},
        {0x0A0000, 0x0A0000},
        {0x0C0C0C, 0x0C0C0C},
        {0xFFFFFF, 0xFFFFFF},
        {0x090909 | 0x01000000, 0x0C0C0C}, // a system colour flag in the top byte is no channel
    };
    // A colour counts as near black only when all three channels are 9 or less: 0x050109 is
    // replaced, while 0x00000A is kept for its single channel of 10.
    for (const Case& c : cases)
        EXPECT_EQ(ChosenColour(c.chosen), c.kept) << std::hex << c.chosen;
}

// Each template sets all ten colours; its own days' colour is none of the
// other nine it sets, so the mark stands apart from the numbers, the disc
// and the lunar line.
TEST(OptionsModel, TemplatesSetTheColoursOfTheirTable) {
    // Rows AM, Time, Year, Month, Mon, Sat, Sun, Today, Lunar, own days.
    struct Case {
        // Also the index into kTemplateNames, whose entry 0 stands for no template.
        int item;
        const wchar_t* name;
        TemplateColourSet colours;
    } cases[] = {
        {1,
         L"그림자",
         {0x004848, 0x004848, 0x002B00, 0x004080, 0xC0C0C0, 0x804000, 0x004080, 0x00FFFF, 0xC0C0C0,
          0x008000}},
        {2,
         L"노을빛",
         {0x4080FF, 0x0000FF, 0x0000FF, 0x0080FF, 0x8080FF, 0x4080FF, 0x0000FF, 0x80FF80, 0x8080FF,
          0xFFFF00}},
        {3,
         L"초원",
         {0x80FF80, 0x408000, 0x408000, 0x80FF80, 0x80FF80, 0x408000, 0x8080FF, 0x00FFFF, 0x80FF80,
          0xFF80FF}},
        {4,
         L"파스텔",
         {0x00FF80, 0x80FF80, 0xFF8080, 0x80FFFF, 0xFFFFFF, 0xFFFF80, 0x8080FF, 0x71B8FF, 0xFFFFFF,
          0xFF80FF}},
        {5,
         L"하늘빛",
         {0xFFFF80, 0xFF8000, 0xFF8000, 0xFFFF80, 0xFFFF80, 0xFF8000, 0x8080FF, 0x00FFFF, 0xFFFF80,
          0x80FF80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ColourSet colours{};
        // A value found in none of the templates, so one that failed to set the own days' row
        // would leave it visible to the comparison below.
        colours[kOwnDayColour] = 0x123456;
        EXPECT_TRUE(ApplyTemplate(c.item, colours));
        EXPECT_TRUE(std::equal(c.colours.begin(), c.colours.end(), colours.begin()));
        EXPECT_EQ(TemplateColours(c.item), c.colours);
        EXPECT_STREQ(texts::kTemplateNames[c.item], c.name);
        for (int i = 0; i < kColourCount; ++i) {
            if (i != kOwnDayColour) {
                EXPECT_NE(colours[i], colours[kOwnDayColour]) << "row " << i;
            }
        }
    }
    // A fresh installation is the pastel template but for AM and the own
    // days' green, which the pastel template gives the time.
    ColourSet pastel = DefaultOptionValues().colours;
    // Applied over the defaults, so any row the template left alone would count as equal.
    ApplyTemplate(4, pastel);
    const ColourSet fresh = DefaultOptionValues().colours;
    // Checks both ways: the other eight rows must be equal, and AM and the own days' row must
    // differ. AM, for example, is 0x00FF80 in the template and 0x80FF80 in the defaults.
    for (int i = 0; i < kColourCount; ++i)
        EXPECT_EQ(pastel[i] == fresh[i], i != 0 && i != kOwnDayColour) << "row " << i;
}

TEST(OptionsModel, NoTemplateChangesNothing) {
    const ColourSet mine{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The valid items are 1 to 5; these are no template, a negative item and the first one past
    // the end. Each must return false and leave the colours untouched.
    for (int item : {0, -1, 6}) {
        ColourSet colours = mine;
        EXPECT_FALSE(ApplyTemplate(item, colours));
        EXPECT_EQ(colours, mine);
    }
    EXPECT_STREQ(texts::kTemplateNames[0], L"(사용 안함)");
}

} // namespace
} // namespace tulma
