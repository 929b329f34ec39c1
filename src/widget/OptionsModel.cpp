#include "widget/OptionsModel.h"

#include "settings/RunValue.h"

namespace tulma {

const std::array<OptionSwitch, kSwitchCount> kOptionSwitches{{
    {&UserSettings::english, 86, L"모든 표기를 영문으로 사용합니다.",
     L"시간과 달력에 표기되는 모든 표기법을 영문으로 표기합니다."},
    {&UserSettings::clock24Hour, 116, L"시간 표시를 24시간 형식으로 표기",
     L"시간 표시를 24시간 형식으로 표시 하거나 PM/AM 형식으로 표시하게 해줍니다."},
    {&UserSettings::stayOnTop, 146, L"항상 상위에 위치",
     L"항상 다른 윈도우 보다 상위에 위치하도록 합니다."},
    {&UserSettings::showTaskbar, 177, L"상태 표시줄에 표시하기",
     L"상태 표시줄(테스크바)에 Tulma Calendar 를 표시 합니다."},
    {&UserSettings::autoToday, 208, L"현재 날짜로 자동 복귀",
     L"이전 달, 다음 달 버튼을 눌러 각각의 달력을 검색한 후 일정 시간이\n"
     L"지나면 달력을 현재 날짜로 자동 복귀시켜 보여줍니다."},
    {&UserSettings::outline, 238, L"모든 문자에 외각선 사용",
     L"사용되는 모든 글자의 외곽선에 1Pixel 의 외곽선을 나타내서 \n"
     L"보다 선명하게  글자를 알아볼 수 있도록 해줍니다."},
    {&UserSettings::autoStartUp, 268, L"윈도우 시작 시 자동 실행",
     L"윈도우 시작 시 자동으로 실행되게 합니다."},
}};

const std::array<int, kSwitchCount> kSwitchTabOrder{kEnglish, k24Hour,      kStayOnTop,  kAutoToday,
                                                    kShadow,  kAutoStartup, kShowTaskbar};

const std::array<ColourRow, kColourCount> kColourRows{{
    {&UserSettings::amPmColor, L"AM/PM 표시 색상 선택", 114},
    {&UserSettings::timeColor, L"시간 표시 색상 선택", 144},
    {&UserSettings::yearColor, L"년도 표시 색상 선택", 174},
    {&UserSettings::monthColor, L"월 표시 색상 선택", 204},
    {&UserSettings::weekdayColor, L"평일 표시 색상 선택", 234},
    {&UserSettings::saturdayColor, L"토요일 표시 색상 선택", 264},
    {&UserSettings::sundayColor, L"일요일 표시 색상 선택", 294},
    {&UserSettings::todayColor, L"금일 표시 색상 선택", 324},
    {&UserSettings::lunarColor, L"음력 표시 색상 선택", 354},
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

OptionValues LoadOptionValues(const UserSettings& settings) {
    OptionValues v;
    for (int i = 0; i < kSwitchCount; ++i)
        v.switches[i] = settings.*kOptionSwitches[i].setting;
    v.opacity = settings.opacity;
    for (int i = 0; i < kColourCount; ++i)
        v.colours[i] = settings.*kColourRows[i].setting;
    v.templateItem = 0;
    return v;
}

OptionValues DefaultOptionValues() {
    return LoadOptionValues(DefaultSettings());
}

void SaveOptionValues(const OptionValues& values, SettingsStore& store, RegistryHive& hive,
                      std::wstring_view exePath) {
    // Every setting of the dialog is written, also where it already read so,
    // so a stored value outside its range is replaced by what was shown.
    for (int i = 0; i < kSwitchCount; ++i)
        store.Set(kOptionSwitches[i].setting, values.switches[i]);
    store.Set(&UserSettings::opacity, values.opacity);
    if (values.switches[kAutoStartup])
        WriteRunValue(hive, exePath);
    else
        DeleteRunValue(hive);
    for (int i = 0; i < kColourCount; ++i)
        store.Set(kColourRows[i].setting, values.colours[i]);
}

} // namespace tulma
