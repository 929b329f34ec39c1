#include "win32/widget/CalendarWindow.h"
#include "core/Texts.h"

#include "core/Addresses.h"
#include "settings/OwnDaysStore.h"
#include "settings/RunValue.h"
#include "settings/StartupNotice.h"
#include "win32/dialogs/AboutBox.h"
#include "win32/dialogs/MonthChooser.h"
#include "win32/dialogs/OptionsDialog.h"
#include "widget/CalendarButtonArt.h"
#include "widget/CalendarHover.h"
#include "lunar/KoreanCalendar.h"
#include "lunar/ModelEngine.h"
#include "win32/base/ErrorBox.h"
#include "win32/base/Program.h"
#include "win32/base/Region.h"
#include "win32/base/UiLanguage.h"
#include "win32/widget/ClockWindow.h"

#include "win32/base/WinRect.h"

#include <commctrl.h>
#include <windowsx.h>

#include <utility>

namespace tulma {

namespace {

constexpr UINT kShowStartProblems = WM_APP + 1;

constexpr int Id(CalendarCommand command) {
    return static_cast<int>(command);
}

constexpr CalendarMenuCommands kMenuCommands{Id(CalendarCommand::ComposeWallpaper),
                                             Id(CalendarCommand::Options),
                                             Id(CalendarCommand::Help),
                                             Id(CalendarCommand::Community),
                                             Id(CalendarCommand::About),
                                             Id(CalendarCommand::Exit),
                                             Id(CalendarCommand::Today),
                                             Id(CalendarCommand::ChooseMonth)};

} // namespace

CalendarWindow::CalendarWindow(HWND applicationWindow)
    : ShapedPictureWindow(kWidth, kHeight), applicationWindow_(applicationWindow),
      dayHint_([this](POINT client) { return DayUnder(client); },
               [this](const CivilDate& day) {
                   return DayHintText(day, ItemsOfDay(day, ownDays_, marks_));
               }),
      shownDate_(LocalNow()), settings_(registry_, placement_, [](const std::wstring& message) {
          ShowErrorBox(nullptr, message);
      }) {
    // Opaque until the first activation applies the opacity setting.
    CreatePictureWindow(kClassName, applicationWindow);
    placement_.Attach(hwnd_);
    shell_.SetOwner(hwnd_);
    dayHint_.Attach(hwnd_);
    menu_ = std::make_unique<CalendarPopupMenu>(hwnd_, kMenuCommands);
    CreateButtons();
}

int CalendarWindow::ClockHeight() const {
    return Scale(ClockWindow::kHeight);
}

// On another monitor, or the system scale changed: the window has taken the
// suggested rectangle; the picture, the shape, the buttons and the clock
// follow at the new scale at once.
void CalendarWindow::OnDpiChanged() {
    ForgetDayHint();
    FitToDpi(false);
    PlaceButtons();
    PaintCalendar();
    if (clock_) clock_->AdoptDpi(Dpi());
    PlaceClock();
}

void CalendarWindow::PlaceClock() {
    if (!clock_) return;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    const Point at = ClockPlace({r.left, r.top}, ClockHeight());
    SetWindowPos(clock_->Handle(), nullptr, at.x, at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT CalendarWindow::WidgetRect() const {
    RECT widget{};
    GetWindowRect(hwnd_, &widget);
    RECT clock{};
    if (clock_ && GetWindowRect(clock_->Handle(), &clock)) UnionRect(&widget, &widget, &clock);
    return widget;
}

namespace {

WinPicture ButtonPictureAt(CalendarButton id, ButtonLook look, int dpi) {
    const ButtonPicture p = CalendarButtonPicture(id, look, dpi);
    return WinPicture::FromPixels(p.width, p.height, p.argb.data());
}

} // namespace

void CalendarWindow::SetButtonHints() {
    for (int i = 0; i < kCalendarButtonCount; ++i) {
        const auto id = static_cast<CalendarButton>(i);
        Button(id).SetHint(CalendarButtonHint(id, settings_.Current()));
    }
}

// The language setting drives every text; the windows drawn from the
// settings follow at their next paint, the hints and the menu at once.
void CalendarWindow::ApplyLanguage() {
    texts::SetLanguage(settings_.Current().english ? texts::Language::English
                                                   : texts::Language::Korean);
    SetButtonHints();
    menu_ = std::make_unique<CalendarPopupMenu>(hwnd_, kMenuCommands);
}

void CalendarWindow::CreateButtons() {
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
    ImageButton& move = Button(CalendarButton::Move).Control();
    move.SetOnMouseDown(
        [this](MouseControl&, MouseButton button, int x, int y) { StartDrag(button, x, y); });
    move.SetOnMouseUp([this](MouseControl&, MouseButton, int, int) { EndDrag(); });
    move.SetOnMouseMove([this](MouseControl&, int x, int y) { DragTo(x, y); });
    Button(CalendarButton::Clock).Control().SetOnClick([this](MouseControl&) { ToggleClock(); });
    Button(CalendarButton::Calendar).Control().SetOnClick([this](MouseControl&) {
        ToggleCalendar();
    });
    Button(CalendarButton::Close).Control().SetOnClick([this](MouseControl&) { CloseProgram(); });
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
    if (!drag_.Dragging()) return;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    const auto area = WorkArea(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST));
    if (!area) return;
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

void CalendarWindow::PopupMenu(int x, int y) {
    ForgetDayHint();
    menu_->SetDpi(Dpi());
    menu_->SetCommandEnabled(kMenuCommands.wallpaper, static_cast<bool>(onComposeWallpaper_));
    RunMenuCommand(menu_->Popup(x, y));
}

void CalendarWindow::RunMenuCommand(int command) {
    if (command >= Id(CalendarCommand::ComposeWallpaper) &&
        command <= Id(CalendarCommand::ChooseMonth))
        RunCommand(static_cast<CalendarCommand>(command));
}

void CalendarWindow::RunCommand(CalendarCommand command) {
    switch (command) {
    case CalendarCommand::ComposeWallpaper:
        ComposeWallpaper();
        break;
    case CalendarCommand::Options:
        OpenOptions();
        break;
    case CalendarCommand::Help:
        OpenHelp();
        break;
    case CalendarCommand::Community:
        OpenCommunity();
        break;
    case CalendarCommand::About:
        ShowAbout();
        break;
    case CalendarCommand::Exit:
        CloseProgram();
        break;
    case CalendarCommand::Today:
        ShowToday();
        break;
    case CalendarCommand::ChooseMonth:
        ChooseMonth();
        break;
    }
}

void CalendarWindow::ComposeWallpaper() {
    if (onComposeWallpaper_) onComposeWallpaper_(hwnd_, shownDate_.date);
}

void CalendarWindow::OpenOptions() {
    ForgetDayHint();
    OptionsDialog options(settings_, registry_, ExecutablePath());
    if (options.ShowModal(hwnd_) != IDOK) return;
    SetOwnDays(options.OwnDays().Saved());
    ApplyLanguage();
    if (onSettingsLoaded_) onSettingsLoaded_();
    ApplyWindowSettings(false);
    RequestRedraw();
    RefreshDisplay();
    if (onSettingsApplied_) onSettingsApplied_();
}

void CalendarWindow::FollowToday(const CivilDate& previousToday) {
    // Only today has a disc: another day shown gets its ring, or the new
    // today its disc.
    RequestRedraw();
    if (shownDate_.date != previousToday) return;
    shownDate_ = LocalNow();
    refresh_.MonthChanged();
    BuildMonthGrid();
}

void CalendarWindow::BringOnScreen() {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    r.top -= ClockHeight();
    if (MonitorFromRect(&r, MONITOR_DEFAULTTONULL)) return;
    const auto area = WorkArea(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
    if (!area) return;
    const int width = r.right - r.left, height = r.bottom - r.top;
    const int x = area->left + (area->right - area->left - width) / 2;
    const int y = area->top + (area->bottom - area->top - height) / 2 + ClockHeight();
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceClock();
}

int CalendarWindow::PopupTrayMenu(int x, int y, const TrayMenuCommands& tray, bool widgetShown) {
    ForgetDayHint();
    menu_->SetDpi(Dpi());
    menu_->SetItems(
        TrayMenuItems(kMenuCommands, tray, settings_.Current().clickThrough, widgetShown));
    menu_->SetCommandEnabled(kMenuCommands.wallpaper, static_cast<bool>(onComposeWallpaper_));
    // A menu from the notification area closes at a click elsewhere only
    // when its window is in the foreground.
    SetForegroundWindow(hwnd_);
    const int command = menu_->Popup(x, y);
    PostMessageW(hwnd_, WM_NULL, 0, 0);
    menu_->SetItems(CalendarMenuItems(kMenuCommands));
    RunMenuCommand(command);
    return command;
}

void CalendarWindow::SetClickThrough(bool on) {
    settings_.Set(&UserSettings::clickThrough, on);
    ApplyWindowSettings(false);
    if (onSettingsApplied_) onSettingsApplied_();
}

void CalendarWindow::OpenHelp() {
    addresses_->Open(kHelpAddress);
}

void CalendarWindow::OpenCommunity() {
    addresses_->Open(kCommunityAddress);
}

void CalendarWindow::ShowAbout() {
    ShowAboutBox(hwnd_, *addresses_);
}

void CalendarWindow::ToggleClock() {
    settings_.Set(&UserSettings::showClock, !settings_.Current().showClock);
    SetButtonHints();
    RefreshDisplay();
}

void CalendarWindow::ToggleCalendar() {
    ForgetDayHint();
    settings_.Set(&UserSettings::showCalendar, !settings_.Current().showCalendar);
    SetButtonHints();
    RequestRedraw();
    RefreshDisplay();
}

void CalendarWindow::CloseProgram() {
    if (onClose_) onClose_();
}

void CalendarWindow::ChangeMonth(MonthStep step) {
    shownDate_ = PageMonth(shownDate_, step, LocalNow());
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

// While the window is whole, so its WM_DESTROY saves the settings.
CalendarWindow::~CalendarWindow() {
    DestroyOwnWindow();
}

void CalendarWindow::Show() {
    if (!IsWindowVisible(hwnd_)) {
        // Without a stored choice the program speaks the language of Windows,
        // which is also what "기본값" goes back to.
        settings_.SetDefault(&UserSettings::english,
                             WindowsDisplayLanguage() == texts::Language::English);
        ApplyLanguage();
        // The clock above the calendar is kept on the screen with it.
        const RestoreResult r = settings_.RestoreSettings(ClockHeight());
        restored_ = true;
        ApplyLanguage();
        // A damaged entry or setting is named once, at the first start that
        // finds it; the rest is shown.
        OwnDaysLoad own = LoadOwnDays(registry_);
        startProblems_ = StartupNotice(registry_, r.unreadSettings, own);
        ownDays_ = std::move(own.days);
        if (r.centred) {
            const POINT at = ScreenCentre(Surface().Width(), Surface().Height());
            SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (onSettingsLoaded_) onSettingsLoaded_();
    }
    ShowWindow(hwnd_, SW_SHOW);
    // A modal box before the windows would leave a program that looks dead
    // behind it.
    if (!startProblems_.empty()) PostMessageW(hwnd_, kShowStartProblems, 0, 0);
}

void CalendarWindow::RefreshDisplay() {
    const LocalDateTime now = LocalNow();
    const CalendarRefresh::Pass pass = refresh_.Enter(
        settings_.Current().autoToday, shownDate_.date, now.date, [this] { return Attention(); });
    if (!pass) return;
    if (pass.ReturnToToday()) {
        shownDate_ = now;
        BuildMonthGrid();
    }
    if (clock_) clock_->PaintClock(settings_.Current());
    if (redrawRequested_) {
        redrawRequested_ = false;
        PaintCalendar();
    }
}

void CalendarWindow::ShowDay(const CivilDate& day) {
    shownDate_.date = day;
    BuildMonthGrid();
}

void CalendarWindow::BuildMonthGrid() {
    grid_ = tulma::BuildMonthGrid(shownDate_.date.year, shownDate_.date.month);
    marks_ = ItemsOfMonth(shownDate_.date.year, shownDate_.date.month, ownDays_);
    redrawRequested_ = true;
    ForgetDayHint();
}

std::optional<CivilDate> CalendarWindow::DayUnder(POINT client) const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    if (!PtInRect(&r, client)) return std::nullopt;
    return DayAtPoint(shownDate_.date, grid_, settings_.Current().showCalendar,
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
    GdiRegion shape(CreateRectRgn(0, 0, 0, 0));
    if (!shape || GetWindowRgn(hwnd_, shape.Get()) == ERROR) return true; // no shape: all of it
    return PtInRegion(shape.Get(), pointer.x - window.left, pointer.y - window.top) != FALSE;
}

CalendarAttention CalendarWindow::Attention() const {
    return {PointerOverDrawing(), dayHint_.ShownOrPending(), menu_ && menu_->Handle() != nullptr};
}

void CalendarWindow::OpenDay(const CivilDate& day) {
    ForgetDayHint();
    if (!settings_.Current().showCalendar) settings_.Set(&UserSettings::showCalendar, true);
    shownDate_.date = day;
    refresh_.MonthChanged();
    BuildMonthGrid();
    RefreshDisplay();
    ShowWindow(hwnd_, SW_SHOWNA);
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 6; ++r) {
            if (grid_[c][r] != day.day) continue;
            const Rect cell = Scale(CellRect(c + 1, r + 1));
            POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
            ClientToScreen(hwnd_, &at);
            dayHint_.ShowAt(day, at, Dpi());
            return;
        }
}

void CalendarWindow::SetOwnDays(std::vector<OwnDay> days) {
    ownDays_ = std::move(days);
    BuildMonthGrid();
}

void CalendarWindow::PaintCalendar() {
    try {
        const UserSettings& s = settings_.Current();
        tulma::PaintCalendar(Surface(), shownDate_.date, LocalNow().date, grid_, marks_, s,
                             LunarLineDate);
        const int grow = ScaleLineWidth(s.OutlineWidth(), Dpi());
        ShowPicture(grow, s.showCalendar ? 1 : 0,
                    [this, &s](const PixelView& picture, int outline) {
                        GdiRegion region = PixelsToRegion(picture, Rgb(0, 0, 0), 0, outline);
                        // The top buttons stay visible and clickable even where they
                        // are black; the arrows only with the grid.
                        std::vector<Rect> buttons = CalendarShapeButtons(s.showCalendar);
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

// Runs once, at the first activation, a tool window by then.
void CalendarWindow::OnFirstActivation() {
    PlaceClock();
    // A portable copy does not register its folder by itself: only when the
    // user ticks the box in the options.
    if (settings_.Current().autoStartup)
        if (const std::wstring path = ExecutablePath();
            !path.empty() && IsInstalledCopy(registry_, path))
            WriteRunValue(registry_, path);
    ApplyWindowSettings(true);
    BuildMonthGrid();
    RefreshDisplay();
}

// Topmost band, taskbar button and opacity from the settings.
void CalendarWindow::ApplyWindowSettings(bool firstTime) {
    SetButtonHints();
    HWND clock = clock_ ? clock_->Handle() : nullptr;
    const WindowSettingsPlan plan = PlanWindowSettings(settings_.Current(), firstTime);
    if (plan.band != TopmostBand::Stay) {
        HWND band = plan.band == TopmostBand::Enter ? HWND_TOPMOST : HWND_NOTOPMOST;
        SetWindowPos(hwnd_, band, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (clock) SetWindowPos(clock, band, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Shown without activation, so the calendar keeps the focus.
    ShowWindow(applicationWindow_, plan.showTaskbar ? SW_SHOWNA : SW_HIDE);
    const auto alpha = static_cast<BYTE>(plan.alpha);
    for (HWND w : {hwnd_, clock}) {
        if (!w) continue;
        // A layered window with WS_EX_TRANSPARENT lets the pointer through.
        LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE) | WS_EX_LAYERED;
        ex =
            settings_.Current().clickThrough ? (ex | WS_EX_TRANSPARENT) : (ex & ~WS_EX_TRANSPARENT);
        SetWindowLongPtrW(w, GWL_EXSTYLE, ex);
    }
    SetLayeredWindowAttributes(hwnd_, 0, alpha, LWA_ALPHA);
    if (clock_) clock_->SetOpacity(alpha);
}

// A save is not repeated while nothing changed after it (a change after a
// cancelled log-off is still saved at exit); a window never loaded saves
// nothing, so the stored settings are not overwritten with the defaults.
void CalendarWindow::SaveUnlessSaved() {
    if (restored_ && !settings_.IsSaved()) settings_.SaveSettings();
}

LRESULT CalendarWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (LRESULT result = 0; menu_ && menu_->HandleMenuMessage(msg, wp, lp, result)) return result;
    if (LRESULT result = 0; HandlePictureMessage(msg, wp, result)) return result;
    switch (msg) {
    case WM_MOUSEMOVE:
        HoverAt({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        ForgetDayHint(); // as a tooltip goes at a click
        break;
    case WM_LBUTTONUP:
        if (settings_.Current().showCalendar &&
            OnMonthCaption(UnscalePoint({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, Dpi()))) {
            ShowToday();
            return 0;
        }
        break;
    case WM_KEYDOWN:
        // Paging while the calendar has the focus; with the grid hidden the
        // keys would change what no one sees.
        if (!settings_.Current().showCalendar) break;
        switch (wp) {
        case VK_LEFT:
            ChangeMonth(MonthStep::Previous);
            return 0;
        case VK_RIGHT:
            ChangeMonth(MonthStep::Next);
            return 0;
        case VK_HOME:
            ShowToday();
            return 0;
        }
        break;
    case WM_TIMER:
        if (dayHint_.OnTimer(wp, Dpi())) return 0;
        break;
    case WM_CONTEXTMENU: { // a right click anywhere on the drawing
        int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        if (x == -1 && y == -1) {
            POINT p{};
            GetCursorPos(&p);
            x = p.x, y = p.y;
        }
        PopupMenu(x, y);
        return 0;
    }
    case WM_QUERYENDSESSION:
        SaveUnlessSaved();
        return TRUE;
    // The end of the session, or Restart Manager closing the program for an
    // installer (ENDSESSION_CLOSEAPP): the program ends.
    case WM_ENDSESSION:
        if (wp) {
            SaveUnlessSaved();
            if (onClose_) onClose_();
        }
        return 0;
    case WM_CLOSE:
        SaveUnlessSaved();
        if (onClose_) onClose_();
        return 0;
    case WM_MOVE:
        settings_.NoteLocationChanged();
        break;
    case kShowStartProblems: {
        const std::wstring problems = std::exchange(startProblems_, std::wstring());
        if (!problems.empty()) ShowWarningBeside(hwnd_, WidgetRect(), problems);
        return 0;
    }
    case WM_DESTROY:
        ForgetDayHint();
        SaveUnlessSaved();
        break;
    }
    return DefaultHandling(msg, wp, lp);
}

} // namespace tulma
