// The calendar window. It draws the program's state (settings/ProgramState.h)
// and sends what its menu, buttons and keys ask for to the application,
// which runs it.
#pragma once
#include "caldav/EventEditor.h"
#include "settings/ProgramState.h"
#include "widget/CalendarBehaviour.h"
#include "widget/CalendarLayout.h"
#include "widget/MonthGrid.h"
#include "lunar/DayItems.h"
#include "win32/base/LocalTime.h"
#include "win32/controls/WinHoverControls.h"
#include "win32/widget/CalendarDayHint.h"
#include "win32/widget/CalendarPopupMenu.h"
#include "win32/widget/ShapedPictureWindow.h"
#include "win32/widget/UiaProvider.h"
#include "widget/AccessibleTree.h"
#include "widget/CalendarKeys.h"
#include "widget/HighContrastLook.h"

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
    ChooseMonth,
    // The buttons'.
    ToggleClock,
    ToggleCalendar
};

// Where the calendar sends what it is asked for.
class CalendarCommands {
  public:
    virtual ~CalendarCommands() = default;
    virtual void RunCommand(CalendarCommand command) = 0;
    // The first activation, a tool window by then.
    virtual void CalendarActivated() = 0;
    virtual void CalendarMoved() = 0;
    // The end of the session, a close, the window's end: the state is saved.
    virtual void KeepState() = 0;
};

class CalendarWindow : public ShapedPictureWindow<CalendarWindow>, public AccessibleSource {
  public:
    static constexpr int kWidth = kCalendarWidth; // at 96 dpi
    static constexpr int kHeight = kCalendarHeight;
    static constexpr wchar_t kClassName[] = L"TulmaCalendarWindow";

    // Owned by `applicationWindow`, which carries the program's taskbar button.
    CalendarWindow(HWND applicationWindow, const ProgramState& state, CalendarCommands& commands);
    ~CalendarWindow();

    void SetClockWindow(ClockWindow* clock) { clock_ = clock; }
    // Where the accounts' events are written; none (the default) leaves the
    // day's menu and a double click on a day as they are without accounts.
    void SetEventEditor(EventEditor* editor) { eventEditor_ = editor; }
    // The event form for a new event on `day`, when a calendar takes events;
    // false when there is none or nothing was added.
    bool AddEventOn(const CivilDate& day);
    // An account's event in the form, to change or delete; false when nothing changed.
    bool EditEvent(const EventSource& source);
    // The wallpaper composer's menu item is disabled until it is offered.
    void OfferWallpaperCommand(bool offered) { wallpaperOffered_ = offered; }

    // Shows the window; `startProblems` (what the load could not read) are
    // named beside it once it is up.
    void Show(std::wstring startProblems = {});
    // Centred on the primary screen, as a first start places it.
    void Centre();
    // What changed in the state shows: the marks of new own days, the texts
    // of a new language, the buttons' hints.
    void StateChanged(const StateChange& change);
    // The buttons' hints name what a click on them does now.
    void SetButtonHints();
    // Run by every tick: the clock always, the calendar when it changed.
    void RefreshDisplay();
    // The day changed from `previousToday`: a calendar that showed it shows
    // the new today at once.
    void FollowToday(const CivilDate& previousToday);
    // Off every screen (a monitor gone, a changed layout), the calendar and
    // the clock above it go to the middle of the nearest work area.
    void BringOnScreen();
    // The notification area icon's menu; sends the calendar's commands and
    // returns the chosen command (0 for none).
    int PopupTrayMenu(int x, int y, const TrayMenuCommands& tray, bool widgetShown);
    // Keeps the clock above the calendar.
    void PlaceClock();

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
    void ChangeMonth(MonthStep step);
    // Today's month with today marked: the menu's "today", a click on the
    // year or the month, the Home key.
    void ShowToday();
    // The month chooser over the calendar; its month is shown at OK.
    void ChooseMonth();
    // `year` and `month` shown as the chooser shows them (see ChooseMonth in
    // CalendarBehaviour.h).
    void ShowMonth(int year, int month);
    // The menu at a screen point; the chosen command is sent. Over a day
    // the day's items come first (DayMenuItems).
    void PopupMenu(int x, int y, std::optional<CivilDate> day = std::nullopt);

    // The pointer at a point of the window (its pixels): over a day, that
    // day's hint (DayHintText) shows after the hover delay and follows the
    // pointer from day to day; elsewhere none.
    void HoverAt(POINT client) { dayHint_.PointerAt(client); }
    std::optional<CivilDate> HoveredDay() const { return dayHint_.Day(); }
    // The month of `day` with that day's hint at its cell, as a click on
    // the day's reminder asks (the grid shown first); the hint goes when
    // the pointer is elsewhere a while later.
    void OpenDay(const CivilDate& day);
    // Whether the user is at the calendar now: the pointer over its drawn
    // parts, a day hint pending or shown, the menu open.
    CalendarAttention Attention() const;
    const WinPointHint& DayHint() const { return dayHint_.Hint(); }

