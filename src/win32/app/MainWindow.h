// The hidden main form: the one-second tick, and the windows kept in the
// topmost band after the application loses activation. Closing it ends
// the program.
#pragma once
#include <windows.h>

#include <string>

namespace tulma {

class TCalendarForm;
class TTimeForm;

class TMainForm {
public:
    static constexpr UINT_PTR kTimer1 = 1;
    static constexpr UINT kTimer1Interval = 1000;

    TMainForm(HWND applicationWindow, const std::wstring& caption);
    ~TMainForm();
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    void SetWindows(TCalendarForm* calendar, TTimeForm* clock);
    HWND Handle() const { return hwnd_; }

    // Shown (at zero size) by the start of the message loop.
    void Show();
    // Ends the message loop; the forms are destroyed after it.
    void Close();

    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    void FormActivate();
    void Timer1Timer();
    void ApplicationDeactivated();

    HWND hwnd_ = nullptr;
    HWND applicationWindow_;
    TCalendarForm* calendar_ = nullptr;
    TTimeForm* clock_ = nullptr;
    bool activated_ = false;
};

} // namespace tulma
