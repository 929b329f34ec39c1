// The widget's application layer: the program's state over the registry,
// the calendar and the clock that show it, and the commands of the
// calendar's menu and buttons and of the notification-area icon's menu. The
// windows draw, take input and send commands; the commands run here.
#pragma once
#include "core/AddressOpener.h"
#include "settings/ProgramState.h"
#include "win32/app/CtrlGrip.h"
#include "win32/app/MonitorFollower.h"
#include "win32/app/WidgetPair.h"
#include "win32/base/DpapiSecretKeeper.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/base/WinWindowPort.h"
#include "win32/controls/WinHoverControls.h"
#include "win32/widget/CalendarWindow.h"
#include "win32/widget/ClockWindow.h"

#include <windows.h>

#include <functional>

namespace tulma {

class WidgetHost : private CalendarCommands {
  public:
    // The windows are owned by `applicationWindow`.
    explicit WidgetHost(HWND applicationWindow);
    ~WidgetHost();
    WidgetHost(const WidgetHost&) = delete;
    WidgetHost& operator=(const WidgetHost&) = delete;

    ProgramState& State() { return state_; }
    CalendarWindow& Calendar() { return calendar_; }
    ClockWindow& Clock() { return clock_; }
    WidgetPair& Pair() { return pair_; }

    // Where the help, community and about box links open: the shell's
    // browser unless another opener is given.
    void SetAddressOpener(AddressOpener& opener) { addresses_ = &opener; }
    // Asked to close (Alt+F4, the close button and "종료"): the program ends.
    void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    // Opens the wallpaper composer for the shown month; its menu item is
    // disabled until one is given.
    void SetOnComposeWallpaper(std::function<void(HWND owner, const CivilDate& shown)> compose);
    // The options' "계정 추가": the CalDAV accounts' dialog over `owner`.
    void SetOnOpenAccounts(std::function<void(HWND owner)> open) {
        onOpenAccounts_ = std::move(open);
    }

    // The accounts' events are added, changed and deleted through `editor`
    // (the day's menu, a double click on a day); none without it.
    void SetEventEditor(EventEditor* editor) { calendar_.SetEventEditor(editor); }

    // Loads the state (once), then shows the calendar.
    void Show();

    void RunCommand(CalendarCommand command) override;
    void ToggleClock();
    void ToggleCalendar();
    void OpenOptions();
    // The notification area icon's menu; runs the calendar's commands and
    // returns the chosen command (0 for none).
    int PopupTrayMenu(int x, int y, const TrayMenuCommands& tray, bool widgetShown);
    // Clicks and hovering go through both windows, or no longer; saved.
    void SetClickThrough(bool on);
    // The month of `day` with its hint, the grid shown.
    void OpenDay(const CivilDate& day);
    // `steps` sizes larger or smaller, kept as the setting; the calendar
    // follows about its middle.
    void ChangeSize(int steps) override;
    // The monitors or their work areas changed: the widget follows.
    void MonitorsChanged() { monitors_.MonitorsChanged(); }

  private:
    void CalendarActivated() override;
    void CalendarMoved() override {
        state_.NoteLocationChanged();
        monitors_.Moved();
    }
    void KeepState() override { state_.SaveUnlessSaved(); }
    void StateChanged(const StateChange& change);
    void ApplyWindowSettings(bool firstActivation);

    WinRegistryHive registry_;
    WinWindowPort placement_;
    DpapiSecretKeeper keeper_;
    ProgramState state_;
    // Before the calendar, whose creation already moves it.
    MonitorFollower monitors_;
    CalendarWindow calendar_;
    ClockWindow clock_;
    WidgetPair pair_;
    // Ctrl held gives the windows the mouse back through click-through.
    CtrlGrip grip_{[this](bool takeMouse) { pair_.LetClicksThrough(!takeMouse); }};
    WinShellOpener shell_;
    AddressOpener* addresses_ = &shell_;
    std::function<void()> onClose_;
    std::function<void(HWND, const CivilDate&)> onComposeWallpaper_;
    std::function<void(HWND)> onOpenAccounts_;
    bool appliedClickThrough_ = false;
    int triedHotkey_ = -1; // the focus shortcut last registered, or tried
};

} // namespace tulma