    CalendarPopupMenu& Menu() { return *menu_; }
    const CalendarDrag& Drag() const { return drag_; }

    // The clock's height at the calendar's scale, drawn or not.
    int ClockHeight() const;
    // No hint, none pending: the grid, the scale or the window changed, or
    // a dialog opens.
    void ForgetDayHint() { dayHint_.Forget(); }

    // --- Reading and working it without a mouse (CalendarWindowAccess.cpp)
    // The marked day moved to `day`, its month shown.
    void MarkDay(const CivilDate& day);
    // A key while the calendar has the focus; false for one it leaves alone.
    bool PressKey(CalendarKey key);
    // The global shortcut: the calendar takes the focus, remembering the
    // window that had it for Esc.
    void TakeFocus();
    void GiveBackFocus();
    // The focus rectangle around the marked day or the button Tab is on:
    // while the calendar has the focus that came from the keyboard (a click
    // shows none).
    bool ShowsFocus() const;
    // Registers `hotkey` (UserSettings::focusHotkey) in place of the one
    // before; false when another program holds it.
    bool RegisterFocusHotkey(int hotkey);
    int RegisteredHotkey() const { return registeredHotkey_; }
    FocusPart FocusedPart() const { return focusPart_; }
    // The settings the windows draw with: the user's, or a high-contrast
    // theme's colours (HighContrastLook.h).
    UserSettings DrawnSettings() const;
    bool FollowsHighContrast() const { return contrast_.has_value(); }
    // Reads the system's high-contrast state again; true when it changed.
    bool ReadContrast();
    UiaProvider& Accessible() { return *uia_; }
    // AccessibleSource
    const AccessibleTree& AccessibleNodes() override;
    HWND AccessibleWindow() const override { return hwnd_; }
    void InvokeAccessible(const AccessibleNode& node) override;
    int AccessibleFocus() override;

  private:
    friend class WindowBase<CalendarWindow>;
    friend class ShapedPictureWindow<CalendarWindow>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void OnDpiChanged();
    void CreateButtons();
    void ApplyLanguage();
    // Each button at its place and with its pictures at Dpi().
    void PlaceButtons();
    // The screen rectangle of the calendar and the clock above it.
    RECT WidgetRect() const;
    void OnFirstActivation();
    void StartDrag(MouseButton button, int x, int y);
    void DragTo(int x, int y);
    void EndDrag();
    // A command id from the menu; 0 and ids of no command do nothing.
    void RunMenuCommand(int command);
    std::optional<CivilDate> DayUnder(POINT client) const;
    bool CanAddEvents() const;
    DayItems ItemsOn(const CivilDate& day) const;
    bool PointerOverDrawing() const;
    // The marked day's cell in screen pixels, none while it is not drawn.
    std::optional<POINT> MarkedCellCentre() const;
    void RunAccessibleInvoke(WPARAM what);
    bool HandleAccessMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    std::array<WinImageButton, kCalendarButtonCount> buttons_; // in CalendarButton's order
    const ProgramState& state_;
    CalendarCommands& commands_;
    ClockWindow* clock_ = nullptr;
    bool wallpaperOffered_ = false;
    std::unique_ptr<CalendarPopupMenu> menu_;
    EventEditor* eventEditor_ = nullptr;
    std::string lastEventCalendar_; // the calendar the last new event went to
    CalendarDrag drag_;
    CalendarRefresh refresh_;
    std::wstring startProblems_; // what could not be read, named once the windows are up
    CalendarDayHint dayHint_;

    LocalDateTime shownDate_;
    DayGrid grid_{};
    MonthItems marks_;
    bool redrawRequested_ = false;

    std::unique_ptr<UiaProvider> uia_;
    AccessibleTree tree_;
    struct TreeKey {
        CivilDate marked, today;
        UserSettings settings;
        bool english = false;
        std::size_t generation = 0;
        friend bool operator==(const TreeKey&, const TreeKey&) = default;
    };
    std::optional<TreeKey> treeFor_;
    std::size_t gridGeneration_ = 0;        // counts the grids built, so the tree follows new marks
    HWND focusReturn_ = nullptr;            // where Esc gives the focus back
    bool keyboardFocus_ = false;            // the focus came by a key
    FocusPart focusPart_ = FocusPart::Grid; // where Tab has put the focus
    int registeredHotkey_ = 0;
    std::optional<ThemeColours> contrast_;
};

} // namespace tulma
