/*
 * Turns the typed texts of the event form into checked event fields, and events back into texts.
 * Both constructors fill the draft through the Form...Text functions, the window then edits it
 * freely, and Read parses it again when the fields are wanted. Dates and times are compared and
 * shifted as one count of minutes, made by MinuteOf and undone by AtMinute, so an event that
 * crosses midnight needs no case of its own. The draft may hold unreadable text at any time; only
 * Read reports it.
 */
#include "widget/EventFormModel.h"

#include "core/Texts.h"

#include <algorithm>
#include <cwctype>

namespace tulma {
namespace {

std::wstring Trimmed(std::wstring_view s) {
    std::size_t from = 0, to = s.size();
    while (from < to && std::iswspace(s[from]))
        ++from;
    while (to > from && std::iswspace(s[to - 1]))
        --to;
    return std::wstring(s.substr(from, to - from));
}

// Digits from `at`, at most `most` of them; false when there is none.
bool Number(std::wstring_view s, std::size_t& at, std::size_t most, int& out) {
    // `at` moves past the digits taken, so callers learn from it how many there were and where to
    // go on. The small limits they pass, 2 or 4, also keep `out` from overflowing.
    const std::size_t from = at;
    out = 0;
    while (at < s.size() && at - from < most && s[at] >= L'0' && s[at] <= L'9')
        out = out * 10 + (s[at++] - L'0');
    return at > from;
}

std::int64_t MinuteOf(const CivilDate& d, int minute) {
    return DayNumber(d) * 1440 + minute;
}

LocalDateTime AtMinute(std::int64_t minutes) {
    // Division in C++ rounds toward zero, so negative counts are shifted first to round down. For
    // -1 the day is (-1 - 1439) / 1440 = -1 and the minute -1 + 1440 = 1439, which is 23:59 of the
    // day before day 0.
    const std::int64_t day = minutes >= 0 ? minutes / 1440 : (minutes - 1439) / 1440;
    const int minute = static_cast<int>(minutes - day * 1440);
    return {DateOfDayNumber(day), minute / 60, minute % 60, 0, 0};
}

int CalendarIndex(const std::vector<WritableCalendar>& calendars, std::string_view key) {
    for (std::size_t i = 0; i < calendars.size(); ++i)
        if (calendars[i].key == key) return static_cast<int>(i);
    // An unknown key falls back to the first calendar. An empty list gives 0 too, so whoever uses
    // the index has to check it against the list.
    return 0;
}

} // namespace

std::wstring FormDateText(const CivilDate& date) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::wstring FormTimeText(int minuteOfDay) {
    wchar_t text[8];
    std::swprintf(text, 8, L"%02d:%02d", minuteOfDay / 60, minuteOfDay % 60);
    return text;
}

std::optional<CivilDate> ParseFormDate(std::wstring_view text) {
    // "2027. 1. 5." as Korean Windows writes a short date.
    std::wstring s = Trimmed(text);
    std::erase(s, L' ');
    std::size_t at = 0;
    CivilDate d;
    // The year must have exactly four digits, so "27-1-5" is refused rather than read as the year
    // 27. The bound on `at` comes before s[at] is read as the separator.
    if (!Number(s, at, 4, d.year) || at != 4 || at >= s.size()) return std::nullopt;
    const wchar_t separator = s[at];
    if (separator != L'-' && separator != L'.' && separator != L'/') return std::nullopt;
    ++at;
    // Both separators must be the same: "2027-1/5" is refused.
    if (!Number(s, at, 2, d.month) || at >= s.size() || s[at] != separator) return std::nullopt;
    ++at;
    if (!Number(s, at, 2, d.day)) return std::nullopt;
    if (at < s.size() && s[at] == L'.' && separator == L'.') ++at; // "2027.1.5."
    if (at != s.size() || d.year < 1 || !IsValidDate(d)) return std::nullopt;
    return d;
}

std::optional<int> ParseFormTime(std::wstring_view text) {
    const std::wstring s = Trimmed(text);
    std::size_t at = 0;
    int hour = 0, minute = 0;
    if (!Number(s, at, 2, hour)) return std::nullopt;
    if (at < s.size() && (s[at] == L':' || s[at] == L'.')) {
        ++at;
        const std::size_t from = at;
        // Minutes need both digits, so "9:5" is refused instead of being taken for 9:05 or 9:50.
        if (!Number(s, at, 2, minute) || at - from != 2) return std::nullopt;
    } else if (at == 2 && at < s.size()) { // "0930"
        const std::size_t from = at;
        // Two digits have already gone to the hour. "0930" leaves "30" and gives 9 * 60 + 30 =
        // 570, while "930" is split into 93 and "0" and refused.
        if (!Number(s, at, 2, minute) || at - from != 2) return std::nullopt;
    }
    if (at != s.size() || hour > 23 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

std::vector<std::wstring> FormTimeChoices() {
    std::vector<std::wstring> times;
    for (int m = 0; m < 1440; m += 30)
        times.push_back(FormTimeText(m));
    return times;
}

std::wstring EventReminderText(EventReminder reminder) {
    switch (reminder) {
    case EventReminder::None:
        return texts::kEventReminderNone.Get();
    case EventReminder::AtStart:
        return texts::kEventReminderAtStart.Get();
    case EventReminder::Minutes10:
        return texts::kEventReminderTenMinutes.Get();
    case EventReminder::Minutes30:
        return texts::kEventReminderThirtyMinutes.Get();
    case EventReminder::Hour1:
        return texts::kEventReminderOneHour.Get();
    case EventReminder::Day1:
        return texts::kEventReminderOneDay.Get();
    }
    return {};
}

EventFormModel::EventFormModel(std::vector<WritableCalendar> calendars, const CivilDate& day,
                               const LocalDateTime& now, std::string_view lastCalendar)
    : calendars_(std::move(calendars)) {
    // 23:10 gives 23:00 to midnight rather than a start on the next day.
    const int startMinute = std::min(now.hour + 1, 23) * 60;
    // The end may fall on the next day: a start at 23:00 is minute 1380, and 60 more make 00:00 of
    // the day after, so the end date comes from the sum and not from `day`.
    const LocalDateTime end = AtMinute(MinuteOf(day, startMinute) + 60);
    draft_.startDate = FormDateText(day);
    draft_.startTime = FormTimeText(startMinute);
    draft_.endDate = FormDateText(end.date);
    draft_.endTime = FormTimeText(end.hour * 60 + end.minute);
    // Looks in the member, since the parameter has been moved from by now.
    draft_.calendar = CalendarIndex(calendars_, lastCalendar);
}

EventFormModel::EventFormModel(std::vector<WritableCalendar> calendars, const EventFields& event,
                               std::string_view calendarKey)
    : calendars_(std::move(calendars)), editing_(true) {
    draft_.title = event.title;
    draft_.allDay = event.allDay;
    draft_.startDate = FormDateText(event.start.date);
    draft_.endDate = FormDateText(event.end.date);
    if (event.allDay) {
        // Should the user make it timed, 09:00 to 10:00 on its first day.
        draft_.startTime = FormTimeText(9 * 60);
        draft_.endTime = FormTimeText(10 * 60);
    } else {
        draft_.startTime = FormTimeText(event.start.hour * 60 + event.start.minute);
        draft_.endTime = FormTimeText(event.end.hour * 60 + event.end.minute);
    }
    draft_.calendar = CalendarIndex(calendars_, calendarKey);
    draft_.reminder = event.reminder;
}

void EventFormModel::MoveStart(std::wstring date, std::wstring time) {
    // The old texts are parsed before they are overwritten, and the new ones before they are moved
    // away. The new start is stored even when it can't be read, so the draft keeps what was typed;
    // the end then stays where it is.
    const auto oldDate = ParseFormDate(draft_.startDate), oldEnd = ParseFormDate(draft_.endDate);
    const auto oldTime = ParseFormTime(draft_.startTime),
               oldEndTime = ParseFormTime(draft_.endTime);
    const auto newDate = ParseFormDate(date);
    const auto newTime = ParseFormTime(time);
    draft_.startDate = std::move(date);
    draft_.startTime = std::move(time);
    if (!oldDate || !oldEnd || !newDate) return;
    if (draft_.allDay) {
        // All-day events shift by whole days and don't need readable times. An end before the
        // start gives no length to keep and is left alone.
        const int days = static_cast<int>(DayNumber(*oldEnd) - DayNumber(*oldDate));
        if (days >= 0) draft_.endDate = FormDateText(AddDays(*newDate, days));
        return;
    }
    if (!oldTime || !oldEndTime || !newTime) return;
    // From 23:00 on 5 January to 00:30 on the 6th is 90 minutes; a start moved to 23:30 on the 7th
    // puts the end at 01:00 on the 8th.
    const std::int64_t length = MinuteOf(*oldEnd, *oldEndTime) - MinuteOf(*oldDate, *oldTime);
    if (length <= 0) return;
    const LocalDateTime end = AtMinute(MinuteOf(*newDate, *newTime) + length);
    draft_.endDate = FormDateText(end.date);
    draft_.endTime = FormTimeText(end.hour * 60 + end.minute);
}

std::optional<EventFields> EventFormModel::Read(std::wstring& problem) const {
    problem.clear();
    EventFields fields;
    fields.title = Trimmed(draft_.title);
    fields.allDay = draft_.allDay;
    fields.reminder = draft_.reminder;
    const auto startDate = ParseFormDate(draft_.startDate);
    const auto endDate = ParseFormDate(draft_.endDate);
    const auto startTime = ParseFormTime(draft_.startTime);
    const auto endTime = ParseFormTime(draft_.endTime);
    // The first failing test decides the message. The order matters: the comparisons at the end
    // dereference dates and times that the tests above them have found readable. An all-day event
    // may end on its first day, but a timed one must end later than it starts.
    if (calendars_.empty() || draft_.calendar < 0 ||
        draft_.calendar >= static_cast<int>(calendars_.size()))
        problem = texts::kEventFormNoCalendar.Get();
    else if (fields.title.empty())
        problem = texts::kEventFormNoTitle.Get();
    else if (!startDate || !endDate)
        problem = texts::kEventFormBadDate.Get();
    else if (!fields.allDay && (!startTime || !endTime))
        problem = texts::kEventFormBadTime.Get();
    else if (fields.allDay && *endDate < *startDate)
        problem = texts::kEventFormLastDayBeforeFirst.Get();
    else if (!fields.allDay && MinuteOf(*endDate, *endTime) <= MinuteOf(*startDate, *startTime))
        problem = texts::kEventFormEndBeforeStart.Get();
    // The message doubles as the failure flag, so each of these texts must be non-empty in every
    // language.
    if (!problem.empty()) return std::nullopt;
    if (fields.allDay) {
        fields.start = {*startDate, 0, 0, 0, 0};
        fields.end = {*endDate, 0, 0, 0, 0};
    } else {
        fields.start = AtMinute(MinuteOf(*startDate, *startTime));
        fields.end = AtMinute(MinuteOf(*endDate, *endTime));
    }
    return fields;
}

std::string EventFormModel::CalendarKey() const {
    // Callers can write any index through Draft(), and an empty calendar list leaves it at 0, so
    // the range is checked here as in Read.
    if (draft_.calendar < 0 || draft_.calendar >= static_cast<int>(calendars_.size())) return {};
    return calendars_[static_cast<std::size_t>(draft_.calendar)].key;
}

} // namespace tulma
