/*
 * Works out what a key does on the calendar, which part Tab goes to and where the focus frames
 * lie. PressCalendarKey only returns an effect and a day, which the caller carries out; no state
 * is kept here. Tab order and frames both ask Shown which parts exist while the grid is hidden,
 * and frames are thin rectangles in design coordinates.
 */
#include "widget/CalendarKeys.h"

#include "widget/CalendarLayout.h"

namespace tulma {

namespace {

bool InRange(const CivilDate& d) {
    return d.year >= 1 && d.year <= 9999;
}

CalendarKeyResult Mark(const CivilDate& day) {
    if (!InRange(day)) return {};
    return {CalendarKeyEffect::MarkDay, day};
}

// Steps are at most a week, so only the first and last month need the test, made before AddDays
// could leave the range: from 5 January of year 1, Up gives 5 - 7 = -2 and nothing moves.
CalendarKeyResult Days(const CivilDate& marked, int days) {
    // At the first or last day there is, nothing moves.
    if ((marked.year == 1 && marked.month == 1 && marked.day + days < 1) ||
        (marked.year == 9999 && marked.month == 12 && marked.day + days > 31))
        return {};
    return Mark(AddDays(marked, days));
}

CalendarKeyResult Months(const CivilDate& marked, int months) {
    // The day plays no part: PageUp does nothing from anywhere in January of year 1.
    if ((marked.year == 1 && marked.month == 1 && months < 0) ||
        (marked.year == 9999 && marked.month == 12 && months > 0))
        return {};
    return Mark(AddMonths(marked, months));
}

} // namespace

CalendarKeyResult PressCalendarKey(CalendarKey key, const CivilDate& marked) {
    switch (key) {
    case CalendarKey::Left:
        return Days(marked, -1);
    case CalendarKey::Right:
        return Days(marked, 1);
    case CalendarKey::Up:
        return Days(marked, -7);
    case CalendarKey::Down:
        return Days(marked, 7);
    case CalendarKey::PageUp:
        return Months(marked, -1);
    case CalendarKey::PageDown:
        return Months(marked, 1);
    case CalendarKey::Home:
        // No day is given, as today is not known here; the caller supplies it.
        return {CalendarKeyEffect::ShowToday, {}};
    case CalendarKey::Enter:
        return {CalendarKeyEffect::OpenHint, marked};
    case CalendarKey::Menu:
        return {CalendarKeyEffect::OpenMenu, marked};
    case CalendarKey::Escape:
        return {CalendarKeyEffect::GiveBackFocus, {}};
    }
    return {};
}

std::wstring HotkeyText(int hotkey, const std::wstring& keyName) {
    // The low byte is the key code. Modifiers without a key give an empty text, not a bare
    // "Ctrl+".
    const int key = hotkey & 0xFF;
    if (key == 0) return {};
    std::wstring text;
    if (hotkey & kHotkeyControl) text += L"Ctrl+";
    if (hotkey & kHotkeyAlt) text += L"Alt+";
    if (hotkey & kHotkeyShift) text += L"Shift+";
    // The codes of letters and digits are their characters; 0x70 - 0x6F makes 1 for F1. A key with
    // no name shows its code, so 200 becomes "#200".
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        text += static_cast<wchar_t>(key);
    else if (key >= 0x70 && key <= 0x87) // F1..F24
        text += L"F" + std::to_wstring(key - 0x6F);
    else if (!keyName.empty())
        text += keyName;
    else
        text += L"#" + std::to_wstring(key);
    return text;
}

std::vector<Rect> FocusFrame(const DayGrid& grid, int day) {
    // The test for day > 0 keeps a day of 0 from matching an empty cell.
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 6; ++r)
            if (day > 0 && grid[static_cast<size_t>(c)][static_cast<size_t>(r)] == day) {
                const Rect cell = CellRect(c + 1, r + 1);
                return {{cell.left, cell.top, cell.right, cell.top + 1},
                        {cell.left, cell.bottom - 1, cell.right, cell.bottom},
                        {cell.left, cell.top, cell.left + 1, cell.bottom},
                        {cell.right - 1, cell.top, cell.right, cell.bottom}};
            }
    return {};
}

void DrawFocusFrame(Canvas& canvas, const DayGrid& grid, int day, const UserSettings& settings) {
    for (const Rect& line : FocusFrame(grid, day))
        canvas.FillRect(line, settings.weekdayColour);
}

namespace {

// Relies on the order of FocusPart: whatever comes after Close is hidden with the grid.
bool Shown(FocusPart part, bool gridShown) {
    return gridShown || part <= FocusPart::Close;
}

std::vector<Rect> Frame(const Rect& r) {
    // Growing by one puts the lines just outside the button: 27..43 across becomes 26..44, with
    // the side lines at 26 and 43.
    const Rect g{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
    return {{g.left, g.top, g.right, g.top + 1},
            {g.left, g.bottom - 1, g.right, g.bottom},
            {g.left, g.top, g.left + 1, g.bottom},
            {g.right - 1, g.top, g.right, g.bottom}};
}

} // namespace

FocusPart NextFocusPart(FocusPart at, bool backwards, bool gridShown) {
    // Grid must stay the last part, or the count is wrong.
    constexpr int count = static_cast<int>(FocusPart::Grid) + 1;
    int i = static_cast<int>(at);
    // Adding count - 1 steps back without going negative. From Menu backwards with the grid
    // hidden, i runs 7, 6, 5, 4 and stops at 3, Close. The loop ends because the top buttons are
    // shown in either case.
    do
        i = (i + (backwards ? count - 1 : 1)) % count;
    while (!Shown(static_cast<FocusPart>(i), gridShown));
    return static_cast<FocusPart>(i);
}

std::vector<Rect> FocusPartFrame(FocusPart part, const DayGrid& grid, int day, bool gridShown) {
    if (!Shown(part, gridShown)) return {};
    const auto& buttons = CalendarButtonRects();
    // The rectangles are looked up by the button's enum value, so both must keep the same order.
    auto button = [&buttons](CalendarButton b) { return buttons[static_cast<size_t>(b)]; };
    switch (part) {
    case FocusPart::Menu:
        return Frame(button(CalendarButton::Menu));
    case FocusPart::Clock:
        return Frame(button(CalendarButton::Clock));
    case FocusPart::Calendar:
        return Frame(button(CalendarButton::Calendar));
    case FocusPart::Close:
        return Frame(button(CalendarButton::Close));
    case FocusPart::PrevMonth:
        return Frame(button(CalendarButton::PrevMonth));
    case FocusPart::Caption:
        return Frame(MonthCaptionRect());
    case FocusPart::NextMonth:
        return Frame(button(CalendarButton::NextMonth));
    case FocusPart::Grid:
        return FocusFrame(grid, day);
    }
    return {};
}

} // namespace tulma
