// Keeps the CalDAV accounts' calendars current: their copies read from the
// disk at start (shown before the network answers), each account synced on
// the worker thread at start, every 15 minutes, after a resume and on
// "지금 새로 고침", with the subscriptions' back-off after a failure. The
// changes the widget makes (EventEditor) are shown at once, kept on the
// disk until their server took them, and sent before each sync; a change
// another device made first (412) brings the server's version, which is
// shown and said, never overwritten.
//
// The password is read from the vault for each sync and handed to the
// worker's request alone.
#pragma once
#include "caldav/CalDavClient.h"
#include "caldav/ChangeQueue.h"
#include "caldav/EventEditor.h"
#include "feeds/FeedSchedule.h"
#include "ical/EventWriter.h"
#include "settings/ProgramState.h"
#include "win32/app/SystemZones.h"
#include "win32/base/Window.h"
#include "win32/net/FeedFetch.h"
#include "win32/net/JobWorker.h"

#include <windows.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tulma {

inline constexpr FeedSeconds kAccountSyncInterval = 15 * 60;

// What an account's last sync came to, for its state line.
struct AccountStatus {
    FeedState state;
    caldav::Failure failure;
    bool conflict = false; // the last sync met a change made elsewhere
    int waiting = 0;       // changes not yet on the server
};

// What "계정 추가" found.
struct AccountDiscovery {
    caldav::Failure failure;
    std::wstring server, home; // the address typed (read as one) and the home found
    std::vector<caldav::RemoteCalendar> calendars;
};

class AccountScheduler : public WindowBase<AccountScheduler>, public EventEditor {
  public:
    static constexpr wchar_t kClassName[] = L"TulmaAccountScheduler";
    static constexpr UINT kStepMessage = WM_APP + 41;

    AccountScheduler(ProgramState& state, CredentialVault& vault, std::filesystem::path folder,
                     std::function<FeedSeconds()> now, FetchTimeouts timeouts = {});
    ~AccountScheduler() override;

    void RefreshNow();
    void RefreshNow(const std::wstring& accountId);
    // Discovery of a new account on the worker; `done` runs on this thread.
    void DiscoverAccount(const std::wstring& typedServer, AccountLogin login,
                         std::function<void(const AccountDiscovery&)> done);
    const AccountStatus* Status(const std::wstring& accountId) const;
    // The state line of an account in the current language.
    std::wstring StatusText(const std::wstring& accountId) const;
    void SetOnStatusChanged(std::function<void(const std::wstring& accountId)> changed) {
        onStatus_ = std::move(changed);
    }

    // EventEditor
    std::vector<WritableCalendar> WritableCalendars() const override;
    std::optional<EventFields> Fields(const EventSource& source, EditScope scope) const override;
    bool AddEvent(const std::string& calendarKey, const EventFields& event) override;
    bool ChangeEvent(const EventSource& source, EditScope scope, const EventFields& event) override;
    bool DeleteEvent(const EventSource& source, EditScope scope) override;

  private:
    friend class WindowBase<AccountScheduler>;
    struct Entry {
        std::wstring id;
        AccountStatus status;
        bool syncing = false;
    };
    struct CalendarResult;
    struct SyncOutcome;

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void FollowAccounts();
    void Plan();
    void StartSync(Entry& entry, const CalendarAccount& account);
    void Synced(const std::shared_ptr<SyncOutcome>& outcome);
    void ShowCopies();
    void SaveChanges();
    void CountWaiting();
    bool Queue(caldav::PendingChange change);
    const CalendarAccount* AccountOfCalendar(const std::string& calendarKey,
                                             const AccountCalendar** calendar) const;
    ical::WriteClock Clock() const;

    ProgramState& state_;
    CredentialVault& vault_;
    std::filesystem::path folder_;
    std::function<FeedSeconds()> now_;
    FetchTimeouts timeouts_;
    std::unique_ptr<JobWorker> worker_;
    std::vector<Entry> entries_;
    std::map<std::wstring, caldav::CalendarCopy> copies_; // by calendar key, as the server has them
    std::vector<caldav::PendingChange> changes_;
    std::function<void(const std::wstring&)> onStatus_;
    std::unique_ptr<ical::Zone> localZone_;
    SystemZoneResolver zones_;
};

} // namespace tulma
