// What the calendar window decides besides drawing: paging months, the
// return to today, dragging with snapping to the work area and the window
// settings it applies. The window feeds in the time, the settings and the
// mouse, and carries out the results.
#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "widget/HoverControls.h"
#include "core/Canvas.h"
#include "core/Dpi.h"
#include "settings/UserSettings.h"
#include "widget/MonthGrid.h"

namespace tulma {

enum class MonthStep { Previous = -1, Next = 1 };

// The shown date after a click on an arrow: one month away with the day
// clamped and the time kept; the current month shows `now`; another month
// marks today's day number where it has that day.
LocalDateTime PageMonth(const LocalDateTime& shown, MonthStep step, const LocalDateTime& now);

// The shown date for a month the user chose: today in today's month,
// otherwise today's day number, or the month's last day where it is shorter,
// with the time of `shown`. Throws std::invalid_argument for a year outside 1
// to 9999 or a month outside 1 to 12.
LocalDateTime ChooseMonth(int year, int month, const LocalDateTime& shown,
                          const LocalDateTime& now);

// What holds the calendar on the month the user paged to: the pointer over
// its drawn parts, a day hint or its menu open. Not one of them: the count
// towards today runs.
struct CalendarAttention {
    bool pointerOver = false;
    bool hintOpen = false;
    bool menuOpen = false;
    bool Any() const { return pointerOver || hintOpen || menuOpen; }
};

// The refresh run by every tick and by the handlers: refuses nested entry
// and counts the refreshes made while the shown day is not today and the
// user is not at the calendar. Attention starts the count again, so the
// month stays for the full count after the pointer leaves.
class CalendarRefresh {
  public:
    static constexpr int kReturnCount = 10;

    // Holds the refresh open until it goes out of scope.
    class Pass {
      public:
        Pass(Pass&& other) noexcept : owner_(other.owner_), returnToToday_(other.returnToToday_) {
            other.owner_ = nullptr;
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        Pass& operator=(Pass&&) = delete;
        ~Pass() {
            if (owner_) owner_->refreshing_ = false;
        }
        // False for a nested entry: the caller returns at once.
        explicit operator bool() const { return owner_ != nullptr; }
        // The calendar goes back to today and rebuilds its grid.
        bool ReturnToToday() const { return returnToToday_; }

      private:
        friend class CalendarRefresh;
        Pass(CalendarRefresh* owner, bool back) : owner_(owner), returnToToday_(back) {}
        CalendarRefresh* owner_;
        bool returnToToday_;
    };

    Pass Enter(bool isAutoToday, const CivilDate& shown, const CivilDate& today,
               CalendarAttention attention = {}) {
        return Enter(isAutoToday, shown, today, [attention] { return attention; });
    }
    // `attention` is asked only while the count runs: finding the pointer
    // costs a round trip to the system, every tick.
    Pass Enter(bool isAutoToday, const CivilDate& shown, const CivilDate& today,
               const std::function<CalendarAttention()>& attention);
    // A month change starts the count again.
    void MonthChanged() { counter_ = 0; }

    bool Refreshing() const { return refreshing_; }
    int AutoTodayCounter() const { return counter_; }

  private:
    bool refreshing_ = false;
    int counter_ = 0;
};

constexpr int kSnapDistance = 10; // at 96 dpi

// The calendar's new top-left corner, snapped to the work area when within
// the snap distance (strictly) at the display's `dpi`. The top snap leaves
// room for the clock of `clockHeight` above the calendar, whether the clock
// is shown or not. Sizes and places are in pixels.
Point SnapToWorkArea(Point topLeft, Size calendar, const Rect& workArea, int clockHeight,
                     int dpi = kDesignDpi);

// The clock sits directly above the calendar.
Point ClockPlace(Point calendarTopLeft, int clockHeight);

// Dragging both windows with the move button; coordinates of the cursor are
// in the button's own coordinates, so the grabbed point stays under it.
class CalendarDrag {
  public:
    void MouseDown(MouseButton button, Point cursor);
    // The calendar's new top-left corner, or nothing when no drag is under way.
    std::optional<Point> MouseMove(Point cursor, const Rect& calendar, const Rect& workArea,
                                   int clockHeight, int dpi = kDesignDpi) const;
    void MouseUp() { dragging_ = false; }

    bool Dragging() const { return dragging_; }
    Point DragStart() const { return dragStart_; }

  private:
    bool dragging_ = false;
    Point dragStart_{-1, -1};
};

enum class TopmostBand { Enter, Leave, Stay };

// What the window applies at its first activation and after the options
// dialog's OK.
struct WindowSettingsPlan {
    TopmostBand band = TopmostBand::Stay; // the calendar, then the clock
    bool showTaskbar = false;             // the application window's taskbar button
    int alpha = 255;                      // constant alpha of both windows
    friend bool operator==(const WindowSettingsPlan&, const WindowSettingsPlan&) = default;
};

// At the first activation the windows only enter the topmost band; after
// the options they also leave it.
WindowSettingsPlan PlanWindowSettings(const UserSettings& settings, bool firstActivation);

} // namespace tulma
