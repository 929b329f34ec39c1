// The calendar without a mouse: its UI Automation tree, its keys, the global
// shortcut that brings the focus to it and the high-contrast colours.
#include "win32/widget/CalendarWindow.h"

#include "core/Texts.h"
#include "win32/base/ErrorBox.h"
#include "win32/base/LocalTime.h"
#include "win32/widget/ClockWindow.h"
#include "win32/widget/SystemContrast.h"

#include <windowsx.h>

namespace tulma {

namespace {

// Both messages are posted, not sent: PostMessageW returns at once, and HandleAccessMessage does
// the work once the message loop gets to it.
constexpr UINT kAccessibleInvoke = WM_APP + 2;
constexpr UINT kShowHotkeyTaken = WM_APP + 3;
constexpr int kFocusHotkeyId = 1;
// kAccessibleInvoke's wParam for the month caption; the buttons pass their index.
constexpr WPARAM kInvokeCaption = 100;

// MOD_NOREPEAT is always set, so holding the shortcut down gives one WM_HOTKEY instead of a stream
// of them.
UINT HotkeyModifiers(int hotkey) {
    UINT m = MOD_NOREPEAT;
    if (hotkey & kHotkeyShift) m |= MOD_SHIFT;
    if (hotkey & kHotkeyControl) m |= MOD_CONTROL;
    if (hotkey & kHotkeyAlt) m |= MOD_ALT;
    return m;
}

// The low byte of `hotkey` is a virtual key. GetKeyNameTextW wants its scan code where a key
// message's lParam has it, from bit 16 up: scan code 0x25 is passed as 0x250000. The result is
// empty when the key has no scan code or no name.
std::wstring KeyName(int hotkey) {
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(hotkey & 0xFF), MAPVK_VK_TO_VSC);
    wchar_t name[64] = {};
    if (scan && GetKeyNameTextW(static_cast<LONG>(scan << 16), name, 64) > 0) return name;
    return {};
}

std::optional<CalendarKey> KeyOf(WPARAM vk) {
    switch (vk) {
    case VK_LEFT:
        return CalendarKey::Left;
    case VK_RIGHT:
        return CalendarKey::Right;
    case VK_UP:
        return CalendarKey::Up;
    case VK_DOWN:
        return CalendarKey::Down;
    case VK_PRIOR:
        return CalendarKey::PageUp;
    case VK_NEXT:
        return CalendarKey::PageDown;
    case VK_HOME:
        return CalendarKey::Home;
    case VK_RETURN:
        return CalendarKey::Enter;
    case VK_APPS:
        return CalendarKey::Menu;
    case VK_ESCAPE:
        return CalendarKey::Escape;
    }
    return std::nullopt;
}

} // namespace

// Rebuilds the tree only when the key differs from the last one. grid_ and marks_ are not compared
// themselves, so a change in them has to show in gridGeneration_ or another part of the key.
// Today's date is in it, so the first call after midnight rebuilds. The reference is to tree_,
// which a later call may replace.
const AccessibleTree& CalendarWindow::AccessibleNodes() {
    TreeKey key{shownDate_.date, LocalNow().date, state_.Current(), texts::InEnglish(),
                gridGeneration_};
    if (treeFor_ != key) {
        tree_ = BuildCalendarTree(shownDate_.date, key.today, grid_, marks_, state_.Current());
        treeFor_ = key;
    }
    return tree_;
}

// Returns -1 without the focus, otherwise the marked day's node, or node 0 when the tree has none
// for that day.
int CalendarWindow::AccessibleFocus() {
    if (GetFocus() != hwnd_) return -1;
    const int day = AccessibleNodes().DayNode(shownDate_.date);
    return day >= 0 ? day : 0;
}

// The buttons and the caption only post, so this returns before a menu opens or the program exits.
// Marking a day is done before the return.
void CalendarWindow::InvokeAccessible(const AccessibleNode& node) {
    switch (node.action) {
    case AccessibleAction::Button:
        PostMessageW(hwnd_, kAccessibleInvoke, static_cast<WPARAM>(node.button), 0);
        break;
    case AccessibleAction::ShowToday:
        PostMessageW(hwnd_, kAccessibleInvoke, kInvokeCaption, 0);
        break;
    case AccessibleAction::MarkDay:
        if (node.date) MarkDay(*node.date);
        break;
    case AccessibleAction::None:
        break;
    }
}

