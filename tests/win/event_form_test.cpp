// The event form as a user meets it: typed with keys, Enter saves, Escape
// cancels, what keeps it from being saved named and the dialog kept open;
// a repeating event asks which of its occurrences; delete asks first. And
// the calendar: a double click on a day opens the form only when a calendar
// takes events, and what was added shows at once in the day's hint.
#include "core/Texts.h"
#include "core/Utf8.h"
#include "support/MemoryEventEditor.h"
#include "win/RunningProgram.h"
#include "win/Screenshot.h"
#include "win/TestWindows.h"
#include "win/WidgetWindows.h"
#include "win32/dialogs/EventForm.h"
#include "win32/widget/CalendarWindow.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tulma {
namespace {

using test::PressKey;
using test::WindowText;

// The order matters: the form's calendar list shows these by index, so "home" is 0 and "work" is
// 1. The tests below check those indexes, and the Up key leads from "work" to "home".
const std::vector<WritableCalendar> kCalendars = {
    {"home", L"집", 0x3366CC},
    {"work", L"회사", 0x00AA00},
};

// Characters typed into the focused control, through the dialog's keyboard interface.
void Type(HWND dialog, const std::wstring& text) {
    // The focus is read again for each character, because one character may move it. An ASSERT
    // here leaves only this helper, and the calling test runs on.
    for (const wchar_t ch : text) {
        HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        // WM_CHAR is built directly, with no key press before it, so Korean text arrives as
        // written whatever the keyboard layout or input method. The 1 is the repeat count.
        MSG msg{focus, WM_CHAR, ch, 1, 0, {}};
        if (!IsDialogMessageW(dialog, &msg)) DispatchMessageW(&msg);
    }
    test::Pump();
}

// A key pressed and let go on the focused control, as a check box needs it.
void Press(HWND dialog, UINT key) {
    // The focus is taken once for both messages, so the release goes to the window that got the
    // press even if the press moved the focus.
    HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        // For WM_KEYUP the low word is the repeat count 1, and bits 30 and 31 say that the key was
        // down and is now going up, as Windows sends it.
        MSG msg{focus, message, key, message == WM_KEYUP ? 0xC0000001 : 1, 0, {}};
        if (!IsDialogMessageW(dialog, &msg)) DispatchMessageW(&msg);
    }
    test::Pump();
}

// Whether `control` (or the edit box inside a combo box) has the focus.
bool Focused(HWND control) {
    HWND focus = GetFocus();
    // In a combo box with an edit field the focus is on the edit, a child window, so its parent is
    // compared as well.
    return focus == control || GetParent(focus) == control;
}

// Runs `act` on the first visible window of class `cls` of this thread,
// from a timer that fires inside whatever modal loop shows it. Several may
// watch at once, each for its own class.
class WhenShown {
  public:
    // A timer without a window posts WM_TIMER to the thread's queue, so any loop that dispatches
    // messages calls Look, the dialog's own modal loop included. No tick can come before the
    // object is listed in the next line, because nothing dispatches messages in between.
    WhenShown(const wchar_t* cls, std::function<void(HWND)> act) : cls_(cls), act_(std::move(act)) {
        timer_ = SetTimer(nullptr, 0, 20, Look);
        watching_.push_back(this);
    }
    // `act` must neither create nor destroy a WhenShown: it runs inside Look's loop over
    // watching_, and a change to that vector would break the iteration.
    ~WhenShown() {
        KillTimer(nullptr, timer_);
        std::erase(watching_, this);
    }
    // watching_ holds this object's address and the destructor kills its timer, so a copy would
    // never be listed and would stop the original's timer.
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;
    int Times() const { return times_; }

