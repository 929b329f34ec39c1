// The settings store and the Run value on the real registry.
#include "settings/RunValue.h"
#include "settings/SettingsStore.h"
#include "support/StoredSettings.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/base/Program.h"
#include "win32/base/WinWindowPort.h"

#include "win/TestWindows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <map>

namespace tulma {
namespace {

// A raw registry value, its type and its bytes, so that the tests compare what the registry really
// holds and not what WinRegistryHive makes of it. Set and SetText put values in directly, ReadKey
// takes them out directly, and the store, the hive or the Run value functions under test work in
// between.
struct Stored {
    DWORD type;
    std::vector<BYTE> data;
    friend bool operator==(const Stored&, const Stored&) = default;
};

// A key that cannot be opened gives an empty map, just like a key without values. Names keep the
// case they were stored in and the map compares them exactly, though the registry itself ignores
// case.
std::map<std::wstring, Stored> ReadKey(const wchar_t* path) {
    std::map<std::wstring, Stored> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLen = 256, type = 0, size = 0;
        // Asks for the name, type and size only, so the buffer can be made to fit. Any failure
        // ends the loop, the usual one being that no value has index i.
        if (RegEnumValueW(key, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        std::vector<BYTE> data(size);
        // The first call replaced the capacity with the length of the name it found. Left so, the
        // second call would have no room for the terminator and would fail.
        nameLen = 256;
        RegEnumValueW(key, i, name, &nameLen, nullptr, &type, data.data(), &size);
        values[std::wstring(name, nameLen)] = Stored{type, data};
    }
    RegCloseKey(key);
    return values;
}

// The terminator counts as stored data: "TRUE" is 5 characters, so 10 bytes.
Stored Sz(const std::wstring& s) {
    const auto* p = reinterpret_cast<const BYTE*>(s.c_str());
    return {REG_SZ, std::vector<BYTE>(p, p + (s.size() + 1) * sizeof(wchar_t))};
}
// The bytes in memory order, lowest first: 100 becomes 64 00 00 00.
Stored Dw(DWORD v) {
    const auto* p = reinterpret_cast<const BYTE*>(&v);
    return {REG_DWORD, std::vector<BYTE>(p, p + 4)};
}

// Creates the key if it is missing; size is in bytes. A failed ASSERT leaves only this helper, and
// the calling test runs on.
void Set(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(key);
}
// The type is a parameter so that the same text can be stored as REG_SZ or REG_EXPAND_SZ.
void SetText(const wchar_t* name, DWORD type, const std::wstring& s) {
    Set(name, type, s.c_str(), static_cast<DWORD>((s.size() + 1) * sizeof(wchar_t)));
}

class SettingsRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This is the key the store itself uses, so whatever the current user had there is lost.
        // It is cleared here as well as in TearDown, since a run that broke off may have left
        // values.
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"SettingsRegistryTestWindow";
        // The result is not checked: when a second test runs in the same process the class already
        // exists, and the first registration serves.
        RegisterClassW(&wc);
        // Created without WS_VISIBLE. The tests count on this rectangle: left 40, top 60, width
        // 150, height 200.
        hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 40, 60, 150, 200, nullptr,
                               nullptr, wc.hInstance, nullptr);
        ASSERT_NE(hwnd, nullptr);
        port.Attach(hwnd);
    }
    void TearDown() override {
        DestroyWindow(hwnd);
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    }

    HWND hwnd = nullptr;
    WinRegistryHive hive;
    WinWindowPort port;
    std::vector<std::wstring> messages;
    // Stays below hive, port and messages: members are built in the order they are declared, and
    // the store is given all three.
    SettingsStore store{hive, port, [this](const std::wstring& m) { messages.push_back(m); }};
};