// Runs what InvokeAccessible or Enter and Space on a focused button posted. An index outside the
// buttons is dropped before it is cast to CalendarButton.
void CalendarWindow::RunAccessibleInvoke(WPARAM what) {
    if (what == kInvokeCaption) {
        ShowToday();
        return;
    }
    if (what >= static_cast<WPARAM>(kCalendarButtonCount)) return;
    switch (static_cast<CalendarButton>(what)) {
    case CalendarButton::Menu: {
        // The menu opens at the button's lower left corner in screen coordinates, wherever the
        // pointer is.
        RECT r{};
        GetWindowRect(Button(CalendarButton::Menu).Handle(), &r);
        PopupMenu(r.left, r.bottom);
        break;
    }
    case CalendarButton::Clock:
        commands_.RunCommand(CalendarCommand::ToggleClock);
        break;
    case CalendarButton::Calendar:
        commands_.RunCommand(CalendarCommand::ToggleCalendar);
        break;
    case CalendarButton::Close:
        commands_.RunCommand(CalendarCommand::Exit);
        break;
    case CalendarButton::PrevMonth:
        ChangeMonth(MonthStep::Previous);
        break;
    case CalendarButton::NextMonth:
        ChangeMonth(MonthStep::Next);
        break;
    case CalendarButton::Move: // a click on it moves nothing; dragging does
        break;
    }
}

void CalendarWindow::MarkDay(const CivilDate& day) {
    ForgetDayHint();
    // Has to be worked out before shownDate_ is overwritten. From 31 January to 1 February the
    // grid is built anew; from 30 to 31 January a redraw is enough.
    const bool otherMonth = day.year != shownDate_.date.year || day.month != shownDate_.date.month;
    shownDate_.date = day;
    refresh_.MonthChanged();
    if (otherMonth)
        BuildMonthGrid();
    else
        RequestRedraw();
    RefreshDisplay();
    if (uia_) {
        // Asked for after shownDate_ has changed: the date is part of the tree's key, so this tree
        // is built for the new day.
        const AccessibleTree& tree = AccessibleNodes();
        const int node = tree.DayNode(day);
        if (node >= 0)
            uia_->SelectionMoved(tree.nodes[static_cast<size_t>(node)].automationId,
                                 GetFocus() == hwnd_);
    }
}

// True means the key was used up, even when its effect is None.
bool CalendarWindow::PressKey(CalendarKey key) {
    // With the grid hidden the keys would change what no one sees; Esc still
    // gives the focus back.
    if (!state_.Current().showCalendar && key != CalendarKey::Escape) return false;
    // Read before the key changes anything, so the calendar is painted when the focus cue appears
    // (first key after a click) or goes (Esc), and not for each key.
    const bool cuesBefore = ShowsFocus();
    keyboardFocus_ = true;
    const CalendarKeyResult r = PressCalendarKey(key, shownDate_.date);
    switch (r.effect) {
    case CalendarKeyEffect::None:
        break;
    case CalendarKeyEffect::MarkDay:
        MarkDay(r.day);
        break;
    case CalendarKeyEffect::ShowToday:
        ShowToday();
        break;
    case CalendarKeyEffect::OpenHint:
        OpenDay(r.day);
        break;
    case CalendarKeyEffect::OpenMenu:
        if (const auto at = MarkedCellCentre())
            PopupMenu(at->x, at->y);
        else
            OpenMenuAtCursor();
        break;
    case CalendarKeyEffect::GiveBackFocus:
        GiveBackFocus();
        break;
    }
    if (ShowsFocus() != cuesBefore) PaintCalendar();
    return true;
}

// Matches the day number alone, so grid_ has to hold shownDate_'s month. grid_ is indexed column
// first from 0, while CellRect gets both indexes plus one. The centre is returned in screen
// coordinates.
std::optional<POINT> CalendarWindow::MarkedCellCentre() const {
    if (!state_.Current().showCalendar) return std::nullopt;
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 6; ++r) {
            if (grid_[c][r] != shownDate_.date.day) continue;
            const Rect cell = Scale(CellRect(c + 1, r + 1));
            POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
            ClientToScreen(hwnd_, &at);
            return at;
        }
    return std::nullopt;
}

void CalendarWindow::TakeFocus() {
    if (!IsWindowVisible(hwnd_)) return;
    const HWND before = GetForegroundWindow();
    // A window with the same root owner is one of the calendar's own group and is not remembered;
    // the earlier focusReturn_ then stays.
    if (before && before != hwnd_ &&
        GetAncestor(before, GA_ROOTOWNER) != GetAncestor(hwnd_, GA_ROOTOWNER))
        focusReturn_ = before;
    // Set before SetFocus, whose WM_SETFOCUS arrives during the call and already paints with the
    // cue.
    keyboardFocus_ = true;
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
    PaintCalendar();
}

void CalendarWindow::GiveBackFocus() {
    keyboardFocus_ = false;
    // Kept: every Esc until the next shortcut goes back to the same window.
    const HWND to = focusReturn_;
    // The remembered window may have closed since; then the calendar just drops the focus.
    if (to && IsWindow(to))
        SetForegroundWindow(to);
    else
        SetFocus(nullptr);
    PaintCalendar();
}

bool CalendarWindow::ShowsFocus() const {
    return keyboardFocus_ && GetFocus() == hwnd_;
}

