// The hint over the calendar's days: after the hover delay the day under
// the pointer shows its hint, which follows the pointer from day to day and
// goes when the pointer is elsewhere. Its timers are the window's; the
// window passes their WM_TIMER to OnTimer.
#pragma once
#include "core/Date.h"
#include "lunar/DayHint.h"
#include "win32/controls/WinPointHint.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tulma {

class CalendarDayHint {
  public:
    // The day at a point of the window's pixels (none off the days).
    using DayAt = std::function<std::optional<CivilDate>(POINT client)>;
    // What the hint of a day says, line by line, with the marks of its events.
    using LinesOf = std::function<std::vector<DayHintLine>(const CivilDate& day)>;

    CalendarDayHint(DayAt dayAt, LinesOf linesOf);

    // The window the hint belongs to and whose timers it sets.
    void Attach(HWND window) { window_ = window; }

    // The pointer at a point of the window: over a day, that day's hint
    // shows after the hover delay; elsewhere none.
    void PointerAt(POINT client);
    // The hint of `day` at a screen point at once; the pointer is looked
    // for only a while later, so the hint stays to be read.
    void ShowAt(const CivilDate& day, POINT screen, int dpi);
    // True when `timer` was one of the hint's.
    bool OnTimer(UINT_PTR timer, int dpi);
    // No hint, none pending: the grid, the scale or the window changed.
    void Forget();

    // The day under the pointer, its hint shown or pending.
    std::optional<CivilDate> Day() const { return day_; }
    bool ShownOrPending() const { return hint_.Shown() || day_.has_value(); }
    const WinPointHint& Hint() const { return hint_; }

  private:
    void ShowHint(const CivilDate& day, POINT screen, int dpi);

    DayAt dayAt_;
    LinesOf linesOf_;
    HWND window_ = nullptr;
    WinPointHint hint_;
    std::optional<CivilDate> day_;
};

} // namespace tulma
