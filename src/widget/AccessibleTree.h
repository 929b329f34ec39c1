// What a screen reader is told about the widget: the calendar window's tree
// (the buttons, the month caption, the month as a grid with weekday headers
// and a named item per day, the lunar line) and the clock's spoken time, in
// the current language. The Win32 side serves it through UI Automation;
// here it is only names, places and structure.
#pragma once
#include "core/Date.h"
#include "core/Geometry.h"
#include "lunar/DayItems.h"
#include "settings/UserSettings.h"
#include "widget/CalendarLayout.h"
#include "widget/ClockLayout.h"
#include "widget/MonthGrid.h"

#include <optional>
#include <string>
#include <vector>

namespace tulma {

enum class AccessibleRole {
    Window,     // the calendar window itself
    Button,     // a button; invoking it does what a click does
    DataGrid,   // the shown month
    HeaderItem, // a weekday's column header
    DataItem,   // a day of the shown month
    Text,       // the lunar line; the clock
};

// What invoking an element does.
enum class AccessibleAction {
    None,
    Button,    // CalendarButton `button`'s click
    ShowToday, // the month caption's click
    MarkDay,   // a day: marked, as the arrow keys mark it
};

struct AccessibleNode {
    AccessibleRole role = AccessibleRole::Window;
    std::wstring name;
    std::wstring helpText;
    // Stable across months where the element stays: "PrevMonth", "Day" with the date.
    std::wstring automationId;
    Rect bounds{}; // design units in the window's client area
    int parent = -1;
    std::vector<int> children;
    // Grid items and headers: the cell (0-based, Sunday the first column).
    int row = -1, column = -1;
    bool selected = false; // the marked day
    AccessibleAction action = AccessibleAction::None;
    CalendarButton button = CalendarButton::Menu;
    std::optional<CivilDate> date;
};

// Nodes by index, the root (the window) first. The grid and its parts are
// there only while the calendar shows its month.
struct AccessibleTree {
    std::vector<AccessibleNode> nodes;
    int grid = -1;            // the DataGrid's index, -1 without one
    int rows = 0;             // the weeks shown
    std::vector<int> headers; // the weekday headers, Sunday first
    std::vector<int> cells;   // rows * 7, -1 for an empty cell
    int Cell(int row, int column) const;
    // -1 at either end or for the root.
    int NextSibling(int node) const;
    int PreviousSibling(int node) const;
    int FirstChild(int node) const;
    int LastChild(int node) const;
    // The day's item, -1 when it is not shown.
    int DayNode(const CivilDate& day) const;
};

// "1월 29일 금요일, 음력 12월 11일, 설날 전날, 어머니 생신": the date spoken with its
// weekday, the lunar date (a leap month said), then what falls on the day as
// its hint lists it (holidays, own days with a day off said, the events with
// their times), every one; ", 오늘" ends today's.
std::wstring SpokenDayName(const CivilDate& date, const DayItems& items, bool isToday);
// "오후 3시 25분", "15시 25분", "3:25 PM", "15:25" as the clock's setting shows it.
std::wstring SpokenTime(const TimeOfDay& time, bool hour24);

// The calendar window's tree for the month of `marked` with `marked` the
// selected day; `items` the month's (from ItemsOfMonth with the events).
AccessibleTree BuildCalendarTree(const CivilDate& marked, const CivilDate& today,
                                 const DayGrid& grid, const MonthItems& items,
                                 const UserSettings& settings);

// The clock window's: one Text element named with the time (SpokenTime),
// the clock's own help text, as wide as the window is drawn.
AccessibleTree BuildClockTree(const TimeOfDay& time, const UserSettings& settings, int width);

} // namespace tulma
