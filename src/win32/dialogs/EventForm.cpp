/*
 * Runs the modal form that adds, changes or deletes a calendar event, and the question that picks
 * one occurrence or the whole series. AddEventWithForm and EditEventWithForm put the event into an
 * EventFormModel, run EventForm over it and pass the outcome to the EventEditor. While the form is
 * open the model's draft is the shared state: ShowDraft fills the controls from it, ReadControls
 * takes them back, and StartEdited lets the model move the end after the start. Accept leaves the
 * checked fields in saved_, which the flows read after IDOK.
 */
#include "win32/dialogs/EventForm.h"

#include "core/Texts.h"

#include <commctrl.h>

namespace tulma {

namespace {

constexpr wchar_t kFormClass[] = L"TulmaEventForm";
constexpr wchar_t kScopeClass[] = L"TulmaEventScope";
// Design units, like the control rectangles below: the right edges at 334 leave a margin of 10 and
// the buttons ending at 229 leave 7, so a new row means a larger height as well.
constexpr int kFormWidth = 344, kFormHeight = 236;
constexpr int kScopeWidth = 360, kScopeHeight = 96;

// Numbered from 200 to stay clear of IDOK and IDCANCEL, which arrive in the same WM_COMMAND
// switch. kDeleteId is the button; the result of a confirmed delete is the separate
// EventForm::kDeleted.
enum ControlId {
    kTitleId = 200,
    kAllDayId,
    kStartDateId,
    kStartTimeId,
    kEndDateId,
    kEndTimeId,
    kCalendarId,
    kReminderId,
    kDeleteId,
};

std::wstring TextOf(HWND w) {
    const int length = GetWindowTextLengthW(w);
    // One character more than the text, for the terminator GetWindowTextW writes; the resize below
    // drops it again. An empty box gives an empty string.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(w, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// A child at a design rectangle, through `place` (the dialog's PlaceChild).
template <class Place>
HWND MakeControl(HWND parent, Place place, DWORD ex, const wchar_t* cls, const wchar_t* text,
                 DWORD style, int id, const Rect& design, int dpi) {
    // CreateWindowExW wants a width and height, not edges. At 144 dpi {12, 14, 348, 48} becomes
    // {18, 21, 522, 72}, a window of 504 by 51.
    const Rect r = ScaleRect(design, dpi);
    HWND c = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    return place(c, design);
}

// Joins the labels, buttons, problem messages and reminder choices, because CreateFontFor takes
// the text along with the face. A text newly shown in the form belongs in this list too.
std::wstring FormTexts() {
    std::wstring all;
    for (const texts::Text* t :
         {&texts::kEventFormTitle, &texts::kEventFormAllDay, &texts::kEventFormFrom,
          &texts::kEventFormTo, &texts::kEventFormCalendar, &texts::kEventFormReminder,
          &texts::kEventFormSave, &texts::kEventFormDelete, &texts::kCancel,
          &texts::kEventFormNoTitle, &texts::kEventFormBadDate, &texts::kEventFormBadTime,
          &texts::kEventFormEndBeforeStart, &texts::kEventFormLastDayBeforeFirst,
          &texts::kEventFormNoCalendar})
        all += t->Get();
    for (EventReminder r : kEventReminderChoices)
        all += EventReminderText(r);
    return all;
}

} // namespace

EventForm::EventForm(EventFormModel model, MessageBoxFunction messageBox)
    : model_(std::move(model)), messageBox_(std::move(messageBox)) {
    // Tests the member, since the parameter has been moved from. From here on messageBox_ holds a
    // function, so ConfirmDelete can call it unchecked.
    if (!messageBox_)
        messageBox_ = [](HWND owner, const std::wstring& text, const std::wstring& caption,
                         UINT type) {
            return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
        };
}

DialogFrame EventForm::Frame() {
    return {kFormClass, texts::kEventFormAddCaption, kFormWidth, kFormHeight};
}

void EventForm::ApplyDpi() {
    FontSpec face; // "MS Sans Serif", 11 pixels
    face.height = Scale(face.height);
    // The draft's title and the calendar names are the user's own words, known at run time, so
    // they join the fixed texts here.
    std::wstring all = FormTexts() + model_.Draft().title;
    for (const WritableCalendar& c : model_.Calendars())
        all += c.name;
    // WM_SETFONT passes a bare handle and no ownership; the font stays owned by font_.
    font_ = CreateFontFor(face, all);
    for (HWND c : {titleLabel_, title_, allDay_, fromLabel_, startDate_, startTime_, toLabel_,
                   endDate_, endTime_, calendarLabel_, calendar_, reminderLabel_, reminder_,
                   problem_, save_, cancel_, delete_})
        if (c) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
}

void EventForm::CreateControls() {
    const int dpi = Dpi();
    auto place = [this](HWND c, const Rect& design) { return PlaceChild(c, design); };
    auto make = [&](DWORD ex, const wchar_t* cls, const wchar_t* text, DWORD style, int id,
                    const Rect& design) {
        return MakeControl(hwnd_, place, ex, cls, text, style, id, design, dpi);
    };
    // Frame is static and knows no model, so the window opens with the caption for adding and gets
    // the other one here.
    if (model_.Editing()) SetWindowTextW(hwnd_, texts::kEventFormEditCaption);
    // Creation order is the keyboard order.
    titleLabel_ = make(0, L"STATIC", texts::kEventFormTitle, SS_LEFT, 0, {10, 15, 70, 29});
    // WS_GROUP starts a new group for the dialog's arrow keys. The time boxes and Cancel go
    // without it and so share a group with the date box before them and with Save.
    title_ = make(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, kTitleId,
                  {76, 11, 334, 33});
    // The limit binds what the user types, not text set by the program, so a longer title of an
    // existing event is still shown whole.
    SendMessageW(title_, EM_SETLIMITTEXT, 500, 0);
    allDay_ = make(0, L"BUTTON", texts::kEventFormAllDay, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX,
                   kAllDayId, {76, 40, 250, 58});
    fromLabel_ = make(0, L"STATIC", texts::kEventFormFrom, SS_LEFT, 0, {10, 69, 70, 83});
    startDate_ = make(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
                      kStartDateId, {76, 65, 176, 87});
    // A combo box's height includes its dropped list: 65 to 265 is mostly list, not the closed
    // box. CBS_DROPDOWN also lets a time be typed that the list lacks.
    startTime_ =
        make(0, L"COMBOBOX", nullptr, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
             kStartTimeId, {182, 65, 262, 265});
    toLabel_ = make(0, L"STATIC", texts::kEventFormTo, SS_LEFT, 0, {10, 99, 70, 113});
    endDate_ = make(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
                    kEndDateId, {76, 95, 176, 117});
    endTime_ =
        make(0, L"COMBOBOX", nullptr, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
             kEndTimeId, {182, 95, 262, 295});
    // Neither box sorts, so row n is FormTimeChoices()[n]. StartEdited and the kEndTimeId case
    // turn a row back into a time by that index.
    for (HWND box : {startTime_, endTime_})
        for (const std::wstring& t : FormTimeChoices())
            SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    calendarLabel_ = make(0, L"STATIC", texts::kEventFormCalendar, SS_LEFT, 0, {10, 129, 70, 143});
    calendar_ = make(0, L"COMBOBOX", nullptr, WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST,
                     kCalendarId, {76, 125, 334, 285});
    // Row n is Calendars()[n]; the draft's calendar is that row number, set and read back without
    // a lookup. With a single calendar the list is disabled too, as there is nothing to choose.
    for (const WritableCalendar& c : model_.Calendars())
        SendMessageW(calendar_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name.c_str()));
    // An event stays in its calendar.
    EnableWindow(calendar_, !model_.Editing() && model_.Calendars().size() > 1);
    reminderLabel_ = make(0, L"STATIC", texts::kEventFormReminder, SS_LEFT, 0, {10, 159, 70, 173});
    reminder_ = make(0, L"COMBOBOX", nullptr, WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST,
                     kReminderId, {76, 155, 262, 315});
    for (EventReminder r : kEventReminderChoices) {
        const std::wstring text = EventReminderText(r);
        SendMessageW(reminder_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    problem_ = make(0, L"STATIC", L"", SS_LEFT, 0, {10, 185, 334, 201});
    // For a new event delete_ stays null, which is why ApplyDpi tests its handles. Made before
    // Save, it also comes before it in the tab order.
    if (model_.Editing())
        delete_ = make(0, L"BUTTON", texts::kEventFormDelete, WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
                       kDeleteId, {10, 205, 85, 229});
    // With IDOK as its id, a click on Save and the Enter key end in the same case of
    // HandleMessage.
    save_ = make(0, L"BUTTON", texts::kEventFormSave, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                 IDOK, {178, 205, 253, 229});
    cancel_ = make(0, L"BUTTON", texts::kCancel, WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL,
                   {259, 205, 334, 229});
    // Both calls come last: ApplyDpi skips controls that do not exist yet, and ShowDraft can
    // select a row only once the lists are filled.
    ApplyDpi();
    ShowDraft();
}

void EventForm::ReadControls() {
    EventFormDraft& d = model_.Draft();
    d.title = TextOf(title_);
    d.allDay = SendMessageW(allDay_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    d.startDate = TextOf(startDate_);
    d.startTime = TextOf(startTime_);
    d.endDate = TextOf(endDate_);
    d.endTime = TextOf(endTime_);
    const LRESULT calendar = SendMessageW(calendar_, CB_GETCURSEL, 0, 0);
    // Without a selection CB_GETCURSEL returns CB_ERR, which is -1, and the draft keeps the
    // calendar it had. The reminder below is treated alike, so one that matches no row survives a
    // save.
    if (calendar >= 0) d.calendar = static_cast<int>(calendar);
    const LRESULT reminder = SendMessageW(reminder_, CB_GETCURSEL, 0, 0);
    if (reminder >= 0 && reminder < static_cast<LRESULT>(std::size(kEventReminderChoices)))
        d.reminder = kEventReminderChoices[reminder];
}

void EventForm::ShowDraft() {
    showing_ = true;
    const EventFormDraft& d = model_.Draft();
    // Rewriting the title would throw the caret back to the start, so an equal text is left alone.
    if (TextOf(title_) != d.title) SetWindowTextW(title_, d.title.c_str());
    SendMessageW(allDay_, BM_SETCHECK, d.allDay ? BST_CHECKED : BST_UNCHECKED, 0);
    SetWindowTextW(startDate_, d.startDate.c_str());
    SetWindowTextW(startTime_, d.startTime.c_str());
    SetWindowTextW(endDate_, d.endDate.c_str());
    SetWindowTextW(endTime_, d.endTime.c_str());
    SendMessageW(calendar_, CB_SETCURSEL, static_cast<WPARAM>(d.calendar), 0);
    for (std::size_t i = 0; i < std::size(kEventReminderChoices); ++i)
        if (kEventReminderChoices[i] == d.reminder) SendMessageW(reminder_, CB_SETCURSEL, i, 0);
    showing_ = false;
    // Reads the check box, not the draft, so it has to follow the BM_SETCHECK above.
    ShowAllDay();
}

// Hiding a box leaves its text in place, so ticking and unticking all day brings the same times
// back. SW_SHOWNA shows them without activating them.
void EventForm::ShowAllDay() {
    const bool timed = SendMessageW(allDay_, BM_GETCHECK, 0, 0) != BST_CHECKED;
    ShowWindow(startTime_, timed ? SW_SHOWNA : SW_HIDE);
    ShowWindow(endTime_, timed ? SW_SHOWNA : SW_HIDE);
}

// Runs when the start date or time loses focus, with false, and when a time is picked from the
// list, with true. The flag matters because a row may still be selected after another time was
// typed; then the typed text counts.
void EventForm::StartEdited(bool chosenFromList) {
    if (showing_) return;
    // The start as it now reads; the rest of the draft as it was. While a
    // choice from the list is being made the box does not show it yet.
    const std::wstring date = TextOf(startDate_);
    std::wstring time = TextOf(startTime_);
    const LRESULT chosen = SendMessageW(startTime_, CB_GETCURSEL, 0, 0);
    if (chosenFromList && chosen >= 0) time = FormTimeChoices()[static_cast<std::size_t>(chosen)];
    // Copies, not references: MoveStart changes the draft, and the comparison below needs the
    // values from before.
    const std::wstring endDate = model_.Draft().endDate, endTime = model_.Draft().endTime;
    model_.MoveStart(date, time);
    showing_ = true;
    // Only an end that really moved is written back, so an untouched box keeps its caret and
    // selection.
    if (model_.Draft().endDate != endDate) SetWindowTextW(endDate_, model_.Draft().endDate.c_str());
    if (model_.Draft().endTime != endTime) SetWindowTextW(endTime_, model_.Draft().endTime.c_str());
    showing_ = false;
}

// Takes the controls into the draft and lets the model check it. On failure the message is shown,
// the focus goes to a box that fits it and the form stays open; closing is left to the caller.
bool EventForm::Accept() {
    ReadControls();
    std::wstring problem;
    const std::optional<EventFields> fields = model_.Read(problem);
    SetWindowTextW(problem_, problem.c_str());
    if (!fields) {
        // The model reports a problem by its wording, so the box is found by comparing texts,
        // later matches overriding earlier ones. An end before the start begins at startDate_,
        // passes the bad-time test and ends at endDate_; a missing calendar stays at startDate_.
        HWND at = problem == texts::kEventFormNoTitle.Get() ? title_ : startDate_;
        if (problem == texts::kEventFormBadTime.Get()) at = startTime_;
        if (problem == texts::kEventFormEndBeforeStart.Get() ||
            problem == texts::kEventFormLastDayBeforeFirst.Get())
            at = endDate_;
        SetFocus(at);
        return false;
    }
    saved_ = *fields;
    return true;
}

bool EventForm::ConfirmDelete() {
    // Read first so that the question names the title as it now stands in the box, not as it was
    // when the form opened.
    ReadControls();
    const std::wstring title = model_.Draft().title;
    // MB_DEFBUTTON2 puts the default on No, so a stray Enter does not delete.
    return messageBox_(hwnd_, texts::Format(texts::kEventDeleteQuestion, title),
                       texts::kEventDeleteCaption.Get(),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

LRESULT EventForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
            if (Accept()) Close(IDOK);
            return 0;
        case IDCANCEL:
            Close(IDCANCEL);
            return 0;
        case kDeleteId:
            if (ConfirmDelete()) Close(kDeleted);
            return 0;
        case kAllDayId:
            // BS_AUTOCHECKBOX has already switched its mark when BN_CLICKED arrives, so the state
            // read here is the new one.
            if (HIWORD(wp) == BN_CLICKED) {
                model_.Draft().allDay = SendMessageW(allDay_, BM_GETCHECK, 0, 0) == BST_CHECKED;
                ShowAllDay();
            }
            break;
        case kStartDateId:
            // Waits for the focus to leave, as a half-typed date on every keystroke would push the
            // end about.
            if (HIWORD(wp) == EN_KILLFOCUS) StartEdited(false);
            break;
        case kStartTimeId:
            if (HIWORD(wp) == CBN_SELCHANGE || HIWORD(wp) == CBN_KILLFOCUS)
                StartEdited(HIWORD(wp) == CBN_SELCHANGE);
            break;
        case kEndDateId:
            // StartEdited takes the end from the draft, not from the box, so a typed end must
            // reach the draft before the start is next moved.
            if (HIWORD(wp) == EN_KILLFOCUS && !showing_) model_.Draft().endDate = TextOf(endDate_);
            break;
        case kEndTimeId:
            if (HIWORD(wp) == CBN_KILLFOCUS && !showing_) model_.Draft().endTime = TextOf(endTime_);
            if (HIWORD(wp) == CBN_SELCHANGE && !showing_) {
                // During CBN_SELCHANGE the box still shows the old text, so the new time comes
                // from the row number.
                const LRESULT chosen = SendMessageW(endTime_, CB_GETCURSEL, 0, 0);
                if (chosen >= 0)
                    model_.Draft().endTime = FormTimeChoices()[static_cast<std::size_t>(chosen)];
            }
            break;
        }
        // What was named is being mended.
        if (HIWORD(wp) == EN_CHANGE || HIWORD(wp) == CBN_EDITCHANGE || HIWORD(wp) == CBN_SELCHANGE)
            SetWindowTextW(problem_, L"");
        break;
    case DM_GETDEFID:
        // The dialog keyboard handling asks this to learn which button Enter presses.
        return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CLOSE:
        Close(IDCANCEL);
        return 0;
    default:
        break;
    }
    return DefaultHandling(msg, wp, lp);
}

DialogFrame EventScopeQuestion::Frame() {
    return {kScopeClass, texts::kEventScopeCaption, kScopeWidth, kScopeHeight};
}

std::optional<EditScope> EventScopeQuestion::Scope() const {
    // The buttons' ids double as the modal results, so the answer is read straight from them; any
    // other result counts as a cancel.
    if (ModalResult() == kOccurrence) return EditScope::Occurrence;
    if (ModalResult() == kSeries) return EditScope::Series;
    return std::nullopt;
}

void EventScopeQuestion::ApplyDpi() {
    FontSpec face;
    face.height = Scale(face.height);
    font_ = CreateFontFor(face, std::wstring(texts::kEventScopeQuestion) +
                                    texts::kEventScopeOccurrence + texts::kEventScopeSeries +
                                    texts::kCancel);
    for (HWND c : {question_, occurrence_, series_, cancel_})
        if (c) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
}

void EventScopeQuestion::CreateControls() {
    const int dpi = Dpi();
    auto place = [this](HWND c, const Rect& design) { return PlaceChild(c, design); };
    auto make = [&](const wchar_t* cls, const wchar_t* text, DWORD style, int id,
                    const Rect& design) {
        return MakeControl(hwnd_, place, 0, cls, text, style, id, design, dpi);
    };
    question_ = make(L"STATIC", texts::kEventScopeQuestion, SS_LEFT, 0, {12, 14, 348, 48});
    occurrence_ = make(L"BUTTON", texts::kEventScopeOccurrence,
                       WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, kOccurrence, {12, 62, 132, 86});
    series_ = make(L"BUTTON", texts::kEventScopeSeries, WS_TABSTOP | BS_PUSHBUTTON, kSeries,
                   {138, 62, 268, 86});
    cancel_ =
        make(L"BUTTON", texts::kCancel, WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL, {274, 62, 348, 86});
    ApplyDpi();
}

LRESULT EventScopeQuestion::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: // Enter: the focused choice
        case kOccurrence:
            // DM_GETDEFID names kOccurrence, so Enter can arrive under that id while the series
            // button has the focus. Looking at the focus then gives 102 instead of 101.
            Close(LOWORD(wp) == kSeries || GetFocus() == series_ ? kSeries : kOccurrence);
            return 0;
        case kSeries:
            Close(kSeries);
            return 0;
        case IDCANCEL:
            Close(IDCANCEL);
            return 0;
        }
        break;
    case DM_GETDEFID:
        return MAKELRESULT(kOccurrence, DC_HASDEFID);
    case WM_CLOSE:
        Close(IDCANCEL);
        return 0;
    default:
        break;
    }
    return DefaultHandling(msg, wp, lp);
}