  private:
    // A timer callback carries no pointer of ours, so the object is found by the timer's id in the
    // shared list.
    static void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD) {
        // `act` usually dispatches messages itself, so ticks arrive while it is still typing.
        // busy_ keeps it from starting again on the same window, while watchers of other classes
        // go on working.
        for (WhenShown* w : watching_)
            if (w->timer_ == timer && !w->busy_) w->LookNow();
    }
    void LookNow() {
        HWND found = nullptr;
        // EnumThreadWindows takes a plain function and one LPARAM, so the object and the place for
        // the result travel together as the address of this pair. It stays valid because the
        // enumeration ends before LookNow goes on.
        std::pair<WhenShown*, HWND*> look{this, &found};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM lp) -> BOOL {
                auto& [self, out] = *reinterpret_cast<std::pair<WhenShown*, HWND*>*>(lp);
                wchar_t name[64] = {};
                GetClassNameW(w, name, 64);
                // TRUE goes on to the next window and FALSE ends the search, so the first match is
                // kept. A hidden window of the class doesn't count, as it may still be under
                // construction.
                if (self->cls_ != name || !IsWindowVisible(w)) return TRUE;
                *out = w;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&look));
        // Nothing shown yet is no failure: the next tick looks again.
        if (!found) return;
        busy_ = true;
        // Each run counts, not each window. If `act` leaves its window open, the next tick runs it
        // again, so Times() being 1 also tells that the first run closed it.
        ++times_;
        act_(found);
        busy_ = false;
    }
    static inline std::vector<WhenShown*> watching_;
    std::wstring cls_;
    std::function<void(HWND)> act_;
    UINT_PTR timer_ = 0;
    bool busy_ = false;
    int times_ = 0;
};

// The form is given 9:41 as the present time and "work" as the last used calendar. From these it
// offers 10:00 to 11:00, the next full hour and one hour's length, which the first test checks.
EventFormModel NewOn(const CivilDate& day) {
    return EventFormModel(kCalendars, day, {day, 9, 41, 0, 0}, "work");
}

