/*
 * Edits a working copy of the calendar subscriptions beside the list as loaded, so the two can be
 * compared and the caller decides what to keep. Form input from Add, Change and ApplyForm goes
 * through Read, which checks the address and the consent to plain http; only a Done result reaches
 * the list. The selected index ties the form, the remove question, the state line and the refresh
 * together, with -1 for none. State texts are kept by subscription id, not by line, so removing a
 * line does not shift them.
 */
#include "widget/CalendarsPage.h"

#include "core/Texts.h"
#include "feeds/FeedAddress.h"

#include <algorithm>
#include <cwctype>
#include <utility>

namespace tulma {

std::wstring AddressProblemText(AddressProblem problem) {
    switch (problem) {
    case AddressProblem::None:
        break;
    case AddressProblem::Empty:
        return texts::kFeedAddressEmpty.Get();
    case AddressProblem::UnknownScheme:
        return texts::kFeedAddressUnknownScheme.Get();
    case AddressProblem::NoHost:
        return texts::kFeedAddressNoHost.Get();
    case AddressProblem::BadPort:
        return texts::kFeedAddressBadPort.Get();
    case AddressProblem::BadCharacter:
        return texts::kFeedAddressBadCharacter.Get();
    }
    return {};
}

namespace {

// True for an empty string too, so an untouched field counts as blank in Unapplied.
bool IsBlank(std::wstring_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](wchar_t c) { return std::iswspace(static_cast<std::wint_t>(c)) != 0; });
}

// Turns tabs, line breaks and the other characters below 0x20 into spaces, so a name or an address
// stays on one list line.
std::wstring Blanked(std::wstring text) {
    for (wchar_t& c : text)
        if (static_cast<unsigned long>(c) < 0x20) c = L' ';
    return text;
}

} // namespace

CalendarForm FormOf(const CalendarSubscription& c) {
    return {c.typedName, c.address, c.colour, c.daysOff, c.enabled, c.reminder};
}

std::wstring ShownAddress(std::wstring_view typed) {
    const AddressReading reading = ReadFeedAddress(typed);
    if (!reading.address) return Blanked(std::wstring(typed));
    return ShortenedAddress(*reading.address);
}

std::wstring EventReminderChoiceText(int reminder) {
    const auto index = static_cast<std::size_t>(EventReminderChoiceIndex(reminder));
    return texts::kEventReminderChoices.at(index).Get();
}

// A lead that is not in the table gives index 0 rather than -1, so callers index
// kEventReminderLeads with the result unchecked; Read therefore stores the table's first lead for
// an unknown one.
int EventReminderChoiceIndex(int reminder) {
    for (std::size_t i = 0; i < std::size(kEventReminderLeads); ++i)
        if (kEventReminderLeads[i] == reminder) return static_cast<int>(i);
    return 0;
}

// calendars_ copies saved_, not the parameter, which has been moved from by then; this relies on
// saved_ being declared before calendars_.
CalendarsPage::CalendarsPage(std::vector<CalendarSubscription> saved,
                             std::function<std::uint64_t()> random)
    : saved_(std::move(saved)), calendars_(saved_), random_(std::move(random)) {}

std::vector<std::wstring> CalendarsPage::ListLines() const {
    std::vector<std::wstring> lines;
    for (const CalendarSubscription& c : calendars_) {
        const std::wstring name =
            c.ShownName().empty() ? texts::kCalendarUnnamed.Get() : Blanked(c.ShownName());
        const std::wstring address =
            c.address.empty() ? texts::kCalendarAddressLost.Get() : ShownAddress(c.address);
        lines.push_back(c.enabled ? texts::Format(texts::kCalendarListLine, name, address)
                                  : texts::Format(texts::kCalendarListLineOff, name, address));
    }
    return lines;
}

void CalendarsPage::Select(int line) {
    selected_ = line >= 0 && line < static_cast<int>(calendars_.size()) ? line : -1;
}

CalendarForm CalendarsPage::SelectedForm() const {
    return selected_ < 0 ? CalendarForm{} : FormOf(calendars_[static_cast<std::size_t>(selected_)]);
}

std::wstring CalendarsPage::NamePlaceholder() const {
    return selected_ < 0 ? std::wstring{}
                         : calendars_[static_cast<std::size_t>(selected_)].feedName;
}

// Ids of the loaded list count even when their subscription was removed here, so a new one cannot
// inherit a state text kept under such an id.
std::vector<std::wstring> CalendarsPage::TakenIds() const {
    std::vector<std::wstring> ids;
    for (const auto* list : {&saved_, &calendars_})
        for (const CalendarSubscription& c : *list)
            ids.push_back(c.id);
    return ids;
}

