// What the options page of the calendar subscriptions ("일정") edits, apart
// from its windows: the list with add, change and remove, the form of the
// chosen subscription, each subscription's state line as the program hands
// it in, and "지금 새로 고침" passed on. The edited list goes back to the
// dialog's caller, which saves it.
#pragma once
#include "core/Geometry.h"
#include "feeds/FeedAddress.h"
#include "settings/CalendarSubscriptions.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

// The form's fields.
struct CalendarForm {
    std::wstring name;    // typed; empty: the feed's own name
    std::wstring address; // as typed, in full
    Colour colour = CalendarSubscription{}.colour;
    bool daysOff = false;
    bool enabled = true;
    int reminder = kNoEventReminder; // one of kEventReminderLeads
    friend bool operator==(const CalendarForm&, const CalendarForm&) = default;
};

CalendarForm FormOf(const CalendarSubscription& calendar);

// What an add or a change came to.
struct CalendarEdit {
    enum class Result {
        Done,
        Refused,      // `message` says why; the list stays
        NeedsConsent, // plain http to another computer: ask, then again with consent
    };
    Result result = Result::Done;
    std::wstring message; // the refusal, or the question to ask
};

// Why an address could not be read, in words; empty for None.
std::wstring AddressProblemText(AddressProblem problem);
// An address as the list and the form show it while not edited: the scheme
// and host with "…"; what cannot be read as an address as typed.
std::wstring ShownAddress(std::wstring_view typed);
// The event reminder's choices, in the order of kEventReminderLeads, and back.
std::wstring EventReminderChoiceText(int reminder);
int EventReminderChoiceIndex(int reminder);

// What the form holds that the list does not.
enum class UnappliedCalendar {
    None,
    Add,    // an address or a name typed with none selected
    Change, // the selected one, changed in the form but not in the list
};

class CalendarsPage {
  public:
    using RefreshHandler = std::function<void(const CalendarSubscription&)>;

    // The list as loaded; none selected. `random` gives the new ids' numbers.
    CalendarsPage(std::vector<CalendarSubscription> saved, std::function<std::uint64_t()> random);

    const std::vector<CalendarSubscription>& Calendars() const { return calendars_; } // as edited
    bool Edited() const { return calendars_ != saved_; }
    std::vector<std::wstring> ListLines() const;

    int Selected() const { return selected_; } // -1: none
    void Select(int line);                     // out of the list: none
    // The selected subscription's form; with none selected an empty one.
    CalendarForm SelectedForm() const;
    // The greyed text of an empty name field: the selected feed's own name.
    std::wstring NamePlaceholder() const;

    // Add appends and selects; Change the selected one (a changed address
    // makes it a new subscription with an id of its own: its feed fetched
    // anew). `unencryptedAgreed`: the user said yes to plain http.
    CalendarEdit Add(const CalendarForm& form, bool unencryptedAgreed = false);
    CalendarEdit Change(const CalendarForm& form, bool unencryptedAgreed = false);
    // The form as it stands against the list.
    UnappliedCalendar Unapplied(const CalendarForm& form) const;
    // What Enter in the form does: the selected one changed, or with none
    // selected the form added.
    CalendarEdit ApplyForm(const CalendarForm& form, bool unencryptedAgreed = false);
    // What to ask before Remove; empty with none selected.
    std::wstring RemoveQuestion() const;
    // The selected one; the one after it (or the new last) is selected next.
    void Remove();

    // The state line of each subscription, by id, as the program words it.
    void SetStatusText(const std::wstring& id, std::wstring text);
    // The selected subscription's; empty with none selected or none given.
    std::wstring StatusText() const;

    // "지금 새로 고침": the selected subscription goes to the handler.
    void SetRefreshHandler(RefreshHandler handler) { refresh_ = std::move(handler); }
    bool CanRefresh() const { return selected_ >= 0 && static_cast<bool>(refresh_); }
    void RefreshSelected() const;

  private:
    // The form read into `into`, its address checked; Done when it may be kept.
    CalendarEdit Read(const CalendarForm& form, bool unencryptedAgreed,
                      CalendarSubscription& into) const;
    std::vector<std::wstring> TakenIds() const;

    std::vector<CalendarSubscription> saved_, calendars_;
    std::function<std::uint64_t()> random_;
    std::map<std::wstring, std::wstring> status_;
    RefreshHandler refresh_;
    int selected_ = -1;
};

} // namespace tulma
