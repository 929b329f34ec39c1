// The user settings as typed values, and the one table that ties each to its
// registry name, the kind of value the store keeps for it, its default
// and its valid range. A value read from the name-keyed store is brought into
// its range here and nowhere else, so readers never clamp.
#pragma once
#include "core/Geometry.h"
#include "settings/SettingValue.h"

#include <array>
#include <cstdint>

namespace tulma {

inline constexpr int kMinOpacity = 10; // nearly transparent
inline constexpr int kMaxOpacity = 255;
// The calendar's shortcut as a hotkey control gives it (HOTKEYF_* above the key).
inline constexpr int kHotkeyShift = 0x100, kHotkeyControl = 0x200, kHotkeyAlt = 0x400;
inline constexpr int kDefaultFocusHotkey = kHotkeyControl | kHotkeyAlt | 'K';
// The widget's size on top of its monitor's scale, in per cent.
inline constexpr int kMinSizePercent = 100;
inline constexpr int kMaxSizePercent = 300;
inline constexpr int kSizePercentStep = 25;
// `steps` steps larger (smaller when negative) than `percent`, within the
// sizes there are.
int SteppedSizePercent(int percent, int steps);

// Value-initialised to zero; DefaultSettings() gives the table's defaults.
struct UserSettings {
    bool english{};       // marks and month names in English
    bool clock24Hour{};   // 24-hour clock instead of a morning/afternoon mark
    bool stayOnTop{};     // both windows in the topmost band
    bool showTaskbar{};   // the application's taskbar button
    bool autoToday{};     // the calendar returns to today by itself
    bool outline{};       // a one-pixel black outline around every glyph
    bool autoStartup{};   // the Run value at logon
    bool showClock{};     // the clock window shows the time
    bool showCalendar{};  // the calendar window shows the month grid
    bool showLunarLine{}; // the line with the lunar date
    // Public holidays and the own days off drawn in the Sunday colour.
    bool holidaysInSundayColour{};
    bool showOnDesktop{};    // still in sight after the shell's "show desktop"
    bool trayIcon{};         // an icon in the notification area
    bool clickThrough{};     // clicks and hovering go through to what is below
    bool hideOnFullScreen{}; // out of sight while a full-screen program has the monitor
    bool holidayReminder{};  // a reminder the day before public holidays
    // The composed wallpaper composed again for each new month.
    bool wallpaperMonthly{};
    bool weekFromMonday{}; // the grid's weeks start on Monday, not Sunday
    bool weekNumbers{};    // a column of ISO 8601 week numbers beside the grid
    Colour amPmColour{};
    Colour timeColour{};
    Colour yearColour{};
    Colour monthColour{};
    Colour weekdayColour{}; // Monday to Friday
    Colour saturdayColour{};
    Colour sundayColour{};
    Colour todayColour{};
    Colour lunarColour{};
    Colour ownDayColour{}; // the mark of a day with an own day
    int opacity{};         // kMinOpacity..kMaxOpacity, 255 opaque
    // The global shortcut that puts the focus on the calendar, 0 for none:
    // the key code in the low byte, kHotkeyShift, _Control and _Alt above.
    int focusHotkey{};
    int sizePercent{}; // kMinSizePercent..kMaxSizePercent in steps of kSizePercentStep

    // How far the window shape reaches past the drawn pixels.
    int OutlineWidth() const { return outline ? 1 : 0; }

    friend bool operator==(const UserSettings&, const UserSettings&) = default;
};

enum class SettingKind {
    Switch,        // kept as a boolean: REG_SZ "TRUE" or "FALSE"
    IntegerSwitch, // kept as the integer 1 or 0 (REG_DWORD); any non-zero is on
    Integer,       // kept as an integer, brought into [min, max] and onto its steps
    Rgb,           // a colour kept as an integer, COLORREF cut to its 24 colour bits
};

// One row of the table. Exactly one member pointer is set, the one the kind
// calls for; the row makers below keep it so.
struct SettingField {
    const wchar_t* name; // the registry value name, byte-exact
    SettingKind kind;
    std::int32_t defaultValue; // as the store keeps it
    std::int32_t min = 0, max = 0;
    bool UserSettings::*flag = nullptr;
    int UserSettings::*number = nullptr;
    Colour UserSettings::*colour = nullptr;
    std::int32_t step = 1; // an integer's values are min + a whole number of steps
};

// The twenty settings of the first version, then those added since, which
// old versions ignore.
inline constexpr int kSettingCount = 32;
// In the store's load and save order.
extern const std::array<SettingField, kSettingCount> kSettingFields;

UserSettings DefaultSettings();
// The default as the name-keyed store holds it.
SettingValue DefaultStoredValue(const SettingField& field);
// Reads `stored` into the field's member of `settings`, brought into range.
void LoadField(const SettingField& field, const SettingValue& stored, UserSettings& settings);
// The field's member of `settings` as the store keeps it.
SettingValue StoredField(const SettingField& field, const UserSettings& settings);

// The row of a member; every member has one.
const SettingField& FieldOf(bool UserSettings::*member);
const SettingField& FieldOf(int UserSettings::*member);
const SettingField& FieldOf(Colour UserSettings::*member);

} // namespace tulma
