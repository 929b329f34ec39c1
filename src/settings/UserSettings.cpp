/*
 * Moves settings between their stored form and the typed struct, driven by one table. A row's kind
 * picks both the member pointer to follow and the conversion: LoadField brings a stored value into
 * range and StoredField turns the member back. The defaults take the same path as values from the
 * store, so both obey the same limits. FieldOf goes the other way, from a member to its row.
 */
#include "settings/UserSettings.h"

#include <algorithm>
#include <stdexcept>

namespace tulma {

namespace {

// The row makers set the one pointer that LoadField and StoredField follow for the kind; a row
// with another kind's pointer would make them use a null one.
constexpr SettingField Switch(const wchar_t* name, bool UserSettings::*member, bool on) {
    SettingField f{name, SettingKind::Switch, on ? 1 : 0};
    f.flag = member;
    return f;
}

constexpr SettingField IntegerSwitch(const wchar_t* name, bool UserSettings::*member, bool on) {
    SettingField f{name, SettingKind::IntegerSwitch, on ? 1 : 0};
    f.flag = member;
    return f;
}

constexpr SettingField Integer(const wchar_t* name, int UserSettings::*member, int value, int min,
                               int max) {
    SettingField f{name, SettingKind::Integer, value, min, max};
    f.number = member;
    return f;
}

constexpr SettingField SteppedInteger(const wchar_t* name, int UserSettings::*member, int value,
                                      int min, int max, int step) {
    SettingField f = Integer(name, member, value, min, max);
    f.step = step;
    return f;
}

constexpr SettingField ColourField(const wchar_t* name, Colour UserSettings::*member,
                                   Colour value) {
    SettingField f{name, SettingKind::Rgb, static_cast<std::int32_t>(value)};
    f.colour = member;
    return f;
}

constexpr Colour kColourBits = 0xFFFFFF;

// `slot` picks which of a row's three member pointers to compare. Rows of other kinds hold null
// there, so they cannot match a real member, but a null `member` would match the first of them.
template <class T>
const SettingField& FindField(T UserSettings::*member, T UserSettings::*SettingField::*slot) {
    for (const SettingField& f : kSettingFields)
        if (f.*slot == member) return f;
    throw std::logic_error("a setting member without a row in the settings table");
}

} // namespace

// Colours are COLORREFs, with red in the lowest byte: Sunday's 0x8080FF is red 0xFF, green 0x80,
// blue 0x80. The number of rows must equal kSettingCount: one too many does not compile, but one
// too few leaves an empty row at the end with a null name and null pointers.
const std::array<SettingField, kSettingCount> kSettingFields{{
    Switch(L"isEnglish", &UserSettings::english, false),
    Switch(L"is24Hour", &UserSettings::clock24Hour, false),
    Switch(L"isStayOnTop", &UserSettings::stayOnTop, false),
    Switch(L"isShowTaskbar", &UserSettings::showTaskbar, false),
    Switch(L"isAutoToday", &UserSettings::autoToday, true),
    IntegerSwitch(L"isShadow", &UserSettings::outline, true),
    Switch(L"isAutoStartUp", &UserSettings::autoStartup, true),
    Switch(L"isTimer", &UserSettings::showClock, true),
    Switch(L"isCalendar", &UserSettings::showCalendar, true),
    Switch(L"isLunar", &UserSettings::showLunarLine, true),
    ColourField(L"colAM", &UserSettings::amPmColour, 0x80FF80),
    ColourField(L"colTime", &UserSettings::timeColour, 0x80FF80),
    ColourField(L"colYear", &UserSettings::yearColour, 0xFF8080),
    ColourField(L"colMonth", &UserSettings::monthColour, 0x80FFFF),
    ColourField(L"colMon", &UserSettings::weekdayColour, 0xFFFFFF),
    ColourField(L"colSat", &UserSettings::saturdayColour, 0xFFFF80),
    ColourField(L"colSun", &UserSettings::sundayColour, 0x8080FF),
    ColourField(L"colToday", &UserSettings::todayColour, 0x71B8FF),
    ColourField(L"colLunar", &UserSettings::lunarColour, 0xFFFFFF),
    Integer(L"Trans", &UserSettings::opacity, kMaxOpacity, kMinOpacity, kMaxOpacity),
    Switch(L"isHoliday", &UserSettings::holidaysInSundayColour, true),
    // The clock's green: apart from every colour of the grid (Sunday's red,
    // today's orange, Saturday's cyan, the weekdays' white) and clear on a
    // dark or a light desktop behind its outline.
    ColourField(L"colOwnDay", &UserSettings::ownDayColour, 0x80FF80),
    Switch(L"isShowOnDesktop", &UserSettings::showOnDesktop, true),
    Switch(L"isTrayIcon", &UserSettings::trayIcon, true),
    Switch(L"isClickThrough", &UserSettings::clickThrough, false),
    Switch(L"isHideOnFullScreen", &UserSettings::hideOnFullScreen, true),
    Switch(L"isHolidayReminder", &UserSettings::holidayReminder, false),
    // Off until the composer's OK turns it on with a composition to renew.
    Switch(L"isWallpaperMonthly", &UserSettings::wallpaperMonthly, false),
    Integer(L"focusHotkey", &UserSettings::focusHotkey, kDefaultFocusHotkey, 0, 0x7FF),
    SteppedInteger(L"WidgetSize", &UserSettings::sizePercent, kMinSizePercent, kMinSizePercent,
                   kMaxSizePercent, kSizePercentStep),
    Switch(L"isWeekFromMonday", &UserSettings::weekFromMonday, false),
    Switch(L"isWeekNumber", &UserSettings::weekNumbers, false),
}};

// 150 and 2 steps give 200; 290 and 1 step give 315, cut to 300. Limiting the steps and adding in
// 64 bits keeps extreme arguments from overflowing. A size that is off the steps stays off them
// unless it meets a limit.
int SteppedSizePercent(int percent, int steps) {
    const std::int64_t stepped =
        std::int64_t{percent} + std::int64_t{std::clamp(steps, -100, 100)} * kSizePercentStep;
    return static_cast<int>(std::clamp<std::int64_t>(stepped, kMinSizePercent, kMaxSizePercent));
}

SettingValue DefaultStoredValue(const SettingField& field) {
    return field.kind == SettingKind::Switch ? SettingValue::Bool(field.defaultValue != 0)
                                             : SettingValue::Int(field.defaultValue);
}

// Every member needs a row to get its default here; one without a row stays zero.
UserSettings DefaultSettings() {
    UserSettings s;
    for (const SettingField& f : kSettingFields)
        LoadField(f, DefaultStoredValue(f), s);
    return s;
}

void LoadField(const SettingField& field, const SettingValue& stored, UserSettings& settings) {
    switch (field.kind) {
    case SettingKind::Switch:
        settings.*field.flag = stored.AsBool();
        break;
    case SettingKind::IntegerSwitch:
        settings.*field.flag = stored.AsInt() != 0;
        break;
    case SettingKind::Integer: {
        // The nearest step, halves up; in 64 bits, so no stored value overflows.
        const std::int64_t step = std::max(field.step, 1);
        const std::int64_t from = std::int64_t{std::clamp(stored.AsInt(), field.min, field.max)};
        // Clamping first keeps the difference from going negative, so the division rounds down.
        // For sizes from 100 in steps of 25, 112 gives (12 + 12) / 25 = 0 and stays 100, while 113
        // gives 25 / 25 = 1 and becomes 125.
        std::int64_t value = field.min + (from - field.min + step / 2) / step * step;
        // Matters when the range is not a whole number of steps: with 0 to 10 in steps of 4, 10
        // rounds to 12 and falls back to 8.
        if (value > field.max) value -= step;
        settings.*field.number = static_cast<int>(value);
        break;
    }
    case SettingKind::Rgb:
        // Bits above the colour are dropped without an error, so a stored -1 loads as white,
        // 0xFFFFFF.
        settings.*field.colour = static_cast<Colour>(stored.AsInt()) & kColourBits;
        break;
    }
}

// The inverse of LoadField for values in range. What was corrected on loading is not restored: an
// integer switch stored as 5 loads as on and is kept as 1.
SettingValue StoredField(const SettingField& field, const UserSettings& settings) {
    switch (field.kind) {
    case SettingKind::Switch:
        return SettingValue::Bool(settings.*field.flag);
    case SettingKind::IntegerSwitch:
        return SettingValue::Int(settings.*field.flag ? 1 : 0);
    case SettingKind::Integer:
        return SettingValue::Int(settings.*field.number);
    case SettingKind::Rgb:
        return SettingValue::Int(static_cast<std::int32_t>(settings.*field.colour));
    }
    return {};
}

const SettingField& FieldOf(bool UserSettings::*member) {
    return FindField(member, &SettingField::flag);
}
const SettingField& FieldOf(int UserSettings::*member) {
    return FindField(member, &SettingField::number);
}
const SettingField& FieldOf(Colour UserSettings::*member) {
    return FindField(member, &SettingField::colour);
}

} // namespace tulma
