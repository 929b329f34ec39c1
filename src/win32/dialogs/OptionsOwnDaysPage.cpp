/*
 * Puts the page's controls on the dialog and passes edits between them and the model `ownDays_`,
 * which holds the list, the selection and the rules. Create has to come first, since it stores the
 * host and the window handles the rest relies on. From then on control runs in a loop: OnCommand
 * turns a notification into a handler, the handler reads the form with ReadOwnDayForm and hands it
 * to the model, and ShowOwnDays fills the controls again from the model's answer. The model
 * reports a refusal as a message text, and an empty text means success. The clocks and the save
 * dialog are reached through `services_`, so a caller can replace them.
 */
#include "win32/dialogs/OptionsOwnDaysPage.h"

#include "core/Texts.h"
#include "settings/OwnDaysStore.h"
#include "settings/ReminderStore.h"
#include "win32/base/ErrorBox.h"
#include "win32/base/FileDialog.h"
#include "win32/base/LocalTime.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace tulma {

namespace {

// Numbered on from 1080, so idAddDay is 1081 and idHolidayReminder 1097. A new id put in the
// middle shifts those after it, which matters to code that uses the numbers themselves.
enum : int {
    idOwnDayList = 1080,
    idAddDay,
    idChangeDay,
    idRemoveDay,
    idExport,
    idDayName,
    idSolar,
    idLunar,
    idOnce,
    idLeapMonth,
    idYear,
    idMonth,
    idDay,
    idDayOff,
    idNextOccurrence,
    idReminder,
    idReminderTime,
    idHolidayReminder,
};

// Stands in for `chooseExportFile` when the caller gives none. Cancelling comes back as an empty
// optional, which ExportOwnDays takes as a quiet end.
std::optional<std::filesystem::path> SystemExportFileChooser(HWND owner,
                                                             const std::wstring& defaultName) {
    FileDialogRequest request;
    request.owner = owner;
    request.filter = texts::kOwnDaysExportFilter;
    request.title = texts::kOwnDaysExportTitle;
    request.fileName = defaultName;
    request.extension = L"ics";
    return AskFileToSave(request);
}

std::wstring TextOf(HWND w) {
    // GetWindowTextW writes a closing null as well, so the buffer has one character more than the
    // text: "abc" needs 4. The second resize cuts back to the count really copied, which drops the
    // null and also covers a length that was reported too large.
    const int length = GetWindowTextLengthW(w);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(w, text.data(), length + 1)));
    return text;
}

// Digits only (the fields take no others); anything else or nothing is 0,
// which the day's check refuses with its message.
int NumberOf(HWND edit) {
    const std::wstring text = TextOf(edit);
    // Four digits are the limit, so `value` stays at 9999 or below and cannot overflow.
    if (text.empty() || text.size() > 4) return 0;
    int value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return 0;
        // "2026" builds up as 2, 20, 202, 2026.
        value = value * 10 + (c - L'0');
    }
    return value;
}

