/*
 * Holds the edited list of own days behind a dialog page, together with stored entries that could
 * not be read and the reminder time. Edits reach only the working copies; Save writes them to the
 * registry and then takes them over as the saved state. The list shows the days first and the
 * unread entries after them, and a line number is split into one of two selections by that order.
 * Forms pass through DayOf before they are checked, compared or stored. Methods that can fail
 * return the message for the user, or an empty string.
 */
#include "widget/OwnDaysPage.h"

#include "core/Texts.h"
#include "lunar/ModelEngine.h"
#include "lunar/OwnDaysICalendar.h"
#include "settings/OwnDaysStore.h"
#include "settings/ReminderStore.h"

#include <algorithm>
#include <cwctype>

namespace tulma {

namespace {

bool IsBlank(const std::wstring& s) {
    // True for an empty string as well.
    return std::all_of(s.begin(), s.end(),
                       [](wchar_t c) { return std::iswspace(static_cast<std::wint_t>(c)) != 0; });
}

// The date fields alone decide: a day not named yet has its next date too.
std::wstring NextOccurrenceOf(const OwnDayForm& form, const CivilDate& today) {
    OwnDay day = DayOf(form);
    day.name = L"-";
    if (!ValidateOwnDay(day).empty()) return {};
    const auto next = NextOccurrence(day, today);
    if (!next) return texts::kNoNextOccurrence.Get();
    // IsoWeekday counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0 and leaves
    // the others.
    return texts::Format(
        texts::kNextOccurrence,
        texts::DateWithWeekday(next->year, next->month, next->day, IsoWeekday(*next) % 7));
}

} // namespace

OwnDayForm FormOf(const OwnDay& d) {
    // Filled by position: the form has the leap month before the year, while OwnDay has it after
    // the day.
    return {d.name, d.kind, d.leapMonth, d.year, d.month, d.day, d.dayOff, d.reminder};
}

OwnDay DayOf(const OwnDayForm& f) {
    // Fields that the kind does not use are reset, so a year left over from a one-time day neither
    // reaches the store nor makes two otherwise equal days differ.
    return {f.name,   f.kind,    YearApplies(f) ? f.year : 0,
            f.month,  f.day,     LeapChoiceApplies(f) && f.leapMonth,
            f.dayOff, f.reminder};
}

bool LeapChoiceApplies(const OwnDayForm& f) {
    return f.kind == OwnDayKind::Lunar;
}

bool YearApplies(const OwnDayForm& f) {
    return f.kind == OwnDayKind::Once;
}

OwnDayForm NewForm(const CivilDate& today) {
    OwnDayForm f;
    f.year = today.year;
    f.month = today.month;
    f.day = today.day;
    f.reminder = kNewDayReminder;
    return f;
}

std::wstring OwnDayListLine(const OwnDay& d) {
    std::wstring name = d.name;
    // Control characters such as tabs and line breaks become spaces, in this copy only; the day
    // keeps its name.
    for (wchar_t& c : name)
        if (static_cast<unsigned long>(c) < 0x20) c = L' ';
    return d.dayOff ? texts::Format(texts::kOwnDayListLineDayOff, name, DescribeOwnDayDate(d))
                    : texts::Format(texts::kOwnDayListLine, name, DescribeOwnDayDate(d));
}

std::wstring UnreadListLine(const UnreadOwnDay& entry) {
    constexpr std::size_t kShown = 40;
    std::wstring shown = entry.line.substr(0, kShown);
    for (wchar_t& c : shown)
        if (static_cast<unsigned long>(c) < 0x20) c = L' ';
    // Tests the full length, so 40 characters are shown whole and 41 are cut to 40 with the
    // ellipsis. Each replaced character leaves the length as it was.
    if (entry.line.size() > kShown) shown += L"…";
    return texts::Format(texts::kUnreadEntryListLine, shown);
}

std::wstring ReminderChoiceText(int reminder) {
    // The texts must stand in the order of kReminderLeads, since one index serves both; at()
    // throws if there are fewer texts.
    const auto index = static_cast<std::size_t>(ReminderChoiceIndex(reminder));
    return texts::kReminderChoices.at(index).Get();
}

int ReminderChoiceIndex(int reminder) {
    for (std::size_t i = 0; i < kReminderLeads.size(); ++i)
        if (kReminderLeads[i] == reminder) return static_cast<int>(i);
    // A lead that is not on offer falls back to the first choice.
    return 0;
}

std::wstring DefaultExportFileName() {
    return texts::kOwnDaysExportFileName.Get();
}

OwnDaysPage::OwnDaysPage(std::vector<OwnDay> saved, std::vector<UnreadOwnDay> unreadLines,
                         int reminderMinute)
    : saved_(std::move(saved)), days_(saved_), savedUnread_(std::move(unreadLines)),
      unread_(savedUnread_), reminderMinute_(reminderMinute), savedMinute_(reminderMinute) {}

std::wstring OwnDaysPage::ReminderTimeText() const {
    // Qualified, because the plain name would find this method instead of the free function.
    return tulma::ReminderTimeText(reminderMinute_);
}

std::wstring OwnDaysPage::SetReminderTime(std::wstring_view text) {
    const auto minute = ParseReminderTime(text);
    // Text that cannot be read leaves the time as it was.
    if (!minute) return texts::kReminderTimeUnreadable.Get();
    reminderMinute_ = *minute;
    return {};
}

std::vector<std::wstring> OwnDaysPage::ListLines() const {
    std::vector<std::wstring> lines;
    for (const OwnDay& d : days_)
        lines.push_back(OwnDayListLine(d));
    // IsUnreadLine, Select and SelectedLine count on the unread entries following the days.
    for (const UnreadOwnDay& entry : unread_)
        lines.push_back(UnreadListLine(entry));
    return lines;
}

bool OwnDaysPage::IsUnreadLine(int line) const {
    const int days = static_cast<int>(days_.size());
    return line >= days && line < days + static_cast<int>(unread_.size());
}

void OwnDaysPage::Select(int line) {
    const int days = static_cast<int>(days_.size());
    selected_ = line >= 0 && line < days ? line : -1;
    selectedUnread_ = IsUnreadLine(line) ? line - days : -1;
}

int OwnDaysPage::SelectedLine() const {
    if (selectedUnread_ >= 0) return static_cast<int>(days_.size()) + selectedUnread_;
    return selected_;
}

OwnDayForm OwnDaysPage::SelectedForm(const CivilDate& today) const {
    // With an unread entry selected selected_ is -1 too, so the form starts as a new day.
    return selected_ < 0 ? NewForm(today) : FormOf(days_[static_cast<std::size_t>(selected_)]);
}

std::wstring OwnDaysPage::Add(const OwnDayForm& form) {
    OwnDay day = DayOf(form);
    // Checked before the list is touched, so a refused form changes neither the days nor the
    // selection.
    if (std::wstring fault = ValidateOwnDay(day); !fault.empty()) return fault;
    days_.push_back(std::move(day));
    selected_ = static_cast<int>(days_.size()) - 1;
    selectedUnread_ = -1;
    return {};
}

std::wstring OwnDaysPage::Change(const OwnDayForm& form) {
    // Empty here means that there was nothing to change, not that a day was replaced.
    if (selected_ < 0) return {};
    OwnDay day = DayOf(form);
    if (std::wstring fault = ValidateOwnDay(day); !fault.empty()) return fault;
    days_[static_cast<std::size_t>(selected_)] = std::move(day);
    return {};
}

void OwnDaysPage::Remove() {
    if (selectedUnread_ >= 0) {
        unread_.erase(unread_.begin() + selectedUnread_);
        // The index now names the entry that followed. Removing the last of two gives min(1, 0) =
        // 0, and removing the only one gives -1, nothing selected.
        selectedUnread_ = std::min(selectedUnread_, static_cast<int>(unread_.size()) - 1);
        return;
    }
    if (selected_ < 0) return;
    days_.erase(days_.begin() + selected_);
    // Only the last day needs this step back; with no days left it yields -1.
    if (selected_ >= static_cast<int>(days_.size())) selected_ = static_cast<int>(days_.size()) - 1;
}

UnappliedForm OwnDaysPage::Unapplied(const OwnDayForm& form) const {
    // With no day selected only a name counts as input; a changed date alone is not reported.
    if (selected_ < 0) return IsBlank(form.name) ? UnappliedForm::None : UnappliedForm::Add;
    return DayOf(form) == days_[static_cast<std::size_t>(selected_)] ? UnappliedForm::None
                                                                     : UnappliedForm::Change;
}

std::wstring OwnDaysPage::ApplyForm(const OwnDayForm& form) {
    return selected_ < 0 ? Add(form) : Change(form);
}

std::wstring OwnDaysPage::NextOccurrenceText(const CivilDate& today) const {
    if (selected_ < 0) return {};
    return NextOccurrenceOf(FormOf(days_[static_cast<std::size_t>(selected_)]), today);
}

std::wstring OwnDaysPage::NextOccurrenceText(const OwnDayForm& form, const CivilDate& today) const {
    // A form still equal to a fresh one for today shows no text; both go through DayOf, so unused
    // fields do not count.
    if (selected_ < 0 && DayOf(form) == DayOf(NewForm(today))) return {};
    return NextOccurrenceOf(form, today);
}

std::wstring OwnDaysPage::Export(const std::filesystem::path& file, const CivilDate& today,
                                 const LocalDateTime& nowUtc) const {
    // Takes the list as edited, saved or not; unread entries are not passed on.
    return ExportOwnDays(file, days_, today, nowUtc);
}

int OwnDaysPage::ExportDateCount(const CivilDate& today) const {
    return ExportedDateCount(days_, today);
}

std::wstring OwnDaysPage::Save(RegistryHive& hive) {
    // Unread entries are handed over with the days; those the user removed are no longer among
    // them.
    std::wstring message = SaveOwnDays(hive, days_, unread_);
    if (!message.empty()) return message;
    // The days count as saved from here, even if writing the reminder time then fails; in that
    // case savedMinute_ keeps its old value and the message is returned.
    saved_ = days_;
    savedUnread_ = unread_;
    message = SaveReminderTime(hive, reminderMinute_);
    if (message.empty()) savedMinute_ = reminderMinute_;
    return message;
}

} // namespace tulma