TEST(EventForm, TypedWithKeysEnterSavesAndEscapeCancels) {
    for (const texts::Language language : {texts::Language::Korean, texts::Language::English}) {
        // Set before the form is built, so that its captions and the texts they are compared with
        // are in the same language.
        texts::SetLanguage(language);
        SCOPED_TRACE(language == texts::Language::English ? "English" : "Korean");
        EventForm form(NewOn({2027, 1, 5}));
        HWND d = form.Show(nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(WindowText(d), std::wstring(texts::kEventFormAddCaption));
        // A new event has nothing to delete, so the form has no such button and the getter gives
        // null.
        EXPECT_EQ(form.DeleteButton(), nullptr);
        EXPECT_EQ(WindowText(form.StartDateBox()), L"2027-01-05");
        EXPECT_EQ(WindowText(form.StartTimeBox()), L"10:00");
        EXPECT_EQ(WindowText(form.EndTimeBox()), L"11:00");
        EXPECT_EQ(SendMessageW(form.CalendarList(), CB_GETCURSEL, 0, 0), 1); // the last used
        EXPECT_TRUE(Focused(form.TitleBox()));
        SaveScreenshot(d, language == texts::Language::English ? "event-form-en" : "event-form-ko");

        // Enter without a title: named, the form open, the title box focused.
        PressKey(d, VK_RETURN);
        // ASSERT and not EXPECT, because every following step needs the open window.
        ASSERT_TRUE(IsWindow(d));
        EXPECT_EQ(WindowText(form.Problem()), std::wstring(texts::kEventFormNoTitle));
        EXPECT_TRUE(Focused(form.TitleBox()));
        Type(d, L"치과 검진");
        EXPECT_EQ(WindowText(form.Problem()), L"") << "mended, no longer named";

        // Tab through the form: the start moved a day and to 14:30, the end follows.
        PressKey(d, VK_TAB); // 종일
        EXPECT_TRUE(Focused(form.AllDayBox()));
        PressKey(d, VK_TAB); // the start's date, all of it selected
        EXPECT_TRUE(Focused(form.StartDateBox()));
        // The typed text replaces the old date only because Tab selected all of it. The end's date
        // follows once the next Tab leaves the box.
        Type(d, L"2027-01-06");
        PressKey(d, VK_TAB); // the start's time
        EXPECT_TRUE(Focused(form.StartTimeBox()));
        EXPECT_EQ(WindowText(form.EndDateBox()), L"2027-01-06");
        Type(d, L"14:30");
        PressKey(d, VK_TAB); // the end's date
        EXPECT_TRUE(Focused(form.EndDateBox()));
        // The length is kept: the start went from 10:00 to 14:30, so the end goes from 11:00 to
        // 15:30.
        EXPECT_EQ(WindowText(form.EndTimeBox()), L"15:30");
        PressKey(d, VK_TAB); // the end's time
        PressKey(d, VK_TAB); // the calendar
        EXPECT_TRUE(Focused(form.CalendarList()));
        PressKey(d, VK_UP);
        EXPECT_EQ(SendMessageW(form.CalendarList(), CB_GETCURSEL, 0, 0), 0);
        PressKey(d, VK_TAB); // the reminder: two down from none is ten minutes before
        EXPECT_TRUE(Focused(form.ReminderList()));
        PressKey(d, VK_DOWN);
        PressKey(d, VK_DOWN);
        PressKey(d, VK_RETURN);
        EXPECT_FALSE(IsWindow(d));
        // The result, the saved fields and the model belong to the form object, so they can be
        // read after its window is gone.
        EXPECT_EQ(form.ModalResult(), IDOK);
        EXPECT_EQ(form.Saved(), (EventFields{L"치과 검진",
                                             false,
                                             {{2027, 1, 6}, 14, 30, 0, 0},
                                             {{2027, 1, 6}, 15, 30, 0, 0},
                                             EventReminder::Minutes10}));
        EXPECT_EQ(form.Model().CalendarKey(), "home");
    }
    // The later tests compare with Korean captions written out in full, so the language must be
    // put back after the English round.
    texts::SetLanguage(texts::Language::Korean);

    // An end before the start is named; Escape leaves without saving.
    EventForm form(NewOn({2027, 1, 5}));
    HWND d = form.Show(nullptr);
    Type(d, L"회의");
    // The start is still 10:00, so 09:00 on the same day makes the end an hour too early.
    SetWindowTextW(form.EndTimeBox(), L"09:00");
    // The focus is put on the title first, so that finding it on the end's date afterwards shows
    // that the refused save moved it there.
    SetFocus(form.TitleBox());
    PressKey(d, VK_RETURN);
    ASSERT_TRUE(IsWindow(d));
    EXPECT_EQ(WindowText(form.Problem()), std::wstring(texts::kEventFormEndBeforeStart));
    EXPECT_TRUE(Focused(form.EndDateBox()));
    PressKey(d, VK_ESCAPE);
    EXPECT_FALSE(IsWindow(d));
    EXPECT_EQ(form.ModalResult(), IDCANCEL);

    // A start chosen from the list moves the end at once; typed over
    // afterwards, the typed time counts.
    EventForm listed(NewOn({2027, 1, 5}));
    d = listed.Show(nullptr);
    Type(d, L"점심");
    HWND start = listed.StartTimeBox();
    // The list goes in half hours from midnight: entry 24 is 24 times 30 minutes, 12:00.
    SendMessageW(start, CB_SETCURSEL, 24, 0); // 12:00
    // CB_SETCURSEL sends no notification to the dialog, unlike a choice made by the user, so
    // CBN_SELCHANGE is sent by hand. Without it the end would not move.
    SendMessageW(d, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(start), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(start));
    EXPECT_EQ(WindowText(listed.EndTimeBox()), L"13:00");
    SetFocus(start);
    SetWindowTextW(start, L"12:15");
    // Leaving the box is what makes the form read the typed time. 12:15 is no entry of the
    // half-hour list, so the end can be 13:15 only if the text counts and not the chosen entry.
    SetFocus(listed.TitleBox());
    test::Pump();
    EXPECT_EQ(WindowText(listed.EndTimeBox()), L"13:15");
    PressKey(d, VK_RETURN);
    EXPECT_EQ(listed.ModalResult(), IDOK);
    EXPECT_EQ(listed.Saved().start, (LocalDateTime{{2027, 1, 5}, 12, 15, 0, 0}));
    EXPECT_EQ(listed.Saved().end, (LocalDateTime{{2027, 1, 5}, 13, 15, 0, 0}));

    // All day: the times go, whole days are saved.
    EventForm allDay(NewOn({2027, 1, 5}));
    d = allDay.Show(nullptr);
    Type(d, L"여행");
    PressKey(d, VK_TAB);
    Press(d, VK_SPACE); // 종일 checked
    EXPECT_TRUE(test::Checked(allDay.AllDayBox()));
    EXPECT_FALSE(IsWindowVisible(allDay.StartTimeBox()));
    EXPECT_FALSE(IsWindowVisible(allDay.EndTimeBox()));
    SetWindowTextW(allDay.EndDateBox(), L"2027-01-07");
    PressKey(d, VK_RETURN);
    EXPECT_EQ(allDay.ModalResult(), IDOK);
    // The end is saved as the last day itself, the 7th as typed and not the day after, and both
    // times of day are zero.
    EXPECT_EQ(allDay.Saved(), (EventFields{L"여행",
                                           true,
                                           {{2027, 1, 5}, 0, 0, 0, 0},
                                           {{2027, 1, 7}, 0, 0, 0, 0},
                                           EventReminder::None}));
}

TEST(EventForm, ARepeatingEventAsksWhichAndDeleteAsksFirst) {
    // Nine hours ahead of UTC, the same all year, so the results don't depend on the time zone of
    // the machine that runs the test.
    const ical::FixedOffsetZone local(9 * 3600);
    test::MemoryEventEditor editor(kCalendars, local, {2027, 1, 1}, {2027, 1, 31}, nullptr);
    // 00:00 UTC on 4 January is 09:00 here. Four weekly occurrences fall on the 4th, 11th, 18th
    // and 25th, all within the editor's January.
    editor.Put("work", "/work/weekly.ics",
               "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:weekly\r\n"
               "DTSTART:20270104T000000Z\r\nDTEND:20270104T010000Z\r\n"
               "RRULE:FREQ=WEEKLY;COUNT=4\r\nSUMMARY:주간 회의\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // Names the occurrence of the 18th by its start in UTC, which is how the series above writes
    // its times.
    const EventSource third{"work", "/work/weekly.ics", "weekly", "\"1\"", "20270118T000000Z", ""};

    // The question: Enter takes the focused choice, Escape none.
    const struct {
        const char* name;
        std::vector<UINT> keys;
        int result;
    } answers[] = {
        {"Enter: this one", {VK_RETURN}, EventScopeQuestion::kOccurrence},
        {"Tab, Enter: all of them", {VK_TAB, VK_RETURN}, EventScopeQuestion::kSeries},
        {"Escape", {VK_ESCAPE}, IDCANCEL},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        EventScopeQuestion question;
        HWND d = question.Show(nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(WindowText(question.OccurrenceButton()), L"이 일정만");
        EXPECT_EQ(WindowText(question.SeriesButton()), L"모든 반복 일정");
        for (UINT key : a.keys)
            PressKey(d, key);
        EXPECT_FALSE(IsWindow(d));
        EXPECT_EQ(question.ModalResult(), a.result);
    }

    // This one occurrence renamed through the real dialogs, typed with keys.
    {
        // Both watchers must exist before the call, because EditEventWithForm returns only after
        // the question and then the form have closed.
        WhenShown scope(L"TulmaEventScope", [](HWND d) { PressKey(d, VK_RETURN); });
        WhenShown form(L"TulmaEventForm", [](HWND d) {
            EXPECT_EQ(WindowText(d), L"일정 편집");
            HWND title = GetFocus();
            EXPECT_EQ(WindowText(title), L"주간 회의");
            // The old title is selected as a whole, so that the typed one replaces it and isn't
            // added to it.
            SendMessageW(title, EM_SETSEL, 0, -1);
            Type(d, L"주간 회의 (취소됨)");
            PressKey(d, VK_RETURN);
        });
        EXPECT_TRUE(EditEventWithForm(nullptr, editor, third));
        EXPECT_EQ(scope.Times(), 1);
        EXPECT_EQ(form.Times(), 1);
    }
    ASSERT_EQ(editor.Calls().size(), 1u);
    EXPECT_EQ(editor.Calls()[0].what, "change");
    EXPECT_EQ(editor.Calls()[0].scope, EditScope::Occurrence);
    // Only the title differs. The times are those of the third occurrence, 00:00 to 01:00 UTC on
    // the 18th shown as 09:00 to 10:00, not those of the first one on the 4th.
    EXPECT_EQ(editor.Calls()[0].fields, (EventFields{L"주간 회의 (취소됨)",
                                                     false,
                                                     {{2027, 1, 18}, 9, 0, 0, 0},
                                                     {{2027, 1, 18}, 10, 0, 0, 0},
                                                     EventReminder::None}));

    // Delete: "no" keeps it and the form open, "yes" deletes the whole series.
    int asked = 0;
    EventDialogs dialogs;
    // From here functions answer in place of the real dialogs, so no watcher is needed. The scope
    // is the whole series this time.
    dialogs.askScope = [](HWND) { return EditScope::Series; };
    dialogs.messageBox = [&](HWND, const std::wstring& text, const std::wstring& caption, UINT) {
        ++asked;
        EXPECT_EQ(caption, L"일정 삭제");
        // With the series as scope the question names the series' own title, not the one just
        // given to the third occurrence.
        EXPECT_EQ(text, L"이 일정을 삭제할까요?\n주간 회의");
        return asked == 1 ? IDNO : IDYES;
    };
    dialogs.runForm = [](HWND, EventForm& f) {
        HWND d = f.Show(nullptr);
        // The first click is answered with "no" and the second with "yes", as `asked` counts them.
        // The form must outlive the first and close on the second.
        test::Click(f.DeleteButton());
        EXPECT_TRUE(IsWindow(d)) << "kept after no";
        test::Click(f.DeleteButton());
        EXPECT_FALSE(IsWindow(d));
        return f.ModalResult();
    };
    EXPECT_TRUE(EditEventWithForm(nullptr, editor, third, dialogs));
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(editor.Calls().size(), 2u);
    EXPECT_EQ(editor.Calls()[1].what, "delete");
    EXPECT_EQ(editor.Calls()[1].scope, EditScope::Series);
    // The series and its renamed occurrence go together, so nothing is left in the editor.
    EXPECT_EQ(editor.ObjectCount(), 0u);

    // A calendar that no longer takes what the form gave: said, nothing added.
    struct Refusing : test::MemoryEventEditor {
        using MemoryEventEditor::MemoryEventEditor;
        // Only adding is refused. The form itself closes with IDOK, so the failure shows up after
        // it, as a message and a false result.
        bool AddEvent(const std::string&, const EventFields&) override { return false; }
    } refusing(kCalendars, local, {2027, 1, 1}, {2027, 1, 31}, nullptr);
    std::vector<std::wstring> said;
    EventDialogs adding;
    adding.messageBox = [&](HWND, const std::wstring& text, const std::wstring&, UINT) {
        said.push_back(text);
        return IDOK;
    };
    adding.runForm = [](HWND, EventForm& f) {
        HWND d = f.Show(nullptr);
        Type(d, L"회의");
        PressKey(d, VK_RETURN);
        return f.ModalResult();
    };
    std::string last = "home";
    EXPECT_FALSE(AddEventWithForm(nullptr, refusing, {2027, 1, 8}, {{2027, 1, 8}, 9, 0, 0, 0}, last,
                                  adding));
    EXPECT_EQ(said, (std::vector<std::wstring>{texts::kEventNotWritten.Get()}));
    EXPECT_EQ(last, "home");

    // A cancelled question changes nothing.
    dialogs.askScope = [](HWND) { return std::optional<EditScope>(); };
    // An empty optional is the cancelled question. The two calls recorded before must stay the
    // only ones.
    EXPECT_FALSE(EditEventWithForm(nullptr, editor, third, dialogs));
    EXPECT_EQ(editor.Calls().size(), 2u);
}

struct Windows : test::WidgetWindows {
    Windows() {
        // January 2027 must be the month on view: the editors in the tests cover just that month,
        // and DayMiddle finds days by their number in the shown grid.
        calendar.ShowDay({2027, 1, 1});
        calendar.RefreshDisplay();
        // A fixed place on the screen, because the tests move the real cursor over the window. It
        // is shown without being activated.
        SetWindowPos(calendar.Handle(), nullptr, 200, 200, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(calendar.Handle(), SW_SHOWNA);
        calendar.PaintCalendar();
    }
    // Takes the cursor off the place where the next test's calendar will appear, so that it
    // doesn't start under the mouse.
    ~Windows() { SetCursorPos(0, 0); }
};

// Gives the middle of a day's cell in client pixels. Grid() counts columns and rows from 0 but
// CellRect from 1, hence the two subtractions, and the cell is scaled to the window's DPI before
// its middle is taken.
POINT DayMiddle(const CalendarWindow& w, int day) {
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 6; ++r)
            if (w.Grid()[c - 1][r - 1] == day) {
                const Rect cell = ScaleRect(CellRect(c, r), w.Dpi());
                return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
            }
    // This marks the test as failed but doesn't stop it, so the caller goes on with the point 0,
    // 0.
    ADD_FAILURE() << "day " << day << " not in the grid";
    return {};
}

std::wstring TipText(HWND tip) {
    wchar_t text[512] = {};
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uId = 1;
    ti.lpszText = text;
    // Asks for the tooltip's first tool, which fills in the owner window and id that TTM_GETTEXTW
    // needs to find the text. With no tool the buffer stays zeroed and the result is empty.
    if (SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti))) {
        // The enumeration may have written this pointer, so it is set to the buffer again before
        // the text is fetched.
        ti.lpszText = text;
        SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&ti));
    }
    return text;
}

