/*
 * Shows a modal dialog of four pages whose controls are all created up front and then shown or
 * hidden by ShowPage, with page_ telling the painting code which page is up. The pages build their
 * controls through MakeControl, which also collects them in children_ for later font and scale
 * changes. Values enter the controls on the first activation and leave them in OnOk, which writes
 * the own days and then the settings and closes with IDOK. ShowOptionsDialog wraps this and
 * afterwards hands the own days and any edited subscriptions to the program state.
 */
#include "win32/dialogs/OptionsDialog.h"

#include "core/Texts.h"
#include "win32/base/ErrorBox.h"
#include "win32/base/Program.h"
#include "win32/base/WinRect.h"
#include "win32/controls/WinHoverControls.h"
#include "win32/dialogs/DialogArt.h"
#include "win32/dialogs/FeedStatusLines.h"
#include "win32/dialogs/OptionsDialogArt.h"

#include <commctrl.h>

#include <cwchar>
#include <iterator>
#include <algorithm>
#include <utility>

namespace tulma {

namespace {

constexpr wchar_t kClassName[] = L"OptionsDialog";
// Posted by the dialog to itself, so the default button is worked out once the focus change under
// way is over.
constexpr UINT kShowDefaultButton = WM_APP + 1;

enum : int {
    idDefaults = 1003,
    idBasicPage = 1070,
    idColourPage = 1071,
    idOwnDaysPage = 1072,
    idCalendarsPage = 1073,
};

// A button's kind (BS_PUSHBUTTON, BS_OWNERDRAW...); -1 for another control.
LONG_PTR ButtonType(HWND control) {
    // A class name of more than 15 characters is cut short here, which cannot turn it into
    // "BUTTON".
    wchar_t cls[16] = {};
    GetClassNameW(control, cls, 16);
    if (_wcsicmp(cls, L"BUTTON") != 0) return -1;
    // The mask drops flags that share the style word, such as WS_TABSTOP, so the result compares
    // directly with a BS_ kind.
    return GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
}

// Every text the dialog shows, so its face is chosen for all of them.
std::wstring AllTexts() {
    std::wstring all = std::wstring(texts::kOptionsCaption) + texts::kOptionsDefaults +
                       texts::kCancel + texts::kOk + texts::kTemplateLabel +
                       texts::OpacityCaption(kMaxOpacity);
    for (OptionsPage page : kOptionsPages) {
        const texts::OptionsPageTexts& p = PageTexts(page);
        all += std::wstring(p.button) + p.title + p.description;
    }
    for (const auto& s : kOptionSwitches)
        all += s.caption;
    for (const auto& r : kColourRows)
        all += r.text;
    for (const wchar_t* t : texts::kTemplateNames)
        all += t;
    for (const wchar_t* t : {texts::kOwnDayAdd,
                             texts::kOwnDayChange,
                             texts::kOwnDayRemove,
                             texts::kOwnDaysExport,
                             texts::kOwnDayNameLabel,
                             texts::kOwnDayKindLabel,
                             texts::kOwnDayDateLabel,
                             texts::kOwnDaySolar,
                             texts::kOwnDayLunar,
                             texts::kOwnDayOnce,
                             texts::kOwnDayLeapMonth,
                             texts::kYearSuffix,
                             texts::kMonthSuffix,
                             texts::kDaySuffix,
                             texts::kDayOff,
                             texts::kNoNextOccurrence,
                             texts::kReminderLabel,
                             texts::kReminderTimeLabel,
                             texts::kSwitchHolidayReminder,
                             texts::kCalendarRefreshNow,
                             texts::kCalendarAddressLabel,
                             texts::kCalendarColourLabel,
                             texts::kCalendarDaysOff,
                             texts::kCalendarEnabled})
        all += t;
    for (const wchar_t* t : texts::kReminderChoices)
        all += t;
    for (const wchar_t* t : texts::kEventReminderChoices)
        all += t;
    return all;
}

} // namespace

// The members are built in the order the class declares them. colourPage_ comes before
// calendarsPage_, so it already holds the chooser when Chooser() passes it on; swapping the two
// declarations would read a page not yet built.
OptionsDialog::OptionsDialog(SettingsStore& store, RegistryHive& hive, StoredOwnDays ownDays,
                             std::wstring exePath, ColourChooser chooser,
                             OwnDaysServices ownDaysServices, CalendarsServices calendarsServices)
    : store_(store), hive_(hive), exePath_(std::move(exePath)), colourPage_(std::move(chooser)),
      daysPage_(std::move(ownDays), std::move(ownDaysServices)),
      calendarsPage_(std::move(calendarsServices), colourPage_.Chooser()) {}

// Has to run before the first MakeControl, which sends font_ to the new control. After a change of
// scale ApplyDpi runs it again and must then hand out the new font, since the controls were given
// the handle of the old one.
void OptionsDialog::MakeScaledResources() {
    FontSpec face; // "MS Sans Serif", 11 pixels
    // The face's height is in 96-dpi units: 11 becomes 22 at 192 dpi. The bold font below shares
    // this height and the same sample texts.
    face.height = Scale(face.height);
    std::wstring texts = AllTexts();
    font_ = CreateFontFor(face, texts);
    face.bold = true;
    boldFont_ = CreateFontFor(face, texts);
    pagePictures_[Index(OptionsPage::Basic)] = BasicSettingsPicture(Dpi());
    pagePictures_[Index(OptionsPage::Colours)] = ColoursPicture(Dpi());
    pagePictures_[Index(OptionsPage::OwnDays)] = OwnDaysPicture(Dpi());
    pagePictures_[Index(OptionsPage::Calendars)] = CalendarsPicture(Dpi());
    okGlyph_ = OkGlyph(Dpi());
    cancelGlyph_ = CancelGlyph(Dpi());
    defaultsGlyph_ = DefaultsGlyph(Dpi());
}

// The controls take the new fonts; the hints, the track bar's thumb and the
// lists follow the scale.
void OptionsDialog::ApplyDpi() {
    MakeScaledResources();
    for (HWND c : children_) {
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
        // The hint's text is read back from the control and added again for the new scale; a
        // control without a hint is passed over.
        if (const std::wstring hint = HintOf(c); !hint.empty()) AddHint(c, hint, Dpi());
    }
    basicPage_.ApplyDpi(Dpi());
    colourPage_.FitTemplateList();
    daysPage_.FitOwnDayList();
    calendarsPage_.FitCalendarList();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// The static makes the common controls' registration run once, on the first call. It belongs here,
// ahead of any window, because a track bar cannot be created before its class is registered.
DialogFrame OptionsDialog::Frame() {
    static const bool initialised = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)initialised;
    return {kClassName, texts::kOptionsCaption, kOptionsClientWidth, kOptionsClientHeight};
}

// Takes 96-dpi units and creates the control in pixels. The size is the difference of the scaled
// edges: the second page button, from y 96 to 161, runs from 192 to 322 at 192 dpi. PlaceChild is
// given the unscaled rectangle. The pages reach this method through OptionsPageHost, so their
// controls land in children_ as well.
HWND OptionsDialog::MakeControl(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y,
                                int w, int h, int id, DWORD exStyle) {
    const Rect design{x, y, x + w, y + h};
    const Rect r = Scale(design);
    HWND c = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    PlaceChild(c, design);
    children_.push_back(c);
    return c;
}

// MakeControl creates everything visible, so the closing ShowPage is needed to hide the controls
// of the pages not shown at the start.
void OptionsDialog::CreateControls() {
    MakeScaledResources();
    // Creation order is the keyboard order: the page buttons (one group, the
    // shown page's the one tab stop), the pages, then the bottom strip.
    const int ids[] = {idBasicPage, idColourPage, idOwnDaysPage, idCalendarsPage};
    for (OptionsPage page : kOptionsPages) {
        // The page's numeric value picks its id and its place, so ids must stay in the order of
        // the enumeration. The tops come out at 24, 96, 168 and 240. No button gets WS_TABSTOP
        // here; ShowPage gives it to the shown page's.
        const int i = static_cast<int>(page);
        HWND& button = pageButtons_[Index(page)];
        button =
            MakeControl(L"BUTTON", PageTexts(page).button, BS_OWNERDRAW | (i == 0 ? WS_GROUP : 0),
                        16, 24 + 72 * i, 65, 65, ids[i]);
    }
    for (OptionsPage page : kOptionsPages)
        AddHint(PageButton(page), PageTexts(page).buttonHint, Dpi());
    basicPage_.Create(*this);
    colourPage_.Create(*this);
    daysPage_.Create(*this);
    calendarsPage_.Create(*this);
    // Each page starts a group of its own, so the arrows stay among the page
    // buttons.
    for (OptionsPage page : kOptionsPages) {
        // front() needs a control to be there, so a page's Create must have run and made at least
        // one.
        const HWND first = ControlsOf(page).front();
        SetWindowLongPtrW(first, GWL_STYLE, GetWindowLongPtrW(first, GWL_STYLE) | WS_GROUP);
    }
    // WS_GROUP ends the last page's group here; Cancel and OK follow without it and so join this
    // button's group.
    defaultsButton_ =
        MakeControl(L"BUTTON", texts::kOptionsDefaults, BS_OWNERDRAW | WS_TABSTOP | WS_GROUP, 10,
                    kPagesHeight + 9, 75, 25, idDefaults);
    AddHint(defaultsButton_, texts::kOptionsDefaultsHint, Dpi());
    cancelButton_ = MakeControl(L"BUTTON", texts::kCancel, BS_OWNERDRAW | WS_TABSTOP, 309,
                                kPagesHeight + 9, 75, 25, IDCANCEL);
    okButton_ = MakeControl(L"BUTTON", texts::kOk, BS_OWNERDRAW | WS_TABSTOP, 393, kPagesHeight + 9,
                            75, 25, IDOK);
    ShowPage(OptionsPage::Basic);
}

// Returns the page's own list, not a copy. The calendars' case leaves the switch for the last
// return, so each path returns a list.
const std::vector<HWND>& OptionsDialog::ControlsOf(OptionsPage page) const {
    switch (page) {
    case OptionsPage::Basic:
        return basicPage_.Controls();
    case OptionsPage::Colours:
        return colourPage_.Controls();
    case OptionsPage::OwnDays:
        return daysPage_.Controls();
    case OptionsPage::Calendars:
        break;
    }
    return calendarsPage_.Controls();
}

void OptionsDialog::ShowPage(OptionsPage page) {
    // Set before the focus moves or anything is redrawn, because Paint and DrawButton read it.
    page_ = page;
    // A control keeps no focus while hidden: it goes to the new page's button.
    const HWND focus = GetFocus();
    for (OptionsPage other : kOptionsPages)
        if (other != page)
            for (HWND c : ControlsOf(other)) {
                if (c == focus) SetFocus(PageButton(page));
                ShowWindow(c, SW_HIDE);
            }
    for (HWND c : ControlsOf(page))
        ShowWindow(c, SW_SHOW);
    for (OptionsPage other : kOptionsPages) {
        const HWND button = PageButton(other);
        const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
        // With a single tab stop among the page buttons, Tab enters their group at the shown
        // page's button and the next Tab leaves the group.
        SetWindowLongPtrW(button, GWL_STYLE,
                          other == page ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP});
    }
    // The pages' area is erased, so that swatches painted for the former page go. The page buttons
    // lie outside it and are invalidated on their own, without erasing, since DrawPageButton fills
    // its whole rectangle.
    const RECT pages = ToWinRect(Scale(Rect{kPageX, 0, kOptionsClientWidth, kPagesHeight}));
    InvalidateRect(hwnd_, &pages, TRUE);
    for (HWND b : pageButtons_)
        InvalidateRect(b, nullptr, FALSE);
}

