// The month chooser of the calendar's menu: a year (typed or stepped) and a
// month from a list. A year outside 1 to 9999 is named under the fields and
// keeps the dialog open, with what was typed.
#pragma once
#include "win32/base/Dialog.h"
#include "win32/base/Font.h"

#include <windows.h>

namespace tulma {

class MonthChooser : public DialogBase<MonthChooser> {
  public:
    // Opens on `year` and `month` (1 to 12).
    MonthChooser(int year, int month);
    static DialogFrame Frame();

    // After IDOK: the chosen year and month.
    int Year() const { return year_; }
    int Month() const { return month_; }

    HWND YearBox() const { return yearBox_; }
    HWND MonthList() const { return monthList_; }
    HWND Problem() const { return problem_; }
    HWND OkButton() const { return okButton_; }
    HWND CancelButton() const { return cancelButton_; }

  private:
    friend class WindowBase<MonthChooser>;
    friend class DialogBase<MonthChooser>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void CreateControls();
    HWND InitialFocus() const { return monthList_; }
    void ApplyDpi();
    // The arrows beside the year, where the box now is.
    void Layout();
    // The fields read; false (and the problem shown) when the year is not one.
    bool Accept();

    int year_, month_;
    HWND yearBox_ = nullptr, yearSpin_ = nullptr, monthList_ = nullptr, problem_ = nullptr;
    HWND okButton_ = nullptr, cancelButton_ = nullptr;
    HWND yearLabel_ = nullptr, monthLabel_ = nullptr;
    GdiFont font_;
};

} // namespace tulma