// Writes to `into` only once the address could be read and any consent it needs was given; on
// Refused or NeedsConsent `into` is left as it came.
CalendarEdit CalendarsPage::Read(const CalendarForm& form, bool unencryptedAgreed,
                                 CalendarSubscription& into) const {
    const AddressReading reading = ReadFeedAddress(form.address);
    if (!reading.address)
        return {CalendarEdit::Result::Refused, AddressProblemText(reading.problem)};
    if (reading.needsUnencryptedConsent && !unencryptedAgreed)
        return {CalendarEdit::Result::NeedsConsent,
                texts::Format(texts::kFeedUnencryptedQuestion, ShortenedAddress(*reading.address))};
    const std::wstring address = reading.address->Url();
    // Compared as Url() writes it, so the same address typed another way keeps its id, feed name
    // and fetch state. Without a random source the number passed on is 0, since calling an empty
    // std::function throws.
    if (address != into.address) {
        // Another feed: nothing of the old one's copy counts for it.
        into.id = NewSubscriptionId(random_ ? random_() : 0, TakenIds());
        into.address = address;
        into.feedName.clear();
        into.etag.clear();
        into.lastModified.clear();
    }
    into.typedName = form.name;
    into.colour = form.colour;
    into.daysOff = form.daysOff;
    into.enabled = form.enabled;
    into.reminder = kEventReminderLeads[EventReminderChoiceIndex(form.reminder)];
    return {};
}

CalendarEdit CalendarsPage::Add(const CalendarForm& form, bool unencryptedAgreed) {
    CalendarSubscription calendar;
    CalendarEdit edit = Read(form, unencryptedAgreed, calendar);
    if (edit.result != CalendarEdit::Result::Done) return edit;
    calendars_.push_back(std::move(calendar));
    selected_ = static_cast<int>(calendars_.size()) - 1;
    return edit;
}

CalendarEdit CalendarsPage::Change(const CalendarForm& form, bool unencryptedAgreed) {
    if (selected_ < 0) return {};
    // A copy is edited, so a refusal or an open consent question leaves the listed subscription as
    // it was.
    CalendarSubscription calendar = calendars_[static_cast<std::size_t>(selected_)];
    CalendarEdit edit = Read(form, unencryptedAgreed, calendar);
    if (edit.result == CalendarEdit::Result::Done)
        calendars_[static_cast<std::size_t>(selected_)] = std::move(calendar);
    return edit;
}

// Compares the form as Read would store it. An address that cannot be read stays as typed in the
// comparison, so a half-typed one counts as a change.
UnappliedCalendar CalendarsPage::Unapplied(const CalendarForm& form) const {
    if (selected_ < 0)
        return IsBlank(form.address) && IsBlank(form.name) ? UnappliedCalendar::None
                                                           : UnappliedCalendar::Add;
    const CalendarSubscription& kept = calendars_[static_cast<std::size_t>(selected_)];
    CalendarForm read = form;
    // The same address however it is typed, the same lead however it came.
    if (const AddressReading reading = ReadFeedAddress(form.address); reading.address)
        read.address = reading.address->Url();
    read.reminder = kEventReminderLeads[EventReminderChoiceIndex(form.reminder)];
    return read == FormOf(kept) ? UnappliedCalendar::None : UnappliedCalendar::Change;
}

CalendarEdit CalendarsPage::ApplyForm(const CalendarForm& form, bool unencryptedAgreed) {
    return selected_ < 0 ? Add(form, unencryptedAgreed) : Change(form, unencryptedAgreed);
}

std::wstring CalendarsPage::RemoveQuestion() const {
    if (selected_ < 0) return {};
    return texts::Format(texts::kCalendarRemoveQuestion,
                         ListLines()[static_cast<std::size_t>(selected_)]);
}

void CalendarsPage::Remove() {
    if (selected_ < 0) return;
    calendars_.erase(calendars_.begin() + selected_);
    selected_ = std::min(selected_, static_cast<int>(calendars_.size()) - 1);
}

void CalendarsPage::SetStatusText(const std::wstring& id, std::wstring text) {
    status_[id] = std::move(text);
}

// After a changed address the subscription has a new id, so this is empty until a text is set for
// that id.
std::wstring CalendarsPage::StatusText() const {
    if (selected_ < 0) return {};
    const auto found = status_.find(calendars_[static_cast<std::size_t>(selected_)].id);
    return found == status_.end() ? std::wstring{} : found->second;
}

// The handler gets the subscription as edited here, whether or not it has been saved.
void CalendarsPage::RefreshSelected() const {
    if (CanRefresh()) refresh_(calendars_[static_cast<std::size_t>(selected_)]);
}

} // namespace tulma
