// The real program under Wine subscribed, through the store and DPAPI as
// the options' page leaves it, to a feed over https: the test feed server's
// https://localhost with its test CA in the fresh prefix's root store. The
// feed is fetched and kept, today's events show in the day's hint and as a
// mark in the calendar's colour, and no registry value holds the address,
// its host and port or its path.
#include "settings/CalendarSubscriptions.h"
#include "widget/CalendarLayout.h"
#include "win/CalendarChecks.h"
#include "win/FeedServer.h"
#include "win/RunningProgram.h"
#include "win/TrustedTestCa.h"
#include "win32/app/FeedScheduler.h"
#include "win32/base/DpapiSecretKeeper.h"
#include "win32/base/LocalTime.h"
#include "win32/base/WinRegistryHive.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace tulma {
namespace {

using test::RunningProgram;

constexpr Colour kRed = 0x0000FF; // 0x00BBGGRR
constexpr wchar_t kId[] = L"00000000000000A5";

// The first event mark of `day`, as the screen shows it.
COLORREF MarkPixel(const RunningProgram& program, const CivilDate& day) {
    HWND calendar = program.Window(RunningProgram::kCalendarClass);
    const auto [c, r] = test::CellOfDay(day);
    const Rect mark = EventMarkRect(c, r, 0);
    POINT p{mark.left, mark.top};
    ClientToScreen(calendar, &p);
    HDC screen = GetDC(nullptr);
    const COLORREF pixel = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return pixel;
}

bool Reddish(COLORREF p) {
    return GetRValue(p) > 150 && GetGValue(p) < 90 && GetBValue(p) < 90;
}

struct SecureCalendar : ::testing::Test {
    FeedServer server;
    test::TrustedTestCa ca;
    WinRegistryHive hive;
    DpapiSecretKeeper keeper;
    std::filesystem::path copy = FeedCopyPath(FeedCopyFolder(), kId);
    std::wstring address;

    void SetUp() override {
        test::ForgetProgramRegistry();
        DropFeedCopy(copy);
        server.Start();
        if (HasFatalFailure()) return;
        ca.Add(server.CaFile());
        if (HasFatalFailure()) return;
        // Wine matches no IP address in a certificate: https goes to localhost.
        address = L"https://localhost:" + std::to_wstring(server.Port("https")) + L"/today";
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isEnglish", L"FALSE"), HiveStatus::Ok);
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isAutoStartUp", L"FALSE"), HiveStatus::Ok);
        CalendarSubscription family;
        family.id = kId;
        family.address = address;
        family.colour = kRed;
        ASSERT_EQ(SaveSubscriptions(hive, keeper, {family}), HiveStatus::Ok);
    }
    void TearDown() override {
        server.Stop();
        ca.Remove();
        DropFeedCopy(copy);
        test::ForgetProgramRegistry();
    }
};

TEST_F(SecureCalendar, AnHttpsFeedsEventsShowAndItsAddressIsNotStored) {
    const CivilDate today = LocalNow().date;
    {
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForWindows(30000));
        ASSERT_TRUE(test::WaitUntil([&] { return ReadFeedCopy(copy).has_value(); }, 30000))
            << "no copy kept";
        const std::wstring hint = test::ExpectedDayHint(copy, kRed, today);
        EXPECT_NE(hint.find(L"09:30–10:00 치과"), std::wstring::npos);
        EXPECT_NE(hint.find(L"종일 · 가족 여행"), std::wstring::npos);
        EXPECT_TRUE(test::WaitUntil([&] { return Reddish(MarkPixel(program, today)); }, 10000))
            << std::hex << MarkPixel(program, today);
        EXPECT_TRUE(test::DayHintShows(program, today, hint)) << "no hint with today's events";
        // The validator stored with the subscription, the address through DPAPI still.
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                const auto stored = LoadSubscriptions(hive, keeper).calendars;
                return stored.size() == 1 && stored[0].etag == L"\"today-v1\"" &&
                       stored[0].address == address;
            },
            10000));
        PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(30000), 0);
    }
    const std::wstring hostAndPort = L"localhost:" + std::to_wstring(server.Port("https"));
    std::vector<std::string> values;
    test::EveryValueBelow(HKEY_CURRENT_USER, kSettingsKey, values);
    EXPECT_FALSE(values.empty());
    for (const std::string& v : values)
        for (const std::wstring& secret : {address, hostAndPort, std::wstring(L"/today")})
            EXPECT_FALSE(test::Holds(v, secret));
}

} // namespace
} // namespace tulma
