#include "win32/app/MainWindow.h"

#include "feeds/EventDays.h"
#include "lunar/DayHint.h"
#include "lunar/Reminders.h"
#include "win32/app/resource.h"
#include "win32/base/Dpi.h"
#include "win32/base/LocalTime.h"
#include "win32/base/WinWindowPort.h"
#include "win32/app/WidgetHost.h"

#include <wtsapi32.h>

#include <cstring>

namespace tulma {

namespace {

// GUID_CONSOLE_DISPLAY_STATE, spelt out so no GUID library is needed: the
// display goes off (0), on (1) or dimmed (2).
constexpr GUID kConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

constexpr int kShowHideCommand = 101, kClickThroughOffCommand = 102;

// Milliseconds are left out on purpose: a tick meant for 12:00:06 that fires at 12:00:05.995 still
// matches the 12:00:05 already shown, and OnTick then waits again.
bool SameSecond(const LocalDateTime& a, const LocalDateTime& b) {
    return a.date == b.date && a.hour == b.hour && a.minute == b.minute && a.second == b.second;
}

// The program's icon at the system's small-icon size for `dpi`; the
// system's application icon where the program carries none (a test). Loaded
// unshared: a shared icon keeps the size it was first loaded at.
HICON SmallProgramIcon(int dpi) {
    // The caller owns the icon and has to destroy it, which IconPicture does; null if neither load
    // works.
    const int size = SystemMetricForDpi(SM_CXSMICON, dpi);
    HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                             size, size, 0);
    if (!icon) icon = LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, size, size, 0);
    return static_cast<HICON>(icon);
}

} // namespace

MainWindow::MainWindow(HWND applicationWindow, const std::wstring& caption)
    : applicationWindow_(applicationWindow), wallClock_(LocalNow),
      monotonicClock_([] { return static_cast<std::int64_t>(GetTickCount64()); }) {
    const POINT at = ScreenCentre(0, 0);
    CreateOwnWindow({kClassName, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))}, 0,
                    caption.c_str(), WS_POPUP | WS_CLIPCHILDREN, at.x, at.y, 0, 0,
                    applicationWindow);
}

MainWindow::~MainWindow() {
    fullScreen_.reset();
    foreground_.reset();
    trayIcon_.reset();
    if (!hwnd_) return;
    KillTimer(hwnd_, kTickTimer);
    KillTimer(hwnd_, kClockWatchTimer);
    if (displayNotification_) UnregisterPowerSettingNotification(displayNotification_);
    WTSUnRegisterSessionNotification(hwnd_);
}

void MainWindow::SetProgram(WidgetHost* widget) {
    widget_ = widget;
    // The options may have changed: the icon comes or goes.
    if (widget_)
        widget_->State().Observe([this](const StateChange& change) {
            if (change.settings && !change.loaded) ApplySettings();
        });
}

void MainWindow::Show() {
    ShowWindow(hwnd_, SW_SHOW);
}

