// What the options dialog edits, apart from its windows: the controls'
// tables, loading them from the settings, the defaults, the colour templates
// and the writing back on OK.
#pragma once
#include "settings/RegistryHive.h"
#include "core/Texts.h"
#include "settings/SettingsStore.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tulma {

// The check boxes of the first page, top to bottom.
struct OptionSwitch {
    bool UserSettings::*setting;
    int y;
    texts::Text caption;
    texts::Text hint; // lines separated by '\n'
};
enum SwitchIndex {
    kEnglish,
    k24Hour,
    kStayOnTop,
    kShowTaskbar,
    kAutoToday,
    kOutline,
    kAutoStartup,
    kHolidaysInSundayColour,
    kShowOnDesktop,
    kTrayIcon,
    kClickThrough,
    kSwitchCount
};
extern const std::array<OptionSwitch, kSwitchCount> kOptionSwitches;
// The keyboard order of the first page (indexes of kOptionSwitches).
extern const std::array<int, kSwitchCount> kSwitchTabOrder;

// The colour rows of the second page, top to bottom; the tag is index + 1.
struct ColourRow {
    Colour UserSettings::*setting;
    texts::Text text;
    int y; // of the swatch
};
inline constexpr int kColourCount = 10;
inline constexpr int kOwnDayColour = 9; // the row of the own days' mark
extern const std::array<ColourRow, kColourCount> kColourRows;
using ColourSet = std::array<Colour, kColourCount>;

// The templates set every colour, the own days' mark included.
inline constexpr int kTemplateColourCount = kColourCount;
using TemplateColourSet = std::array<Colour, kTemplateColourCount>;
const TemplateColourSet& TemplateColours(int item);

// The edited state of the dialog.
struct OptionValues {
    std::array<bool, kSwitchCount> switches{};
    int opacity = kMaxOpacity;
    ColourSet colours{};
    int templateItem = 0;
    bool holidayReminder = false; // on the own days' page
    friend bool operator==(const OptionValues&, const OptionValues&) = default;
};

// A colour whose three channels are all below 10 becomes 0x0C0C0C.
Colour ChosenColour(Colour colour);
// Items 1..5 set the colours; item 0 and others change nothing.
bool ApplyTemplate(int item, ColourSet& colours);

// As the dialog shows the settings when it opens.
OptionValues LoadOptionValues(const UserSettings& settings);
// As "기본값" sets the controls: the settings' defaults, by default the
// table's; the dialog passes the store's DefaultsHere().
OptionValues DefaultOptionValues(const UserSettings& defaults = DefaultSettings());
// OK: the dialog's settings in order (switches, Trans, colours, the holiday
// reminder), with the Run value written or deleted right after Trans (its
// errors ignored).
void SaveOptionValues(const OptionValues& values, SettingsStore& store, RegistryHive& hive,
                      std::wstring_view exePath);
// OK as the dialog does it: the values into the store and the store into the
// registry at once, so a crash, a kill or a power cut afterwards loses
// nothing; then the Run value (its errors ignored). Empty when saved.
// Otherwise the message for the user: the store holds what it held before,
// written back over what the failed save reached, and the Run value is
// untouched.
std::wstring ApplyOptionValues(const OptionValues& values, SettingsStore& store, RegistryHive& hive,
                               std::wstring_view exePath);

} // namespace tulma
