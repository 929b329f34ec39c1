// The program entry: one copy per logon session, then the three forms and
// the message loop.
#include "win32/app/ApplicationWindow.h"
#include "win32/app/IconReminderNotifier.h"
#include "win32/app/ReminderScheduler.h"
#include "win32/app/SingleInstance.h"
#include "win32/app/MainWindow.h"
#include "resource.h"
#include "win32/base/Dpi.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/dialogs/MonthlyWallpaper.h"
#include "win32/dialogs/WallpaperComposerDialog.h"
#include "win32/widget/CalendarWindow.h"
#include "win32/widget/ClockWindow.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <utility>

namespace {

std::wstring LoadInstanceName(HINSTANCE instance) {
    const wchar_t* text = nullptr;
    const int n = LoadStringW(instance, IDS_INSTANCE_NAME, reinterpret_cast<wchar_t*>(&text), 0);
    return n > 0 ? std::wstring(text, static_cast<size_t>(n)) : std::wstring(L"Tulma Calendar");
}

std::wstring FirstArgument() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring arg = argv && argc > 1 ? argv[1] : L"";
    LocalFree(argv);
    return arg;
}

// The taskbar button (when the calendar shows one) and the task switcher show
// the program's icon, at the sizes of the window's scale.
void SetProgramIcon(HWND window, HINSTANCE instance) {
    const std::pair<WPARAM, int> sizes[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
    for (const auto& [which, metric] : sizes) {
        const int size = tulma::SystemMetricForDpi(metric, tulma::WindowDpi(window));
        HANDLE icon =
            LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, size, size, LR_SHARED);
        if (icon) SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace tulma;
    const std::wstring name = LoadInstanceName(instance);
    SingleInstance::SetInstanceName(name);
    if (SingleInstance::PreviousInstanceExists()) {
        SingleInstance::NotifyRunningCopy(FirstArgument());
        return 0;
    }

    ApplicationWindow application;
    SetProgramIcon(application.Handle(), instance);
    {
        // Destroyed in reverse order of creation: clock, calendar (which
        // saves the settings), main window.
        MainWindow mainWindow(application.Handle(), name);
        CalendarWindow calendar(application.Handle());
        ClockWindow clock(application.Handle());
        mainWindow.SetWindows(&calendar, &clock);
        calendar.SetClockWindow(&clock);
        calendar.SetOnClose([&mainWindow] { mainWindow.Close(); });
        // The menu's composer opens on the shown month with the own days and
        // settings the calendar holds.
        calendar.SetOnComposeWallpaper([&calendar](HWND owner, const CivilDate& shown) {
            ShowWallpaperComposer(owner, shown, calendar.OwnDays(), calendar.Settings());
        });

        // Gone before the forms it shows through and opens.
        WinRegistryHive reminderHive;
        IconReminderNotifier notifier(mainWindow);
        ReminderScheduler reminders(reminderHive, notifier, LocalNow);
        reminders.SetOnOpenDay([&mainWindow, &calendar](const CivilDate& day) {
            mainWindow.ShowWidgetInFront();
            calendar.OpenDay(day);
        });
        calendar.SetOnSettingsLoaded([&reminders, &calendar] {
            reminders.SetDays(calendar.OwnDays(), calendar.Settings().Current().holidayReminder);
        });
        mainWindow.SetOnNotificationClicked([&reminders] { reminders.NoticeClicked(); });
        mainWindow.SetOnClockMoved([&reminders] { reminders.Replan(); });

        // A second start is the user looking for the widget, perhaps hidden
        // from the icon: shown, in front.
        application.SetOnSecondStart(
            [&mainWindow](const std::wstring&) { mainWindow.ShowWidgetInFront(); });

        // The first day shown and each new month renew a composed wallpaper.
        MonthlyWallpaper monthlyWallpaper(calendar.Settings(),
                                          [&calendar] { return calendar.OwnDays(); });
        mainWindow.SetOnTickPainted([&monthlyWallpaper](const LocalDateTime& shown) {
            monthlyWallpaper.DayShown(shown.date);
        });

        mainWindow.Show();
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        application.SetOnSecondStart(nullptr);
    }
    return 0;
}
