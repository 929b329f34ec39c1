/*
 * Joins the stored settings to the calendar and clock windows. Show loads the state and shows the
 * calendar, whose first activation comes back as CalendarActivated and applies the window settings
 * for the first time. After that the toggles, the size and click-through are changed by setting a
 * value in state_; its observer, StateChanged, passes the change to the calendar and, where the
 * windows' own settings are concerned, on to ApplyWindowSettings.
 */
#include "win32/app/WidgetHost.h"

#include "core/Addresses.h"
#include "settings/RunValue.h"
#include "win32/base/ErrorBox.h"
#include "win32/base/Program.h"
#include "win32/base/UiLanguage.h"
#include "win32/dialogs/AboutBox.h"
#include "win32/dialogs/OptionsDialog.h"

#include <utility>

namespace tulma {

WidgetHost::WidgetHost(HWND applicationWindow)
    : state_(
          registry_, placement_,
          [](const std::wstring& message) { ShowErrorBox(nullptr, message); }, &keeper_),
      monitors_(
          registry_, placement_, [this] { return calendar_.ClockHeight(); },
          [this](const ScreenRect& to) {
              // The calendar moves first, because the clock is then placed by it. The two zeros
              // are ignored under SWP_NOSIZE.
              SetWindowPos(calendar_.Handle(), nullptr, to.left, to.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
              calendar_.PlaceClock();
          }),
      calendar_(applicationWindow, state_, *this), clock_(applicationWindow),
      pair_(applicationWindow, calendar_, clock_) {
    placement_.Attach(calendar_.Handle());
    shell_.SetOwner(calendar_.Handle());
    calendar_.SetClockWindow(&clock_);
    // Observed in the body, when the members StateChanged reaches, grip_ and pair_ among them, are
    // all constructed.
    state_.Observe([this](const StateChange& change) { StateChanged(change); });
}

WidgetHost::~WidgetHost() {
    // Runs before any member is destroyed, so the state can still use the registry, the window
    // placement and the key keeper it was given.
    state_.SaveUnlessSaved();
}

void WidgetHost::SetOnComposeWallpaper(std::function<void(HWND, const CivilDate&)> compose) {
    onComposeWallpaper_ = std::move(compose);
    calendar_.OfferWallpaperCommand(static_cast<bool>(onComposeWallpaper_));
}

void WidgetHost::Show() {
    if (!state_.Loaded()) {
        // The clock above the calendar is kept on the screen with it.
        const RestoreResult r = state_.Load(calendar_.ClockHeight(),
                                            WindowsDisplayLanguage() == texts::Language::English);
        if (r.centred) calendar_.Centre();
    }
    calendar_.Show(state_.TakeStartProblems());
    monitors_.Moved(); // the place it starts at, in the layout it starts in
}

// The calendar shows what changed first; an OK of the options applies the
// windows' settings anew, clicks going through both windows whenever they
// change.
void WidgetHost::StateChanged(const StateChange& change) {
    calendar_.StateChanged(change);
    // A load applies no window settings here: CalendarActivated does it, with the flag for the
    // first activation.
    if (change.loaded) return;
    if (change.allSettings || state_.Current().clickThrough != appliedClickThrough_)
        ApplyWindowSettings(false);
    if (change.allSettings) {
        calendar_.RequestRedraw();
        calendar_.RefreshDisplay();
    }
}

// Called with true from CalendarActivated and with false from StateChanged. It records the
// click-through value the windows now carry, so that StateChanged can tell when the setting has
// moved away from it; a change of showClock alone, for example, does not come here.
void WidgetHost::ApplyWindowSettings(bool firstActivation) {
    calendar_.SetButtonHints();
    pair_.Apply(state_.Current(), firstActivation);
    grip_.SetClickThrough(state_.Current().clickThrough);
    appliedClickThrough_ = state_.Current().clickThrough;
    // Tried once per chosen key: a key another program holds is named once.
    if (state_.Current().focusHotkey != triedHotkey_) {
        triedHotkey_ = state_.Current().focusHotkey;
        calendar_.RegisterFocusHotkey(triedHotkey_);
    }
}

// The calendar's first activation, a tool window by then.
void WidgetHost::CalendarActivated() {
    calendar_.PlaceClock();
    // A portable copy does not register its folder by itself: only when the
    // user ticks the box in the options.
    if (state_.Current().autoStartup)
        if (const std::wstring path = ExecutablePath();
            !path.empty() && IsInstalledCopy(registry_, path))
            WriteRunValue(registry_, path);
    ApplyWindowSettings(true);
    calendar_.BuildMonthGrid();
    calendar_.RefreshDisplay();
}

void WidgetHost::RunCommand(CalendarCommand command) {
    switch (command) {
    case CalendarCommand::ComposeWallpaper:
        if (onComposeWallpaper_)
            onComposeWallpaper_(calendar_.Handle(), calendar_.ShownDate().date);
        break;
    case CalendarCommand::Options:
        OpenOptions();
        break;
    case CalendarCommand::Help:
        addresses_->Open(kHelpAddress);
        break;
    case CalendarCommand::Community:
        addresses_->Open(kCommunityAddress);
        break;
    case CalendarCommand::About:
        ShowAboutBox(calendar_.Handle(), *addresses_);
        break;
    case CalendarCommand::Exit:
        // Only asks for the end: the callback closes the program, and this object must outlive the
        // command that is still running.
        if (onClose_) onClose_();
        break;
    case CalendarCommand::Today:
        calendar_.ShowToday();
        break;
    case CalendarCommand::ChooseMonth:
        calendar_.ChooseMonth();
        break;
    case CalendarCommand::ToggleClock:
        ToggleClock();
        break;
    case CalendarCommand::ToggleCalendar:
        ToggleCalendar();
        break;
    }
}

void WidgetHost::ToggleClock() {
    state_.Set(&UserSettings::showClock, !state_.Current().showClock);
    calendar_.RefreshDisplay();
}

void WidgetHost::ToggleCalendar() {
    calendar_.ForgetDayHint();
    state_.Set(&UserSettings::showCalendar, !state_.Current().showCalendar);
    calendar_.RequestRedraw();
    calendar_.RefreshDisplay();
}

void WidgetHost::OpenOptions() {
    calendar_.ForgetDayHint();
    ShowOptionsDialog(calendar_.Handle(), state_, onOpenAccounts_);
}

int WidgetHost::PopupTrayMenu(int x, int y, const TrayMenuCommands& tray, bool widgetShown) {
    return calendar_.PopupTrayMenu(x, y, tray, widgetShown);
}

void WidgetHost::SetClickThrough(bool on) {
    // Nothing is applied to the windows here. StateChanged finds the setting different from
    // appliedClickThrough_ and has both windows and the Ctrl grip follow.
    state_.Set(&UserSettings::clickThrough, on);
}

void WidgetHost::ChangeSize(int steps) {
    const int percent = SteppedSizePercent(state_.Current().sizePercent, steps);
    // When the steps lead to the size already set, nothing is stored and no observer is called.
    if (percent == state_.Current().sizePercent) return;
    state_.Set(&UserSettings::sizePercent, percent);
}

void WidgetHost::OpenDay(const CivilDate& day) {
    // The grid is switched on before the day is opened in it, and stays on afterwards as the
    // user's setting. When it is already shown, the setting is left alone.
    if (!state_.Current().showCalendar) state_.Set(&UserSettings::showCalendar, true);
    calendar_.OpenDay(day);
}

} // namespace tulma
