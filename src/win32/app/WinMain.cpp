// The program entry: one copy per logon session, then the three forms and
// the message loop.
#include "win32/app/ApplicationWindow.h"
#include "win32/app/AccountScheduler.h"
#include "win32/app/AccountsDialogRunner.h"
#include "win32/app/CalendarLinkPrompt.h"
#include "win32/base/CredentialManagerVault.h"
#include "win32/app/FeedScheduler.h"
#include "win32/app/IconReminderNotifier.h"
#include "win32/app/ReminderScheduler.h"
#include "win32/app/SingleInstance.h"
#include "win32/app/MainWindow.h"
#include "win32/app/WidgetHost.h"
#include "resource.h"
#include "win32/base/Dpi.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/dialogs/MonthlyWallpaper.h"
#include "win32/dialogs/WallpaperComposerDialog.h"

#include <windows.h>
#include <shellapi.h>

#include <ctime>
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
        // Destroyed in reverse order of creation: the widget (which saves
        // the state), then the main window.
        MainWindow mainWindow(application.Handle(), name);
        WidgetHost widget(application.Handle());
        ProgramState& state = widget.State();
        widget.SetOnClose([&mainWindow] { mainWindow.Close(); });
        // The menu's composer opens on the shown month with the own days,
        // events and settings the state holds.
        widget.SetOnComposeWallpaper([&state](HWND owner, const CivilDate& shown) {
            ShowWallpaperComposer(owner, shown, state.OwnDays(), state.Store(), &state.Events());
        });

        // Gone before the forms it shows through and opens.
        WinRegistryHive reminderHive;
        IconReminderNotifier notifier(mainWindow);
        ReminderScheduler reminders(reminderHive, notifier, LocalNow);
        reminders.SetOnOpenDay([&mainWindow, &widget](const CivilDate& day) {
            mainWindow.ShowWidgetInFront();
            widget.OpenDay(day);
        });
        // The own days as loaded and each time the options saved them.
        state.Observe([&reminders, &state](const StateChange& change) {
            if (change.loaded || change.ownDays)
                reminders.SetDays(state.OwnDays(), state.Current().holidayReminder);
        });
        // The subscribed feeds: their stored copies read as the state loads,
        // then fetched on the worker thread.
        FeedScheduler feeds(state, FeedCopyFolder(),
                            [] { return static_cast<FeedSeconds>(std::time(nullptr)); });
        // The CalDAV accounts, their passwords in the Credential Manager;
        // their calendars shown with the feeds' events.
        CredentialManagerVault vault;
        state.SetCredentialVault(&vault);
        AccountScheduler accounts(state, vault, FeedCopyFolder(),
                                  [] { return static_cast<FeedSeconds>(std::time(nullptr)); });
        widget.SetOnOpenAccounts([&state, &vault, &accounts](HWND owner) {
            ShowAccountsDialog(owner, state, vault, accounts);
        });
        // The day's menu and a double click on a day write through them.
        widget.SetEventEditor(&accounts);
        // Their reminders, each time the events are expanded anew.
        state.Observe([&reminders, &state](const StateChange& change) {
            if (change.loaded || change.events) reminders.SetEvents(state.Events().Reminding());
        });
        reminders.SetEvents(state.Events().Reminding()); // copies read before it observed

        // After the reminders, which plan before the icon comes or goes.
        mainWindow.SetProgram(&widget);
        mainWindow.SetOnNotificationClicked([&reminders] { reminders.NoticeClicked(); });
        mainWindow.SetOnClockMoved([&reminders, &feeds] {
            feeds.DayShown(LocalNow().date);
            reminders.Replan();
        });
        // Not over a full-screen program: what comes due waits for its end.
        mainWindow.SetOnFullScreenChanged([&reminders](bool hidden) { reminders.Hold(hidden); });

        // A second start is the user looking for the widget, perhaps hidden
        // from the icon: shown, in front; a calendar link it brings is
        // offered for subscribing.
        application.SetOnSecondStart(
            [&mainWindow, &application, &state](const std::wstring& argument) {
                mainWindow.ShowWidgetInFront();
                OfferCalendarLink(application.Handle(), argument, state);
            });

        // The first day shown and each new month renew a composed wallpaper.
        MonthlyWallpaper monthlyWallpaper(state.Store(), [&state] { return state.OwnDays(); });
        monthlyWallpaper.SetEvents([&state]() -> const EventDays& { return state.Events(); });
        mainWindow.SetOnTickPainted([&monthlyWallpaper, &feeds](const LocalDateTime& shown) {
            monthlyWallpaper.DayShown(shown.date);
            feeds.DayShown(shown.date);
        });

        mainWindow.Show();
        // A first start from a webcal: link.
        OfferCalendarLink(application.Handle(), FirstArgument(), state);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        application.SetOnSecondStart(nullptr);
        widget.SetEventEditor(nullptr); // the accounts go first

        // The end: what must be done before the process goes is done here
        // (the state saved while the calendar still has its place, the icon
        // out of the notification area, no sync or feed copy being written);
        // the windows, hooks, timers and handles then go with the process at
        // once, instead of one by one through their owners (under Wine some
        // 700 server requests for the 23 windows, three times an idle
        // Notepad's whole exit).
        widget.State().SaveUnlessSaved();
        mainWindow.RemoveNotificationIcon();
        accounts.Stop();
        feeds.Stop();
        ExitProcess(0);
    }
    return 0;
}