LPARAM At(POINT p) {
    return MAKELPARAM(p.x, p.y);
}

TEST(CalendarEvents, ADoubleClickOnADayOpensTheFormOnlyWhereACalendarTakesEvents) {
    Windows w;
    const ical::FixedOffsetZone local(9 * 3600);
    // Each change in the editor hands its days to the calendar's state, which is how a saved event
    // gets onto the calendar. The callback refers to `w`, so `w` is declared first and outlives
    // the editor.
    test::MemoryEventEditor editor(kCalendars, local, {2027, 1, 1}, {2027, 1, 31},
                                   [&](EventDays days) { w.state.SetEvents(std::move(days)); });
    test::MemoryEventEditor none({}, local, {2027, 1, 1}, {2027, 1, 31}, nullptr);
    const POINT twelfth = DayMiddle(w.calendar, 12);
    int opened = 0;
    WhenShown form(L"TulmaEventForm", [&](HWND d) {
        ++opened;
        Type(d, L"치과");
        PressKey(d, VK_RETURN);
    });

    // Without accounts, and with accounts whose calendars are all read-only,
    // the double click stays what it was: no form.
    for (EventEditor* editorOrNone :
         {static_cast<EventEditor*>(nullptr), static_cast<EventEditor*>(&none)}) {
        w.calendar.SetEventEditor(editorOrNone);
        // The messages come in the order Windows sends for a double click: down, up, double click,
        // up.
        SendMessageW(w.calendar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(twelfth));
        SendMessageW(w.calendar.Handle(), WM_LBUTTONUP, 0, At(twelfth));
        SendMessageW(w.calendar.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(twelfth));
        SendMessageW(w.calendar.Handle(), WM_LBUTTONUP, 0, At(twelfth));
        EXPECT_EQ(opened, 0);
        EXPECT_FALSE(w.calendar.AddEventOn({2027, 1, 12}));
    }
    EXPECT_TRUE(editor.Calls().empty());

    // With a writable calendar the form opens on that day; what it saves
    // is on the calendar at once.
    w.calendar.SetEventEditor(&editor);
    // The form runs inside this call, which returns only after the watcher's Enter has closed it.
    // So the results can be checked right away.
    SendMessageW(w.calendar.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(twelfth));
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(editor.Calls().size(), 1u);
    EXPECT_EQ(editor.Calls()[0].what, "add");
    // No calendar was used before in this window, and the form settled on the first of the list.
    EXPECT_EQ(editor.Calls()[0].calendar, "home");
    EXPECT_EQ(editor.Calls()[0].fields.start.date, (CivilDate{2027, 1, 12}));
    const DayItems& day = w.calendar.Marks().Of({2027, 1, 12});
    ASSERT_EQ(day.items.size(), 1u);
    EXPECT_EQ(day.items[0].name, L"치과");
    // The source ties the shown item to its event in the editor; without it the item couldn't be
    // opened for editing.
    ASSERT_TRUE(day.items[0].source);
    EXPECT_EQ(day.items[0].source->calendarKey, "home");

    // The day's hint names it, with the time the form gave it.
    const EventFields& added = editor.Calls()[0].fields;
    // The expected line is built from the saved times, since this test doesn't fix the hour the
    // form offers. A start of 10:00 and an end of 11:00 would give "10:00–11:00 치과".
    wchar_t line[64];
    std::swprintf(line, 64, L"%02d:%02d–%02d:%02d 치과", added.start.hour, added.start.minute,
                  added.end.hour, added.end.minute);
    POINT screen = twelfth;
    ClientToScreen(w.calendar.Handle(), &screen);
    // The real cursor takes screen coordinates, while the mouse message below takes client ones,
    // so both forms of the same point are needed.
    SetCursorPos(screen.x, screen.y);
    SendMessageW(w.calendar.Handle(), WM_MOUSEMOVE, 0, At(twelfth));
    // The hint doesn't come up at once, so the test waits for it to be shown and to hold the new
    // title before it reads the whole text.
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            return w.calendar.DayHint().Shown() &&
                   TipText(w.calendar.DayHint().Window()).find(L"치과") != std::wstring::npos;
        },
        5000));
    const std::wstring shown = TipText(w.calendar.DayHint().Window());
    EXPECT_NE(shown.find(line), std::wstring::npos) << ToUtf8(shown);
    SaveScreenshot(w.calendar.DayHint().Window(), "day-hint-added-event");
    // The editor is destroyed before `w`, being declared later, so the calendar must let go of it
    // first.
    w.calendar.SetEventEditor(nullptr);
}

