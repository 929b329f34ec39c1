// rand_s is declared only when asked for before the C library's headers.
#define _CRT_RAND_S
#include "win32/dialogs/OptionsCalendarsPage.h"

#include "core/Texts.h"
#include "widget/OptionsModel.h"
#include "win32/base/ErrorBox.h"
#include "win32/base/WinRect.h"
#include "win32/dialogs/OptionsDialogArt.h"

#include <commctrl.h>

#include <cstdlib>
#include <utility>

namespace tulma {

namespace {

// The ids run on from 1110. OnCommand dispatches on them, and EnterCommand returns two of them as
// the command to give.
enum : int {
    idCalendarList = 1110,
    idAddCalendar,
    idChangeCalendar,
    idRemoveCalendar,
    idRefreshCalendar,
    idCalendarStatus,
    idCalendarName,
    idCalendarAddress,
    idCalendarColour,
    idCalendarDaysOff,
    idCalendarEnabled,
    idCalendarReminder,
    idCalendarAccounts,
};

// Joins two 32-bit numbers into one of 64 bits: high 1 and low 2 give 0x100000002. The widening
// comes before the shift, as shifting a 32-bit value by 32 is undefined.
std::uint64_t SystemRandom() {
    unsigned int high = 0, low = 0;
    rand_s(&high);
    rand_s(&low);
    return std::uint64_t{high} << 32 | low;
}

// The buffer has one character more than the text for the terminating null that GetWindowTextW
// writes. The string is then cut to the count really copied, as the length asked for beforehand
// may be larger: "abc" takes a buffer of 4 and ends with 3.
std::wstring TextOf(HWND w) {
    const int length = GetWindowTextLengthW(w);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(w, text.data(), length + 1)));
    return text;
}