TEST_F(SettingsRegistryTest, SaveWritesExactNamesTypesAndContents) {
    // Just these two settings are changed; the other settings expected below are what a store
    // writes that has restored nothing.
    store.Set(&UserSettings::stayOnTop, true);
    store.Set(&UserSettings::todayColour, 0x123456);
    ASSERT_TRUE(store.SaveSettings());
    EXPECT_TRUE(messages.empty());

    const std::wstring suffix = test::ScreenSizeSuffix();
    WINDOWPLACEMENT wp{};
    // GetWindowPlacement needs the length filled in beforehand.
    wp.length = sizeof wp;
    GetWindowPlacement(hwnd, &wp);
    const std::wstring minMax =
        std::to_wstring(wp.ptMinPosition.x) + L"," + std::to_wstring(wp.ptMinPosition.y) + L"," +
        std::to_wstring(wp.ptMaxPosition.x) + L"," + std::to_wstring(wp.ptMaxPosition.y);
    const DWORD ppi = test::ScreenPixelsPerInch();

    // NormPos holds edges, not a size: 40 + 150 = 190 and 60 + 200 = 260. Positions are stored
    // twice, with and without the screen size suffix.
    const std::map<std::wstring, Stored> expected{
        {L"FormVersion", Dw(0)},
        {L"Flags", Dw(wp.flags)},
        {L"PixelsPerInch", Dw(ppi)},
        {L"MinMaxPos" + suffix, Sz(minMax)},
        {L"MinMaxPos", Sz(minMax)},
        {L"NormPos" + suffix, Sz(L"40,60,190,260")},
        {L"NormPos", Sz(L"40,60,190,260")},
        {L"isEnglish", Sz(L"FALSE")},
        {L"is24Hour", Sz(L"FALSE")},
        {L"isStayOnTop", Sz(L"TRUE")},
        {L"isShowTaskbar", Sz(L"FALSE")},
        {L"isAutoToday", Sz(L"TRUE")},
        {L"isShadow", Dw(1)},
        {L"isAutoStartUp", Sz(L"TRUE")},
        {L"isTimer", Sz(L"TRUE")},
        {L"isCalendar", Sz(L"TRUE")},
        {L"isLunar", Sz(L"TRUE")},
        {L"colAM", Dw(8454016)},
        {L"colTime", Dw(8454016)},
        {L"colYear", Dw(16744576)},
        {L"colMonth", Dw(8454143)},
        {L"colMon", Dw(16777215)},
        {L"colSat", Dw(16777088)},
        {L"colSun", Dw(8421631)},
        {L"colToday", Dw(0x123456)},
        {L"colLunar", Dw(16777215)},
        {L"Trans", Dw(255)},
        {L"isHoliday", Sz(L"TRUE")},
        {L"colOwnDay", Dw(8454016)},
        {L"isShowOnDesktop", Sz(L"TRUE")},
        {L"isTrayIcon", Sz(L"TRUE")},
        {L"isClickThrough", Sz(L"FALSE")},
        {L"isHideOnFullScreen", Sz(L"TRUE")},
        {L"isHolidayReminder", Sz(L"FALSE")},
        {L"isWallpaperMonthly", Sz(L"FALSE")},
        {L"focusHotkey", Dw(0x64B)}, // Ctrl+Alt+K
        {L"WidgetSize", Dw(100)},
        {L"isWeekFromMonday", Sz(L"FALSE")},
        {L"isWeekNumber", Sz(L"FALSE")},
    };
    const auto actual = ReadKey(kSettingsKey);
    // The loop below looks up expected names only, so a value too many shows up here alone.
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [name, value] : expected) {
        auto it = actual.find(name);
        ASSERT_NE(it, actual.end()) << ::testing::PrintToString(name);
        EXPECT_EQ(it->second.type, value.type) << ::testing::PrintToString(name);
        EXPECT_EQ(it->second.data, value.data) << ::testing::PrintToString(name);
    }
}

TEST_F(SettingsRegistryTest, LoadsAHandWrittenKey) {
    const DWORD ppi = test::ScreenPixelsPerInch();
    const std::wstring suffix = test::ScreenSizeSuffix();
    const DWORD zero = 0, one = 1;
    // Only the low 32 bits count: 0x64, read below as 100.
    const unsigned long long trans = 0x100000064ULL;
    // Read lowest byte first, with the absent fourth byte as zero: 0x332211.
    const BYTE colAM[] = {0x11, 0x22, 0x33};
    Set(L"FormVersion", REG_DWORD, &zero, 4);
    Set(L"PixelsPerInch", REG_DWORD, &ppi, 4);
    // The position with the suffix wins over the plain one below. Its right and bottom edges of 0
    // do not shrink the window, which keeps its width of 150.
    SetText((L"NormPos" + suffix).c_str(), REG_SZ, L"300,200,0,0");
    SetText(L"NormPos", REG_SZ, L"10,10,160,210");
    // The name differs in case from the isEnglish the store writes, and must still be found.
    SetText(L"ISENGLISH", REG_SZ, L"yes");
    SetText(L"is24Hour", REG_EXPAND_SZ, L"Y");
    Set(L"isStayOnTop", REG_DWORD, &one, 4);
    SetText(L"isTimer", REG_SZ, L"0");
    SetText(L"isShadow", REG_SZ, L"0");
    Set(L"Trans", REG_QWORD, &trans, 8);
    Set(L"colAM", REG_BINARY, colAM, 3);
    SetText(L"colTime", REG_SZ, L"abc");

    const RestoreResult r = store.RestoreSettings();
    EXPECT_TRUE(r.completed);
    EXPECT_FALSE(r.centred);
    EXPECT_TRUE(messages.empty());
    // "abc" is no number, so the setting is reported and keeps its default of 8454016, while the
    // restore still completes.
    EXPECT_EQ(r.unreadSettings, std::vector<std::wstring>{L"colTime"});
    EXPECT_EQ(StoredValueOf(store, L"isEnglish"), SettingValue::Bool(true));
    EXPECT_EQ(StoredValueOf(store, L"is24Hour"), SettingValue::Bool(true));
    // A DWORD switch: non-zero is on.
    EXPECT_EQ(StoredValueOf(store, L"isStayOnTop"), SettingValue::Bool(true));
    EXPECT_EQ(StoredValueOf(store, L"isTimer"), SettingValue::Bool(false));
    // This switch is kept as a number, so the text "0" arrives as Int and not as Bool.
    EXPECT_EQ(StoredValueOf(store, L"isShadow"), SettingValue::Int(0));
    EXPECT_EQ(StoredValueOf(store, L"Trans"), SettingValue::Int(100));
    EXPECT_EQ(StoredValueOf(store, L"colAM"), SettingValue::Int(0x332211));
    EXPECT_EQ(StoredValueOf(store, L"colTime"), SettingValue::Int(8454016));
    EXPECT_EQ(store.Current().opacity, 100);
    EXPECT_EQ(store.Current().amPmColour, 0x332211u);
    EXPECT_FALSE(store.Current().outline);

    RECT rc{};
    GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.left, 300);
    EXPECT_EQ(rc.top, 200);
    EXPECT_EQ(rc.right - rc.left, 150);
    // Restoring moves the window but does not show it.
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