// Presses keys through the system's input in each popup menu of this
// thread as it shows, as a user with the keyboard does.
struct MenuKeys {
    // The timer's function captures nothing, so the keys and the last menu seen are shared
    // statics. Only one MenuKeys may exist at a time, or the second would replace the first one's
    // keys.
    static inline std::vector<WORD> keys;
    static inline HWND last = nullptr;
    UINT_PTR timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
        // "#32768" is the window class Windows itself uses for popup menus.
        HWND shown = FindWindowW(L"#32768", nullptr);
        if (!shown || !IsWindowVisible(shown)) {
            last = nullptr;
            return;
        }
        // The timer ticks many times while a menu is open, but each menu gets the keys once. When
        // no menu shows, `last` is cleared above, so a later menu gets them even if it has the
        // same handle.
        if (shown == last) return;
        last = shown;
        std::vector<INPUT> in;
        for (WORD key : keys)
            for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
                INPUT i{};
                i.type = INPUT_KEYBOARD;
                i.ki.wVk = key;
                i.ki.dwFlags = up;
                in.push_back(i);
            }
        SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    });
    explicit MenuKeys(std::vector<WORD> k) {
        keys = std::move(k);
        last = nullptr;
    }
    ~MenuKeys() { KillTimer(nullptr, timer); }
};

