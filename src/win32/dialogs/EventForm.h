// The event form: a title, all day or from and to, the calendar and the
// reminder of a new event or of one being changed (EventFormModel.h), with
// "삭제" for one being changed. Enter saves, Escape cancels; what keeps it
// from being saved is named under the fields and it stays open. Also the
// question whether a repeating event changes in this one occurrence or all
// of them, and the flows that run both over an EventEditor.
#pragma once
#include "caldav/EventEditor.h"
#include "widget/EventFormModel.h"
#include "win32/base/Dialog.h"
#include "win32/base/Font.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace tulma {

class EventForm : public DialogBase<EventForm> {
  public:
    // What closed the form beside IDOK and IDCANCEL: "삭제", confirmed.
    static constexpr int kDeleted = 100;
    // Asks before deleting; MessageBoxW by default.
    using MessageBoxFunction =
        std::function<int(HWND, const std::wstring& text, const std::wstring& caption, UINT)>;

    explicit EventForm(EventFormModel model, MessageBoxFunction messageBox = {});
    // Captioned "일정 추가"; "일정 편집" once made for an event being changed.
    static DialogFrame Frame();

    const EventFormModel& Model() const { return model_; }
    // After IDOK: what was saved, and into which calendar.
    const EventFields& Saved() const { return saved_; }

    HWND TitleBox() const { return title_; }
    HWND AllDayBox() const { return allDay_; }
    HWND StartDateBox() const { return startDate_; }
    HWND StartTimeBox() const { return startTime_; }
    HWND EndDateBox() const { return endDate_; }
    HWND EndTimeBox() const { return endTime_; }
    HWND CalendarList() const { return calendar_; }
    HWND ReminderList() const { return reminder_; }
    HWND Problem() const { return problem_; }
    HWND SaveButton() const { return save_; }
    HWND CancelButton() const { return cancel_; }
    HWND DeleteButton() const { return delete_; } // null for a new event

  private:
    friend class WindowBase<EventForm>;
    friend class DialogBase<EventForm>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void CreateControls();
    HWND InitialFocus() const { return title_; }
    void ApplyDpi();
    // The draft from the controls, and back.
    void ReadControls();
    void ShowDraft();
    // The times only for a timed event.
    void ShowAllDay();
    // The start was typed anew or chosen from the list: the end follows.
    void StartEdited(bool chosenFromList);
    bool Accept();
    bool ConfirmDelete();

    EventFormModel model_;
    MessageBoxFunction messageBox_;
    EventFields saved_;
    bool showing_ = false; // the controls are being filled, their notices are not edits
    HWND titleLabel_ = nullptr, title_ = nullptr, allDay_ = nullptr;
    HWND fromLabel_ = nullptr, startDate_ = nullptr, startTime_ = nullptr;
    HWND toLabel_ = nullptr, endDate_ = nullptr, endTime_ = nullptr;
    HWND calendarLabel_ = nullptr, calendar_ = nullptr;
    HWND reminderLabel_ = nullptr, reminder_ = nullptr;
    HWND problem_ = nullptr, save_ = nullptr, cancel_ = nullptr, delete_ = nullptr;
    GdiFont font_;
};

// "이 일정만" or "모든 반복 일정" for a repeating event; Escape cancels.
class EventScopeQuestion : public DialogBase<EventScopeQuestion> {
  public:
    static constexpr int kOccurrence = 101, kSeries = 102;
    EventScopeQuestion() = default;
    static DialogFrame Frame();
    // After kOccurrence or kSeries; none after a cancel.
    std::optional<EditScope> Scope() const;

    HWND OccurrenceButton() const { return occurrence_; }
    HWND SeriesButton() const { return series_; }

  private:
    friend class WindowBase<EventScopeQuestion>;
    friend class DialogBase<EventScopeQuestion>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void CreateControls();
    HWND InitialFocus() const { return occurrence_; }
    void ApplyDpi();

    HWND question_ = nullptr, occurrence_ = nullptr, series_ = nullptr, cancel_ = nullptr;
    GdiFont font_;
};

// How the flows below ask; the real dialogs when left empty (tests answer
// them themselves).
struct EventDialogs {
    std::function<std::optional<EditScope>(HWND owner)> askScope;
    // Runs the form modally: IDOK, IDCANCEL or EventForm::kDeleted.
    std::function<int(HWND owner, EventForm& form)> runForm;
    EventForm::MessageBoxFunction messageBox;
};

// The form for a new event on `day`; the event is added to the calendar
// chosen, which `lastCalendar` then names. False when nothing was added.
bool AddEventWithForm(HWND owner, EventEditor& editor, const CivilDate& day,
                      const LocalDateTime& now, std::string& lastCalendar,
                      const EventDialogs& dialogs = {});
// An account's event: for a repeating one first which of its occurrences,
// then the form with its fields; saved or deleted through the editor. False
// when nothing changed.
bool EditEventWithForm(HWND owner, EventEditor& editor, const EventSource& source,
                       const EventDialogs& dialogs = {});

} // namespace tulma
