// The calendar window. It owns the settings store: the settings are loaded
// when it is shown and saved when it is closed or destroyed.
#pragma once
#include "settings/SettingsStore.h"
#include "widget/CalendarBehaviour.h"
#include "widget/CalendarLayout.h"
#include "widget/MonthGrid.h"
#include "lunar/DayItems.h"
#include "win32/base/LocalTime.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/base/WinWindowPort.h"
#include "win32/controls/WinHoverControls.h"
#include "win32/widget/CalendarDayHint.h"
#include "win32/widget/CalendarPopupMenu.h"
#include "win32/widget/ShapedPictureWindow.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace tulma {

class ClockWindow;

// The commands of the calendar's menu, as its items carry them (0 is none).
enum class CalendarCommand {
    ComposeWallpaper = 1,
    Options,
    Help,
    Community,
    About,
    Exit,
    Today,
    ChooseMonth
};

class CalendarWindow : public ShapedPictureWindow<CalendarWindow> {
  public:
    static constexpr int kWidth = kCalendarWidth; // at 96 dpi
    static constexpr int kHeight = kCalendarHeight;
    static constexpr wchar_t kClassName[] = L"TulmaCalendarWindow";

    // `applicationWindow` carries the program's taskbar button.
    explicit CalendarWindow(HWND applicationWindow);
    ~CalendarWindow();

    SettingsStore& Settings() { return settings_; }

    void SetClockWindow(ClockWindow* clock) { clock_ = clock; }
    // Where the help, community and about box links open: the shell's
    // browser unless another opener is given.
    void SetAddressOpener(AddressOpener& opener) { addresses_ = &opener; }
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
    int PopupTrayMenu(int x, int y, const TrayMenuCommands& tray, bool widgetShown);
    // Clicks and hovering go through both windows, or no longer; saved.
    void SetClickThrough(bool on);

    // The day the calendar shows, with its month; the time is the moment
    // it was last set to today.
    const LocalDateTime& ShownDate() const { return shownDate_; }
    // Shows the month of `day`, marking `day`; the grid is built anew.
    void ShowDay(const CivilDate& day);
    const DayGrid& Grid() const { return grid_; }
    const MonthItems& Marks() const { return marks_; }
    // The grid and the marks for the month of ShownDate(); asks for a redraw.
    void BuildMonthGrid();
    // The next RefreshDisplay draws the calendar again.
    void RequestRedraw() { redrawRequested_ = true; }
    bool RedrawRequested() const { return redrawRequested_; }
    // Redraws the picture and reshapes the window where a pixel changed; a
    // picture like the one shown leaves the window alone. A failure leaves
    // the previous shape until the next repaint.
    void PaintCalendar();

    WinImageButton& Button(CalendarButton b) { return buttons_[static_cast<size_t>(b)]; }

    void OpenMenuAtCursor();
    void ToggleClock();
    void ToggleCalendar();
    void CloseProgram();
    void ChangeMonth(MonthStep step);
    // Today's month with today marked: the menu's "today", a click on the
    // year or the month, the Home key.
    void ShowToday();
    // The month chooser over the calendar; its month is shown at OK.
    void ChooseMonth();
    // `year` and `month` shown as the chooser shows them (see ChooseMonth in
    // CalendarBehaviour.h).
    void ShowMonth(int year, int month);
    // The menu at a screen point; runs the chosen command.
    void PopupMenu(int x, int y);
    void RunCommand(CalendarCommand command);
    void ComposeWallpaper();
    void OpenOptions();
    void OpenHelp();
    void OpenCommunity();
    void ShowAbout();

    // The pointer at a point of the window (its pixels): over a day, that
    // day's hint (DayHintText) shows after the hover delay and follows the
    // pointer from day to day; elsewhere none.
    void HoverAt(POINT client) { dayHint_.PointerAt(client); }
    std::optional<CivilDate> HoveredDay() const { return dayHint_.Day(); }
    // The month of `day` with that day's hint at its cell, the grid shown,
    // as a click on the day's reminder asks; the hint goes when the pointer
    // is elsewhere a while later.
    void OpenDay(const CivilDate& day);
    // Whether the user is at the calendar now: the pointer over its drawn
    // parts, a day hint pending or shown, the menu open.
    CalendarAttention Attention() const;
    const WinPointHint& DayHint() const { return dayHint_.Hint(); }

    CalendarPopupMenu& Menu() { return *menu_; }
    const CalendarDrag& Drag() const { return drag_; }

    // The clock's height at the calendar's scale, drawn or not.
    int ClockHeight() const;

  private:
    friend class WindowBase<CalendarWindow>;
    friend class ShapedPictureWindow<CalendarWindow>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void OnDpiChanged();
    void CreateButtons();
    void SetButtonHints();
    void ApplyLanguage();
    // Each button at its place and with its pictures at Dpi().
    void PlaceButtons();
    void PlaceClock();
    // The screen rectangle of the calendar and the clock above it.
    RECT WidgetRect() const;
    void OnFirstActivation();
    void ApplyWindowSettings(bool firstTime);
    void SaveUnlessSaved();
    void StartDrag(MouseButton button, int x, int y);
    void DragTo(int x, int y);
    void EndDrag();
    // A command id from the menu; 0 and ids of no command do nothing.
    void RunMenuCommand(int command);
    std::optional<CivilDate> DayUnder(POINT client) const;
    bool PointerOverDrawing() const;
    // No hint, none pending: the grid, the scale or the window changed.
    void ForgetDayHint() { dayHint_.Forget(); }

    std::array<WinImageButton, kCalendarButtonCount> buttons_; // in CalendarButton's order
    HWND applicationWindow_;
    ClockWindow* clock_ = nullptr;
    std::function<void()> onClose_;
    std::function<void(HWND, const CivilDate&)> onComposeWallpaper_;
    std::function<void()> onSettingsLoaded_;
    std::function<void()> onSettingsApplied_;
    std::unique_ptr<CalendarPopupMenu> menu_;
    WinShellOpener shell_;
    AddressOpener* addresses_ = &shell_;
    CalendarDrag drag_;
    bool restored_ = false;
    CalendarRefresh refresh_;
    std::vector<OwnDay> ownDays_;
    std::wstring startProblems_; // what could not be read, named once the windows are up
    CalendarDayHint dayHint_;

    LocalDateTime shownDate_;
    DayGrid grid_{};
    MonthItems marks_;
    bool redrawRequested_ = false;

    WinRegistryHive registry_;
    WinWindowPort placement_;
    SettingsStore settings_;
};

} // namespace tulma
