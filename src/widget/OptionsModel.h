// What the options dialog edits, apart from its windows: the controls'
// tables, loading them from the settings, the defaults, the colour templates
// and the writing back on OK.
#pragma once
#include "settings/RegistryHive.h"
#include "core/Texts.h"
#include "settings/SettingsStore.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tulma {

// A check box of the first page: one row each, top to bottom; the dialog
// places them.
struct OptionSwitch {
    bool UserSettings::*setting;
    texts::Text caption;
    texts::Text hint; // lines separated by '\n'
    // Reached by Tab right after this switch rather than in its row's turn.
    bool UserSettings::*tabAfter = nullptr;
};
inline constexpr std::array kOptionSwitches{
    OptionSwitch{&UserSettings::english, texts::kSwitchEnglishCaption, texts::kSwitchEnglishHint},
    OptionSwitch{&UserSettings::clock24Hour, texts::kSwitch24HourCaption, texts::kSwitch24HourHint},
    OptionSwitch{&UserSettings::stayOnTop, texts::kSwitchStayOnTopCaption,
                 texts::kSwitchStayOnTopHint},
    // The classic dialog's keyboard order has it after the start with Windows.
    OptionSwitch{&UserSettings::showTaskbar, texts::kSwitchShowTaskbarCaption,
                 texts::kSwitchShowTaskbarHint, &UserSettings::autoStartup},
    OptionSwitch{&UserSettings::autoToday, texts::kSwitchAutoTodayCaption,
                 texts::kSwitchAutoTodayHint},
    OptionSwitch{&UserSettings::outline, texts::kSwitchOutlineCaption, texts::kSwitchOutlineHint},
    OptionSwitch{&UserSettings::autoStartup, texts::kSwitchAutoStartupCaption,
                 texts::kSwitchAutoStartupHint},
    OptionSwitch{&UserSettings::holidaysInSundayColour, texts::kSwitchHolidaysCaption,
                 texts::kSwitchHolidaysHint},
    OptionSwitch{&UserSettings::showOnDesktop, texts::kSwitchShowOnDesktopCaption,
                 texts::kSwitchShowOnDesktopHint},
    OptionSwitch{&UserSettings::trayIcon, texts::kSwitchTrayIconCaption,
                 texts::kSwitchTrayIconHint},
    OptionSwitch{&UserSettings::clickThrough, texts::kSwitchClickThroughCaption,
                 texts::kSwitchClickThroughHint},
    OptionSwitch{&UserSettings::hideOnFullScreen, texts::kSwitchHideOnFullScreenCaption,
                 texts::kSwitchHideOnFullScreenHint},
    OptionSwitch{&UserSettings::weekNumbers, texts::kSwitchWeekNumbersCaption,
                 texts::kSwitchWeekNumbersHint},
};
inline constexpr int kSwitchCount = static_cast<int>(kOptionSwitches.size());

// The row of a switch's setting; a setting without one does not compile
// where it is asked for as a constant.
constexpr int SwitchOf(bool UserSettings::*setting) {
    for (int i = 0; i < kSwitchCount; ++i)
        if (kOptionSwitches[static_cast<std::size_t>(i)].setting == setting) return i;
    throw std::invalid_argument("not a switch of the first page");
}
// The rows in the page's keyboard order.
std::array<int, kSwitchCount> SwitchKeyboardOrder();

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
    std::array<bool, kSwitchCount> switches{}; // in the order of kOptionSwitches
    bool& Switch(bool UserSettings::*setting) {
        return switches[static_cast<std::size_t>(SwitchOf(setting))];
    }
    bool Switch(bool UserSettings::*setting) const {
        return switches[static_cast<std::size_t>(SwitchOf(setting))];
    }
    int opacity = kMaxOpacity;
    int sizePercent = kMinSizePercent;
    bool weekFromMonday = false;
    ColourSet colours{};
    int templateItem = 0;
    bool holidayReminder = false;          // on the own days' page
    int focusHotkey = kDefaultFocusHotkey; // the shortcut to the calendar, 0 for none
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
// The sizes the first page offers, smallest first, and the item of one.
inline constexpr int kSizeChoiceCount = (kMaxSizePercent - kMinSizePercent) / kSizePercentStep + 1;
constexpr int SizePercentOfChoice(int item) {
    return kMinSizePercent + item * kSizePercentStep;
}
constexpr int SizeChoiceOf(int percent) {
    return (percent - kMinSizePercent) / kSizePercentStep;
}

// OK: the dialog's settings in order (switches, Trans, the size and the
// week's first day, colours, the holiday reminder), with the Run value written or deleted right
// after Trans (its errors ignored).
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
