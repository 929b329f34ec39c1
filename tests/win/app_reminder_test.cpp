// The real program under Wine with an own day whose reminder is due: its
// notification area icon asks the shell for a notification (NIF_INFO), which
// Wine's explorer shows as a balloon with the reminder's text; the reminder
// is recorded as shown; and a click on the notification opens the calendar
// at the day with the day's hint.
#include "core/Texts.h"
#include "lunar/Reminders.h"
#include "settings/OwnDaysStore.h"
#include "settings/ReminderStore.h"
#include "settings/SettingsStore.h"
#include "widget/CalendarHover.h"
#include "win32/app/MainWindow.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/widget/CalendarWindow.h"
#include "win/RunningProgram.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <shellapi.h>
#include <windows.h>

#include <string>
#include <vector>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace tulma {
namespace {

using test::RunningProgram;

// Whether a shown tooltip, of `pid` or of any process when 0, reads `text`.
bool TooltipShows(DWORD pid, const std::wstring& text) {
    return test::FindTopLevelWindow([&](HWND w, DWORD owner) {
               if ((pid && owner != pid) || !test::HasClass(w, TOOLTIPS_CLASSW) ||
                   !IsWindowVisible(w))
                   return false;
               std::wstring shown(1024, L'\0');
               DWORD_PTR length = 0;
               // Another process's tooltip answers with its tip's text.
               if (!SendMessageTimeoutW(w, WM_GETTEXT, shown.size(),
                                        reinterpret_cast<LPARAM>(shown.data()), SMTO_ABORTIFHUNG,
                                        1000, &length))
                   return false;
               shown.resize(length);
               return shown == text;
           }) != nullptr;
}

TEST(ProgramReminders, ADueReminderIsNotifiedAndItsClickOpensTheDay) {
    const struct {
        const char* name;
        int lead; // the day is this many days ahead
    } cases[] = {{"on the day", 0}, {"three days before", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ForgetProgramRegistry();
        WinRegistryHive hive;
        // A Korean user, whatever the language of the test's Windows.
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isEnglish", L"FALSE"), HiveStatus::Ok);
        ASSERT_EQ(hive.WriteString(kSettingsKey, L"isAutoStartUp", L"FALSE"), HiveStatus::Ok);
        const CivilDate day = AddDays(LocalNow().date, c.lead);
        const std::vector<OwnDay> days{
            {L"시험", OwnDayKind::Once, day.year, day.month, day.day, false, false, c.lead}};
        ASSERT_EQ(SaveOwnDays(hive, days), L"");
        // The first minute of the day: the reminder is due whenever this runs.
        ASSERT_EQ(SaveReminderTime(hive, 0), L"");
        ReminderSettings settings;
        settings.minuteOfDay = 0;
        const ReminderPlan plan = PlanReminders(days, settings, LocalNow(), {});
        ASSERT_EQ(plan.due.size(), 1u);
        const Reminder& expected = plan.due[0];

        RunningProgram program(test::ProgramUnderTest());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForWindows(30000));
        EXPECT_TRUE(test::WaitUntil([&] { return TooltipShows(0, expected.text); }, 30000))
            << "no notification with the reminder's text";
        EXPECT_TRUE(test::WaitUntil(
            [&] { return LoadShownReminders(hive).count(expected.key) == 1; }, 10000));

        PostMessageW(program.Window(RunningProgram::kMainWindowClass), MainWindow::kTrayMessage,
                     MainWindow::kTrayIconId, NIN_BALLOONUSERCLICK);
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                return TooltipShows(GetProcessId(program.Process()),
                                    DayHintText(day, ItemsOfDay(day, days)));
            },
            10000))
            << "no hint of the day";

        PostMessageW(program.Window(RunningProgram::kCalendarClass), WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(30000), 0);
    }
    test::ForgetProgramRegistry();
}

} // namespace
} // namespace tulma
