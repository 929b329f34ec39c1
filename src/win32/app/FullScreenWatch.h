// Whether a full-screen program has the widget's monitor (widget/
// FullScreenRule.h), followed through the system's events: the foreground
// changing and the foreground window moving or resizing (a video going full
// screen). The tick looks again, for what no event announced (Wine sends
// few, and the notification state announces nothing). One per program.
#pragma once
#include "widget/FullScreenRule.h"

#include <windows.h>

#include <functional>

namespace tulma {

// What the foreground window `w` is to the rule.
ForegroundWindow DescribeForeground(HWND w);
// What SHQueryUserNotificationState says now (Unknown where it cannot).
NotificationState QueryNotificationState();

class FullScreenWatch {
  public:
    // `hiddenChanged` runs on this thread when the widget is to hide or come
    // back; `option` is read at each look, `widget` is the window whose
    // monitor counts.
    FullScreenWatch(std::function<bool()> option, HWND widget,
                    std::function<void(bool hidden)> hiddenChanged);
    ~FullScreenWatch();
    FullScreenWatch(const FullScreenWatch&) = delete;
    FullScreenWatch& operator=(const FullScreenWatch&) = delete;

    // Looks now: the foreground window, its place and the notification state.
    void Check();
    bool Hidden() const { return hidden_; }

  private:
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG, DWORD, DWORD);
    // The moves of `foreground`'s thread's windows, and only those.
    void WatchMoves(HWND foreground);

    std::function<bool()> option_;
    HWND widget_;
    std::function<void(bool)> hiddenChanged_;
    HWINEVENTHOOK foregroundHook_ = nullptr, moveHook_ = nullptr;
    HWND watched_ = nullptr;
    bool hidden_ = false;
    static inline FullScreenWatch* instance_ = nullptr;
};

} // namespace tulma
