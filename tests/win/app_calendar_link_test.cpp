// The real program under Wine handed a webcal: link by a second start, as a
// browser does through the per-user handler: the running copy asks whether
// to subscribe, naming only the feed's server, "구독" the default; Enter
// subscribes, the feed is fetched at once (https to localhost with the test
// CA trusted) and its events show in the day's hint. The same link again is
// said to be subscribed already; a link that does not read changes nothing;
// no registry value holds the address or any part of its path.
#include "settings/CalendarSubscriptions.h"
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

// Every text of a window's children, one a line.
std::wstring ChildTexts(HWND w) {
    std::wstring all;
    EnumChildWindows(
        w,
        [](HWND child, LPARAM into) {
            wchar_t text[1024] = {};
            GetWindowTextW(child, text, 1024);
            *reinterpret_cast<std::wstring*>(into) += std::wstring(text) + L"\n";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    return all;
}

std::wstring TextOf(HWND w) {
    wchar_t text[256] = {};
    GetWindowTextW(w, text, 256);
    return text;
}

// A second start with `argument`; true once it ended, as it does at once.
bool SecondStart(const std::wstring& argument) {
    std::wstring cmd = L"\"" + test::ProgramUnderTest() + L"\" " + argument;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return false;
    const bool ended = WaitForSingleObject(pi.hProcess, 20000) == WAIT_OBJECT_0;
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return ended;
}

// The program's shown message box, once there is one.
HWND WaitForBox(const RunningProgram& program) {
    const DWORD pid = GetProcessId(program.Process());
    HWND box = nullptr;
    test::WaitUntil(
        [&] {
            box = test::FindTopLevelWindow([&](HWND w, DWORD owner) {
                return owner == pid && test::HasClass(w, L"#32770") && IsWindowVisible(w);
            });
            return box != nullptr;
        },
        20000);
    return box;
}

// Enter in the box: its default button.
bool PressEnter(HWND box) {
    PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(box, WM_KEYUP, VK_RETURN, 0xC0000000);
    return test::WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10000);
}

struct CalendarLink : ::testing::Test {
    FeedServer server;
    test::TrustedTestCa testCa;
    WinRegistryHive hive;
    DpapiSecretKeeper keeper;
    CivilDate today = LocalNow().date;

    void SetUp() override {
        test::ForgetProgramRegistry();
        server.Start();
        if (HasFatalFailure()) return;
        testCa.Add(server.CaFile());
        if (HasFatalFailure()) return;
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isEnglish", L"FALSE"), HiveStatus::Ok);
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isAutoStartUp", L"FALSE"), HiveStatus::Ok);
    }
    void TearDown() override {
        for (const CalendarSubscription& c : LoadSubscriptions(hive, keeper).calendars)
            DropFeedCopy(FeedCopyPath(FeedCopyFolder(), c.id));
        testCa.Remove();
        server.Stop();
        test::ForgetProgramRegistry();
    }
};

TEST_F(CalendarLink, ASecondStartsLinkIsAskedAboutAndSubscribed) {
    RunningProgram program(test::ProgramUnderTest());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitForWindows(30000));

    // Wine matches no IP address in a certificate: https goes to localhost.
    const std::wstring port = std::to_wstring(server.Port("https"));
    const std::wstring link = L"webcal://localhost:" + port + L"/today?token=s3cr3t";
    const std::wstring address = L"https://localhost:" + port + L"/today?token=s3cr3t";
    ASSERT_TRUE(SecondStart(link));
    HWND box = WaitForBox(program);
    ASSERT_NE(box, nullptr) << "no question";
    const std::wstring shown = ChildTexts(box);
    EXPECT_NE(shown.find(L"이 캘린더를 구독할까요?"), std::wstring::npos);
    EXPECT_NE(shown.find(L"서버: localhost:" + port), std::wstring::npos);
    for (const wchar_t* secret : {L"/today", L"token", L"s3cr3t", L"webcal:", L"https:"})
        EXPECT_EQ(shown.find(secret), std::wstring::npos) << "the question shows " << secret;
    EXPECT_EQ(TextOf(GetDlgItem(box, IDOK)), L"구독");
    EXPECT_EQ(TextOf(GetDlgItem(box, IDCANCEL)), L"취소");
    EXPECT_EQ(LOWORD(SendMessageW(box, DM_GETDEFID, 0, 0)), IDOK);
    EXPECT_TRUE(LoadSubscriptions(hive, keeper).calendars.empty()) << "subscribed before asked";
    ASSERT_TRUE(PressEnter(box));

    std::wstring id;
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            const auto stored = LoadSubscriptions(hive, keeper).calendars;
            if (stored.size() != 1 || stored[0].address != address) return false;
            id = stored[0].id;
            return true;
        },
        10000))
        << "not subscribed";
    const auto copy = FeedCopyPath(FeedCopyFolder(), id);
    ASSERT_TRUE(test::WaitUntil([&] { return ReadFeedCopy(copy).has_value(); }, 30000))
        << "not fetched";
    EXPECT_EQ(server.Served("/today", 200), 1);
    const std::wstring hint = test::ExpectedDayHint(copy, CalendarSubscription{}.colour, today);
    EXPECT_NE(hint.find(L"09:30–10:00 치과"), std::wstring::npos);
    EXPECT_TRUE(test::DayHintShows(program, today, hint)) << "no hint with the feed's events";

    // Each start again: what it says, and the list stays as it is.
    const struct {
        std::wstring argument;
        const wchar_t* says;
    } again[] = {
        {L"WEBCAL://LOCALHOST:" + port + L"/today?token=s3cr3t",
         L"이 캘린더는 이미 구독하고 있습니다."},
        {L"webcal://", L"링크를 캘린더 주소로 읽을 수 없어 구독하지 않았습니다."},
    };
    for (const auto& a : again) {
        ASSERT_TRUE(SecondStart(a.argument));
        HWND note = WaitForBox(program);
        ASSERT_NE(note, nullptr) << "nothing said";
        EXPECT_NE(ChildTexts(note).find(a.says), std::wstring::npos) << ChildTexts(note).size();
        ASSERT_TRUE(PressEnter(note));
        const auto stored = LoadSubscriptions(hive, keeper).calendars;
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].id, id);
    }

    PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30000), 0);

    std::vector<std::string> values;
    test::EveryValueBelow(HKEY_CURRENT_USER, kSettingsKey, values);
    EXPECT_FALSE(values.empty());
    for (const std::string& v : values)
        for (const std::wstring& part : {address, std::wstring(L"localhost"),
                                         std::wstring(L"/today"), std::wstring(L"s3cr3t")})
            EXPECT_FALSE(test::Holds(v, part));
}

// A first start from a link (no copy running yet) asks too, once the widget
// shows; "취소" subscribes nothing and fetches nothing.
TEST_F(CalendarLink, AFirstStartsLinkIsAskedAboutAndCancelled) {
    const std::wstring port = std::to_wstring(server.Port("https"));
    RunningProgram program(test::ProgramUnderTest(),
                           L"webcal://localhost:" + port + L"/today?token=s3cr3t");
    ASSERT_TRUE(program.Started());
    HWND box = WaitForBox(program);
    ASSERT_NE(box, nullptr) << "no question";
    EXPECT_NE(ChildTexts(box).find(L"서버: localhost:" + port), std::wstring::npos);
    EXPECT_TRUE(program.WaitForWindows(30000));
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(test::WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10000));
    PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30000), 0);
    EXPECT_TRUE(LoadSubscriptions(hive, keeper).calendars.empty());
    EXPECT_EQ(server.Served("/today", 200), 0);
}

} // namespace
} // namespace tulma
