#include "widget/OptionsModel.h"

#include "core/Texts.h"
#include "settings/RunValue.h"

#include <algorithm>

namespace tulma {

std::array<int, kSwitchCount> SwitchKeyboardOrder() {
    std::array<int, kSwitchCount> order{};
    std::size_t n = 0;
    for (int i = 0; i < kSwitchCount; ++i) {
        const OptionSwitch& row = kOptionSwitches[static_cast<std::size_t>(i)];
        if (row.tabAfter) continue;
        order[n++] = i;
        for (int j = 0; j < kSwitchCount; ++j)
            if (kOptionSwitches[static_cast<std::size_t>(j)].tabAfter == row.setting)
                order[n++] = j;
    }
    return order;
}

// ApplyTemplate copies a template straight over the colours by position, so these rows and the
// columns of kTemplates must stay in one order.
const std::array<ColourRow, kColourCount> kColourRows{{
    {&UserSettings::amPmColour, texts::kColourAmPm, 114},
    {&UserSettings::timeColour, texts::kColourTime, 144},
    {&UserSettings::yearColour, texts::kColourYear, 174},
    {&UserSettings::monthColour, texts::kColourMonth, 204},
    {&UserSettings::weekdayColour, texts::kColourWeekday, 234},
    {&UserSettings::saturdayColour, texts::kColourSaturday, 264},
    {&UserSettings::sundayColour, texts::kColourSunday, 294},
    {&UserSettings::todayColour, texts::kColourToday, 324},
    {&UserSettings::lunarColour, texts::kColourLunar, 354},
    // Below the first nine; the dialog is taller for it.
    {&UserSettings::ownDayColour, texts::kColourOwnDay, 384},
}};

namespace {

// Rows: AM, Time, Year, Month, Mon, Sat, Sun, Today, Lunar, own days. The
// own days' mark has a colour none of the others in its template has.
const std::array<TemplateColourSet, 5> kTemplates{{
    {0x004848, 0x004848, 0x002B00, 0x004080, 0xC0C0C0, 0x804000, 0x004080, 0x00FFFF, 0xC0C0C0,
     0x008000}, // 그림자
    {0x4080FF, 0x0000FF, 0x0000FF, 0x0080FF, 0x8080FF, 0x4080FF, 0x0000FF, 0x80FF80, 0x8080FF,
     0xFFFF00}, // 노을빛
    {0x80FF80, 0x408000, 0x408000, 0x80FF80, 0x80FF80, 0x408000, 0x8080FF, 0x00FFFF, 0x80FF80,
     0xFF80FF}, // 초원
    {0x00FF80, 0x80FF80, 0xFF8080, 0x80FFFF, 0xFFFFFF, 0xFFFF80, 0x8080FF, 0x71B8FF, 0xFFFFFF,
     0xFF80FF}, // 파스텔
    {0xFFFF80, 0xFF8000, 0xFF8000, 0xFFFF80, 0xFFFF80, 0xFF8000, 0x8080FF, 0x00FFFF, 0xFFFF80,
     0x80FF80}, // 하늘빛
}};
} // namespace

const TemplateColourSet& TemplateColours(int item) {
    // Items count from 1. Item 0 wraps to a huge index, and at() throws std::out_of_range for it
    // as for an item past the last.
    return kTemplates.at(static_cast<size_t>(item - 1));
}

Colour ChosenColour(Colour colour) {
    // Red is the low byte, blue the third. Only a colour with all three parts below 10 is
    // replaced: 0x090909 becomes 0x0C0C0C, while 0x00000A stays because its red is 10. The
    // replacement itself passes unchanged.
    unsigned r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return r < 10 && g < 10 && b < 10 ? 0x0C0C0C : colour;
}

bool ApplyTemplate(int item, ColourSet& colours) {
    // Item 0, which LoadOptionValues sets, means no template: the colours stay as they are. The
    // test also keeps TemplateColours from throwing.
    if (item < 1 || item > static_cast<int>(kTemplates.size())) return false;
    const TemplateColourSet& set = TemplateColours(item);
    std::copy(set.begin(), set.end(), colours.begin());
    return true;
}

OptionValues LoadOptionValues(const UserSettings& settings) {
    OptionValues v;
    for (int i = 0; i < kSwitchCount; ++i)
        v.switches[i] = settings.*kOptionSwitches[i].setting;
    v.opacity = settings.opacity;
    for (int i = 0; i < kColourCount; ++i)
        v.colours[i] = settings.*kColourRows[i].setting;
    v.templateItem = 0;
    v.holidayReminder = settings.holidayReminder;
    v.focusHotkey = settings.focusHotkey;
    return v;
}

OptionValues DefaultOptionValues(const UserSettings& defaults) {
    return LoadOptionValues(defaults);
}

namespace {

void WriteRunValueAsChosen(const OptionValues& values, RegistryHive& hive,
                           std::wstring_view exePath) {
    if (values.Switch(&UserSettings::autoStartup))
        WriteRunValue(hive, exePath);
    else
        DeleteRunValue(hive);
}

// Every setting of the dialog is written, also where it already read so, so
// a stored value outside its range is replaced by what was shown. The Run
// value, when asked for, right after Trans.
void SetOptionValues(const OptionValues& values, SettingsStore& store, RegistryHive* runHive,
                     std::wstring_view exePath) {
    for (int i = 0; i < kSwitchCount; ++i)
        store.Set(kOptionSwitches[i].setting, values.switches[i]);
    store.Set(&UserSettings::opacity, values.opacity);
    if (runHive) WriteRunValueAsChosen(values, *runHive, exePath);
    for (int i = 0; i < kColourCount; ++i)
        store.Set(kColourRows[i].setting, values.colours[i]);
    store.Set(&UserSettings::holidayReminder, values.holidayReminder);
    store.Set(&UserSettings::focusHotkey, values.focusHotkey);
}

} // namespace

void SaveOptionValues(const OptionValues& values, SettingsStore& store, RegistryHive& hive,
                      std::wstring_view exePath) {
    SetOptionValues(values, store, &hive, exePath);
}

std::wstring ApplyOptionValues(const OptionValues& values, SettingsStore& store, RegistryHive& hive,
                               std::wstring_view exePath) {
    const SettingsStore::Held before = store.Hold();
    SetOptionValues(values, store, nullptr, exePath);
    std::wstring fault = store.TrySaveSettings();
    if (fault.empty()) {
        WriteRunValueAsChosen(values, hive, exePath);
        return fault;
    }
    // The values written before the one refused go back to what the program
    // ran with; a second refusal says nothing new.
    store.PutBack(before);
    (void)store.TrySaveSettings();
    return texts::Format(texts::kSettingsNotSaved, fault);
}

} // namespace tulma
