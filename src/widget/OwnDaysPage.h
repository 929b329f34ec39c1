// What the options page of the user's own days ("기념일") edits, apart from
// its windows: the list with add, change and remove, the edit form, the next
// occurrence of the selected day, the export and the saving.
#pragma once
#include "core/Date.h"
#include "lunar/OwnDays.h"
#include "lunar/Reminders.h"
#include "settings/OwnDaysStore.h"
#include "settings/RegistryHive.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

// The edit form's fields.
struct OwnDayForm {
    std::wstring name;
    OwnDayKind kind = OwnDayKind::Solar; // yearly by the solar or lunar calendar, or once
    bool leapMonth = false;              // counts for a lunar day only
    int year = 0;                        // counts for a one-time day only
    int month = 1, day = 1;
    bool dayOff = false;
    int reminder = kNoReminder; // one of kReminderLeads
    friend bool operator==(const OwnDayForm&, const OwnDayForm&) = default;
};

OwnDayForm FormOf(const OwnDay& day);
// The day the form describes: a leap month only for a lunar day and a year
// only for a one-time day, whatever the other fields still hold.
OwnDay DayOf(const OwnDayForm& form);
// Whether the form offers the leap choice and the year, by its kind.
bool LeapChoiceApplies(const OwnDayForm& form);
bool YearApplies(const OwnDayForm& form);
// An empty form on today's date, one-time days in today's year, with a
// reminder the day before.
OwnDayForm NewForm(const CivilDate& today);

// A line of the list: name (control characters as blanks), date as set, and
// whether it is a day off.
std::wstring OwnDayListLine(const OwnDay& day);
// A line of the list for an entry that could not be read: "읽을 수 없는
// 항목: " and the entry as stored, control characters as blanks, cut short.
std::wstring UnreadListLine(const UnreadOwnDay& entry);
// The reminder choice's items, in the order of kReminderLeads, and back.
std::wstring ReminderChoiceText(int reminder);
int ReminderChoiceIndex(int reminder);
// The file name the export offers.
std::wstring DefaultExportFileName();
// What the form holds that the list does not.
enum class UnappliedForm {
    None,
    Add,    // a day typed in (a name given) with none selected
    Change, // the selected day, changed in the form but not in the list
};

class OwnDaysPage {
  public:
    // The list as loaded (LoadOwnDays); no day selected. The entries that
    // could not be read follow the days in the list, to be removed or saved
    // back as they were.
    explicit OwnDaysPage(std::vector<OwnDay> saved, std::vector<UnreadOwnDay> unreadLines = {},
                         int reminderMinute = kDefaultReminderMinute);

    const std::vector<OwnDay>& Days() const { return days_; }   // as edited
    const std::vector<OwnDay>& Saved() const { return saved_; } // as loaded or last saved
    // The list or the reminder time.
    bool Edited() const {
        return days_ != saved_ || unread_ != savedUnread_ || reminderMinute_ != savedMinute_;
    }
    // The days' lines, then the unread entries' (UnreadListLine).
    std::vector<std::wstring> ListLines() const;
    const std::vector<UnreadOwnDay>& Unread() const { return unread_; }
    bool IsUnreadLine(int line) const;

    int Selected() const { return selected_; } // the day; -1: none, or an unread entry
    void Select(int line);                     // a line of ListLines(); out of it: none
    int SelectedLine() const;                  // -1: none
    // A day or an unread entry is selected.
    bool CanRemove() const { return selected_ >= 0 || selectedUnread_ >= 0; }
    // The selected day's form; with none selected a new one for today.
    OwnDayForm SelectedForm(const CivilDate& today) const;

    // Empty when done; otherwise ValidateOwnDay's message, and the list stays.
    std::wstring Add(const OwnDayForm& form); // appended, and selected
    // The selected day; without a selection nothing changes.
    std::wstring Change(const OwnDayForm& form);
    // The selected day or unread entry; the one after it (or the new last
    // of its kind) is selected next.
    void Remove();
    // The form as it stands against the list.
    UnappliedForm Unapplied(const OwnDayForm& form) const;
    // What Enter in the form does: the selected day changed, or with none
    // selected the form added. Empty when done, otherwise the message.
    std::wstring ApplyForm(const OwnDayForm& form);

    // "다음 날짜: 2026년 9월 25일 금요일" (today included), "다음 날짜: 없음"
    // for a day past or beyond the lunar engine's years; empty with none
    // selected.
    std::wstring NextOccurrenceText(const CivilDate& today) const;
    // The same for the day the form shows as it is typed, which may not be
    // the selected one: empty while its fields hold no date (the name does
    // not count) and for the untouched form of a new day.
    std::wstring NextOccurrenceText(const OwnDayForm& form, const CivilDate& today) const;

    // Export is offered for a list that has days.
    bool CanExport() const { return !days_.empty(); }
    // The edited list from `today` on (OwnDaysICalendar.h); empty when
    // written, otherwise the message.
    std::wstring Export(const std::filesystem::path& file, const CivilDate& today,
                        const LocalDateTime& nowUtc) const;
    // How many dates an export from `today` writes.
    int ExportDateCount(const CivilDate& today) const;

    // The one time of day of every reminder, "HH:MM".
    int ReminderMinute() const { return reminderMinute_; }
    std::wstring ReminderTimeText() const;
    // Empty when taken; otherwise the message, and the time stays.
    std::wstring SetReminderTime(std::wstring_view text);

    // Saves the edited list (SaveOwnDays), then the reminder time: empty when
    // saved, and Saved() is the new list. Otherwise the message; the registry
    // and Saved() keep the previous list, and the edits stay for another try.
    std::wstring Save(RegistryHive& hive);

  private:
    std::vector<OwnDay> saved_, days_;
    std::vector<UnreadOwnDay> savedUnread_, unread_;
    int selected_ = -1, selectedUnread_ = -1;
    int reminderMinute_ = kDefaultReminderMinute, savedMinute_ = kDefaultReminderMinute;
};

} // namespace tulma
