/*
 * Runs the calendar's top-level window: it turns mouse, timer, menu and session messages into
 * changes of the shown date or into commands sent through commands_. A change of month passes
 * through BuildMonthGrid, which refills grid_ and marks_ and sets redrawRequested_; the drawing
 * itself waits for RefreshDisplay, which calls PaintCalendar. Hit tests and the day hint read the
 * same shownDate_ and grid_, so these must change together. The clock is a separate window that is
 * put back in place after the calendar is moved or rescaled here. Layout is kept in design units
 * and goes through Scale or UnscalePoint at the window's DPI.
 */
#include "win32/widget/CalendarWindow.h"
#include "core/Texts.h"

#include "win32/dialogs/EventForm.h"
#include "win32/dialogs/MonthChooser.h"
#include "widget/CalendarButtonArt.h"
#include "widget/CalendarHover.h"
#include "lunar/KoreanCalendar.h"
#include "lunar/ModelEngine.h"
#include "win32/base/ErrorBox.h"
#include "win32/base/Region.h"
#include "win32/widget/ClockWindow.h"

#include "win32/base/WinRect.h"

#include <commctrl.h>
#include <windowsx.h>

#include <utility>

namespace tulma {

namespace {

// Posted by Show to its own window, so the warning box opens from the message loop after Show has
// returned.
constexpr UINT kShowStartProblems = WM_APP + 1;
// The day's items of the menu, above every command of the calendar's.
constexpr DayMenuCommands kDayCommands{1000, 1001};

constexpr int Id(CalendarCommand command) {
    return static_cast<int>(command);
}

// The menu ids are the CalendarCommand values themselves, which is what lets RunMenuCommand cast a
// chosen id straight back.
constexpr CalendarMenuCommands kMenuCommands{Id(CalendarCommand::ComposeWallpaper),
                                             Id(CalendarCommand::Options),
                                             Id(CalendarCommand::Help),
                                             Id(CalendarCommand::Community),
                                             Id(CalendarCommand::About),
                                             Id(CalendarCommand::Exit),
                                             Id(CalendarCommand::Today),
                                             Id(CalendarCommand::ChooseMonth)};

} // namespace

// `state` and `commands` are kept as references and must outlive the window: WM_DESTROY still
// calls KeepState. Messages already arrive while CreatePictureWindow runs, before menu_ and uia_
// exist, so handlers have to allow for both being null.
CalendarWindow::CalendarWindow(HWND applicationWindow, const ProgramState& state,
                               CalendarCommands& commands)
    : ShapedPictureWindow(kWidth, kHeight), state_(state), commands_(commands),
      dayHint_([this](POINT client) { return DayUnder(client); },
               [this](const CivilDate& day) { return DayHintLinesWithMarks(day, ItemsOn(day)); }),
      shownDate_(LocalNow()) {
    // Opaque until the first activation applies the opacity setting.
    // Double clicks on a day open the event form.
    CreatePictureWindow(kClassName, applicationWindow, CS_DBLCLKS);
    dayHint_.Attach(hwnd_);
    menu_ = std::make_unique<CalendarPopupMenu>(hwnd_, kMenuCommands);
    CreateButtons();
    uia_ = std::make_unique<UiaProvider>(*this);
    ReadContrast();
}

int CalendarWindow::ClockHeight() const {
    return Scale(ClockWindow::kHeight);
}

// On another monitor, or the system scale changed: the window has taken the
// suggested rectangle; the picture, the shape, the buttons and the clock
// follow at the new scale at once.
void CalendarWindow::OnDpiChanged() {
    // The order matters: FitToDpi comes before the drawing that fills the surface, and the clock
    // takes the new DPI before PlaceClock puts it against the calendar's new rectangle.
    ForgetDayHint();
    FitToDpi(false);
    PlaceButtons();
    PaintCalendar();
    if (clock_) clock_->AdoptDpi(Dpi());
    PlaceClock();
}

// Works from the calendar's current screen rectangle, so it has to run after a SetWindowPos on the
// calendar, not before. The clock keeps its size, its z-order and its activation state.
void CalendarWindow::PlaceClock() {
    if (!clock_) return;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    const Point at = ClockPlace({r.left, r.top}, ClockHeight());
    SetWindowPos(clock_->Handle(), nullptr, at.x, at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Without a clock, or when its rectangle can't be read, this is the calendar's rectangle alone.
RECT CalendarWindow::WidgetRect() const {
    RECT widget{};
    GetWindowRect(hwnd_, &widget);
    RECT clock{};
    if (clock_ && GetWindowRect(clock_->Handle(), &clock)) UnionRect(&widget, &widget, &clock);
    return widget;
}

namespace {

// The picture is drawn for the given DPI rather than stretched, so PlaceButtons has to ask for all
// three looks again after a scale change.
WinPicture ButtonPictureAt(CalendarButton id, ButtonLook look, int dpi) {
    const ButtonPicture p = CalendarButtonPicture(id, look, dpi);
    return WinPicture::FromPixels(p.width, p.height, p.argb.data());
}

} // namespace

void CalendarWindow::SetButtonHints() {
    for (int i = 0; i < kCalendarButtonCount; ++i) {
        const auto id = static_cast<CalendarButton>(i);
        Button(id).SetHint(CalendarButtonHint(id, state_.Current()));
    }
}

// The language setting drives every text; the windows drawn from the
// settings follow at their next paint, the hints and the menu at once.
void CalendarWindow::ApplyLanguage() {
    // The old menu is destroyed and a new one built. It needs no DPI here, because PopupMenu and
    // PopupTrayMenu set that before each opening.
    SetButtonHints();
    menu_ = std::make_unique<CalendarPopupMenu>(hwnd_, kMenuCommands);
}

void CalendarWindow::CreateButtons() {
    // Hints, rectangles and buttons are matched by index alone, so a button added to the enum
    // without its hint must not compile.
    static_assert(texts::kCalendarButtonHints.size() == kCalendarButtonCount);
    for (int i = 0; i < kCalendarButtonCount; ++i) {
        const auto id = static_cast<CalendarButton>(i);
        WinImageButton& b = Button(id);
        const Rect r = Scale(CalendarButtonRects()[static_cast<size_t>(i)]);
        b.Create(hwnd_, r.left, r.top, ButtonPictureAt(id, ButtonLook::Rest, Dpi()),
                 ButtonPictureAt(id, ButtonLook::Hover, Dpi()),
                 ButtonPictureAt(id, ButtonLook::Pressed, Dpi()), 100 + i, r.right - r.left,
                 r.bottom - r.top);
        // The arrows' clear ground shows the window's black.
        b.SetBackground(RGB(0, 0, 0));
    }
    SetButtonHints();
    ImageButton& menu = Button(CalendarButton::Menu).Control();
    menu.SetOnClick([this](MouseControl&) { OpenMenuAtCursor(); });
    // A right click on the menu button opens the menu as well.
    menu.SetOnMouseUp([this](MouseControl&, MouseButton button, int, int) {
        if (button == MouseButton::Right) OpenMenuAtCursor();
    });
    // The move button forwards press, movement and release to drag_, which holds the state of the
    // drag between these calls.
    ImageButton& move = Button(CalendarButton::Move).Control();
    move.SetOnMouseDown(
        [this](MouseControl&, MouseButton button, int x, int y) { StartDrag(button, x, y); });
    move.SetOnMouseUp([this](MouseControl&, MouseButton, int, int) { EndDrag(); });
    move.SetOnMouseMove([this](MouseControl&, int x, int y) { DragTo(x, y); });
    Button(CalendarButton::Clock).Control().SetOnClick([this](MouseControl&) {
        commands_.RunCommand(CalendarCommand::ToggleClock);
    });
    Button(CalendarButton::Calendar).Control().SetOnClick([this](MouseControl&) {
        commands_.RunCommand(CalendarCommand::ToggleCalendar);
    });
    Button(CalendarButton::Close).Control().SetOnClick([this](MouseControl&) {
        commands_.RunCommand(CalendarCommand::Exit);
    });
    Button(CalendarButton::PrevMonth).Control().SetOnClick([this](MouseControl&) {
        ChangeMonth(MonthStep::Previous);
    });
    Button(CalendarButton::NextMonth).Control().SetOnClick([this](MouseControl&) {
        ChangeMonth(MonthStep::Next);
    });
}

void CalendarWindow::PlaceButtons() {
    for (int i = 0; i < kCalendarButtonCount; ++i) {
        const auto id = static_cast<CalendarButton>(i);
        WinImageButton& b = Button(id);
        b.AdoptDpi(Dpi());
        b.SetPictures(ButtonPictureAt(id, ButtonLook::Rest, Dpi()),
                      ButtonPictureAt(id, ButtonLook::Hover, Dpi()),
                      ButtonPictureAt(id, ButtonLook::Pressed, Dpi()));
        b.Place(ToWinRect(Scale(CalendarButtonRects()[static_cast<size_t>(i)])));
    }
}

void CalendarWindow::StartDrag(MouseButton button, int x, int y) {
    drag_.MouseDown(button, {x, y});
}

void CalendarWindow::EndDrag() {
    drag_.MouseUp();
}

void CalendarWindow::DragTo(int x, int y) {
    // Mouse moves also arrive without a press, so this leaves before any window or monitor is
    // queried.
    if (!drag_.Dragging()) return;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    const auto area = WorkArea(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST));
    if (!area) return;
    // drag_ is given the clock's height along with both rectangles because the clock sits above
    // the calendar and moves with it. No result means the window stays where it is.
    const std::optional<Point> to =
        drag_.MouseMove({x, y}, ToRect(r), ToRect(*area), ClockHeight(), Dpi());
    if (!to) return;
    SetWindowPos(hwnd_, nullptr, to->x, to->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceClock();
}

void CalendarWindow::OpenMenuAtCursor() {
    POINT p{};
    GetCursorPos(&p);
    PopupMenu(p.x, p.y);
}

// Popup returns the chosen id once the menu has closed, and only then is the choice acted on. Day
// items are added only when a day was given and an event editor is set; otherwise the menu keeps
// its usual items.
void CalendarWindow::PopupMenu(int x, int y, std::optional<CivilDate> day) {
    ForgetDayHint();
    menu_->SetDpi(Dpi());
    std::vector<MenuItem> dayItems;
    std::vector<EventSource> events;
    if (day && eventEditor_) {
        // One set of items yields both the menu entries and the event list, taken before the menu
        // opens. An entry's position therefore still matches its event if marks_ is rebuilt while
        // the menu is up.
        const DayItems items = ItemsOn(*day);
        dayItems = DayMenuItems(items, CanAddEvents(), kDayCommands);
        events = EditableEventsOf(items);
    }
    const bool withDay = !dayItems.empty();
    if (withDay) {
        std::vector<MenuItem> all = std::move(dayItems);
        for (MenuItem& m : CalendarMenuItems(kMenuCommands))
            all.push_back(std::move(m));
        menu_->SetItems(all);
    }
    // OfferWallpaperCommand only stores a flag, so the flag is applied to the menu at each
    // opening.
    menu_->SetCommandEnabled(kMenuCommands.wallpaper, wallpaperOffered_);
    const int command = menu_->Popup(x, y);
    // The menu object is reused, so the day's items are taken out again; otherwise they would
    // still be there the next time it opens away from a day.
    if (withDay) menu_->SetItems(CalendarMenuItems(kMenuCommands));
    if (day && command == kDayCommands.addEvent) {
        AddEventOn(*day);
    } else if (day && command >= kDayCommands.firstEvent &&
               command < kDayCommands.firstEvent + static_cast<int>(events.size())) {
        // Event ids count up from firstEvent. With three events the ids are 1001 to 1003, so 1003
        // picks index 2, while 1004 would fail the range test and go to RunMenuCommand, which
        // ignores it.
        EditEvent(events[static_cast<std::size_t>(command - kDayCommands.firstEvent)]);
    } else {
        RunMenuCommand(command);
    }
}

// The list of writable calendars is asked for at each call, so the answer follows accounts that
// change while the window is open.
bool CalendarWindow::CanAddEvents() const {
    return eventEditor_ && !eventEditor_->WritableCalendars().empty();
}

DayItems CalendarWindow::ItemsOn(const CivilDate& day) const {
    // The shown month's items hold its events already.
    return marks_.Holds(day) ? marks_.Of(day)
                             : WithEvents(ItemsOfDay(day, state_.OwnDays()), day, state_.Events());
}

bool CalendarWindow::AddEventOn(const CivilDate& day) {
    if (!CanAddEvents()) return false;
    ForgetDayHint();
    return AddEventWithForm(hwnd_, *eventEditor_, day, LocalNow(), lastEventCalendar_);
}

bool CalendarWindow::EditEvent(const EventSource& source) {
    if (!eventEditor_) return false;
    ForgetDayHint();
    return EditEventWithForm(hwnd_, *eventEditor_, source);
}

void CalendarWindow::RunMenuCommand(int command) {
    // Lets through 1 to 8 only. 0 for no choice falls below, the day's ids from 1000 lie above,
    // and so do ToggleClock (9) and ToggleCalendar (10), which the buttons send directly.
    if (command >= Id(CalendarCommand::ComposeWallpaper) &&
        command <= Id(CalendarCommand::ChooseMonth))
        commands_.RunCommand(static_cast<CalendarCommand>(command));
}

void CalendarWindow::FollowToday(const CivilDate& previousToday) {
    // Only today has a disc: another day shown gets its ring, or the new
    // today its disc.
    RequestRedraw();
    // A user who has moved to another day keeps it; only a calendar still on the old today moves
    // on. LocalNow must already give the new day when this is called.
    if (shownDate_.date != previousToday) return;
    shownDate_ = LocalNow();
    refresh_.MonthChanged();
    BuildMonthGrid();
}

void CalendarWindow::BringOnScreen() {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    // The rectangle is extended upwards by the clock's height, so the test and the centring treat
    // both windows as one block. Touching a monitor at any point is enough to leave them where
    // they are.
    r.top -= ClockHeight();
    if (MonitorFromRect(&r, MONITOR_DEFAULTTONULL)) return;
    const auto area = WorkArea(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
    if (!area) return;
    const int width = r.right - r.left, height = r.bottom - r.top;
    const int x = area->left + (area->right - area->left - width) / 2;
    // Centres the block, then steps down past the clock to the calendar's own top. With a work
    // area from 0 to 1040, a calendar 400 high and a clock of 100, the block starts at 270 and the
    // calendar at 370.
    const int y = area->top + (area->bottom - area->top - height) / 2 + ClockHeight();
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceClock();
}

int CalendarWindow::PopupTrayMenu(int x, int y, const TrayMenuCommands& tray, bool widgetShown) {
    ForgetDayHint();
    menu_->SetDpi(Dpi());
    menu_->SetItems(TrayMenuItems(kMenuCommands, tray, state_.Current().clickThrough, widgetShown));
    menu_->SetCommandEnabled(kMenuCommands.wallpaper, wallpaperOffered_);
    // A menu from the notification area closes at a click elsewhere only
    // when its window is in the foreground.
    SetForegroundWindow(hwnd_);
    const int command = menu_->Popup(x, y);
    // The usual companion of SetForegroundWindow for notification area menus: a harmless message
    // that makes the task switch happen, so that the menu behaves at its next opening.
    PostMessageW(hwnd_, WM_NULL, 0, 0);
    // The tray menu borrows the calendar's menu object, so its normal items go back before
    // anything else can open it.
    menu_->SetItems(CalendarMenuItems(kMenuCommands));
    // Only the calendar's own commands run here; the id is returned as well, so the caller can
    // handle the tray's.
    RunMenuCommand(command);
    return command;
}

void CalendarWindow::ChangeMonth(MonthStep step) {
    shownDate_ = PageMonth(shownDate_, step, LocalNow());
    // refresh_ must hear of the change before RefreshDisplay, whose pass may otherwise decide on a
    // return to today without knowing that the month was just changed.
    refresh_.MonthChanged();
    BuildMonthGrid();
    RefreshDisplay();
}

void CalendarWindow::ShowToday() {
    ForgetDayHint();
    shownDate_ = LocalNow();
    refresh_.MonthChanged();
    BuildMonthGrid();
    RefreshDisplay();
}

void CalendarWindow::ShowMonth(int year, int month) {
    ForgetDayHint();
    // The qualifier is needed: inside the class the plain name finds the member ChooseMonth, which
    // opens the dialog and hides the free function.
    shownDate_ = tulma::ChooseMonth(year, month, shownDate_, LocalNow());
    refresh_.MonthChanged();
    BuildMonthGrid();
    RefreshDisplay();
}

void CalendarWindow::ChooseMonth() {
    ForgetDayHint();
    MonthChooser chooser(shownDate_.date.year, shownDate_.date.month);
    if (chooser.ShowModal(hwnd_) == IDOK) ShowMonth(chooser.Year(), chooser.Month());
}

// While the window is whole, so its WM_DESTROY has the state saved.
CalendarWindow::~CalendarWindow() {
    // The provider holds a reference to this window as its source, so it goes before the window
    // does. DestroyOwnWindow then runs the WM_DESTROY handler while dayHint_ and the other members
    // are still alive.
    uia_.reset();
    DestroyOwnWindow();
}

void CalendarWindow::Centre() {
    const POINT at = ScreenCentre(Surface().Width(), Surface().Height());
    SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CalendarWindow::StateChanged(const StateChange& change) {
    // ApplyLanguage sets the hints too, so a lesser change of settings needs only SetButtonHints.
    if (change.loaded || change.allSettings)
        ApplyLanguage();
    else if (change.settings)
        SetButtonHints();
    // A load does not rebuild the grid here, even when it brings own days or events. In the other
    // cases the rebuild only asks for a redraw, and the next RefreshDisplay draws it.
    if ((change.ownDays || change.events) && !change.loaded) BuildMonthGrid();
}

void CalendarWindow::Show(std::wstring startProblems) {
    ShowWindow(hwnd_, SW_SHOW);
    // A modal box before the windows would leave a program that looks dead
    // behind it.
    startProblems_ = std::move(startProblems);
    if (!startProblems_.empty()) PostMessageW(hwnd_, kShowStartProblems, 0, 0);
}

void CalendarWindow::RefreshDisplay() {
    const LocalDateTime now = LocalNow();
    // Attention is handed over as a function, so the pointer and the window's shape are looked up
    // at the moment Enter asks for them.
    const CalendarRefresh::Pass pass = refresh_.Enter(state_.Current().autoToday, shownDate_.date,
                                                      now.date, [this] { return Attention(); });
    if (!pass) return;
    if (pass.ReturnToToday()) {
        // The grid rebuilt here sets redrawRequested_, so the return to today is drawn further
        // down in this same pass.
        shownDate_ = now;
        BuildMonthGrid();
    }
    if (clock_) clock_->PaintClock(DrawnSettings());
    if (redrawRequested_) {
        // Cleared before drawing, so that a request made during PaintCalendar survives for the
        // next pass.
        redrawRequested_ = false;
        PaintCalendar();
    }
}

// Unlike OpenDay, this neither tells refresh_ nor draws; the picture follows at the next
// RefreshDisplay.
void CalendarWindow::ShowDay(const CivilDate& day) {
    shownDate_.date = day;
    BuildMonthGrid();
}

// Call this after every change of shownDate_ to another month. The hint is dropped at the end
// because it was chosen from the old grid.
void CalendarWindow::BuildMonthGrid() {
    grid_ = tulma::BuildMonthGrid(shownDate_.date.year, shownDate_.date.month);
    marks_ = ItemsOfMonth(shownDate_.date.year, shownDate_.date.month, state_.OwnDays());
    state_.Events().AddTo(marks_);
    // Part of the key that treeFor_ is compared by, so new marks count as a change even when the
    // dates and settings are the same.
    ++gridGeneration_;
    redrawRequested_ = true;
    ForgetDayHint();
}

std::optional<CivilDate> CalendarWindow::DayUnder(POINT client) const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    // The hint's watch timer passes in the pointer from anywhere on the screen, so points outside,
    // negative ones included, are turned away first.
    if (!PtInRect(&r, client)) return std::nullopt;
    // The hit test works in 96 dpi units: at 144 dpi a click at x = 150 is tested as x = 100.
    return DayAtPoint(shownDate_.date, grid_, state_.Current().showCalendar,
                      UnscalePoint({client.x, client.y}, Dpi()));
}

// The window's shape is its drawn parts (the buttons included): between the
// digits the pointer is over the desktop, not over the calendar.
bool CalendarWindow::PointerOverDrawing() const {
    if (!hwnd_ || !IsWindowVisible(hwnd_)) return false;
    POINT pointer{};
    RECT window{};
    if (!GetCursorPos(&pointer) || !GetWindowRect(hwnd_, &window) || !PtInRect(&window, pointer))
        return false;
    // GetWindowRgn copies into a region that already exists, hence the empty one made first.
    GdiRegion shape(CreateRectRgn(0, 0, 0, 0));
    if (!shape || GetWindowRgn(hwnd_, shape.Get()) == ERROR) return true; // no shape: all of it
    // A window region is measured from the window's top left corner: with the window at (500,
    // 300), a pointer at (530, 340) is tested as (30, 40).
    return PtInRegion(shape.Get(), pointer.x - window.left, pointer.y - window.top) != FALSE;
}

CalendarAttention CalendarWindow::Attention() const {
    return {PointerOverDrawing(), dayHint_.ShownOrPending(), menu_ && menu_->Handle() != nullptr};
}

void CalendarWindow::OpenDay(const CivilDate& day) {
    ForgetDayHint();
    shownDate_.date = day;
    refresh_.MonthChanged();
    BuildMonthGrid();
    RefreshDisplay();
    // Shown without activation, so a reminder click does not take the keyboard focus from the
    // user's current window.
    ShowWindow(hwnd_, SW_SHOWNA);
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 6; ++r) {
            if (grid_[c][r] != day.day) continue;
            // grid_ is indexed by column, then row, from 0, while CellRect counts both from 1.
            const Rect cell = Scale(CellRect(c + 1, r + 1));
            POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
            ClientToScreen(hwnd_, &at);
            // This has to come last, since BuildMonthGrid, called above, forgets any hint.
            dayHint_.ShowAt(day, at, Dpi());
            return;
        }
}

void CalendarWindow::PaintCalendar() {
    // Nothing thrown while drawing or shaping gets past this function, so callers such as
    // OnDpiChanged still go on to place the clock.
    try {
        const UserSettings s = DrawnSettings();
        tulma::PaintCalendar(Surface(), shownDate_.date, LocalNow().date, grid_, marks_, s,
                             LunarLineDate);
        // The focus frame is drawn into the surface before the shape is taken from its pixels;
        // drawn later, it would be cut off wherever the shape has gaps.
        if (ShowsFocus())
            for (const Rect& line :
                 FocusPartFrame(focusPart_, grid_, shownDate_.date.day, s.showCalendar))
                Surface().FillRect(line, s.weekdayColour);
        const int grow = ScaleLineWidth(s.OutlineWidth(), Dpi());
        ShowPicture(grow, s.showCalendar ? 1 : 0,
                    [this, &s](const PixelView& picture, int outline) {
                        GdiRegion region = PixelsToRegion(picture, Rgb(0, 0, 0), 0, outline);
                        // The top buttons stay visible and clickable even where they
                        // are black; the arrows only with the grid.
                        std::vector<Rect> buttons = CalendarShapeButtons(s.showCalendar);
                        // The region is in window pixels, so the design rectangles are scaled
                        // before they are added.
                        for (Rect& b : buttons)
                            b = Scale(b);
                        if (region) AddRectsToRegion(region.Get(), buttons);
                        return region;
                    });
    } catch (...) {
        ReportDroppedPaint(L"drawing the calendar");
        // The window keeps its previous shape until the next repaint, which
        // draws it all again.
        ForgetShape();
    }
}

void CalendarWindow::OnFirstActivation() {
    commands_.CalendarActivated();
}

LRESULT CalendarWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // The menu, the picture base and the access code are asked in turn, and the first to take a
    // message ends its handling. In the switch below, `break` passes the message on to
    // DefaultHandling and `return` keeps it.
    if (LRESULT result = 0; menu_ && menu_->HandleMenuMessage(msg, wp, lp, result)) return result;
    if (LRESULT result = 0; HandlePictureMessage(msg, wp, result)) return result;
    if (LRESULT result = 0; HandleAccessMessage(msg, wp, lp, result)) return result;
    switch (msg) {
    case WM_MOUSEMOVE:
        HoverAt({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        ForgetDayHint(); // as a tooltip goes at a click
        break;
    case WM_LBUTTONDBLCLK: {
        // Without a calendar that takes events, the second press of a
        // double click is a press like the first.
        ForgetDayHint();
        const std::optional<CivilDate> day = DayUnder({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        if (day && CanAddEvents()) {
            AddEventOn(*day);
            return 0;
        }
        break;
    }
    case WM_LBUTTONUP:
        // Counts only while the grid is shown; elsewhere the release goes on to the default
        // handling.
        if (state_.Current().showCalendar &&
            OnMonthCaption(UnscalePoint({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, Dpi()))) {
            ShowToday();
            return 0;
        }
        break;
    case WM_TIMER:
        // OnTimer returns false for ids that are not the hint's, and those go on to
        // DefaultHandling.
        if (dayHint_.OnTimer(wp, Dpi())) return 0;
        break;
    case WM_CONTEXTMENU: { // a right click anywhere on the drawing
        // Unlike the mouse messages above, this one carries screen coordinates. They are read as
        // signed values because monitors left of or above the primary one have negative positions.
        int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        if (x == -1 && y == -1) { // from the keyboard: at the marked day
            POINT p{};
            if (const auto at = MarkedCellCentre())
                p = *at;
            else
                GetCursorPos(&p);
            x = p.x, y = p.y;
        }
        POINT client{x, y};
        ScreenToClient(hwnd_, &client);
        PopupMenu(x, y, DayUnder(client));
        return 0;
    }
    case WM_QUERYENDSESSION:
        // State is saved already at the question, before the session may end, and TRUE lets it go
        // on.
        commands_.KeepState();
        return TRUE;
    // The end of the session, or Restart Manager closing the program for an
    // installer (ENDSESSION_CLOSEAPP): the program ends.
    case WM_ENDSESSION:
        // wParam is zero when the session is not ending after all, and then the program keeps
        // running.
        if (wp) {
            commands_.KeepState();
            commands_.RunCommand(CalendarCommand::Exit);
        }
        return 0;
    case WM_CLOSE:
        commands_.KeepState();
        commands_.RunCommand(CalendarCommand::Exit);
        // Returning here keeps DefWindowProc from destroying the window; the Exit command decides
        // what happens.
        return 0;
    case WM_MOVE:
        commands_.CalendarMoved();
        break;
    case kShowStartProblems: {
        // The text is taken out before the modal box opens, so a second message arriving meanwhile
        // finds nothing to show.
        const std::wstring problems = std::exchange(startProblems_, std::wstring());
        if (!problems.empty()) ShowWarningBeside(hwnd_, WidgetRect(), problems);
        return 0;
    }
    case WM_DESTROY:
        // The window handle is still valid at this point, so Forget can stop the hint's timers.
        ForgetDayHint();
        commands_.KeepState();
        break;
    }
    return DefaultHandling(msg, wp, lp);
}

} // namespace tulma
