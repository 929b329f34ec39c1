#include "widget/OptionsModel.h"

#include "settings/RunValue.h"

#include <vector>

namespace tulma {

const std::array<OptionSwitch, kSwitchCount> kOptionSwitches{{
    {L"isEnglish", 86, L"모든 표기를 영문으로 사용합니다.",
     L"시간과 달력에 표기되는 모든 표기법을 영문으로 표기합니다."},
    {L"is24Hour", 116, L"시간 표시를 24시간 형식으로 표기",
     L"시간 표시를 24시간 형식으로 표시 하거나 PM/AM 형식으로 표시하게 해줍니다."},
    {L"isStayOnTop", 146, L"항상 상위에 위치", L"항상 다른 윈도우 보다 상위에 위치하도록 합니다."},
    {L"isShowTaskbar", 177, L"상태 표시줄에 표시하기",
     L"상태 표시줄(테스크바)에 Tulma Calendar 를 표시 합니다."},
    {L"isAutoToday", 208, L"현재 날짜로 자동 복귀",
     L"이전 달, 다음 달 버튼을 눌러 각각의 달력을 검색한 후 일정 시간이\n"
     L"지나면 달력을 현재 날짜로 자동 복귀시켜 보여줍니다."},
    {L"isShadow", 238, L"모든 문자에 외각선 사용",
     L"사용되는 모든 글자의 외곽선에 1Pixel 의 외곽선을 나타내서 \n"
     L"보다 선명하게  글자를 알아볼 수 있도록 해줍니다."},
    {L"isAutoStartUp", 268, L"윈도우 시작 시 자동 실행",
     L"윈도우 시작 시 자동으로 실행되게 합니다."},
}};

const std::array<int, kSwitchCount> kSwitchTabOrder{kEnglish, k24Hour,      kStayOnTop,  kAutoToday,
                                                    kShadow,  kAutoStartup, kShowTaskbar};

const std::array<ColourRow, kColourCount> kColourRows{{
    {L"colAM", L"AM/PM 표시 색상 선택", 114},
    {L"colTime", L"시간 표시 색상 선택", 144},
    {L"colYear", L"년도 표시 색상 선택", 174},
    {L"colMonth", L"월 표시 색상 선택", 204},
    {L"colMon", L"평일 표시 색상 선택", 234},
    {L"colSat", L"토요일 표시 색상 선택", 264},
    {L"colSun", L"일요일 표시 색상 선택", 294},
    {L"colToday", L"금일 표시 색상 선택", 324},
    {L"colLunar", L"음력 표시 색상 선택", 354},
}};

const std::array<const wchar_t*, 6> kTemplateNames{L"(사용 안함)", L"그림자", L"노을빛",
                                                   L"초원",        L"파스텔", L"하늘빛"};

namespace {

// Rows: AM, Time, Year, Month, Mon, Sat, Sun, Today, Lunar.
const std::array<ColourSet, 5> kTemplates{{
    {0x004848, 0x004848, 0x002B00, 0x004080, 0xC0C0C0, 0x804000, 0x004080, 0x00FFFF,
     0xC0C0C0}, // 그림자
    {0x4080FF, 0x0000FF, 0x0000FF, 0x0080FF, 0x8080FF, 0x4080FF, 0x0000FF, 0x80FF80,
     0x8080FF}, // 노을빛
    {0x80FF80, 0x408000, 0x408000, 0x80FF80, 0x80FF80, 0x408000, 0x8080FF, 0x00FFFF,
     0x80FF80}, // 초원
    {0x00FF80, 0x80FF80, 0xFF8080, 0x80FFFF, 0xFFFFFF, 0xFFFF80, 0x8080FF, 0x71B8FF,
     0xFFFFFF}, // 파스텔
    {0xFFFF80, 0xFF8000, 0xFF8000, 0xFFFF80, 0xFFFF80, 0xFF8000, 0x8080FF, 0x00FFFF,
     0xFFFF80}, // 하늘빛
}};

} // namespace

const ColourSet& TemplateColours(int item) {
    return kTemplates.at(static_cast<size_t>(item - 1));
}

int TrackBarPosition(std::int64_t value) {
    if (value < kTransMin) return kTransMin;
    if (value > kTransMax) return kTransMax;
    return static_cast<int>(value);
}

std::wstring OpacityCaption(int position) {
    return L"투명도 (" + std::to_wstring(position) + L")";
}

OptionColour ChosenColour(OptionColour colour) {
    unsigned r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return r < 10 && g < 10 && b < 10 ? 0x0C0C0C : colour;
}

bool ApplyTemplate(int item, ColourSet& colours) {
    if (item < 1 || item > static_cast<int>(kTemplates.size())) return false;
    colours = TemplateColours(item);
    return true;
}

OptionValues LoadOptionValues(const SettingsStore& store) {
    OptionValues v;
    for (int i = 0; i < kSwitchCount; ++i) {
        SettingValue s = store.GetStoredValue(kOptionSwitches[i].setting);
        // The outline box shows only the width 1; other widths read as off.
        v.switches[i] = i == kShadow ? s.AsInt() == 1 : s.AsBool();
    }
    v.trans = TrackBarPosition(store.GetInt(L"Trans"));
    for (int i = 0; i < kColourCount; ++i)
        v.colours[i] = static_cast<OptionColour>(store.GetInt(kColourRows[i].setting));
    v.templateItem = 0;
    return v;
}

OptionValues DefaultOptionValues() {
    // The store's own defaults, so the two cannot drift apart.
    std::vector<StoredValue> defaults = SettingsStore::Defaults();
    auto get = [&defaults](std::wstring_view name) {
        for (const StoredValue& d : defaults)
            if (SameNameIgnoringCase(d.name, name)) return d.value;
        return SettingValue();
    };
    OptionValues v;
    for (int i = 0; i < kSwitchCount; ++i) {
        SettingValue s = get(kOptionSwitches[i].setting);
        v.switches[i] = i == kShadow ? s.AsInt() == 1 : s.AsBool();
    }
    v.trans = TrackBarPosition(get(L"Trans").AsInt());
    for (int i = 0; i < kColourCount; ++i)
        v.colours[i] = static_cast<OptionColour>(get(kColourRows[i].setting).AsInt());
    v.templateItem = 0;
    return v;
}

void SaveOptionValues(const OptionValues& values, SettingsStore& store, RegistryHive& hive,
                      std::wstring_view exePath) {
    for (int i : {kEnglish, k24Hour, kStayOnTop, kShowTaskbar, kAutoToday})
        store.SetStoredValue(kOptionSwitches[i].setting, SettingValue::Bool(values.switches[i]));
    store.SetStoredValue(L"isShadow", SettingValue::Int(values.switches[kShadow] ? 1 : 0));
    store.SetStoredValue(L"isAutoStartUp", SettingValue::Bool(values.switches[kAutoStartup]));
    store.SetStoredValue(L"Trans", SettingValue::Int(values.trans));
    if (values.switches[kAutoStartup])
        WriteRunValue(hive, exePath);
    else
        DeleteRunValue(hive);
    for (int i = 0; i < kColourCount; ++i)
        store.SetStoredValue(kColourRows[i].setting,
                             SettingValue::Int(static_cast<std::int32_t>(values.colours[i])));
}

} // namespace tulma