// Gives nullopt for a control that is not a page button, which callers use as the test for being
// one.
std::optional<OptionsPage> OptionsDialog::PageOfButton(HWND button) const {
    for (OptionsPage page : kOptionsPages)
        if (button == PageButton(page)) return page;
    return std::nullopt;
}

// Used for the first filling and for the defaults alike. The list of own days and the calendars
// are left as they are; of the own days' page only the holiday reminder is set. The whole window
// is repainted because the colour swatches are painted by the dialog and are no controls.
void OptionsDialog::SetControls(const OptionValues& v) {
    basicPage_.SetValues(v);
    colourPage_.SetValues(v);
    daysPage_.SetHolidayReminder(v.holidayReminder);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// The counterpart of SetControls: the pages fill in their own parts of one set of values.
OptionValues OptionsDialog::ReadControls() const {
    OptionValues v;
    basicPage_.ReadValues(v);
    colourPage_.ReadValues(v);
    v.holidayReminder = daysPage_.HolidayReminder();
    return v;
}

// "취소", Esc and the close box: edits of the own days and the calendars are
// not lost unasked.
void OptionsDialog::OnCancel() {
    // Answering no to either question returns before Close. A yes to the first followed by a no to
    // the second therefore also keeps the dialog open, with both sets of edits still there.
    if (OwnDays().Edited() && !AskYesNo(hwnd_, texts::kOwnDaysDiscardQuestion.Get())) return;
    if (CalendarsEdited() && !AskYesNo(hwnd_, texts::kCalendarsDiscardQuestion.Get())) return;
    Close(IDCANCEL);
}

void OptionsDialog::OnFirstActivation() {
    SetControls(LoadOptionValues(store_.Current()));
    // The two NOMOVE and NOSIZE flags make the zeros count for nothing, so the call changes just
    // the stacking order; SWP_NOACTIVATE avoids another activation while this one is being
    // handled.
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The own days first: when they cannot be saved nothing is written and the
// dialog stays, with its edits, for another try or Cancel. The settings are
// saved at once as well; when the registry refuses them the dialog stays too.
void OptionsDialog::OnOk() {
    // Forms with entries not yet applied are settled before Edited() is asked and before anything
    // is written. The page is shown first, so the user is asked with the form in view, and a false
    // answer from the offer ends OK there.
    if (daysPage_.HasUnappliedForm()) {
        ShowPage(OptionsPage::OwnDays);
        if (!daysPage_.OfferUnappliedForm()) return;
    }
    if (calendarsPage_.HasUnappliedForm()) {
        ShowPage(OptionsPage::Calendars);
        if (!calendarsPage_.OfferUnappliedForm()) return;
    }
    // An empty text means success, here and for Save and ApplyOptionValues below. The time is
    // taken before either of them runs, so a bad one stops OK with nothing written and the focus
    // in its field.
    if (const std::wstring fault = daysPage_.TakeReminderTime(); !fault.empty()) {
        ShowPage(OptionsPage::OwnDays);
        ShowErrorBox(hwnd_, fault);
        SetFocus(daysPage_.ReminderTimeEdit());
        return;
    }
    if (OwnDays().Edited()) {
        if (const std::wstring fault = daysPage_.Save(hive_); !fault.empty()) {
            ShowErrorBox(hwnd_, fault);
            return;
        }
    }
    // The own days may already be saved at this point. After a refusal the dialog stays open and
    // the next OK goes through all the steps from the top. The calendars are not written here;
    // ShowOptionsDialog hands them over once the dialog has closed.
    if (const std::wstring fault = ApplyOptionValues(ReadControls(), store_, hive_, exePath_);
        !fault.empty()) {
        ShowErrorBox(hwnd_, fault);
        return;
    }
    Close(IDOK);
}

// Changes the controls alone; the store sees the defaults when OnOk applies them.
void OptionsDialog::RestoreDefaults() {
    SetControls(DefaultOptionValues(store_.DefaultsHere()));
}

void OptionsDialog::ShowBasicPage() {
    ShowPage(OptionsPage::Basic);
}

void OptionsDialog::ShowColourPage() {
    ShowPage(OptionsPage::Colours);
}

void OptionsDialog::ShowOwnDaysPage() {
    ShowPage(OptionsPage::OwnDays);
}

void OptionsDialog::ShowCalendarsPage() {
    ShowPage(OptionsPage::Calendars);
}

// Skips controls that are disabled or no tab stop, and falls back to the page's button so that
// TurnPage has somewhere to put the focus.
HWND OptionsDialog::FirstControlOf(OptionsPage page) const {
    for (HWND c : ControlsOf(page))
        if ((GetWindowLongPtrW(c, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(c)) return c;
    return PageButton(page);
}

void OptionsDialog::TurnPage(int step) {
    const int count = static_cast<int>(std::size(kOptionsPages));
    // The second addition and remainder keep the index in range for negative steps: with four
    // pages, stepping back from 0 gives -1, then 3. Stepping on from 3 gives 0.
    const int next = ((static_cast<int>(page_) + step) % count + count) % count;
    const OptionsPage page = kOptionsPages[next];
    // Asked before ShowPage, which moves the focus to a page button when it hides the focused
    // control; asked later, the answer would be yes even if the user had been inside a page.
    const bool onButton = PageOfButton(GetFocus()).has_value();
    ShowPage(page);
    SetFocus(onButton ? PageButton(page) : FirstControlOf(page));
}

// The own days' and the calendars' forms are asked first, and 0 from them means the focus is not
// theirs to answer for. Next comes a focused push button, so Enter on Cancel gives IDCANCEL. Check
// boxes, edits and the page buttons end at IDOK.
int OptionsDialog::EnterCommand() const {
    const HWND focus = GetFocus();
    if (const int command = daysPage_.EnterCommand(focus)) return command;
    if (const int command = calendarsPage_.EnterCommand(focus)) return command;
    if (focus && IsChild(hwnd_, focus) && !PageOfButton(focus)) {
        const LONG_PTR type = ButtonType(focus);
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW)
            return GetDlgCtrlID(focus);
    }
    return IDOK;
}

// True means the key is used up and must not be handled further. Messages for windows outside the
// dialog are left alone.
bool OptionsDialog::TranslateKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd))) return false;
    // GetKeyState is negative while a key is down, so this lets through Ctrl held without Alt.
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return false;
    int step = 0;
    // Shift reverses Tab alone; for the Page keys the key itself gives the direction.
    if (msg.wParam == VK_TAB)
        step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    else if (msg.wParam == VK_NEXT)
        step = 1;
    else if (msg.wParam == VK_PRIOR)
        step = -1;
    if (step == 0) return false;
    TurnPage(step);
    return true;
}

