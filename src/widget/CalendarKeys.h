// What a key does while the calendar has the focus: the arrows move the
// marked day (into the next or previous month at its edge), PageUp and
// PageDown page the months, Home goes to today, Enter opens the marked day's
// hint, the menu key (or Shift+F10) the menu, Esc gives the focus back.
#pragma once
#include "core/Date.h"
#include "settings/UserSettings.h"

#include "core/Canvas.h"
#include "widget/MonthGrid.h"

#include <string>
#include <vector>

namespace tulma {

enum class CalendarKey { Left, Right, Up, Down, PageUp, PageDown, Home, Enter, Menu, Escape };

enum class CalendarKeyEffect {
    None,      // nothing to do (the first or last day there is)
    MarkDay,   // `day` marked, its month shown
    ShowToday, // today's month, today marked
    OpenHint,  // the marked day's hint at its cell
    OpenMenu,  // the calendar's menu at the marked day
    GiveBackFocus,
};

struct CalendarKeyResult {
    CalendarKeyEffect effect = CalendarKeyEffect::None;
    CivilDate day{};
    friend bool operator==(const CalendarKeyResult&, const CalendarKeyResult&) = default;
};

// `marked` is the calendar's marked day; paging keeps its day number, or the
// month's last day where the month is shorter. Years 1 to 9999 only.
CalendarKeyResult PressCalendarKey(CalendarKey key, const CivilDate& marked);

// The global shortcut to the calendar (UserSettings::focusHotkey): "Ctrl+Alt+K"; empty for none
// (0). Keys without a letter or digit are named by `keyName` (the system's name of the key code).
std::wstring HotkeyText(int hotkey, const std::wstring& keyName = {});

// What Tab visits on the calendar, in reading order: the top buttons (not the
// move button, which only drags), with the grid shown the arrows round the
// month caption, then the grid itself (its marked day). Enter or Space on a
// button does what a click does.
enum class FocusPart { Menu, Clock, Calendar, Close, PrevMonth, Caption, NextMonth, Grid };
// The next part after `at` (Shift+Tab: `backwards`), round the end.
FocusPart NextFocusPart(FocusPart at, bool backwards, bool gridShown);
// The frame of a part: one design pixel along the inside of a rectangle one
// pixel larger than the button or the caption; the grid's is the marked day's
// (FocusFrame). Empty for a part not shown.
std::vector<Rect> FocusPartFrame(FocusPart part, const DayGrid& grid, int day, bool gridShown);

// The focus rectangle: a line of one design pixel along the inner edges of
// the cell of `day` (top, bottom, left, right); none when the grid lacks it.
std::vector<Rect> FocusFrame(const DayGrid& grid, int day);
// Drawn in the weekdays' colour, which the theme's text colour replaces
// under high contrast.
void DrawFocusFrame(Canvas& canvas, const DayGrid& grid, int day, const UserSettings& settings);

} // namespace tulma
