// The hidden main form: the one-second tick, and the windows kept in the
// topmost band after the application loses activation. Closing it ends
// the program.
#pragma once
#include "win32/base/Window.h"
#include <windows.h>

#include <string>

namespace tulma {

class CalendarWindow;
class ClockWindow;

class MainWindow : public WindowBase<MainWindow> {
  public:
    static constexpr wchar_t kClassName[] = L"TulmaMainWindow";
    static constexpr UINT_PTR kTickTimer = 1;
    static constexpr UINT kTickInterval = 1000;

    MainWindow(HWND applicationWindow, const std::wstring& caption);
    ~MainWindow();

    void SetWindows(CalendarWindow* calendar, ClockWindow* clock);

    // Shown (at zero size) by the start of the message loop.
    void Show();
    // Ends the message loop; the forms are destroyed after it.
    void Close();

  private:
    friend class WindowBase<MainWindow>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void OnFirstActivation();
    void OnTick();
    void ApplicationDeactivated();

    HWND applicationWindow_;
    CalendarWindow* calendar_ = nullptr;
    ClockWindow* clock_ = nullptr;
    bool activated_ = false;
};

} // namespace tulma
