// The hidden main form: the one-second tick, and the windows kept in the
// topmost band after the application loses activation. Closing it ends
// the program.
#pragma once
#include <windows.h>

#include <string>

namespace tulma {

class CalendarWindow;
class ClockWindow;

class MainWindow {
public:
    static constexpr UINT_PTR kTickTimer = 1;
    static constexpr UINT kTickInterval = 1000;

    MainWindow(HWND applicationWindow, const std::wstring& caption);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void SetWindows(CalendarWindow* calendar, ClockWindow* clock);
    HWND Handle() const { return hwnd_; }

    // Shown (at zero size) by the start of the message loop.
    void Show();
    // Ends the message loop; the forms are destroyed after it.
    void Close();

    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    void OnFirstActivation();
    void OnTick();
    void ApplicationDeactivated();

    HWND hwnd_ = nullptr;
    HWND applicationWindow_;
    CalendarWindow* calendar_ = nullptr;
    ClockWindow* clock_ = nullptr;
    bool activated_ = false;
};

} // namespace tulma
