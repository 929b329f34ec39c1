// What the event form edits, apart from its window: a title, all day or from
// and to on the local clock (days apart or not), one of the accounts'
// writable calendars and a reminder; the dates and times as the user types
// them, read and checked when the form is saved.
#pragma once
#include "caldav/EventEditor.h"
#include "core/Date.h"
#include "core/EventFields.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

// The form's fields as its controls hold them.
struct EventFormDraft {
    std::wstring title;
    bool allDay = false;
    std::wstring startDate, startTime; // "2027-01-05", "09:30"
    std::wstring endDate, endTime;     // all day: the last day; the time is not read
    int calendar = 0;                  // into the model's calendars
    EventReminder reminder = EventReminder::None;
    friend bool operator==(const EventFormDraft&, const EventFormDraft&) = default;
};

// "2027-01-05" and "09:30", as the form shows them.
std::wstring FormDateText(const CivilDate& date);
std::wstring FormTimeText(int minuteOfDay);
// "2027-01-05", "2027-1-5", "2027. 1. 5.", "2027/01/05"; none for anything else.
std::optional<CivilDate> ParseFormDate(std::wstring_view text);
// "09:30", "9:30", "9", "0930", "21.15"; none for anything else.
std::optional<int> ParseFormTime(std::wstring_view text);
// The times the time lists offer: every half hour of the day.
std::vector<std::wstring> FormTimeChoices();
// The reminder choices in the order the list shows them, and their texts.
inline constexpr EventReminder kEventReminderChoices[] = {
    EventReminder::None,      EventReminder::AtStart, EventReminder::Minutes10,
    EventReminder::Minutes30, EventReminder::Hour1,   EventReminder::Day1};
std::wstring EventReminderText(EventReminder reminder);

class EventFormModel {
  public:
    // A new event on `day`: from the next whole hour after `now`, an hour
    // long, in `lastCalendar` when it is still writable, else the first.
    EventFormModel(std::vector<WritableCalendar> calendars, const CivilDate& day,
                   const LocalDateTime& now, std::string_view lastCalendar);
    // An event as it stands, to change; its calendar stays its own.
    EventFormModel(std::vector<WritableCalendar> calendars, const EventFields& event,
                   std::string_view calendarKey);

    bool Editing() const { return editing_; }
    const std::vector<WritableCalendar>& Calendars() const { return calendars_; }
    EventFormDraft& Draft() { return draft_; }
    const EventFormDraft& Draft() const { return draft_; }

    // The start typed anew: the end moves with it and keeps the event's
    // length, when both were readable before.
    void MoveStart(std::wstring date, std::wstring time);

    // The fields the draft gives, or (none) what is wrong with it in the
    // current language.
    std::optional<EventFields> Read(std::wstring& problem) const;
    // The calendar chosen; empty when there is none.
    std::string CalendarKey() const;

  private:
    std::vector<WritableCalendar> calendars_;
    EventFormDraft draft_;
    bool editing_ = false;
};

} // namespace tulma
