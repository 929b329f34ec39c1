// The calendar window. It owns the settings store: the settings are loaded
// when it is shown and saved when it is closed or destroyed.
#pragma once
#include "win32/controls/WinHoverControls.h"
#include "win32/controls/WinPointHint.h"
#include "settings/SettingsStore.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/base/WinWindowPort.h"
#include "widget/CalendarBehaviour.h"
#include "widget/CalendarLayout.h"
#include "widget/MonthGrid.h"
#include "widget/MonthMarks.h"
#include "win32/widget/CalendarPopupMenu.h"
#include "win32/base/GdiCanvas.h"
#include "win32/base/LocalTime.h"
#include "win32/base/Window.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace tulma {

class ClockWindow;

class CalendarWindow : public WindowBase<CalendarWindow> {
  public:
    static constexpr int kWidth = kCalendarWidth; // at 96 dpi
    static constexpr int kHeight = kCalendarHeight;
    static constexpr wchar_t kClassName[] = L"TulmaCalendarWindow";

    // `applicationWindow` carries the program's taskbar button.
    explicit CalendarWindow(HWND applicationWindow);
    ~CalendarWindow();

    SettingsStore& Settings() { return settings_; }
    WinGdiCanvas& Surface() { return image_; }

    void SetClockWindow(ClockWindow* clock) { clock_ = clock; }
    // Asked to close (Alt+F4, the close button and "종료"): the program ends.
    void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    // Opens the wallpaper composer for the shown month; its menu item is
    // disabled until one is given.
    void SetOnComposeWallpaper(std::function<void(HWND owner, const CivilDate& shown)> compose) {
        onComposeWallpaper_ = std::move(compose);
    }

    // Run when the own days and the settings are loaded and after the options
    // saved them, for the reminders to plan anew.
    void SetOnSettingsLoaded(std::function<void()> loaded) {
        onSettingsLoaded_ = std::move(loaded);
    }
    // After the options' OK has applied the window settings.
    void SetOnSettingsApplied(std::function<void()> applied) {
        onSettingsApplied_ = std::move(applied);
    }

    // Loads the settings, the location and the own days, then shows the window.
    void Show();
    const std::vector<OwnDay>& OwnDays() const { return ownDays_; }
    // The days as saved; the grid is marked anew.
    void SetOwnDays(std::vector<OwnDay> days);
    // Run by every tick: the clock always, the calendar when it changed.
    void RefreshDisplay();
    // The day changed from `previousToday`: a calendar that showed it shows
    // the new today at once.
    void FollowToday(const CivilDate& previousToday);
    // Off every screen (a monitor gone, a changed layout), the calendar and
    // the clock above it go to the middle of the nearest work area.
    void BringOnScreen();
    // The notification area icon's menu; runs the calendar's commands and
    // returns the chosen command (0 for none).
    int PopupTrayMenu(int x, int y, const TrayMenuCommands& tray);
    // Clicks and hovering go through both windows, or no longer; saved.
    void SetClickThrough(bool on);
    // DayGrid and Marks for the month of ShownDate; sets NeedsRedraw.
    void BuildMonthGrid();
    // Redraws the picture and reshapes the window where a pixel changed; a
    // picture like the one shown leaves the window alone. A failure leaves
    // the previous shape until the next repaint.
    void PaintCalendar();

    // The buttons, in the order of ButtonRects.
    WinImageButton menuButton, clockButton, moveButton, calendarButton, closeButton,
        prevMonthButton, nextMonthButton;
    WinImageButton& Button(CalendarButton b);

    void OpenMenuAtCursor();
    void ToggleClock();
    void ToggleCalendar();
    void CloseProgram();
    void ChangeMonth(MonthStep step);
    void StartDrag(MouseButton button, int x, int y);
    void DragTo(int x, int y);
    void EndDrag();
    // The menu at a screen point; runs the chosen command.
    void PopupMenu(int x, int y);
    void MenuCommand(int command);
    void ComposeWallpaper();
    void OpenOptions();
    void OpenHelp();
    void OpenCommunity();
    void ShowAbout();

    // The pointer at a point of the window (its pixels): over a day, that
    // day's hint (DayHintText) shows after the hover delay and follows the
    // pointer from day to day; elsewhere none.
    void HoverAt(POINT client);
    std::optional<CivilDate> HoveredDay() const { return hintDay_; }
    // The month of `day` with that day's hint at its cell, the grid shown,
    // as a click on the day's reminder asks; the hint goes when the pointer
    // is elsewhere a while later.
    void OpenDay(const CivilDate& day);
    // Whether the user is at the calendar now: the pointer over its drawn
    // parts, a day hint pending or shown, the menu open.
    CalendarAttention Attention() const;
    const WinPointHint& DayHint() const { return dayHint_; }

    CalendarPopupMenu& Menu() { return *menu_; }
    const CalendarMenuCommands& MenuCommands() const { return commands_; }
    const CalendarDrag& Drag() const { return drag_; }

    LocalDateTime ShownDate;
    tulma::DayGrid DayGrid{};
    MonthMarks Marks;
    // At 96 dpi; the window shows them scaled to Dpi().
    std::array<std::array<Rect, 6>, 7> CellRects{}; // [column 0..6][row 0..5]
    std::array<Rect, kCalendarButtonCount> ButtonRects{};
    bool NeedsRedraw = false;

    // The clock's height at the calendar's scale, drawn or not.
    int ClockHeight() const;

  private:
    friend class WindowBase<CalendarWindow>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void OnDpiChanged();
    // The picture and the window at Dpi(); centred on the screen when asked.
    void FitToDpi(bool centre);
    void CreateButtons();
    void SetButtonHints();
    void ApplyLanguage();
    // Each button at its place and with its pictures at Dpi().
    void PlaceButtons();
    void PlaceClock();
    void OnFirstActivation();
    void ApplyWindowSettings(bool firstTime);
    void SaveUnlessSaved();
    std::optional<CivilDate> DayUnder(POINT client) const;
    bool PointerOverDrawing() const;
    void OnDayHintTimer(UINT_PTR timer);
    // No hint, none pending: the grid, the scale or the window changed.
    void ForgetDayHint();

    HWND applicationWindow_;
    ClockWindow* clock_ = nullptr;
    std::function<void()> onClose_;
    std::function<void(HWND, const CivilDate&)> onComposeWallpaper_;
    std::function<void()> onSettingsLoaded_;
    std::function<void()> onSettingsApplied_;
    CalendarMenuCommands commands_{1, 2, 3, 4, 5, 6};
    std::unique_ptr<CalendarPopupMenu> menu_;
    CalendarDrag drag_;
    bool activated_ = false;
    bool restored_ = false;
    CalendarRefresh refresh_;
    std::vector<OwnDay> ownDays_;
    std::wstring startProblems_; // what could not be read, named once the windows are up
    WinPointHint dayHint_;
    std::optional<CivilDate> hintDay_; // the day under the pointer

    WinRegistryHive registry_;
    WinWindowPort placement_;
    SettingsStore settings_;
    WinGdiCanvas image_{kWidth, kHeight};
    // What the window's shape was made from.
    PixelSnapshot shownPixels_;
    int shownGrow_ = 0;
    bool shownWithGrid_ = false;
};

} // namespace tulma
