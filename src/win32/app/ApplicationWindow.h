// The application window: never seen itself, it carries the program's
// taskbar button (shown or hidden by the calendar window) and owns the
// forms, so they get no buttons of their own.
#pragma once
#include <windows.h>

namespace tulma {

class ApplicationWindow {
public:
    ApplicationWindow();
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    HWND hwnd_ = nullptr;
};

} // namespace tulma
