// The application window: never seen itself, it carries the program's
// taskbar button (shown or hidden by the calendar window) and owns the
// forms, so they get no buttons of their own.
#pragma once
#include "win32/base/Window.h"
#include <windows.h>

#include <functional>
#include <string>

namespace tulma {

class ApplicationWindow : public WindowBase<ApplicationWindow> {
  public:
    static constexpr wchar_t kClassName[] = L"TulmaCalendarApplication";
    ApplicationWindow();
    ~ApplicationWindow();

    // A second start of the program, with its first argument.
    void SetOnSecondStart(std::function<void(const std::wstring& argument)> started) {
        onSecondStart_ = std::move(started);
    }

  private:
    friend class WindowBase<ApplicationWindow>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

    std::function<void(const std::wstring&)> onSecondStart_;
};

} // namespace tulma