void OptionsDialog::MoveFocus(WPARAM wp, LPARAM lp) {
    // When the low word of lp is set, wp is the window to go to; otherwise wp tells the direction,
    // nonzero meaning the previous tab stop.
    HWND to =
        LOWORD(lp) ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(hwnd_, GetFocus(), wp != 0);
    // A null target or one outside the dialog leaves the focus where it is.
    if (!to || !IsChild(hwnd_, to)) return;
    if (const std::optional<OptionsPage> page = PageOfButton(to)) ShowPage(*page);
    SetFocus(to);
}

// One focus change can bring several notices, and the flag folds them into one posted message. It
// is set only when posting succeeded; after a failure the next notice tries again.
void OptionsDialog::ShowDefaultButtonSoon() {
    if (defaultButtonPending_ || !hwnd_) return;
    defaultButtonPending_ = PostMessageW(hwnd_, kShowDefaultButton, 0, 0) != FALSE;
}

void OptionsDialog::ShowDefaultButton() {
    // Cleared before the work, so a focus change that happens during it can post anew.
    defaultButtonPending_ = false;
    const int command = EnterCommand();
    if (command == defaultCommand_) return;
    defaultCommand_ = command;
    for (HWND c : children_) {
        const LONG_PTR type = ButtonType(c);
        // Owner-drawn buttons are passed over: BM_SETSTYLE with a push button kind would replace
        // BS_OWNERDRAW and end their own drawing.
        if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) continue;
        const LONG_PTR style = GetWindowLongPtrW(c, GWL_STYLE);
        const LONG_PTR wanted = GetDlgCtrlID(c) == command ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // BM_SETSTYLE sets the low word of the style, so the other button flags there are kept and
        // just the kind is exchanged: 0x2000 becomes 0x2001 for the default button.
        if (wanted != type)
            SendMessageW(c, BM_SETSTYLE,
                         static_cast<WPARAM>((style & 0xFFFF & ~BS_TYPEMASK) | wanted), TRUE);
    }
    // These three show the default state through DrawButton, which compares their ids with
    // defaultCommand_, so a repaint is all they need.
    for (HWND b : {okButton_, cancelButton_, defaultsButton_})
        InvalidateRect(b, nullptr, FALSE);
}

