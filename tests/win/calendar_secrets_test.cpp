// The calendar subscriptions on the real registry with their addresses
// kept by Windows (DPAPI): no address or part of its secret in any value of
// the program's key, read back as saved, gone with its subscription, and
// a blob made for another use (without the program's entropy) not read.
#include "settings/CalendarSubscriptions.h"
#include "win32/base/DpapiSecretKeeper.h"
#include "win32/base/WinRegistryHive.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <dpapi.h>

#include <string>
#include <vector>

namespace tulma {
namespace {

// Every value under the program's key, as raw bytes, both UTF-16 and UTF-8
// searches in mind.
std::vector<std::string> EveryValueBelow(HKEY root, const std::wstring& path) {
    std::vector<std::string> all;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return all;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLen = 256, type = 0, size = 0;
        if (RegEnumValueW(key, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        std::string data(size, '\0');
        nameLen = 256;
        RegEnumValueW(key, i, name, &nameLen, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                      &size);
        all.push_back(data);
    }
    for (DWORD i = 0;; ++i) {
        wchar_t sub[256];
        DWORD subLen = 256;
        if (RegEnumKeyExW(key, i, sub, &subLen, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        for (std::string& v : EveryValueBelow(key, sub))
            all.push_back(std::move(v));
    }
    RegCloseKey(key);
    return all;
}

bool Holds(const std::string& data, const std::wstring& text) {
    const std::string wide(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    std::string narrow;
    for (wchar_t c : text)
        narrow += static_cast<char>(c);
    return data.find(wide) != std::string::npos || data.find(narrow) != std::string::npos;
}

class CalendarSecrets : public testing::Test {
  protected:
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kCalendarsKey); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kCalendarsKey); }
    WinRegistryHive hive_;
    DpapiSecretKeeper keeper_;
};

TEST_F(CalendarSecrets, AddressesAreKeptByWindowsNotInTheRegistry) {
    CalendarSubscription google;
    google.id = L"00000000000000A1";
    google.address = L"https://calendar.google.com/calendar/ical/me/private-5ecre7/basic.ics";
    google.feedName = L"가족";
    CalendarSubscription local;
    local.id = L"00000000000000B2";
    local.address = L"http://127.0.0.1:8080/feeds/token-abc123.ics";
    ASSERT_EQ(SaveSubscriptions(hive_, keeper_, {google, local}), HiveStatus::Ok);

    const auto values = EveryValueBelow(HKEY_CURRENT_USER, L"Software\\TulmaCalendar");
    ASSERT_FALSE(values.empty());
    for (const std::string& v : values)
        for (const wchar_t* secret :
             {L"private-5ecre7", L"token-abc123", L"calendar.google.com", L"127.0.0.1:8080"})
            EXPECT_FALSE(Holds(v, secret)) << "a value holds " << testing::PrintToString(secret);

    const SubscriptionsLoad load = LoadSubscriptions(hive_, keeper_);
    ASSERT_EQ(load.calendars.size(), 2u);
    EXPECT_EQ(load.calendars[0].address, google.address);
    EXPECT_EQ(load.calendars[1].address, local.address);

    // Removing one removes its address.
    ASSERT_EQ(SaveSubscriptions(hive_, keeper_, {local}), HiveStatus::Ok);
    RegValue gone;
    EXPECT_EQ(hive_.ReadValue(kCalendarsKey, L"Address 00000000000000A1", gone),
              HiveStatus::Missing);
    EXPECT_EQ(LoadSubscriptions(hive_, keeper_).calendars[0].address, local.address);
}

TEST_F(CalendarSecrets, ABlobMadeForAnotherUseIsNotRead) {
    const std::string secret = "https://example.com/private.ics";
    const auto ours = keeper_.Protect(secret);
    ASSERT_TRUE(ours);
    EXPECT_EQ(keeper_.Unprotect(*ours), secret);

    // The same user's blob without this program's entropy.
    DATA_BLOB in{static_cast<DWORD>(secret.size()),
                 reinterpret_cast<BYTE*>(const_cast<char*>(secret.data()))};
    DATA_BLOB out{};
    ASSERT_TRUE(CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out));
    const std::vector<std::uint8_t> other(out.pbData, out.pbData + out.cbData);
    LocalFree(out.pbData);
    EXPECT_FALSE(keeper_.Unprotect(other));

    // A damaged blob is refused by Windows through its HMAC; Wine 8 checks
    // less (a byte changed in the blob's header still reads back), so what
    // the program does with a refused blob is tested with the native store.
    EXPECT_FALSE(keeper_.Unprotect({}));
}

} // namespace
} // namespace tulma
