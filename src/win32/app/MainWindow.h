// The hidden main window: the tick on each wall-clock second (and a watch on
// the wall clock, which may be set without a word), the windows
// kept in the topmost band after the application loses activation, the
// windows' place around the shell's "show desktop", and the notification
// area icon. Closing it ends the program.
#pragma once
#include "core/Date.h"
#include "settings/WindowPort.h"
#include "widget/DesktopPresence.h"
#include "win32/app/DesktopWatch.h"
#include "win32/app/FullScreenWatch.h"
#include "win32/base/Window.h"
#include "win32/controls/NotificationIcon.h"
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <optional>
#include <string>
#include <vector>

namespace tulma {

class WidgetHost;

class MainWindow : public WindowBase<MainWindow> {
  public:
    static constexpr wchar_t kClassName[] = L"TulmaMainWindow";
    static constexpr UINT_PTR kTickTimer = 1;
    // While nothing paints, the clock is still watched, at this pace.
    static constexpr UINT_PTR kClockWatchTimer = 2;
    static constexpr UINT kClockWatchMs = 2000;
    static constexpr UINT kTrayIconId = 1;
    static constexpr UINT kTrayMessage = WM_APP + 1;
    // The monitors changed; followed once the system has moved its windows.
    static constexpr UINT kMonitorsChanged = WM_APP + 2;

    MainWindow(HWND applicationWindow, const std::wstring& caption);
    ~MainWindow();

    // The widget it ticks, shows and keeps in place; it follows the
    // widget's state from then on.
    void SetProgram(WidgetHost* widget);

    // Shown (at zero size) by the start of the message loop.
    void Show();
    // Ends the message loop; the forms are destroyed after it.
    void Close();
    // The icon taken out of the notification area (as when switched off).
    void RemoveNotificationIcon() { trayIcon_.reset(); }

    // Runs after each tick that painted, with the local time it showed.
    void SetOnTickPainted(std::function<void(const LocalDateTime& shown)> painted) {
        onTickPainted_ = std::move(painted);
    }
    const TickGate& Gate() const { return gate_; }
    // The tick found the wall clock moved without WM_TIMECHANGE.
    void SetOnClockMoved(std::function<void()> moved) { onClockMoved_ = std::move(moved); }
    // The clocks the tick compares; the system's local time and tick count
    // unless a test sets others.
    void SetClocks(std::function<LocalDateTime()> wall, std::function<std::int64_t()> monotonicMs) {
        wallClock_ = std::move(wall);
        monotonicClock_ = std::move(monotonicMs);
    }
    // Null while the option is off.
    NotificationIcon* TrayIcon() { return trayIcon_.get(); }

    // The notification area icon's left click: the widget shown, on a screen
    // and in front until another window is activated.
    void ShowWidgetInFront();
    // Both windows hidden or shown again; nothing paints while hidden.
    void SetWidgetShown(bool shown);
    bool WidgetShown() const { return widgetShown_; }
    // The options may have changed: the icon comes or goes.
    void ApplySettings();
    // A full-screen program took the widget's monitor (true) or left it.
    void SetOnFullScreenChanged(std::function<void(bool hidden)> changed) {
        onFullScreenChanged_ = std::move(changed);
    }
    bool HiddenForFullScreen() const { return fullScreen_ && fullScreen_->Hidden(); }
    // A click on a notification the icon showed.
    void SetOnNotificationClicked(std::function<void()> clicked) {
        onNotificationClicked_ = std::move(clicked);
    }

  private:
    friend class WindowBase<MainWindow>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    // The icon at the small-icon size of the new scale.
    void OnDpiChanged();
    void OnFirstActivation();
    void OnTick();
    void WatchClock();
    // Paints the time now and arms the tick for the next second.
    void RepaintNow();
    void ArmTick();
    // The tick stopped while nothing paints; only the clock watch goes on.
    void StopTick();
    void SetGate(TickGate::Reason reason, bool on);
    void ApplicationDeactivated();
    void ForegroundChanged(HWND foreground);
    void FullScreenChanged(bool hidden);
    // The tick's look at the monitors, for a change no message announced
    // (Wine sends none when the X server's screens change).
    void WatchMonitors();
    void OnTrayEvent(NotificationIcon::Event event);
    void UpdateTrayTip(const LocalDateTime& now);

    HWND applicationWindow_;
    WidgetHost* widget_ = nullptr;
    bool activated_ = false;
    bool widgetShown_ = true;
    TickGate gate_;
    DesktopStacking stacking_;
    std::optional<LocalDateTime> shown_; // the second the last tick showed
    std::function<void(const LocalDateTime&)> onTickPainted_;
    std::function<void()> onClockMoved_;
    std::function<LocalDateTime()> wallClock_;
    std::function<std::int64_t()> monotonicClock_;
    ClockJumpWatch clockWatch_;
    bool clockWatchOnly_ = false; // kClockWatchTimer armed in place of the tick
    std::function<void()> onNotificationClicked_;
    std::unique_ptr<ForegroundWatcher> foreground_;
    std::unique_ptr<FullScreenWatch> fullScreen_;
    std::function<void(bool)> onFullScreenChanged_;
    std::vector<MonitorArea> monitorLook_; // the monitors at the tick's last look
    struct IconDestroyer {
        void operator()(HICON icon) const { DestroyIcon(icon); }
    };
    using IconPicture = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;
    // Declared first so it outlives the icon that shows it.
    IconPicture trayPicture_;
    std::unique_ptr<NotificationIcon> trayIcon_;
    HPOWERNOTIFY displayNotification_ = nullptr;
    std::wstring shownTip_; // as last given to the icon
};

} // namespace tulma
