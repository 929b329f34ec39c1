// What the calendar window draws: year, month, weekday headers, the day grid
// with the marked day, the holidays and the own days, and the lunar line,
// drawn through the Canvas seam, and the fixed places of its cells and
// buttons.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>
#include <vector>

#include "core/Canvas.h"
#include "settings/UserSettings.h"
#include "widget/MonthGrid.h"
#include "lunar/DayItems.h"

namespace tulma {

constexpr int kCalendarWidth = 150;
constexpr int kCalendarHeight = 200;
// The week numbers' column right of Saturday (or Sunday), by which the
// calendar grows while they are shown.
constexpr int kWeekColumnWidth = 20;
// The calendar's design width with the settings' week column or without.
int CalendarWidth(const UserSettings& settings);
// The week number beside row 1..6, and the column's header: column 8.
Rect WeekNumberRect(int row);

struct LunarDay {
    int year = 0, month = 0, day = 0;
    bool leapMonth = false;
};

// The lunar date shown for a solar date; the window passes LunarLineDate.
using LunarLookup = std::function<LunarDay(int year, int month, int day)>;

// The lunar date of the line under the grid: the precise engine where it
// answers, the model engine elsewhere.
LunarDay LunarLineDate(int year, int month, int day);

// Cell (column 1..7, Sunday first; row 1..6).
Rect CellRect(int column, int row);
// The marked day's disc: one pixel narrower than its cell.
Rect TodayEllipseRect(int column, int row);
// Inside the disc's box, the part a marked day that is not today leaves
// clear: that day gets a ring, so only today has a disc.
Rect MarkedDayRingHole(int column, int row);
// The mark of a day with an own day: a bar of 5 by 2 in the cell's lower
// right corner, below the number and outside the disc. Drawn at `dpi` with
// an outline of `outline` (0 or 1) that the scale widens past one pixel, one
// design pixel higher: its outline and that of the row below (numbers, the
// lunar line) have both grown, and would meet.
Rect OwnDayMarkRect(int column, int row, int dpi = kDesignDpi, int outline = 0);
// The marks of a day's events, one per calendar colour, at most
// kMostEventMarks: squares of 2 by 2 in the cell's top right corner, right
// of and above the number's digits, every pixel outside the disc.
inline constexpr int kMostEventMarks = 3;
Rect EventMarkRect(int column, int row, int index);
// The colours of a day's event marks, in the order of its events.
std::vector<Colour> EventMarkColours(const DayItems& day);
// The top of the row below the last week.
int LunarLineY(int lastRow);
// The year and the month above the grid: a click there goes to today.
Rect MonthCaptionRect();
bool OnMonthCaption(Point designPoint);

// Indexed by CalendarButton: the five top buttons, then the month arrows.
enum class CalendarButton { Menu, Clock, Move, Calendar, Close, PrevMonth, NextMonth };
constexpr int kCalendarButtonCount = 7;
const std::array<Rect, kCalendarButtonCount>& CalendarButtonRects();
// The button rectangles added to the drawn shape: the five top buttons
// always, the month arrows only with the grid.
std::vector<Rect> CalendarShapeButtons(bool isCalendar);
// A button's hint in the current language: what a click on it does now (the
// clock and calendar buttons hide what is shown and show what is hidden).
const wchar_t* CalendarButtonHint(CalendarButton button, const UserSettings& settings);

std::wstring MonthCaption(int month, bool english); // "Jan" or "1월"
std::wstring YearCaption(int year);                 // four digits
// "(음력 : 2024.01.05)", "Lunar 2024.01.05"; a leap month "(음력 : 2033.윤11.01)",
// "Lunar 2033.L11.01".
std::wstring LunarCaption(const LunarDay& lunar, bool english);

// The colour of a weekday header and of the days in `column` (1 = Sunday,
// or Monday when the settings' week starts on Monday).
Colour DayColour(const UserSettings& settings, int column);
// The colour of a day's number: a day off in the Sunday colour while the
// holiday switch is on, otherwise its column's.
Colour DayNumberColour(const UserSettings& settings, int column, const DayItems& marks);
// The colour of today's number on its disc of `disc`: the number's own
// colour where it stands out from the disc, otherwise white or a dark ink,
// whichever stands out more.
Colour TodayNumberColour(Colour number, Colour disc);

struct WeekdayHeader {
    const wchar_t* text;
    int x;
};
// Column by column, from Sunday or from Monday.
std::array<WeekdayHeader, 7> WeekdayHeaders(bool english, bool mondayFirst = false);

// The headers as drawn in the canvas's face: at their places while each
// leaves a gap before the next cell; otherwise (a face wider than the raster
// one) every header in the middle of its cell, all in one size, smaller
// where the widest would fill its cell.
struct PlacedHeader {
    const wchar_t* text;
    int x;
    int points;
};
std::array<PlacedHeader, 7> FitWeekdayHeaders(Canvas& canvas, bool english,
                                              bool mondayFirst = false);

// The month's face: year, month, weekday headers, the day numbers in their
// colours, the own-day bars and, when asked for, the week numbers, without the background, the
// marked day or the lunar line. PaintCalendar draws it for the window; the wallpaper draws it
// through a moved canvas (CalendarImage.h).
void DrawCalendarFace(Canvas& canvas, const CivilDate& month, const DayGrid& grid,
                      const MonthItems& marks, const UserSettings& settings);

// Clears the calendar's surface to black and draws the month of `shown`
// from `grid`, marking the day of `shown` (a disc when it is `today`, a ring
// otherwise) and the days of `marks` (marks of another month mark nothing).
// `lunar` is called only when the lunar line is shown. Throws
// std::invalid_argument for a date outside years 1 to 9999, drawing nothing
// but the black background.
void PaintCalendar(Canvas& canvas, const CivilDate& shown, const CivilDate& today,
                   const DayGrid& grid, const MonthItems& marks, const UserSettings& settings,
                   const LunarLookup& lunar);

} // namespace tulma