namespace {

std::optional<EditScope> AskScope(HWND owner, const EventDialogs& dialogs) {
    if (dialogs.askScope) return dialogs.askScope(owner);
    EventScopeQuestion question;
    question.ShowModal(owner);
    return question.Scope();
}

// The editor refused what the form gave (the calendar went away meanwhile):
// said, so the user does not think it saved.
bool SayNotWritten(HWND owner, const EventDialogs& dialogs) {
    // Returns false in every case, so callers can write a write call || SayNotWritten: success
    // stops at true, failure warns and yields false.
    const std::wstring text = texts::kEventNotWritten.Get(), caption = texts::kProgramName.Get();
    if (dialogs.messageBox)
        dialogs.messageBox(owner, text, caption, MB_OK | MB_ICONWARNING);
    else
        MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
    return false;
}

int RunForm(HWND owner, EventForm& form, const EventDialogs& dialogs) {
    if (dialogs.runForm) return dialogs.runForm(owner, form);
    return form.ShowModal(owner);
}

} // namespace

bool AddEventWithForm(HWND owner, EventEditor& editor, const CivilDate& day,
                      const LocalDateTime& now, std::string& lastCalendar,
                      const EventDialogs& dialogs) {
    std::vector<WritableCalendar> calendars = editor.WritableCalendars();
    // With no calendar to write to, the form is not opened at all.
    if (calendars.empty()) return false;
    EventForm form(EventFormModel(std::move(calendars), day, now, lastCalendar),
                   dialogs.messageBox);
    if (RunForm(owner, form, dialogs) != IDOK) return false;
    const std::string key = form.Model().CalendarKey();
    if (!editor.AddEvent(key, form.Saved())) return SayNotWritten(owner, dialogs);
    // Remembered after the editor has accepted the event; a cancel or a refused write leaves the
    // earlier choice for the next form.
    lastCalendar = key;
    return true;
}

bool EditEventWithForm(HWND owner, EventEditor& editor, const EventSource& source,
                       const EventDialogs& dialogs) {
    // An event that does not repeat skips the question and is handled as a whole series.
    EditScope scope = EditScope::Series;
    if (source.Repeats()) {
        const std::optional<EditScope> chosen = AskScope(owner, dialogs);
        if (!chosen) return false;
        scope = *chosen;
    }
    // Read for the chosen scope, and kept unchanged as the yardstick for whether the user altered
    // anything.
    const std::optional<EventFields> fields = editor.Fields(source, scope);
    if (!fields) return false;
    EventForm form(EventFormModel(editor.WritableCalendars(), *fields, source.calendarKey),
                   dialogs.messageBox);
    const int result = RunForm(owner, form, dialogs);
    if (result == EventForm::kDeleted)
        return editor.DeleteEvent(source, scope) || SayNotWritten(owner, dialogs);
    // Saving with nothing altered ends like a cancel: Saved() equals *fields, the editor is not
    // called and the result is false.
    if (result != IDOK || form.Saved() == *fields) return false;
    return editor.ChangeEvent(source, scope, form.Saved()) || SayNotWritten(owner, dialogs);
}

} // namespace tulma