TEST(CalendarEvents, TheDaysMenuAddsAnEventAndEditsTheDaysEvents) {
    Windows w;
    const ical::FixedOffsetZone local(9 * 3600);
    test::MemoryEventEditor editor(kCalendars, local, {2027, 1, 1}, {2027, 1, 31},
                                   [&](EventDays days) { w.state.SetEvents(std::move(days)); });
    // 05:00 to 06:00 UTC is 14:00 to 15:00 here, the times the changed event must still have at
    // the end.
    editor.Put("work", "/work/review.ics",
               "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:review\r\n"
               "DTSTART:20270120T050000Z\r\nDTEND:20270120T060000Z\r\nSUMMARY:검토\r\n"
               "END:VEVENT\r\nEND:VCALENDAR\r\n");
    w.calendar.SetEventEditor(&editor);
    const DayItems& before = w.calendar.Marks().Of({2027, 1, 20});
    ASSERT_EQ(before.items.size(), 1u);
    ASSERT_TRUE(before.items[0].source);
    POINT at = DayMiddle(w.calendar, 20);
    ClientToScreen(w.calendar.Handle(), &at);
    std::vector<std::wstring> captions;
    WhenShown form(L"TulmaEventForm", [&](HWND d) {
        captions.push_back(WindowText(d));
        HWND title = GetFocus();
        SendMessageW(title, EM_SETSEL, 0, -1);
        // The caption was added just above, so a size of 1 means the first form, the edited event,
        // and 2 means the new one.
        Type(d, captions.size() == 1 ? L"코드 검토" : L"점심");
        PressKey(d, VK_RETURN);
    });
    {
        // The block ends this object, and with it the timer, before the next menu gets other keys.
        // PopupMenu returns only after the chosen item's form has been dealt with, so the two
        // rounds don't overlap.
        MenuKeys keys({VK_DOWN, VK_DOWN, VK_RETURN}); // the second item: the day's event
        w.calendar.PopupMenu(at.x, at.y, CivilDate{2027, 1, 20});
    }
    {
        MenuKeys keys({VK_DOWN, VK_RETURN}); // the first: 일정 추가
        w.calendar.PopupMenu(at.x, at.y, CivilDate{2027, 1, 20});
    }
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"일정 편집", L"일정 추가"}));
    ASSERT_EQ(editor.Calls().size(), 2u);
    EXPECT_EQ(editor.Calls()[0].what, "change");
    EXPECT_EQ(editor.Calls()[0].calendar, "work");
    EXPECT_EQ(editor.Calls()[0].fields, (EventFields{L"코드 검토",
                                                     false,
                                                     {{2027, 1, 20}, 14, 0, 0, 0},
                                                     {{2027, 1, 20}, 15, 0, 0, 0},
                                                     EventReminder::None}));
    EXPECT_EQ(editor.Calls()[1].what, "add");
    EXPECT_EQ(editor.Calls()[1].fields.title, L"점심");
    EXPECT_EQ(editor.Calls()[1].fields.start.date, (CivilDate{2027, 1, 20}));
    std::vector<std::wstring> names;
    for (const DayItem& item : w.calendar.Marks().Of({2027, 1, 20}).items)
        names.push_back(item.name);
    // Sorted by name, so the check doesn't depend on the order in which the day keeps its items.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"점심", L"코드 검토"}));
    w.calendar.SetEventEditor(nullptr);
}

} // namespace
} // namespace tulma
