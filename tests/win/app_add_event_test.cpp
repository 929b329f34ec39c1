// The real program under Wine with a CalDAV account on Debian's radicale
// (started on 127.0.0.1): a double click on today opens the event form, and
// what it saves is on the server and in today's hint.
#include "feeds/FeedCopies.h"
#include "settings/CalendarAccounts.h"
#include "widget/CalendarLayout.h"
#include "widget/MonthGrid.h"
#include "win/CalDavServer.h"
#include "win/CalendarChecks.h"
#include "win/RunningProgram.h"
#include "win/Screenshot.h"
#include "win32/app/FeedScheduler.h"
#include "win32/base/CredentialManagerVault.h"
#include "win32/base/DpapiSecretKeeper.h"
#include "win32/base/LocalTime.h"
#include "win32/base/WinRegistryHive.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <windows.h>

#include <string>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace tulma {
namespace {

using test::RunningProgram;

// The same id keys the saved account and its password in the vault, so both must use it; cleanup
// forgets the password by it.
constexpr wchar_t kAccount[] = L"00000000000000A7";
constexpr wchar_t kWork[] = L"00000000000000B7";

// The process id keeps out a window of the same class that another process owns, and a window not
// yet visible counts as missing.
HWND WindowOfClass(DWORD pid, const wchar_t* cls) {
    return test::FindTopLevelWindow([&](HWND w, DWORD owner) {
        return owner == pid && test::HasClass(w, cls) && IsWindowVisible(w);
    });
}

TEST(AppAddEvent, TheFormPutsTheEventOnTheServerAndTodaysHintShowsIt) {
    CalDavServer server;
    WinRegistryHive hive;
    DpapiSecretKeeper keeper;
    CredentialManagerVault vault;
    // The wait for the first sync reads this path, so the name must equal the one the program
    // gives the calendar's copy: "account-", the calendar's key, ".cal".
    const std::filesystem::path copy =
        FeedCopyFolder() / (std::wstring(L"account-") + kWork + L".cal");
    const CivilDate today = LocalNow().date;
    test::ForgetProgramRegistry();
    // A readable copy is taken below as proof of a sync, so an older one must be gone before the
    // program starts.
    DropFeedCopy(copy);
    server.Start("radicale");
    // A fatal assertion inside a called function leaves only that function, so the test looks for
    // it here to stop as well.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(hive.WriteString(kSettingsKey, L"isEnglish", L"FALSE"), HiveStatus::Ok);
    ASSERT_EQ(hive.WriteString(kSettingsKey, L"isAutoStartUp", L"FALSE"), HiveStatus::Ok);
    CalendarAccount account;
    account.id = kAccount;
    account.server = server.Url(false, "/");
    account.user = L"alice";
    AccountCalendar work;
    work.key = kWork;
    work.address = server.Url(false, server.WorkPath());
    work.name = L"Work";
    work.colour = 0x0000C000;
    account.calendars = {work};
    ASSERT_EQ(SaveAccounts(hive, keeper, {account}), HiveStatus::Ok);
    ASSERT_TRUE(vault.Keep(kAccount, {L"alice", server.Password()}));

    {
        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForWindows(30000));
        const DWORD pid = GetProcessId(program.Process());
        // Synced once: the calendar is known to take events.
        ASSERT_TRUE(test::WaitUntil([&] { return ReadFeedCopy(copy).has_value(); }, 30000));

        HWND calendar = program.Window(RunningProgram::kCalendarClass);
        const DayGrid grid = BuildMonthGrid(today.year, today.month);
        POINT cell{};
        // The grid counts from 0 and CellRect from 1: today's number at grid[2][1] means column 3,
        // row 2. The middle of that cell is kept in the calendar's client coordinates.
        for (int c = 1; c <= 7; ++c)
            for (int r = 1; r <= 6; ++r)
                if (grid[c - 1][r - 1] == today.day) {
                    const Rect rect = CellRect(c, r);
                    cell = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
                }
        PostMessageW(calendar, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
        HWND form = nullptr;
        ASSERT_TRUE(test::WaitUntil(
            [&] { return (form = WindowOfClass(pid, L"TulmaEventForm")) != nullptr; }, 20000))
            << "no form after a double click on today";
        // The title (the form's first box), then Enter in it saves.
        HWND title = FindWindowExW(form, nullptr, L"EDIT", nullptr);
        ASSERT_NE(title, nullptr);
        const std::wstring name = L"치과 예약";
        // Sent, not posted: Windows carries the string of WM_SETTEXT across processes, and the
        // call returns once the box has handled it, so the title is there before Enter arrives.
        SendMessageW(title, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
        PostMessageW(title, WM_KEYDOWN, VK_RETURN, 1);
        ASSERT_TRUE(test::WaitUntil([&] { return !IsWindow(form); }, 20000)) << "not saved";

        // On the server: a new object with the title.
        const std::string collection =
            "http://127.0.0.1:" + std::to_string(server.Port("http")) + server.WorkPath();
        const std::string ask = "curl -u 'alice:" + server.Password() + "' " + collection;
        const std::string title8 = "SUMMARY:\xEC\xB9\x98\xEA\xB3\xBC \xEC\x98\x88\xEC\x95\xBD";
        std::string answer;
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                // Asked anew at each poll, as the form may close before the server has the event.
                // The last answer outlives the lambda and is printed on failure.
                answer = server.Command(ask);
                return answer.find(title8) != std::string::npos;
            },
            30000))
            << answer;

        // In today's hint, at once and after the server took it.
        POINT screen = cell;
        ClientToScreen(calendar, &screen);
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                // The cursor takes screen coordinates, the message client ones, hence the two
                // points. Both are repeated at each poll, so a hint that comes late is still
                // found.
                SetCursorPos(screen.x, screen.y);
                PostMessageW(calendar, WM_MOUSEMOVE, 0, MAKELPARAM(cell.x, cell.y));
                return test::ShownTip(pid).find(name) != std::wstring::npos;
            },
            20000))
            << "no hint with the added event";
        // With room for the hint, which reaches past the calendar.
        RECT shot{};
        GetWindowRect(calendar, &shot);
        shot.right += 120;
        shot.bottom += 40;
        SaveScreenRect(shot, "screenshot-added-event");
        PostMessageW(calendar, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(30000), 0);
    }
    // The block above has ended the program by now, so it cannot write the copy or its settings
    // again after they are dropped.
    server.Stop();
    DropFeedCopy(copy);
    vault.Forget(kAccount);
    test::ForgetProgramRegistry();
}

} // namespace
} // namespace tulma