// --- window

bool OptionsDialog::OnCommand(int id, int code) {
    // The pages come before the test for BN_CLICKED because they are also given notices of other
    // kinds. Each answers false for what is not its own.
    if (colourPage_.OnCommand(id, code) || daysPage_.OnCommand(id, code) ||
        calendarsPage_.OnCommand(id, code))
        return true;
    if (code != BN_CLICKED) return false;
    switch (id) {
    case IDOK:
        OnOk();
        break;
    case IDCANCEL:
        OnCancel();
        break;
    case idDefaults:
        RestoreDefaults();
        break;
    case idBasicPage:
        ShowBasicPage();
        break;
    case idColourPage:
        ShowColourPage();
        break;
    case idOwnDaysPage:
        ShowOwnDaysPage();
        break;
    case idCalendarsPage:
        ShowCalendarsPage();
        break;
    default:
        break;
    }
    // A click with an id the switch does not know counts as handled too, and so does not reach
    // DefaultHandling.
    return true;
}

LRESULT OptionsDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ACTIVATE:
        if (FirstActivation(wp, activated_)) OnFirstActivation();
        break;
    case WM_COMMAND:
        // A control's notices include its gaining and losing the focus.
        if (lp) ShowDefaultButtonSoon();
        if (OnCommand(LOWORD(wp), HIWORD(wp))) return 0;
        break;
    case kShowDefaultButton:
        ShowDefaultButton();
        return 0;
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lp) == basicPage_.OpacitySlider())
            basicPage_.UpdateOpacityLabel();
        return 0;
    case DM_GETDEFID:
        // Worked out afresh, not taken from defaultCommand_, which lags behind the focus until the
        // posted message arrives.
        return MAKELRESULT(EnterCommand(), DC_HASDEFID);
    case WM_NEXTDLGCTL:
        MoveFocus(wp, lp);
        return 0;
    case WM_CLOSE:
        OnCancel();
        return 0;
    case WM_MEASUREITEM: {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        // Items of other control types go on to DefaultHandling.
        if (m->CtlType != ODT_COMBOBOX) break;
        m->itemHeight = static_cast<UINT>(colourPage_.TemplateItemHeight());
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        // An owner-drawn control can report a focus change as a drawing request, so this is a
        // second source besides WM_COMMAND.
        if (item.itemAction & ODA_FOCUS) ShowDefaultButtonSoon();
        // The order matters: OwnsItem is asked before the general list box case, which would
        // otherwise give the calendars' items to the own days' list. Whatever is left over is
        // drawn as a button.
        if (item.CtlType == ODT_COMBOBOX)
            colourPage_.DrawTemplateItem(item);
        else if (calendarsPage_.OwnsItem(item))
            calendarsPage_.DrawCalendarItem(item);
        else if (item.CtlType == ODT_LISTBOX)
            daysPage_.DrawOwnDayItem(item);
        else
            DrawButton(item);
        return TRUE;
    }
    case WM_PAINT: {
        PaintDC dc(hwnd_);
        Paint(dc.Get());
        return 0;
    }
    default:
        break;
    }
    return DefaultHandling(msg, wp, lp);
}

