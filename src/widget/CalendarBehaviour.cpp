/*
 * Works out dates, positions and window settings from the values passed in and returns them for
 * the caller to apply. Only the refresh guard and the drag keep state between calls: a running
 * flag with a counter, and the grabbed point.
 */
#include "widget/CalendarBehaviour.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace tulma {

LocalDateTime PageMonth(const LocalDateTime& shown, MonthStep step, const LocalDateTime& now) {
    LocalDateTime next = shown;
    next.date = AddMonths(shown.date, static_cast<int>(step));
    if (next.date.year == now.date.year && next.date.month == now.date.month) return now;
    // Paging through a short month must not lose today's day number: with today 31 March and 28
    // February shown, Previous first gives 28 January, then 31.
    if (next.date.day != now.date.day &&
        DaysInMonth(next.date.year, next.date.month) >= now.date.day)
        next.date.day = now.date.day;
    return next;
}

LocalDateTime ChooseMonth(int year, int month, const LocalDateTime& shown,
                          const LocalDateTime& now) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        throw std::invalid_argument("ChooseMonth: no such month");
    if (year == now.date.year && month == now.date.month) return now;
    LocalDateTime chosen = shown;
    // With today 31 May, choosing April gives the 30th.
    chosen.date = {year, month, std::min(now.date.day, DaysInMonth(year, month))};
    return chosen;
}

CalendarRefresh::Pass CalendarRefresh::Enter(bool isAutoToday, const CivilDate& shown,
                                             const CivilDate& today,
                                             const std::function<CalendarAttention()>& attention) {
    // A nested call gets an ownerless Pass, whose destructor leaves the outer refresh's flag set.
    if (refreshing_) return Pass(nullptr, false);
    refreshing_ = true;
    bool back = false;
    if (!isAutoToday || shown == today) return Pass(this, back);
    if (attention && attention().Any())
        counter_ = 0;
    else if (++counter_ >= kReturnCount) {
        counter_ = 0;
        back = true;
    }
    return Pass(this, back);
}

Point SnapToWorkArea(Point p, Size calendar, const Rect& work, int clockHeight, int dpi) {
    const int snap = ScaleLength(kSnapDistance, dpi);
    // Each axis snaps on its own, top and left taking precedence. With work.top 0, a clock of 40
    // and a distance of 10, y from 31 to 49 becomes 40.
    if (std::abs(p.y - (work.top + clockHeight)) < snap)
        p.y = work.top + clockHeight;
    else if (std::abs(p.y + calendar.cy - work.bottom) < snap)
        p.y = work.bottom - calendar.cy;
    if (std::abs(p.x - work.left) < snap)
        p.x = work.left;
    else if (std::abs(p.x + calendar.cx - work.right) < snap)
        p.x = work.right - calendar.cx;
    return p;
}

Point ClockPlace(Point calendarTopLeft, int clockHeight) {
    return {calendarTopLeft.x, calendarTopLeft.y - clockHeight};
}

void CalendarDrag::MouseDown(MouseButton button, Point cursor) {
    if (button != MouseButton::Left) return;
    dragging_ = true;
    dragStart_ = cursor;
}

std::optional<Point> CalendarDrag::MouseMove(Point cursor, const Rect& calendar,
                                             const Rect& workArea, int clockHeight, int dpi) const {
    if (!dragging_) return std::nullopt;
    // The button moves with the calendar, so dragStart_ stays fixed: grabbed at x 5 with the
    // cursor at 8, the calendar moves 3 and the cursor reads 5 again.
    const Point moved{calendar.left + (cursor.x - dragStart_.x),
                      calendar.top + (cursor.y - dragStart_.y)};
    return SnapToWorkArea(moved, {calendar.right - calendar.left, calendar.bottom - calendar.top},
                          workArea, clockHeight, dpi);
}

WindowSettingsPlan PlanWindowSettings(const UserSettings& settings, bool firstActivation) {
    // With stayOnTop set, the band is Enter at any activation.
    const TopmostBand band = settings.stayOnTop ? TopmostBand::Enter
                             : firstActivation  ? TopmostBand::Stay
                                                : TopmostBand::Leave;
    return {band, settings.showTaskbar, settings.opacity};
}

} // namespace tulma
