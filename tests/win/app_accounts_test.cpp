// The real program under Wine with a CalDAV account seeded through the
// store (its addresses by DPAPI) and its password in the Credential
// Manager, on Debian's radicale started on 127.0.0.1: the program discovers
// the account's calendar home, syncs its calendar, keeps the copy on the
// disk and shows today's event in the day's hint, over plain http and over
// https with a test CA in the prefix's root store; the password is found in
// the Credential Manager and in no value of the registry, the server's
// address in none of the program's key.
#include "caldav/CalendarCopyFile.h"
#include "feeds/EventDays.h"
#include "feeds/FeedCopies.h"
#include "widget/CalendarHover.h"
#include "settings/CalendarAccounts.h"
#include "widget/CalendarLayout.h"
#include "widget/MonthGrid.h"
#include "win/CalDavServer.h"
#include "win/CalendarChecks.h"
#include "win/RunningProgram.h"
#include "win/Screenshot.h"
#include "win/TrustedTestCa.h"
#include "win32/app/FeedScheduler.h"
#include "win32/app/SystemZones.h"
#include "win32/base/CredentialManagerVault.h"
#include "win32/base/DpapiSecretKeeper.h"
#include "win32/base/LocalTime.h"
#include "win32/base/WinRegistryHive.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <windows.h>

#include <string>
#include <vector>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace tulma {
namespace {

using test::RunningProgram;

constexpr Colour kGreen = 0x0000C000; // 0x00BBGGRR
constexpr wchar_t kAccount[] = L"00000000000000A1";
constexpr wchar_t kWork[] = L"00000000000000B1";

// Every value's bytes below `path` of `root`.
void EveryValueBelow(HKEY root, const std::wstring& path, std::vector<std::string>& all) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLen = 256, size = 0;
        if (RegEnumValueW(key, i, name, &nameLen, nullptr, nullptr, nullptr, &size) !=
            ERROR_SUCCESS)
            break;
        std::string data(size, '\0');
        nameLen = 256;
        RegEnumValueW(key, i, name, &nameLen, nullptr, nullptr,
                      reinterpret_cast<BYTE*>(data.data()), &size);
        all.push_back(std::string(name, name + nameLen) + "=" + data);
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLen = 256;
        if (RegEnumKeyExW(key, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        EveryValueBelow(root, path.empty() ? name : path + L"\\" + name, all);
    }
    RegCloseKey(key);
}

bool Holds(const std::string& bytes, const std::string& text) {
    std::string wide;
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    return bytes.find(wide) != std::string::npos || bytes.find(text) != std::string::npos;
}

struct Accounts : ::testing::Test {
    CalDavServer server;
    test::TrustedTestCa testCa;
    WinRegistryHive hive;
    DpapiSecretKeeper keeper;
    CredentialManagerVault vault;
    std::filesystem::path copy = FeedCopyFolder() / (std::wstring(L"account-") + kWork + L".cal");
    CivilDate today = LocalNow().date;

    void SetUp() override {
        server.Start("radicale");
        if (HasFatalFailure()) return;
        testCa.Add(server.CaFile());
    }
    // The account on the server, plain or over https with the test CA.
    void Seed(bool secure) {
        test::ForgetProgramRegistry();
        DropFeedCopy(copy);
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isEnglish", L"FALSE"), HiveStatus::Ok);
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isAutoStartUp", L"FALSE"), HiveStatus::Ok);
        CalendarAccount account;
        account.id = kAccount;
        account.server = server.Url(secure, "/"); // the home is found by the program
        account.user = L"alice";
        AccountCalendar work;
        work.key = kWork;
        work.address = server.Url(secure, server.WorkPath());
        work.name = L"Work";
        work.colour = kGreen;
        account.calendars = {work};
        ASSERT_EQ(SaveAccounts(hive, keeper, {account}), HiveStatus::Ok);
        ASSERT_TRUE(vault.Keep(kAccount, {L"alice", server.Password()}));
    }
    void TearDown() override {
        testCa.Remove();
        server.Stop();
        DropFeedCopy(copy);
        vault.Forget(kAccount);
        test::ForgetProgramRegistry();
    }

    std::wstring ExpectedHint() {
        const auto bytes = ReadFeedCopy(copy);
        if (!bytes) return L"(no copy)";
        const auto read = caldav::ReadCopyText(*bytes);
        if (!read) return L"(a damaged copy)";
        const auto calendar =
            std::make_shared<const ical::Calendar>(caldav::CalendarOfCopy(*read, "Work"));
        const auto local = CurrentSystemZone();
        const auto [first, last] = EventDays::WindowAround(today);
        const EventDays events({{calendar, kGreen, false}}, first, last, *local, nullptr);
        return DayHintText(today, WithEvents(ItemsOfDay(today, {}), today, events));
    }
    std::pair<int, int> TodaysCell() {
        const DayGrid grid = BuildMonthGrid(today.year, today.month);
        for (int c = 1; c <= 7; ++c)
            for (int r = 1; r <= 6; ++r)
                if (grid[c - 1][r - 1] == today.day) return {c, r};
        return {1, 1};
    }
    bool HintShows(const RunningProgram& program, const std::wstring& expected) {
        HWND calendar = program.Window(RunningProgram::kCalendarClass);
        const auto [c, r] = TodaysCell();
        const Rect cell = CellRect(c, r);
        POINT client{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        POINT screen = client;
        ClientToScreen(calendar, &screen);
        return test::WaitUntil(
            [&] {
                SetCursorPos(screen.x, screen.y);
                PostMessageW(calendar, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
                return test::ShownTip(GetProcessId(program.Process())) == expected;
            },
            20000);
    }
};

TEST_F(Accounts, AnAccountsEventsShowAndItsPasswordStaysWithWindows) {
    for (bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "https" : "http");
        Seed(secure);
        if (HasFatalFailure()) return;
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForWindows(30000));
        ASSERT_TRUE(test::WaitUntil([&] { return ReadFeedCopy(copy).has_value(); }, 30000))
            << "no copy kept";
        // The home the program found is kept for the next sync.
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                const auto stored = LoadAccounts(hive, keeper).accounts;
                return stored.size() == 1 && !stored[0].home.empty();
            },
            10000));
        const std::wstring hint = ExpectedHint();
        EXPECT_NE(hint.find(L"09:00–09:30 스탠드업 회의"), std::wstring::npos) << hint.size();
        EXPECT_TRUE(HintShows(program, hint)) << "no hint with the account's event";
        if (!secure)
            SaveScreenshot(program.Window(RunningProgram::kCalendarClass),
                           "screenshot-account-event");
        PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(30000), 0);
    }
    // The password: in the Credential Manager, in no value of the whole
    // user hive (Wine keeps credentials there, encrypted); the server's
    // address in none of the program's.
    const auto login = vault.Read(kAccount);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->password, server.Password());
    std::vector<std::string> everything, program;
    EveryValueBelow(HKEY_CURRENT_USER, L"", everything);
    EveryValueBelow(HKEY_CURRENT_USER, kSettingsKey, program);
    EXPECT_GT(everything.size(), program.size());
    EXPECT_FALSE(program.empty());
    for (const std::string& v : everything)
        EXPECT_FALSE(Holds(v, server.Password()));
    for (const std::string& v : program) {
        EXPECT_FALSE(Holds(v, "127.0.0.1"));
        EXPECT_FALSE(Holds(v, "localhost"));
        EXPECT_FALSE(Holds(v, server.WorkPath()));
    }
}

} // namespace
} // namespace tulma
