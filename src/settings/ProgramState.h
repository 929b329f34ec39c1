// The program's state in one owner: the settings with the calendar's
// location, the own days and what the reminders plan from. They are read
// from the registry once, at Load, and saved once, at the end (or a session
// end); whoever shows or acts on them reads them here and is told of each
// change.
#pragma once
#include "feeds/EventDays.h"
#include "lunar/OwnDays.h"
#include "lunar/Reminders.h"
#include "settings/CalendarAccounts.h"
#include "settings/CalendarSubscriptions.h"
#include "settings/CredentialVault.h"
#include "settings/OwnDaysStore.h"
#include "settings/RegistryHive.h"
#include "settings/SettingsStore.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tulma {

// What changed, for an observer to redo only its part.
struct StateChange {
    bool loaded = false;        // the first load: everything is new
    bool settings = false;      // one setting or more
    bool ownDays = false;       // the list of own days or the reminder time
    bool allSettings = false;   // the options' OK: every setting applied anew
    bool calendars = false;     // the subscriptions, or what a fetch renewed in them
    bool events = false;        // the subscribed calendars' events
    bool feedStatus = false;    // a fetch began or ended: FeedStatus() words it anew
    bool accounts = false;      // the CalDAV accounts, or what a sync renewed in them
    bool accountEvents = false; // the accounts' calendars as last synced
};

// The own days as the options page edits them: the readable ones, the
// entries that could not be read (written back at a save) and the reminders'
// time of day.
struct StoredOwnDays {
    std::vector<OwnDay> days;
    std::vector<UnreadOwnDay> unread;
    int reminderMinute = kDefaultReminderMinute;
    friend bool operator==(const StoredOwnDays&, const StoredOwnDays&) = default;
};

class ProgramState {
  public:
    using Observer = std::function<void(const StateChange&)>;

    // `report` shows a registry error of a load or a save to the user;
    // `keeper` keeps the subscriptions' addresses (none: no subscriptions).
    ProgramState(RegistryHive& hive, WindowPort& window, ErrorReporter report,
                 SecretKeeper* keeper = nullptr);

    // Reads the settings, the location, the own days and the reminder time;
    // `englishDefault` is the language a first start takes. Only the first
    // call reads; the observers are told {loaded}.
    RestoreResult Load(int roomAbove, bool englishDefault);
    bool Loaded() const { return loaded_; }
    // What the load could not read, for the user once; empty when all was read.
    std::wstring TakeStartProblems();

    const UserSettings& Current() const { return store_.Current(); }
    const std::vector<OwnDay>& OwnDays() const { return ownDays_.days; }
    const StoredOwnDays& StoredDays() const { return ownDays_; }
    const std::vector<CalendarSubscription>& Subscriptions() const { return calendars_; }
    // The events of the subscribed calendars shown, by local day.
    const EventDays& Events() const { return events_; }

    // One setting, kept as its row of the settings table says; the
    // observers are told.
    template <class T> void Set(T UserSettings::*member, T value) {
        store_.Set(member, value);
        Tell({false, true, false, false});
    }
    // The own days as saved, the unread entries and the reminder time
    // kept; the observers are told.
    void SetOwnDays(std::vector<OwnDay> days);
    // The subscriptions, saved at once (their addresses through the keeper);
    // the observers are told. False when the save failed (reported); the
    // list is then still the one given, for the next save.
    bool SetSubscriptions(std::vector<CalendarSubscription> calendars);
    // One subscription renewed by its id (what a fetch learnt: validators,
    // the feed's name, a moved address), saved when it differs.
    bool RenewSubscription(const CalendarSubscription& renewed);
    // "지금 새로 고침" of one subscription, passed to what fetches the feeds.
    void SetRefresher(std::function<void(const std::wstring& id)> refresher) {
        refresher_ = std::move(refresher);
    }
    void AskRefresh(const std::wstring& id) {
        if (refresher_) refresher_(id);
    }
    // Each subscription's state in words ("오늘 14:05에 새로 고침 · 일정
    // 132개"), as what fetches the feeds words it now; empty without one.
    void SetFeedStatusWording(std::function<std::wstring(const std::wstring& id)> wording) {
        feedStatusWording_ = std::move(wording);
    }
    std::wstring FeedStatus(const std::wstring& id) const {
        return feedStatusWording_ ? feedStatusWording_(id) : std::wstring{};
    }
    // A fetch began or ended; the observers are told {feedStatus}.
    void FeedStatusChanged() {
        StateChange change;
        change.feedStatus = true;
        Tell(change);
    }
    // The feeds' events expanded anew; the observers are told.
    void SetEvents(EventDays events);

    // The CalDAV accounts, saved at once; the password of an account no
    // longer listed is taken from the vault. The observers are told.
    const std::vector<CalendarAccount>& Accounts() const { return accounts_; }
    bool SetAccounts(std::vector<CalendarAccount> accounts);
    void SetCredentialVault(CredentialVault* vault) { vault_ = vault; }
    CredentialVault* Vault() const { return vault_; }
    // "지금 새로 고침" of one account, passed to what syncs them.
    void SetAccountRefresher(std::function<void(const std::wstring& id)> refresher) {
        accountRefresher_ = std::move(refresher);
    }
    void AskAccountRefresh(const std::wstring& id) {
        if (accountRefresher_) accountRefresher_(id);
    }
    // The accounts' shown calendars as last synced, shown with the feeds' events.
    const std::vector<SubscribedCalendar>& AccountCalendars() const { return accountCalendars_; }
    void SetAccountCalendars(std::vector<SubscribedCalendar> calendars);
    // The options' OK wrote the settings through Store() and saved `days`:
    // the observers are told of both.
    void OptionsApplied(StoredOwnDays days);

    // The store itself, for what writes many settings at once (the options,
    // the composer) and for the tests.
    SettingsStore& Store() { return store_; }
    const SettingsStore& Store() const { return store_; }
    RegistryHive& Hive() { return hive_; }

    // The calendar moved: the next save writes its location.
    void NoteLocationChanged() { store_.NoteLocationChanged(); }
    // Saves unless nothing changed since the last save; a state never
    // loaded saves nothing, so the stored settings are not overwritten with
    // the defaults. False when the save failed (reported to the user).
    bool SaveUnlessSaved();

    // Observers are told in the order they were added. One that goes
    // before the state (a dialog) stops by the number Observe gave.
    using ObserverId = std::size_t;
    ObserverId Observe(Observer observer) {
        observers_.push_back({++lastObserver_, std::move(observer)});
        return lastObserver_;
    }
    void StopObserving(ObserverId id) {
        std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
    }

  private:
    void Tell(const StateChange& change);

    bool SaveCalendars();

    RegistryHive& hive_;
    SecretKeeper* keeper_;
    ErrorReporter report_;
    SettingsStore store_;
    std::vector<CalendarSubscription> calendars_;
    std::vector<std::wstring> unreadCalendars_;
    EventDays events_;
    std::vector<CalendarAccount> accounts_;
    std::vector<std::wstring> unreadAccounts_;
    std::vector<SubscribedCalendar> accountCalendars_;
    CredentialVault* vault_ = nullptr;
    std::function<void(const std::wstring&)> accountRefresher_;
    std::function<void(const std::wstring&)> refresher_;
    StoredOwnDays ownDays_;
    std::wstring startProblems_;
    bool loaded_ = false;
    RestoreResult restored_;
    std::vector<std::pair<ObserverId, Observer>> observers_;
    ObserverId lastObserver_ = 0;
    std::function<std::wstring(const std::wstring&)> feedStatusWording_;
};

} // namespace tulma
