// The application window: never seen itself, it carries the program's
// taskbar button (shown or hidden by the calendar window) and owns the
// forms, so they get no buttons of their own.
#pragma once
#include "win32/base/Window.h"
#include <windows.h>

namespace tulma {

class ApplicationWindow : public WindowBase<ApplicationWindow> {
  public:
    static constexpr wchar_t kClassName[] = L"TulmaCalendarApplication";
    ApplicationWindow();
    ~ApplicationWindow();

  private:
    friend class WindowBase<ApplicationWindow>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
};

} // namespace tulma