void OptionsDialog::Paint(HDC dc) {
    PaintOptionsFrames(dc, Dpi());
    PaintOptionsHeader(dc, {page_, pagePictures_[Index(page_)], font_.Get(), boldFont_.Get()},
                       Dpi());
    // Swatches are painted, not windows, so ShowPage cannot hide them; they are drawn only while
    // their page is up.
    if (page_ == OptionsPage::Colours) colourPage_.PaintSwatches(dc);
    if (page_ == OptionsPage::Calendars) calendarsPage_.PaintSwatch(dc);
}

void OptionsDialog::DrawButton(const DRAWITEMSTRUCT& item) {
    if (const std::optional<OptionsPage> page = PageOfButton(item.hwndItem)) {
        DrawPageButton(item, *page == page_, pagePictures_[Index(*page)], font_.Get(), Dpi());
        return;
    }
    // An owner-drawn button other than the page buttons, OK and Cancel gets the defaults picture,
    // so a new one needs a case of its own here.
    const WinPicture& glyph = item.hwndItem == okButton_       ? okGlyph_
                              : item.hwndItem == cancelButton_ ? cancelGlyph_
                                                               : defaultsGlyph_;
    DrawGlyphButton(item, GetDlgCtrlID(item.hwndItem) == defaultCommand_, glyph, font_.Get(),
                    Dpi());
}