bool IsChecked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND button, bool on) {
    SendMessageW(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

} // namespace

// A damaged entry of the stored list was named when the calendar started.
// The entries that cannot be read are listed, greyed, after the days.
OptionsOwnDaysPage::OptionsOwnDaysPage(StoredOwnDays stored, OwnDaysServices services)
    : services_(std::move(services)),
      ownDays_(std::move(stored.days), std::move(stored.unread), stored.reminderMinute) {
    // Empty services are filled in here once, so the rest of the page calls them without testing.
    if (!services_.chooseExportFile) services_.chooseExportFile = SystemExportFileChooser;
    if (!services_.localNow) services_.localNow = LocalNow;
    if (!services_.utcNow) services_.utcNow = UtcNow;
}

// Makes the controls in the order the Tab key visits them; a control moved in this sequence also
// moves in the tab order. Lengths are design units at 96 dpi, with `x` the left edge of the page
// area.
void OptionsOwnDaysPage::Create(OptionsPageHost& host) {
    host_ = &host;
    constexpr int x = kPageX;
    constexpr DWORD label = SS_LEFT | SS_NOPREFIX, push = BS_PUSHBUTTON | WS_TABSTOP;
    constexpr DWORD number = ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP;
    // LBS_HASSTRINGS makes the owner-drawn list keep its texts, which DrawOwnDayItem reads back by
    // index. LBS_NOTIFY is what makes a new selection arrive in OnCommand.
    ownDayList_ = host.MakeControl(WC_LISTBOXW, L"",
                                   LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
                                       LBS_HASSTRINGS | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                                   x + 25, 84, 260, 150, idOwnDayList, WS_EX_CLIENTEDGE);
    addDayButton_ =
        host.MakeControl(L"BUTTON", texts::kOwnDayAdd, push, x + 295, 84, 70, 23, idAddDay);
    changeDayButton_ =
        host.MakeControl(L"BUTTON", texts::kOwnDayChange, push, x + 295, 113, 70, 23, idChangeDay);
    removeDayButton_ =
        host.MakeControl(L"BUTTON", texts::kOwnDayRemove, push, x + 295, 142, 70, 23, idRemoveDay);
    exportButton_ =
        host.MakeControl(L"BUTTON", texts::kOwnDaysExport, push, x + 295, 211, 70, 23, idExport);

    HWND nameLabel =
        host.MakeControl(L"STATIC", texts::kOwnDayNameLabel, label, x + 25, 250, 40, 13, kLabelId);
    dayNameEdit_ = host.MakeControl(WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, x + 70, 246, 215,
                                    21, idDayName, WS_EX_CLIENTEDGE);
    // The longest name the list keeps is all the field takes.
    SendMessageW(dayNameEdit_, EM_LIMITTEXT, kOwnDayNameMax, 0);
    HWND kindLabel =
        host.MakeControl(L"STATIC", texts::kOwnDayKindLabel, label, x + 25, 278, 40, 13, kLabelId);
    // One group of three: the arrow keys move between them.
    solarButton_ =
        host.MakeControl(L"BUTTON", texts::kOwnDaySolar, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
                         x + 70, 276, 52, 17, idSolar);
    lunarButton_ = host.MakeControl(L"BUTTON", texts::kOwnDayLunar, BS_AUTORADIOBUTTON, x + 126,
                                    276, 52, 17, idLunar);
    onceButton_ = host.MakeControl(L"BUTTON", texts::kOwnDayOnce, BS_AUTORADIOBUTTON, x + 182, 276,
                                   52, 17, idOnce);
    // WS_GROUP here closes the group opened by the first radio button; without it the arrow keys
    // would run on from the radio buttons into this box.
    leapMonthBox_ = host.MakeControl(L"BUTTON", texts::kOwnDayLeapMonth,
                                     BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, x + 240, 276, 60, 17,
                                     idLeapMonth);
    HWND dateLabel =
        host.MakeControl(L"STATIC", texts::kOwnDayDateLabel, label, x + 25, 308, 40, 13, kLabelId);
    // "2026 년 5 월 1 일" in Korean, "Year 2026 Month 5 Day 1" in English:
    // each field's left edge and width, then its word's.
    struct DateField {
        int edit, editWidth, word, wordWidth;
    };
    const bool english = texts::InEnglish();
    // In English the word comes first: "Year" covers 70 to 94, its field 96 to 136, and the
    // month's word starts at 140. In Korean the field comes first: 70 to 114, then its word 117 to
    // 131, and the month's field starts at 134. Widening one piece means moving those to its
    // right, `dayOffAt` included.
    const DateField yearAt = english ? DateField{96, 40, 70, 24} : DateField{70, 44, 117, 14};
    const DateField monthAt = english ? DateField{174, 26, 140, 32} : DateField{134, 30, 167, 14};
    const DateField dayAt = english ? DateField{226, 26, 204, 20} : DateField{184, 30, 217, 14};
    const int dayOffAt = english ? 258 : 240;
    yearEdit_ = host.MakeControl(WC_EDITW, L"", number, x + yearAt.edit, 304, yearAt.editWidth, 21,
                                 idYear, WS_EX_CLIENTEDGE);
    HWND yearLabel = host.MakeControl(L"STATIC", texts::kYearSuffix, label, x + yearAt.word, 308,
                                      yearAt.wordWidth, 13, kLabelId);
    monthEdit_ = host.MakeControl(WC_EDITW, L"", number, x + monthAt.edit, 304, monthAt.editWidth,
                                  21, idMonth, WS_EX_CLIENTEDGE);
    HWND monthLabel = host.MakeControl(L"STATIC", texts::kMonthSuffix, label, x + monthAt.word, 308,
                                       monthAt.wordWidth, 13, kLabelId);
    dayEdit_ = host.MakeControl(WC_EDITW, L"", number, x + dayAt.edit, 304, dayAt.editWidth, 21,
                                idDay, WS_EX_CLIENTEDGE);
    HWND dayLabel = host.MakeControl(L"STATIC", texts::kDaySuffix, label, x + dayAt.word, 308,
                                     dayAt.wordWidth, 13, kLabelId);
    dayOffBox_ = host.MakeControl(L"BUTTON", texts::kDayOff, BS_AUTOCHECKBOX | WS_TABSTOP,
                                  x + dayOffAt, 306, 70, 17, idDayOff);
    HWND reminderLabel =
        host.MakeControl(L"STATIC", texts::kReminderLabel, label, x + 25, 338, 60, 13, kLabelId);
    reminderChoice_ =
        host.MakeControl(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, x + 90, 334,
                         100, 150, idReminder);
    // The position of an item is its meaning: ReadOwnDayForm uses the chosen index to look into
    // `kReminderLeads`. The two lists must keep the same order, and the box must not sort.
    for (const wchar_t* item : texts::kReminderChoices)
        SendMessageW(reminderChoice_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    nextOccurrenceLabel_ =
        host.MakeControl(L"STATIC", L"", label, x + 25, 366, 340, 13, idNextOccurrence);
    // One time and the holidays' switch for the whole page, not the day.
    HWND timeLabel = host.MakeControl(L"STATIC", texts::kReminderTimeLabel, label, x + 25, 394, 80,
                                      13, kLabelId);
    reminderTimeEdit_ =
        host.MakeControl(WC_EDITW, ownDays_.ReminderTimeText().c_str(), ES_AUTOHSCROLL | WS_TABSTOP,
                         x + 108, 390, 44, 21, idReminderTime, WS_EX_CLIENTEDGE);
    SendMessageW(reminderTimeEdit_, EM_LIMITTEXT, 5, 0);
    holidayReminderBox_ =
        host.MakeControl(L"BUTTON", texts::kSwitchHolidayReminder, BS_AUTOCHECKBOX | WS_TABSTOP,
                         x + 160, 392, 205, 17, idHolidayReminder);
    SendMessageW(yearEdit_, EM_LIMITTEXT, 4, 0);
    SendMessageW(monthEdit_, EM_LIMITTEXT, 2, 0);
    SendMessageW(dayEdit_, EM_LIMITTEXT, 2, 0);
    // The labels have no member of their own, so this list is where the page keeps their handles.
    // A new control has to be added here too, or whoever works through Controls() will miss it.
    controls_ = {ownDayList_,
                 addDayButton_,
                 changeDayButton_,
                 removeDayButton_,
                 exportButton_,
                 nameLabel,
                 dayNameEdit_,
                 kindLabel,
                 solarButton_,
                 lunarButton_,
                 onceButton_,
                 leapMonthBox_,
                 dateLabel,
                 yearEdit_,
                 yearLabel,
                 monthEdit_,
                 monthLabel,
                 dayEdit_,
                 dayLabel,
                 dayOffBox_,
                 reminderLabel,
                 reminderChoice_,
                 nextOccurrenceLabel_,
                 timeLabel,
                 reminderTimeEdit_,
                 holidayReminderBox_};
    // Comes last because it writes to the form's controls and reads them back, so they must all
    // exist.
    ShowOwnDays();
}

std::wstring OptionsOwnDaysPage::TakeReminderTime() {
    return ownDays_.SetReminderTime(TextOf(reminderTimeEdit_));
}

bool OptionsOwnDaysPage::HolidayReminder() const {
    return IsChecked(holidayReminderBox_);
}

void OptionsOwnDaysPage::SetHolidayReminder(bool on) {
    SetChecked(holidayReminderBox_, on);
}

// Compares the controls as they are now with the model, without asking the user or changing
// anything.
bool OptionsOwnDaysPage::HasUnappliedForm() const {
    return ownDays_.Unapplied(ReadOwnDayForm()) != UnappliedForm::None;
}

bool OptionsOwnDaysPage::OfferUnappliedForm() {
    // Read once, so the question asked and the day applied concern the same values.
    const OwnDayForm form = ReadOwnDayForm();
    const UnappliedForm unapplied = ownDays_.Unapplied(form);
    if (unapplied == UnappliedForm::None) return true;
    const int answer = AskYesNoCancel(Owner(), unapplied == UnappliedForm::Add
                                                   ? texts::kOwnDayAddQuestion.Get()
                                                   : texts::kOwnDayChangeQuestion.Get());
    // No lets the dialog go on and drops what was typed. Cancel, or closing the box, gives neither
    // IDNO nor IDYES and keeps the dialog open.
    if (answer == IDNO) return true;
    if (answer != IDYES) return false;
    if (const std::wstring fault = ownDays_.ApplyForm(form); !fault.empty()) {
        ShowWarningBox(Owner(), fault);
        return false;
    }
    ShowOwnDays();
    return true;
}

int OptionsOwnDaysPage::EnterCommand(HWND focus) const {
    // Handles are null until Create has run, so a null focus would otherwise match the first
    // field.
    if (!focus) return 0;
    // Just the fields of the day's form count. The list, the buttons, the reminder time and the
    // holiday switch give 0.
    for (HWND field : {dayNameEdit_, solarButton_, lunarButton_, onceButton_, leapMonthBox_,
                       yearEdit_, monthEdit_, dayEdit_, dayOffBox_, reminderChoice_})
        if (field == focus) return ownDays_.Selected() >= 0 ? idChangeDay : idAddDay;
    return 0;
}

// Tests id and code together, because codes repeat between control classes: LBN_SELCHANGE and
// CBN_SELCHANGE are both 1. The list's notifications are all claimed first, then edits of the
// form, and what is left has to be a click.
bool OptionsOwnDaysPage::OnCommand(int id, int code) {
    if (id == idOwnDayList) {
        if (code == LBN_SELCHANGE) OnOwnDayChosen();
        return true;
    }
    // The next date follows the form as it is typed.
    if ((code == EN_CHANGE && (id == idDayName || id == idYear || id == idMonth || id == idDay)) ||
        (code == CBN_SELCHANGE && id == idReminder) || (code == BN_CLICKED && id == idLeapMonth)) {
        ShowNextOccurrence();
        return true;
    }
    if (code != BN_CLICKED) return false;
    switch (id) {
    case idAddDay:
        AddOwnDay();
        return true;
    case idChangeDay:
        ChangeOwnDay();
        return true;
    case idRemoveDay:
        RemoveOwnDay();
        return true;
    case idExport:
        ExportOwnDays();
        return true;
    // An automatic radio button has moved its mark before the click is reported, so the handler
    // already reads the new kind.
    case idSolar:
    case idLunar:
    case idOnce:
        OnOwnDayKindChosen();
        return true;
    default:
        return false;
    }
}

// Items as tall as the template list's, less its margin; a long line
// scrolls sideways instead of being cut.
void OptionsOwnDaysPage::FitOwnDayList() {
    const int dpi = host_->PageDpi();
    const HFONT font = host_->PageFont();
    // A list with LBS_OWNERDRAWFIXED has one height for all its items, set through index 0.
    SendMessageW(ownDayList_, LB_SETITEMHEIGHT, 0,
                 ListItemHeight(Owner(), font, dpi) - ScaleLength(2, dpi));
    WindowDC dc(ownDayList_);
    // The text must be measured in the font it is drawn with, since a fresh window DC starts with
    // the system font.
    SelectGuard selected(dc.Get(), font);
    int widest = 0;
    for (const std::wstring& line : ownDays_.ListLines()) {
        SIZE size{};
        GetTextExtentPoint32W(dc.Get(), line.c_str(), static_cast<int>(line.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    // A list box does not work out its sideways extent itself. At 96 dpi a widest line of 300
    // pixels gives 306, more than the 260 wide list, so it can scroll. The 6 covers the inset of 2
    // that DrawOwnDayItem puts before the text. An empty list gets the margin alone.
    SendMessageW(ownDayList_, LB_SETHORIZONTALEXTENT, widest + ScaleLength(6, dpi), 0);
}

// The days as the system draws a list's lines; an unread entry greyed.
void OptionsOwnDaysPage::DrawOwnDayItem(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // The whole item is filled first, because the text is drawn with a transparent background and
    // would otherwise land on the old one.
    FillSolid(dc, item.rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An empty list that has the focus asks for item -1. The text is then skipped, while the
    // background and the focus rectangle are still drawn.
    const int line = static_cast<int>(item.itemID);
    const auto length = SendMessageW(ownDayList_, LB_GETTEXTLEN, item.itemID, 0);
    if (line >= 0 && length >= 0) {
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        // LB_GETTEXT also copies a closing null, hence the extra character. Its result is the
        // length without the null, or LB_ERR, which leaves the text empty.
        const auto got = SendMessageW(ownDayList_, LB_GETTEXT, item.itemID,
                                      reinterpret_cast<LPARAM>(text.data()));
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        SelectGuard font(dc, host_->PageFont());
        SetBkMode(dc, TRANSPARENT);
        // Selected, a line is as readable as any other.
        SetTextColor(dc, GetSysColor(selected                      ? COLOR_HIGHLIGHTTEXT
                                     : ownDays_.IsUnreadLine(line) ? COLOR_GRAYTEXT
                                                                   : COLOR_WINDOWTEXT));
        RECT r = item.rcItem;
        r.left += ScaleLength(2, host_->PageDpi());
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    // Drawn last, over the fill. DrawFocusRect inverts what is there, so a second call on the same
    // spot would remove it.
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

// Rebuilds everything from the model, so it follows each successful add, change or remove.
// Painting is held back while the lines are replaced, to avoid flicker.
void OptionsOwnDaysPage::ShowOwnDays() {
    SendMessageW(ownDayList_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(ownDayList_, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& line : ownDays_.ListLines())
        SendMessageW(ownDayList_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    FitOwnDayList();
    // A selected line of -1 clears the selection. LB_SETCURSEL sends no LBN_SELCHANGE, so this
    // does not lead back into OnOwnDayChosen.
    SendMessageW(ownDayList_, LB_SETCURSEL, ownDays_.SelectedLine(), 0);
    SendMessageW(ownDayList_, WM_SETREDRAW, TRUE, 0);
    // Turning redraw on again does not paint what changed meanwhile, so the list is invalidated by
    // hand.
    InvalidateRect(ownDayList_, nullptr, TRUE);
    ShowSelectedOwnDay();
}

void OptionsOwnDaysPage::ShowSelectedOwnDay() {
    ShowOwnDayForm(ownDays_.SelectedForm(Today()));
    const bool selected = ownDays_.Selected() >= 0;
    // Taken before the loop, as a disabled window that kept the focus would swallow the keyboard.
    // Change needs a selected day, while Remove and Export follow the model's own tests.
    const HWND focus = GetFocus();
    for (auto [button, enabled] :
         {std::pair{changeDayButton_, selected}, std::pair{removeDayButton_, ownDays_.CanRemove()},
          std::pair{exportButton_, ownDays_.CanExport()}}) {
        // A button that goes grey gives its focus to the list.
        if (!enabled && button == focus) SetFocus(ownDayList_);
        EnableWindow(button, enabled);
    }
    // Filling the edits raises EN_CHANGE, which may have shown a date from a half-filled form.
    // Setting the check marks and the reminder sends no such notice, so the line is worked out
    // once more from the finished form.
    ShowNextOccurrence();
}

void OptionsOwnDaysPage::ShowNextOccurrence() {
    // Nothing to write to until Create has made the label.
    if (!nextOccurrenceLabel_) return;
    SetWindowTextW(nextOccurrenceLabel_,
                   ownDays_.NextOccurrenceText(ReadOwnDayForm(), Today()).c_str());
}

void OptionsOwnDaysPage::ShowOwnDayForm(const OwnDayForm& form) {
    SetWindowTextW(dayNameEdit_, form.name.c_str());
    // BM_SETCHECK does not clear the other buttons of a group, so all three are set and the two
    // that do not match lose their mark.
    for (auto [button, kind] :
         {std::pair{solarButton_, OwnDayKind::Solar}, std::pair{lunarButton_, OwnDayKind::Lunar},
          std::pair{onceButton_, OwnDayKind::Once}})
        SetChecked(button, form.kind == kind);
    SetChecked(leapMonthBox_, form.leapMonth);
    // A yearly day has no year: the field offers this one for a change to once.
    const int year = form.year != 0 ? form.year : Today().year;
    SetWindowTextW(yearEdit_, std::to_wstring(year).c_str());
    SetWindowTextW(monthEdit_, std::to_wstring(form.month).c_str());
    SetWindowTextW(dayEdit_, std::to_wstring(form.day).c_str());
    SetChecked(dayOffBox_, form.dayOff);
    // Turns the lead time into its position in the box, the reverse of the lookup in
    // ReadOwnDayForm.
    SendMessageW(reminderChoice_, CB_SETCURSEL,
                 static_cast<WPARAM>(ReminderChoiceIndex(form.reminder)), 0);
    // Has to follow the radio buttons, because it reads the kind back from them.
    EnableOwnDayFields();
}

// Takes the controls as they stand and judges nothing; refusing a bad day is left to the model.
// Greyed fields are read too, so a yearly day's form carries the year on show.
OwnDayForm OptionsOwnDaysPage::ReadOwnDayForm() const {
    OwnDayForm form;
    form.name = TextOf(dayNameEdit_);
    // Solar is also the answer when no button is marked.
    form.kind = IsChecked(lunarButton_)  ? OwnDayKind::Lunar
                : IsChecked(onceButton_) ? OwnDayKind::Once
                                         : OwnDayKind::Solar;
    form.leapMonth = IsChecked(leapMonthBox_);
    form.year = NumberOf(yearEdit_);
    form.month = NumberOf(monthEdit_);
    form.day = NumberOf(dayEdit_);
    form.dayOff = IsChecked(dayOffBox_);
    const auto item = SendMessageW(reminderChoice_, CB_GETCURSEL, 0, 0);
    // Without a choice CB_GETCURSEL gives -1, which becomes no reminder. The upper bound keeps the
    // index inside `kReminderLeads`, should the box hold more items than that.
    form.reminder = item >= 0 && item < static_cast<LRESULT>(kReminderLeads.size())
                        ? kReminderLeads[static_cast<std::size_t>(item)]
                        : kNoReminder;
    return form;
}

// Greying a field keeps its content, so switching the kind there and back loses nothing typed.
void OptionsOwnDaysPage::EnableOwnDayFields() {
    const OwnDayForm form = ReadOwnDayForm();
    EnableWindow(leapMonthBox_, LeapChoiceApplies(form));
    EnableWindow(yearEdit_, YearApplies(form));
}

// Asks the clock on each call, so a dialog left open past midnight moves on to the new day.
CivilDate OptionsOwnDaysPage::Today() const {
    return services_.localNow().date;
}

void OptionsOwnDaysPage::OnOwnDayChosen() {
    // Passes on the line's index, or -1 when none is chosen. The form is then overwritten with the
    // new selection, including edits that were not applied.
    ownDays_.Select(static_cast<int>(SendMessageW(ownDayList_, LB_GETCURSEL, 0, 0)));
    ShowSelectedOwnDay();
}

void OptionsOwnDaysPage::OnOwnDayKindChosen() {
    EnableOwnDayFields();
    ShowNextOccurrence();
}

// A refused form stays as typed, with the message; the list is unchanged.
void OptionsOwnDaysPage::AddOwnDay() {
    // The model checks the form and adds the day in one call; on success the list is rebuilt and
    // the form shows what the model has selected.
    if (const std::wstring fault = ownDays_.Add(ReadOwnDayForm()); !fault.empty()) {
        ShowWarningBox(Owner(), fault);
        return;
    }
    ShowOwnDays();
}

void OptionsOwnDaysPage::ChangeOwnDay() {
    // The button is greyed without a selected day, but the method is public and may be called
    // without it.
    if (ownDays_.Selected() < 0) return;
    if (const std::wstring fault = ownDays_.Change(ReadOwnDayForm()); !fault.empty()) {
        ShowWarningBox(Owner(), fault);
        return;
    }
    ShowOwnDays();
}

void OptionsOwnDaysPage::RemoveOwnDay() {
    const int line = ownDays_.SelectedLine();
    // The second test guards the index below: a negative line turned to size_t would be far out of
    // range.
    if (!ownDays_.CanRemove() || line < 0) return;
    // Copied before Remove changes the lines; the question names the entry as the user sees it in
    // the list.
    const std::wstring shown = ownDays_.ListLines()[static_cast<std::size_t>(line)];
    if (!AskYesNo(Owner(), texts::Format(texts::kOwnDayRemoveQuestion, shown))) return;
    ownDays_.Remove();
    ShowOwnDays();
}

void OptionsOwnDaysPage::ExportOwnDays() {
    if (!ownDays_.CanExport()) return;
    const std::optional<std::filesystem::path> file =
        services_.chooseExportFile(Owner(), DefaultExportFileName());
    // A cancelled dialog ends the export without a message.
    if (!file) return;
    // One reading of the local clock serves both the export and the count in the message, so the
    // two agree even when midnight passes in between. The UTC time is a separate argument, as the
    // local date alone does not give it.
    const LocalDateTime now = services_.localNow();
    if (const std::wstring fault = ownDays_.Export(*file, now.date, services_.utcNow());
        !fault.empty()) {
        ShowErrorBox(Owner(), fault);
        return;
    }
    ShowInfoBox(Owner(), texts::Format(texts::kOwnDaysExported, ownDays_.ExportDateCount(now.date),
                                       file->wstring()));
}

} // namespace tulma