// A stored location no monitor reaches, corners at the integer limits
// included, leaves the window where it is, to be shown centred.
TEST_F(SettingsRegistryTest, UnreachableLocationsAreNotRestored) {
    const DWORD ppi = test::ScreenPixelsPerInch();
    const std::wstring suffix = test::ScreenSizeSuffix();
    const DWORD zero = 0;
    struct Case {
        std::wstring name;
        const wchar_t* norm;
    };
    // Near the limits, adding the window's size leaves the range of an int: 2147483600 + 150 is
    // more than 2147483647. A location may also be given as two numbers only.
    const Case cases[] = {
        {L"NormPos", L"2147483647,2147483647"}, {L"NormPos" + suffix, L"2147483600,0,0,0"},
        {L"NormPos", L"0,2147483600"},          {L"NormPos", L"-2147483648,-2147483648"},
        {L"NormPos", L"100000,100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.name + L" " + c.norm));
        // Otherwise the suffixed value of the second case would stay and take precedence over the
        // plain ones after it.
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
        Set(L"FormVersion", REG_DWORD, &zero, 4);
        Set(L"PixelsPerInch", REG_DWORD, &ppi, 4);
        SetText(c.name.c_str(), REG_SZ, c.norm);
        const RestoreResult r = store.RestoreSettings();
        EXPECT_TRUE(r.completed);
        EXPECT_TRUE(r.centred);
        EXPECT_TRUE(r.offScreenMended);
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        // Still the rectangle from SetUp; all cases share one window, so a case that moved it
        // would upset the next ones too.
        EXPECT_EQ(rc.left, 40);
        EXPECT_EQ(rc.top, 60);
        EXPECT_EQ(rc.right - rc.left, 150);
        EXPECT_EQ(rc.bottom - rc.top, 200);
    }
}

TEST(WinRegistryHive, ReportsMissingAndFailedSteps) {
    WinRegistryHive hive;
    const std::wstring key = L"Software\\TulmaCalendarHiveTest";
    RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
    RegValue v;
    EXPECT_FALSE(hive.KeyExists(key));
    EXPECT_EQ(hive.ReadValue(key, L"x", v), HiveStatus::Missing);
    // Writing creates the keys in between as well, so the parent now exists but has no values. The
    // Missing results further down are therefore about the value, the one above about the key.
    EXPECT_EQ(hive.WriteString(key + L"\\Deeper\\Still", L"x", L"text"), HiveStatus::Ok);
    EXPECT_TRUE(hive.KeyExists(key));
    // Written as "x" and read as "X": value names ignore case.
    EXPECT_EQ(hive.ReadValue(key + L"\\Deeper\\Still", L"X", v), HiveStatus::Ok);
    EXPECT_EQ(v, RegString(L"text"));
    EXPECT_EQ(hive.ReadValue(key, L"x", v), HiveStatus::Missing);
    EXPECT_EQ(hive.DeleteValue(key, L"x"), HiveStatus::Missing);
    // A key name longer than the registry allows cannot be created.
    EXPECT_EQ(hive.WriteDword(key + L"\\" + std::wstring(300, L'k'), L"x", 1),
              HiveStatus::CreateKeyFailed);
    EXPECT_EQ(RegistryErrorMessage(HiveStatus::CreateKeyFailed, key, L"x"),
              L"레지스트리 키 'Software\\TulmaCalendarHiveTest'을(를) 만들 수 없습니다.");
    RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
}

TEST(RunValue, IsTheQuotedExecutablePath) {
    WinRegistryHive hive;
    const std::wstring path = ExecutablePath();
    ASSERT_FALSE(path.empty());
    WriteRunValue(hive, path);
    // The Run key is the user's real one and may hold other programs' entries, so only the one
    // name is looked at.
    const auto values = ReadKey(kRunKey);
    auto it = values.find(L"TulmaCalendar");
    ASSERT_NE(it, values.end());
    // The quotes belong to the stored text; they keep a path with spaces together as one program
    // name.
    EXPECT_EQ(it->second, Sz(L"\"" + path + L"\""));
    DeleteRunValue(hive);
    EXPECT_EQ(ReadKey(kRunKey).count(L"TulmaCalendar"), 0u);
}

} // namespace
} // namespace tulma
