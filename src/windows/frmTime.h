// The clock window: the time of day, directly above the calendar window.
#pragma once
#include <windows.h>

namespace tulma {

class TTimeForm {
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 35;

    // Created visible at the screen centre; the calendar window places it.
    explicit TTimeForm(HWND owner);
    ~TTimeForm();
    TTimeForm(const TTimeForm&) = delete;
    TTimeForm& operator=(const TTimeForm&) = delete;

    HWND Handle() const { return hwnd_; }
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    void FormActivate();

    HWND hwnd_ = nullptr;
    bool activated_ = false;
};

} // namespace tulma