void MainWindow::Close() {
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

// Runs once, at the first activation.
void MainWindow::OnFirstActivation() {
    ShowWindow(applicationWindow_, SW_HIDE);
    if (widget_) widget_->Show();
    WTSRegisterSessionNotification(hwnd_, NOTIFY_FOR_THIS_SESSION);
    displayNotification_ =
        RegisterPowerSettingNotification(hwnd_, &kConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
    foreground_ = std::make_unique<ForegroundWatcher>([this](HWND w) { ForegroundChanged(w); });
    if (widget_)
        fullScreen_ = std::make_unique<FullScreenWatch>(
            [this] { return widget_->State().Current().hideOnFullScreen; },
            widget_->Calendar().Handle(), [this](bool hidden) { FullScreenChanged(hidden); });
    ApplySettings();
    RepaintNow();
}

// Each tick is armed for the next second, so a late one neither skips nor
// repeats a second; one that comes before the second it was armed for only
// arms again.
void MainWindow::OnTick() {
    WatchClock();
    if (shown_ && SameSecond(*shown_, LocalNow())) {
        ArmTick();
        return;
    }
    RepaintNow();
}

// Timers wait in real time: a wall clock set without WM_TIMECHANGE would
// leave whatever waits for a wall-clock moment waiting for the old one.
void MainWindow::WatchClock() {
    constexpr LocalDateTime kOrigin{{2000, 1, 1}, 0, 0, 0, 0};
    const std::int64_t wall = MillisecondsBetween(kOrigin, wallClock_());
    if (clockWatch_.Moved(wall, monotonicClock_()) && onClockMoved_) onClockMoved_();
}

void MainWindow::RepaintNow() {
    if (!gate_.Paints()) {
        StopTick();
        return;
    }
    const LocalDateTime now = LocalNow();
    const std::optional<LocalDateTime> previous = shown_;
    shown_ = now;
    if (widget_) {
        CalendarWindow& calendar = widget_->Calendar();
        // At midnight (or a changed clock) the today mark moves at once.
        if (previous && previous->date != now.date) calendar.FollowToday(previous->date);
        calendar.RefreshDisplay();
    }
    UpdateTrayTip(now);
    if (foreground_) foreground_->Check();
    if (fullScreen_) fullScreen_->Check();
    WatchMonitors();
    ArmTick();
    if (onTickPainted_) onTickPainted_(now);
}

void MainWindow::StopTick() {
    KillTimer(hwnd_, kTickTimer);
    clockWatchOnly_ = SetTimer(hwnd_, kClockWatchTimer, kClockWatchMs, nullptr) != 0;
}

void MainWindow::ArmTick() {
    if (clockWatchOnly_) {
        KillTimer(hwnd_, kClockWatchTimer);
        clockWatchOnly_ = false;
    }
    SetTimer(hwnd_, kTickTimer, static_cast<UINT>(DelayToNextSecond(LocalNow().millisecond)),
             nullptr);
}

void MainWindow::SetGate(TickGate::Reason reason, bool on) {
    if (gate_.Set(reason, on))
        RepaintNow();
    else if (!gate_.Paints())
        StopTick();
}

// The setting is read anew each time, so a change in the options applies
// at the next deactivation.
void MainWindow::ApplicationDeactivated() {
    if (!widget_ || !widget_->State().Current().stayOnTop) return;
    widget_->Pair().StackAfter(HWND_TOPMOST);
}

void MainWindow::ForegroundChanged(HWND foreground) {
    if (!widget_ || !widgetShown_) return;
    const UserSettings& s = widget_->State().Current();
    const StackingMove move =
        stacking_.ForegroundChanged(ClassifyForeground(foreground), s.showOnDesktop, s.stayOnTop);
    if (move == StackingMove::None) return;
    widget_->Pair().StackAfter(move == StackingMove::AboveDesktop ? HWND_TOP : foreground);
}

void MainWindow::WatchMonitors() {
    std::vector<MonitorArea> look = CurrentMonitors();
    if (look == monitorLook_) return;
    // The first look too: the layout may have changed since the widget
    // took its place.
    monitorLook_ = std::move(look);
    if (widget_) widget_->MonitorsChanged();
}

void MainWindow::SetWidgetShown(bool shown) {
    widgetShown_ = shown;
    if (widget_) widget_->Pair().SetShown(shown && !HiddenForFullScreen());
    SetGate(TickGate::Reason::WidgetHidden, !shown);
}

// Out of the way while the program runs, back as the user left it after.
void MainWindow::FullScreenChanged(bool hidden) {
    if (widget_) {
        if (hidden) widget_->Calendar().ForgetDayHint();
        widget_->Pair().SetShown(widgetShown_ && !hidden);
    }
    SetGate(TickGate::Reason::FullScreen, hidden);
    if (onFullScreenChanged_) onFullScreenChanged_(hidden);
}

void MainWindow::ShowWidgetInFront() {
    if (!widget_) return;
    SetWidgetShown(true);
    widget_->Calendar().BringOnScreen();
    if (widget_->State().Current().stayOnTop) return;
    widget_->Pair().StackAfter(HWND_TOP);
    stacking_.BroughtToFront();
}

// While clicks go through the windows the icon is the only way to the
// menu, so it stays whatever its own option says.
void MainWindow::ApplySettings() {
    if (!widget_) return;
    if (fullScreen_) fullScreen_->Check();
    const UserSettings& s = widget_->State().Current();
    if (!s.trayIcon && !s.clickThrough) {
        trayIcon_.reset();
        return;
    }
    if (trayIcon_) return;
    trayIcon_ = std::make_unique<NotificationIcon>(hwnd_, kTrayIconId, kTrayMessage);
    if (!trayPicture_) trayPicture_.reset(SmallProgramIcon(Dpi()));
    trayIcon_->Show(trayPicture_.get(), DateTip(LocalNow().date));
    shownTip_.clear();
    UpdateTrayTip(LocalNow());
}

void MainWindow::UpdateTrayTip(const LocalDateTime& now) {
    if (!trayIcon_) return;
    // The date, and the next event of today once one is subscribed.
    std::wstring tip = DateTip(now.date);
    if (widget_)
        if (std::wstring next = NextEventTip(widget_->State().Events(), now); !next.empty())
            (tip += L'\n') += next;
    if (tip == shownTip_) return;
    shownTip_ = tip;
    trayIcon_->SetTip(tip);
}

void MainWindow::OnDpiChanged() {
    // The new picture is handed to the icon before the assignment below destroys the old one,
    // which the icon uses until then. With the icon off, the new size still waits for
    // ApplySettings.
    IconPicture picture(SmallProgramIcon(Dpi()));
    if (trayIcon_) trayIcon_->SetIcon(picture.get());
    trayPicture_ = std::move(picture);
}

void MainWindow::OnTrayEvent(NotificationIcon::Event event) {
    if (!widget_) return;
    switch (event) {
    case NotificationIcon::Event::Select:
        ShowWidgetInFront();
        break;
    case NotificationIcon::Event::Menu: {
        POINT p{};
        GetCursorPos(&p);
        const int command = widget_->PopupTrayMenu(
            p.x, p.y, {kShowHideCommand, kClickThroughOffCommand}, widgetShown_);
        if (command == kShowHideCommand)
            SetWidgetShown(!widgetShown_);
        else if (command == kClickThroughOffCommand)
            widget_->SetClickThrough(false);
        break;
    }
    case NotificationIcon::Event::NotificationClicked:
        if (onNotificationClicked_) onNotificationClicked_();
        break;
    }
}

LRESULT MainWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (trayIcon_)
        if (const auto event = trayIcon_->HandleMessage(msg, wp, lp)) {
            OnTrayEvent(*event);
            return 0;
        }
    switch (msg) {
    case WM_ACTIVATE:
        if (FirstActivation(wp, activated_)) OnFirstActivation();
        break;
    case WM_ACTIVATEAPP:
        if (!wp) ApplicationDeactivated();
        break;
    case WM_TIMER:
        if (wp == kTickTimer) {
            OnTick();
            return 0;
        }
        if (wp == kClockWatchTimer) {
            WatchClock();
            // While a full-screen program alone hides the widget, this is the
            // look that finds it gone when no event said so; locked or with
            // the display off, the return looks again.
            if (fullScreen_ && gate_.HeldOnlyBy(TickGate::Reason::FullScreen)) {
                fullScreen_->Check();
                WatchMonitors();
            }
            return 0;
        }
        break;
    // A new time, time zone or date: shown at once, the tick armed anew.
    case WM_TIMECHANGE:
        clockWatch_.Forget();
        if (activated_) RepaintNow();
        return 0;
    case WM_WTSSESSION_CHANGE:
        if (wp == WTS_SESSION_LOCK || wp == WTS_SESSION_UNLOCK)
            SetGate(TickGate::Reason::SessionLocked, wp == WTS_SESSION_LOCK);
        return 0;
    case WM_POWERBROADCAST:
        if (wp == PBT_APMRESUMEAUTOMATIC || wp == PBT_APMRESUMESUSPEND) {
            if (activated_) RepaintNow();
        } else if (wp == PBT_POWERSETTINGCHANGE) {
            const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lp);
            if (setting && setting->PowerSetting == kConsoleDisplayState &&
                setting->DataLength >= sizeof(DWORD)) {
                DWORD state = 0;
                std::memcpy(&state, setting->Data, sizeof state);
                SetGate(TickGate::Reason::DisplayOff, state == 0);
            }
        }
        return TRUE;
    // A monitor came or went, another resolution, a taskbar moved.
    case WM_DISPLAYCHANGE:
        PostMessageW(hwnd_, kMonitorsChanged, 0, 0);
        break;
    case WM_SETTINGCHANGE:
        if (wp == SPI_SETWORKAREA) PostMessageW(hwnd_, kMonitorsChanged, 0, 0);
        break;
    case kMonitorsChanged:
        if (widget_) widget_->MonitorsChanged();
        return 0;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
    return DefaultHandling(msg, wp, lp);
}

} // namespace tulma