// The old shortcut is released first because both use the same id. If the new one is refused, none
// is left registered.
bool CalendarWindow::RegisterFocusHotkey(int hotkey) {
    if (registeredHotkey_) UnregisterHotKey(hwnd_, kFocusHotkeyId);
    registeredHotkey_ = 0;
    if ((hotkey & 0xFF) == 0) return true; // none wanted
    if (!RegisterHotKey(hwnd_, kFocusHotkeyId, HotkeyModifiers(hotkey),
                        static_cast<UINT>(hotkey & 0xFF))) {
        PostMessageW(hwnd_, kShowHotkeyTaken, static_cast<WPARAM>(hotkey), 0);
        return false;
    }
    registeredHotkey_ = hotkey;
    return true;
}

UserSettings CalendarWindow::DrawnSettings() const {
    return tulma::DrawnSettings(state_.Current(), contrast_);
}

// True only on a change, so several system messages about one switch repaint once.
bool CalendarWindow::ReadContrast() {
    std::optional<ThemeColours> now = SystemHighContrast();
    if (now == contrast_) return false;
    contrast_ = now;
    return true;
}

// True means `result` is the answer. Several cases act and still return false, leaving the message
// to further handling.
bool CalendarWindow::HandleAccessMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    result = 0;
    switch (msg) {
    case WM_GETOBJECT:
        return uia_ && uia_->Answer(wp, lp, result);
    case WM_KEYDOWN: {
        const bool grid = state_.Current().showCalendar;
        if (wp == VK_TAB) {
            keyboardFocus_ = true;
            focusPart_ = NextFocusPart(focusPart_, GetKeyState(VK_SHIFT) < 0, grid);
            PaintCalendar();
            return true;
        }
        // Enter or Space on a button: its click.
        if ((wp == VK_RETURN || wp == VK_SPACE) && focusPart_ != FocusPart::Grid) {
            // Indexed by focusPart_, so the order has to follow FocusPart's values; Grid is
            // excluded above.
            static constexpr WPARAM kPressed[] = {static_cast<WPARAM>(CalendarButton::Menu),
                                                  static_cast<WPARAM>(CalendarButton::Clock),
                                                  static_cast<WPARAM>(CalendarButton::Calendar),
                                                  static_cast<WPARAM>(CalendarButton::Close),
                                                  static_cast<WPARAM>(CalendarButton::PrevMonth),
                                                  kInvokeCaption,
                                                  static_cast<WPARAM>(CalendarButton::NextMonth)};
            // A part with an empty frame gets no click, but the key is still used up.
            if (!FocusPartFrame(focusPart_, grid_, shownDate_.date.day, grid).empty())
                PostMessageW(hwnd_, kAccessibleInvoke, kPressed[static_cast<size_t>(focusPart_)],
                             0);
            return true;
        }
        if (const auto key = KeyOf(wp)) {
            // An arrow pressed on a button moves the focus to the grid and acts there at once; Esc
            // leaves the focus part alone.
            if (key != CalendarKey::Escape && focusPart_ != FocusPart::Grid && grid) {
                focusPart_ = FocusPart::Grid;
                PaintCalendar();
            }
            return PressKey(*key);
        }
        return false;
    }
    case WM_SYSKEYDOWN: // Shift+F10, the menu key's other form
        if (wp == VK_F10 && GetKeyState(VK_SHIFT) < 0) return PressKey(CalendarKey::Menu);
        return false;
    case WM_KEYUP:
        // The menu opened at the key's press; the default handling would
        // open it again at the pointer.
        return wp == VK_APPS;
    case WM_HOTKEY:
        if (wp != kFocusHotkeyId) return false;
        TakeFocus();
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // WM_SETFOCUS does not set the flag again, so a return by mouse shows no cue.
        if (msg == WM_KILLFOCUS) keyboardFocus_ = false;
        // Drawn at once, without a refresh that would count towards the return to today.
        PaintCalendar();
        if (msg == WM_SETFOCUS && uia_) {
            const AccessibleTree& tree = AccessibleNodes();
            const int node = tree.DayNode(shownDate_.date);
            if (node >= 0)
                uia_->SelectionMoved(tree.nodes[static_cast<size_t>(node)].automationId, true);
        }
        return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // The click only hides the cue; false lets it do its usual work.
        if (keyboardFocus_) {
            keyboardFocus_ = false;
            RequestRedraw();
        }
        return false;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        if (ReadContrast()) {
            if (clock_) clock_->PaintClock(DrawnSettings());
            PaintCalendar();
        }
        return false;
    case kAccessibleInvoke:
        RunAccessibleInvoke(wp);
        return true;
    case kShowHotkeyTaken:
        // The shortcut is read from wParam because registeredHotkey_ is already 0 after the
        // refusal.
        ShowWarningBeside(
            hwnd_, WidgetRect(),
            texts::Format(texts::kHotkeyTaken,
                          HotkeyText(static_cast<int>(wp), KeyName(static_cast<int>(wp)))));
        return true;
    case WM_DESTROY:
        // Released while hwnd_ is still valid.
        if (registeredHotkey_) UnregisterHotKey(hwnd_, kFocusHotkeyId);
        registeredHotkey_ = 0;
        return false;
    }
    return false;
}

} // namespace tulma