bool ShowOptionsDialog(HWND owner, ProgramState& state, std::function<void(HWND)> openAccounts) {
    CalendarsServices calendars;
    calendars.accounts = std::move(openAccounts);
    // A copy from the time of opening. It is compared later with the state's list, which can
    // change while the dialog is up.
    const std::vector<CalendarSubscription> opened = state.Subscriptions();
    calendars.calendars = opened;
    // The state is captured by reference, so it has to outlive the dialog, which is local to this
    // call.
    calendars.refresh = [&state](const CalendarSubscription& c) { state.AskRefresh(c.id); };
    OptionsDialog options(state.Store(), state.Hive(), state.StoredDays(), ExecutablePath(), {}, {},
                          std::move(calendars));
    bool applied = false;
    {
        // Works on a page of the dialog, so the block ends its life before the results are read
        // and before the dialog itself is destroyed.
        const FeedStatusLines statusLines(state, options.CalendarsPage());
        applied = options.ShowModal(owner) == IDOK;
    }
    if (!applied) return false;
    const OwnDaysPage& saved = options.OwnDays();
    state.OptionsApplied({saved.Saved(), saved.Unread(), saved.ReminderMinute()});
    if (options.CalendarsEdited()) {
        // A subscription added meanwhile (a webcal: link) stays.
        std::vector<CalendarSubscription> edited = options.Calendars();
        // Ids missing from the opening list are the additions. If A and B were there at opening,
        // the user removed B and C arrived meanwhile, the result is A and C: B is known from the
        // opening list and is not brought back.
        for (const CalendarSubscription& c : state.Subscriptions())
            if (std::none_of(opened.begin(), opened.end(),
                             [&](const CalendarSubscription& o) { return o.id == c.id; }))
                edited.push_back(c);
        state.SetSubscriptions(std::move(edited));
    }
    return true;
}

} // namespace tulma
