/*
 * Holds the program's state in memory, fills it from the registry and passes each change on to the
 * observers through Tell. Load comes first: until loaded_ is set, the setters change memory and
 * tell observers, but nothing is written. After it, subscriptions and accounts are saved by their
 * own setters, while settings wait for SaveUnlessSaved. Own days, events and synced calendars are
 * just replaced here. Entries the load could not read are held beside the readable ones and go
 * back with each save.
 */
#include "settings/ProgramState.h"

#include "core/Texts.h"
#include "settings/ReminderStore.h"
#include "settings/StartupNotice.h"

#include <algorithm>
#include <utility>

namespace tulma {

namespace {

void SpeakAsSet(const UserSettings& s) {
    texts::SetLanguage(s.english ? texts::Language::English : texts::Language::Korean);
}

} // namespace

// report_ is declared before store_ and so copies `report` before store_ moves it away. Swapping
// the two members would leave report_ with a moved-from function.
ProgramState::ProgramState(RegistryHive& hive, WindowPort& window, ErrorReporter report,
                           SecretKeeper* keeper)
    : hive_(hive), keeper_(keeper), report_(report), store_(hive, window, std::move(report)) {}

RestoreResult ProgramState::Load(int roomAbove, bool englishDefault) {
    // A second call returns the first result without reading again or telling anyone.
    if (loaded_) return restored_;
    // Without a stored choice the program speaks the language of Windows,
    // which is also what "기본값" goes back to; a load error is named in it.
    store_.SetDefault(&UserSettings::english, englishDefault);
    SpeakAsSet(store_.Current());
    restored_ = store_.RestoreSettings(roomAbove);
    // Set before the observers are told, so that a setter one of them calls during this load can
    // already save.
    loaded_ = true;
    SpeakAsSet(store_.Current());
    // A damaged entry or setting is named once, at the first start that
    // finds it; the rest is shown.
    OwnDaysLoad own = LoadOwnDays(hive_);
    // StartupNotice needs `own` whole, so it runs before the lists are moved out of it. The
    // language was set again just above, so its text follows the restored choice.
    startProblems_ = StartupNotice(hive_, restored_.unreadSettings, own);
    ownDays_ = {std::move(own.days), std::move(own.unreadLines), LoadReminderTime(hive_)};
    // Without a keeper the subscriptions and accounts stay empty and SaveCalendars and SetAccounts
    // write nothing, which leaves the stored ones alone.
    if (keeper_) {
        SubscriptionsLoad subscriptions = LoadSubscriptions(hive_, *keeper_);
        calendars_ = std::move(subscriptions.calendars);
        unreadCalendars_ = std::move(subscriptions.unreadLines);
        AccountsLoad accounts = LoadAccounts(hive_, *keeper_);
        accounts_ = std::move(accounts.accounts);
        unreadAccounts_ = std::move(accounts.unreadLines);
    }
    Tell({true, true, true, false, true, false, true, false});
    return restored_;
}

std::wstring ProgramState::TakeStartProblems() {
    // The exchange leaves an empty text behind, so a second call has nothing to show.
    return std::exchange(startProblems_, std::wstring());
}

void ProgramState::SetOwnDays(std::vector<OwnDay> days) {
    ownDays_.days = std::move(days);
    Tell({false, false, true, false});
}

bool ProgramState::SetSubscriptions(std::vector<CalendarSubscription> calendars) {
    calendars_ = std::move(calendars);
    const bool saved = SaveCalendars();
    Tell({false, false, false, false, true});
    return saved;
}

bool ProgramState::RenewSubscription(const CalendarSubscription& renewed) {
    auto it = std::find_if(calendars_.begin(), calendars_.end(),
                           [&](const CalendarSubscription& c) { return c.id == renewed.id; });
    // An id no longer in the list is ignored rather than added, so a late result cannot bring back
    // a removed subscription. An equal one causes neither a write nor a notice.
    if (it == calendars_.end() || *it == renewed) return true;
    *it = renewed;
    const bool saved = SaveCalendars();
    Tell({false, false, false, false, true});
    return saved;
}

void ProgramState::SetEvents(EventDays events) {
    events_ = std::move(events);
    Tell({false, false, false, false, false, true});
}

bool ProgramState::SetAccounts(std::vector<CalendarAccount> accounts) {
    // Compares the old list with the new one, so it must run before accounts_ is replaced. Going
    // from ids a, b to b, c makes the vault forget a.
    if (vault_)
        for (const CalendarAccount& old : accounts_)
            if (std::none_of(accounts.begin(), accounts.end(),
                             [&](const CalendarAccount& a) { return a.id == old.id; }))
                vault_->Forget(old.id);
    accounts_ = std::move(accounts);
    // Stays true when there is no keeper or no load yet: nothing was tried, so nothing failed.
    bool saved = true;
    if (keeper_ && loaded_) {
        saved = SaveAccounts(hive_, *keeper_, accounts_, unreadAccounts_) == HiveStatus::Ok;
        if (!saved && report_) report_(texts::kCalendarsNotSaved.Get());
    }
    StateChange change;
    change.accounts = true;
    Tell(change);
    return saved;
}

void ProgramState::SetAccountCalendars(std::vector<SubscribedCalendar> calendars) {
    accountCalendars_ = std::move(calendars);
    StateChange change;
    change.accountEvents = true;
    Tell(change);
}

bool ProgramState::SaveCalendars() {
    // Before Load, calendars_ and unreadCalendars_ do not reflect the registry, and saving them
    // would replace the stored list. Skipping the write counts as success.
    if (!keeper_ || !loaded_) return true;
    const HiveStatus status = SaveSubscriptions(hive_, *keeper_, calendars_, unreadCalendars_);
    if (status == HiveStatus::Ok) return true;
    if (report_) report_(texts::kCalendarsNotSaved.Get());
    return false;
}

// Writes nothing itself; it takes over the days, unread entries and reminder time together, then
// announces settings and own days in a single change.
void ProgramState::OptionsApplied(StoredOwnDays days) {
    ownDays_ = std::move(days);
    Tell({false, true, true, true});
}

bool ProgramState::SaveUnlessSaved() {
    if (!loaded_ || store_.IsSaved()) return true;
    return store_.SaveSettings();
}

void ProgramState::Tell(const StateChange& change) {
    // The language setting drives every text, so it is followed first.
    if (change.settings) SpeakAsSet(store_.Current());
    // By index: an observer may add another as it is told.
    for (std::size_t i = 0; i < observers_.size(); ++i)
        observers_[i].second(change);
}

} // namespace tulma