bool IsChecked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND button, bool on) {
    SendMessageW(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

} // namespace

// Each member of services is moved out once. A missing random source is replaced by SystemRandom,
// whereas an empty accounts handler stays empty and leads Create to leave out its button.
OptionsCalendarsPage::OptionsCalendarsPage(CalendarsServices services, ColourChooser chooser)
    : chooser_(std::move(chooser)),
      calendars_(std::move(services.calendars),
                 services.random ? std::move(services.random) : SystemRandom) {
    calendars_.SetRefreshHandler(std::move(services.refresh));
    openAccounts_ = std::move(services.accounts);
}

// Places the controls in the dialog's unscaled units, in the order Tab visits them, and ends by
// filling them from the model. The host is kept by pointer and used by later painting, measuring
// and message boxes, so it must outlive the page's use.
void OptionsCalendarsPage::Create(OptionsPageHost& host) {
    host_ = &host;
    constexpr int x = kPageX;
    constexpr DWORD label = SS_LEFT | SS_NOPREFIX, push = BS_PUSHBUTTON | WS_TABSTOP;
    calendarList_ = host.MakeControl(WC_LISTBOXW, L"",
                                     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
                                         LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
                                     x + 25, 84, 250, 110, idCalendarList, WS_EX_CLIENTEDGE);
    addButton_ =
        host.MakeControl(L"BUTTON", texts::kOwnDayAdd, push, x + 285, 84, 80, 23, idAddCalendar);
    changeButton_ = host.MakeControl(L"BUTTON", texts::kOwnDayChange, push, x + 285, 113, 80, 23,
                                     idChangeCalendar);
    removeButton_ = host.MakeControl(L"BUTTON", texts::kOwnDayRemove, push, x + 285, 142, 80, 23,
                                     idRemoveCalendar);
    refreshButton_ = host.MakeControl(L"BUTTON", texts::kCalendarRefreshNow, push, x + 285, 171, 80,
                                      23, idRefreshCalendar);
    statusLabel_ = host.MakeControl(L"STATIC", L"", label | SS_ENDELLIPSIS, x + 25, 201, 340, 13,
                                    idCalendarStatus);

    HWND nameLabel =
        host.MakeControl(L"STATIC", texts::kOwnDayNameLabel, label, x + 25, 230, 55, 13, kLabelId);
    nameEdit_ = host.MakeControl(WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, x + 85, 226, 200, 21,
                                 idCalendarName, WS_EX_CLIENTEDGE);
    HWND addressLabel = host.MakeControl(L"STATIC", texts::kCalendarAddressLabel, label, x + 25,
                                         258, 55, 13, kLabelId);
    addressEdit_ = host.MakeControl(WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, x + 85, 254, 280,
                                    21, idCalendarAddress, WS_EX_CLIENTEDGE);
    HWND colourLabel = host.MakeControl(L"STATIC", texts::kCalendarColourLabel, label, x + 25, 286,
                                        55, 13, kLabelId);
    colourButton_ = host.MakeControl(L"BUTTON", texts::kColourButton, push, x + 153, 281, 22, 20,
                                     idCalendarColour);
    daysOffBox_ = host.MakeControl(L"BUTTON", texts::kCalendarDaysOff, BS_AUTOCHECKBOX | WS_TABSTOP,
                                   x + 190, 283, 175, 17, idCalendarDaysOff);
    enabledBox_ = host.MakeControl(L"BUTTON", texts::kCalendarEnabled, BS_AUTOCHECKBOX | WS_TABSTOP,
                                   x + 85, 310, 200, 17, idCalendarEnabled);
    HWND reminderLabel =
        host.MakeControl(L"STATIC", texts::kReminderLabel, label, x + 25, 340, 55, 13, kLabelId);
    reminderChoice_ =
        host.MakeControl(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, x + 85, 336,
                         130, 150, idCalendarReminder);
    // The position in this list is later used as an index into kEventReminderLeads, so both must
    // keep the same order.
    for (const wchar_t* item : texts::kEventReminderChoices)
        SendMessageW(reminderChoice_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    controls_ = {calendarList_,  addButton_,   changeButton_, removeButton_,
                 refreshButton_, statusLabel_, nameLabel,     nameEdit_,
                 addressLabel,   addressEdit_, colourLabel,   colourButton_,
                 daysOffBox_,    enabledBox_,  reminderLabel, reminderChoice_};
    // Without a handler accountsButton_ stays null and does not appear in controls_.
    if (openAccounts_) {
        accountsButton_ = host.MakeControl(L"BUTTON", texts::kAccountAdd, push, x + 285, 334, 80,
                                           23, idCalendarAccounts);
        controls_.push_back(accountsButton_);
    }
    // Last, because it writes to the list, the form, the buttons and the status label.
    ShowCalendars();
}

// The text is stored under its id, whichever calendar is chosen; the label is then written again
// from what the model gives for the current state.
void OptionsCalendarsPage::SetStatusText(const std::wstring& id, std::wstring text) {
    calendars_.SetStatusText(id, std::move(text));
    ShowStatus();
}

bool OptionsCalendarsPage::HasUnappliedForm() const {
    return calendars_.Unapplied(ReadForm()) != UnappliedCalendar::None;
}

// Yes applies the form and returns whether that worked, No returns true and leaves the list as it
// is, and Cancel or a closed box returns false. The model tells whether the form would be an
// addition or a change, which picks the question; with nothing unapplied no question is asked.
bool OptionsCalendarsPage::OfferUnappliedForm() {
    const UnappliedCalendar unapplied = calendars_.Unapplied(ReadForm());
    if (unapplied == UnappliedCalendar::None) return true;
    const int answer = AskYesNoCancel(Owner(), unapplied == UnappliedCalendar::Add
                                                   ? texts::kCalendarAddQuestion.Get()
                                                   : texts::kCalendarChangeQuestion.Get());
    if (answer == IDNO) return true;
    if (answer != IDYES) return false;
    return Apply(
        [this](const CalendarForm& f, bool agreed) { return calendars_.ApplyForm(f, agreed); });
}

// A null focus is sorted out first, since before Create the fields are null too and would match
// it. In a form field the answer depends on the selection: change with a calendar chosen, add with
// none.
int OptionsCalendarsPage::EnterCommand(HWND focus) const {
    if (!focus) return 0;
    for (HWND field :
         {nameEdit_, addressEdit_, daysOffBox_, enabledBox_, reminderChoice_, colourButton_})
        if (field == focus) return calendars_.Selected() >= 0 ? idChangeCalendar : idAddCalendar;
    return 0;
}

// Runs in two steps because notification codes mean different things for different controls. The
// first switch takes the list, the fields and the accounts button with whatever code they send,
// and claims them even when nothing is to be done. What is left are buttons, for which only a
// click counts; any other code is reported as not handled.
bool OptionsCalendarsPage::OnCommand(int id, int code) {
    switch (id) {
    case idCalendarList:
        if (code == LBN_SELCHANGE) OnCalendarChosen();
        return true;
    case idCalendarAddress:
        if (code == EN_SETFOCUS || code == EN_KILLFOCUS) OnAddressFocus(code == EN_SETFOCUS);
        return true;
    case idCalendarName:
    case idCalendarReminder:
        return true;
    case idCalendarAccounts:
        if (code == BN_CLICKED && openAccounts_) openAccounts_(Owner());
        return true;
    default:
        break;
    }
    if (code != BN_CLICKED) return false;
    switch (id) {
    case idAddCalendar:
        AddCalendar();
        return true;
    case idChangeCalendar:
        ChangeCalendar();
        return true;
    case idRemoveCalendar:
        RemoveCalendar();
        return true;
    case idRefreshCalendar:
        calendars_.RefreshSelected();
        return true;
    case idCalendarColour:
        ChooseColour();
        return true;
    case idCalendarDaysOff:
    // A check box toggles itself; its state is read when the form is applied.
    case idCalendarEnabled:
        return true;
    default:
        return false;
    }
}

// With no selection the list answers -1, which is passed on to the model. ShowSelected then
// refills the form, so text typed but not applied is replaced.
void OptionsCalendarsPage::OnCalendarChosen() {
    calendars_.Select(static_cast<int>(SendMessageW(calendarList_, LB_GETCURSEL, 0, 0)));
    ShowSelected();
}

// Tries the edit without consent first. If the model wants consent, its message is put as a
// question, and on yes the same form is handed over again with consent given. The form is read
// once, so the second try concerns the very values the user was asked about. A no or a refusal
// leaves the typed fields standing and returns false; success rebuilds the list and the form from
// the model.
bool OptionsCalendarsPage::Apply(
    const std::function<CalendarEdit(const CalendarForm&, bool)>& edit) {
    const CalendarForm form = ReadForm();
    CalendarEdit done = edit(form, false);
    if (done.result == CalendarEdit::Result::NeedsConsent) {
        if (!AskYesNo(Owner(), done.message)) return false;
        done = edit(form, true);
    }
    if (done.result == CalendarEdit::Result::Refused) {
        ShowWarningBox(Owner(), done.message);
        // The focus also makes the field show the whole address, through OnAddressFocus, so that
        // it can be corrected.
        SetFocus(addressEdit_);
        return false;
    }
    ShowCalendars();
    return true;
}

void OptionsCalendarsPage::AddCalendar() {
    Apply([this](const CalendarForm& f, bool agreed) { return calendars_.Add(f, agreed); });
}

void OptionsCalendarsPage::ChangeCalendar() {
    // Change edits the chosen calendar, so without a selection nothing happens.
    if (calendars_.Selected() < 0) return;
    Apply([this](const CalendarForm& f, bool agreed) { return calendars_.Change(f, agreed); });
}

// An empty question from the model ends the removal before anything is asked.
void OptionsCalendarsPage::RemoveCalendar() {
    const std::wstring question = calendars_.RemoveQuestion();
    if (question.empty() || !AskYesNo(Owner(), question)) return;
    calendars_.Remove();
    ShowCalendars();
}

// The chooser works on a copy, so a cancelled choice leaves formColour_ alone. The new colour
// belongs to the form until it is added or changed. The swatch is no control but is painted on the
// dialog, so the dialog's area is what must be invalidated.
void OptionsCalendarsPage::ChooseColour() {
    COLORREF colour = formColour_;
    if (!chooser_ || !chooser_(Owner(), colour)) return;
    formColour_ = ChosenColour(colour);
    const RECT r = SwatchRect();
    InvalidateRect(Owner(), &r, TRUE);
}

// In a list with items of fixed height, index 0 sets the height of every line. It depends on the
// page's font and scale, so it has to be set again when either changes.
void OptionsCalendarsPage::FitCalendarList() {
    const int dpi = host_->PageDpi();
    SendMessageW(calendarList_, LB_SETITEMHEIGHT, 0,
                 ListItemHeight(Owner(), host_->PageFont(), dpi) - ScaleLength(2, dpi));
}

void OptionsCalendarsPage::DrawCalendarItem(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillSolid(dc, item.rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const auto line = static_cast<std::size_t>(item.itemID);
    const auto& all = calendars_.Calendars();
    const int dpi = host_->PageDpi();
    // An empty list that has the focus is drawn with item -1, so just the background and the focus
    // frame appear. The upper bound covers a line the model does not have.
    if (static_cast<int>(item.itemID) >= 0 && line < all.size()) {
        const CalendarSubscription& calendar = all[line];
        const int side = ScaleLength(9, dpi);
        // Centres the square in the line: from 0 to 16 with a side of 9, the top is (16 - 9) / 2 =
        // 3 and the bottom 12. The black square is then covered by one smaller by a pixel on each
        // side, which leaves a border.
        const int top = (item.rcItem.top + item.rcItem.bottom - side) / 2;
        const RECT swatch{item.rcItem.left + ScaleLength(3, dpi), top,
                          item.rcItem.left + ScaleLength(3, dpi) + side, top + side};
        FillSolid(dc, swatch, RGB(0, 0, 0));
        const RECT inner{swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1};
        FillSolid(dc, inner, calendar.colour);
        // ListLines and Calendars share one order, so the same index serves both.
        const std::wstring text = calendars_.ListLines()[line];
        SelectGuard font(dc, host_->PageFont());
        SetBkMode(dc, TRANSPARENT);
        // A calendar switched off reads greyed, unless selected.
        SetTextColor(dc, GetSysColor(selected            ? COLOR_HIGHLIGHTTEXT
                                     : !calendar.enabled ? COLOR_GRAYTEXT
                                                         : COLOR_WINDOWTEXT));
        RECT r = item.rcItem;
        r.left = swatch.right + ScaleLength(4, dpi);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // Drawn last, because the focus frame inverts the pixels it finds and a later fill would wipe
    // it out.
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

void OptionsCalendarsPage::PaintSwatch(HDC dc) const {
    // The namespace is spelled out because the bare name would find this method instead of the
    // free function.
    tulma::PaintSwatch(dc, SwatchRect(), formColour_, host_->PageDpi());
}

// A field of 64 by 19 in unscaled units, ending at kPageX + 149, which leaves 4 before the colour
// button at kPageX + 153. Painting and invalidating both use it, so they agree at any scale.
RECT OptionsCalendarsPage::SwatchRect() const {
    return ToWinRect(
        ScaleRect(Rect{kPageX + 85, 282, kPageX + 85 + 64, 282 + 19}, host_->PageDpi()));
}

// Rebuilds the list from the model. Redrawing is off meanwhile to avoid flicker, and the list is
// invalidated once it is on again. A selection of -1 clears the highlight. Setting the selection
// by message sends no LBN_SELCHANGE, so the form is refreshed by a direct call.
void OptionsCalendarsPage::ShowCalendars() {
    SendMessageW(calendarList_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(calendarList_, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& line : calendars_.ListLines())
        SendMessageW(calendarList_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    FitCalendarList();
    SendMessageW(calendarList_, LB_SETCURSEL, calendars_.Selected(), 0);
    SendMessageW(calendarList_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(calendarList_, nullptr, TRUE);
    ShowSelected();
}

void OptionsCalendarsPage::ShowSelected() {
    ShowForm(calendars_.SelectedForm());
    const bool selected = calendars_.Selected() >= 0;
    // Read before any button is disabled: a disabled window that kept the focus would leave the
    // keyboard without effect.
    const HWND focus = GetFocus();
    for (auto [button, enabled] :
         {std::pair{changeButton_, selected}, std::pair{removeButton_, selected},
          std::pair{refreshButton_, calendars_.CanRefresh()}}) {
        // A button that goes grey gives its focus to the list.
        if (!enabled && button == focus) SetFocus(calendarList_);
        EnableWindow(button, enabled);
    }
    ShowStatus();
}

// Replaces every field of the form, the full address and the swatch's colour with the given
// values, without asking about what was typed.
void OptionsCalendarsPage::ShowForm(const CalendarForm& form) {
    SetWindowTextW(nameEdit_, form.name.c_str());
    // The feed's own name, greyed in the empty field.
    const std::wstring placeholder = calendars_.NamePlaceholder();
    // TRUE keeps the placeholder visible while the empty field has the focus.
    SendMessageW(nameEdit_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(placeholder.c_str()));
    address_ = form.address;
    // Taken from the real focus, so that the flag and the text written next agree; ReadForm trusts
    // the flag to say whether the field holds the whole address.
    showingAddress_ = GetFocus() == addressEdit_;
    SetWindowTextW(addressEdit_,
                   showingAddress_ ? address_.c_str() : ShownAddress(address_).c_str());
    formColour_ = form.colour;
    SetChecked(daysOffBox_, form.daysOff);
    SetChecked(enabledBox_, form.enabled);
    SendMessageW(reminderChoice_, CB_SETCURSEL,
                 static_cast<WPARAM>(EventReminderChoiceIndex(form.reminder)), 0);
    const RECT r = SwatchRect();
    InvalidateRect(Owner(), &r, TRUE);
}

void OptionsCalendarsPage::ShowStatus() {
    SetWindowTextW(statusLabel_, calendars_.StatusText().c_str());
}

// Swaps the field between the whole address while it has the focus and ShownAddress's form of it
// otherwise. A notification that repeats the current state is ignored; otherwise a second loss of
// focus would store the displayed form as the address.
void OptionsCalendarsPage::OnAddressFocus(bool gained) {
    if (gained == showingAddress_) return;
    // Must come before the text is replaced below, or the edit would be lost.
    if (!gained) address_ = TextOf(addressEdit_);
    showingAddress_ = gained;
    SetWindowTextW(addressEdit_, gained ? address_.c_str() : ShownAddress(address_).c_str());
    // Selects the whole text, so that typing or pasting replaces the address.
    if (gained) SendMessageW(addressEdit_, EM_SETSEL, 0, -1);
}

// Collects the form as it stands, without changing the model. The address comes from the field
// while it is being edited and from address_ at other times, when the field may show something
// else.
CalendarForm OptionsCalendarsPage::ReadForm() const {
    CalendarForm form;
    form.name = TextOf(nameEdit_);
    form.address = showingAddress_ ? TextOf(addressEdit_) : address_;
    form.colour = formColour_;
    form.daysOff = IsChecked(daysOffBox_);
    form.enabled = IsChecked(enabledBox_);
    const auto item = SendMessageW(reminderChoice_, CB_GETCURSEL, 0, 0);
    // No selection gives -1, which becomes no reminder instead of an index outside the table.
    form.reminder = item >= 0 && item < static_cast<LRESULT>(std::size(kEventReminderLeads))
                        ? kEventReminderLeads[item]
                        : kNoEventReminder;
    return form;
}

} // namespace tulma
