/*
 * Runs on two threads: the window's thread owns the accounts' entries, server copies and queued
 * changes, while the worker gets its own copies of what it needs and hands back a step to run
 * here. FollowAccounts matches these to the account list, Plan picks the accounts due and sets one
 * timer, StartSync sends the queued changes and then reads the calendars, and Synced merges the
 * answer and plans again. An edit goes through Queue, which stores and shows it before asking for
 * a sync. What is displayed is the server's copy with the queued changes laid over it, so the two
 * must stay apart.
 */
#include "win32/app/AccountScheduler.h"

#include "caldav/AccountStatusText.h"
#include "caldav/CalendarCopyFile.h"
#include "core/Utf8.h"
#include "feeds/EventDays.h"
#include "feeds/FeedCopies.h"
#include "ical/EventWriter.h"
#include "win32/base/LocalTime.h"
#include "win32/net/DavExchange.h"
#include "win32/net/XmlLiteReader.h"

#include <algorithm>
#include <cstdio>

namespace tulma {
namespace {

constexpr UINT_PTR kPlanTimer = 1;
// 24 days come to 2,073,600,000 ms, just under the 2,147,483,647 ms that SetTimer can take. When a
// longer wait is cut to this, the timer merely fires early and Plan sets it again.
constexpr std::int64_t kLongestWaitMs = 24LL * 24 * 60 * 60 * 1000;
constexpr wchar_t kChangesFile[] = L"account-changes.txt";

const caldav::XmlReadFunction kXml = [](std::string_view d) { return ReadXmlWithXmlLite(d); };

std::filesystem::path CopyPath(const std::filesystem::path& folder, const std::wstring& key) {
    return folder / (L"account-" + key + L".cal");
}

std::optional<FeedAddress> AddressOf(const std::wstring& url) {
    return ReadFeedAddress(url).address;
}

// The months the program shows around today, as CalDAV's UTC range (a day
// wider each way for the zones).
caldav::TimeRange ShownRange() {
    // With a window from 1 May to 31 May 2025 the range runs from 20250430T000000Z to
    // 20250602T000000Z.
    const auto [first, last] = EventDays::WindowAround(LocalNow().date);
    const CivilDate from = AddDays(first, -1), to = AddDays(last, 2);
    char start[32], end[32];
    std::snprintf(start, sizeof start, "%04d%02d%02dT000000Z", from.year, from.month, from.day);
    std::snprintf(end, sizeof end, "%04d%02d%02dT000000Z", to.year, to.month, to.day);
    return {start, end};
}

// Turns a CalDAV failure into the outcome the fetch schedule understands. A conflict counts as Ok
// because the server did answer, so it must not set off the back-off, and a network failure keeps
// its own more exact outcome. Whatever is not named here becomes HttpError, with the status code
// passed separately by Synced.
FetchOutcome OutcomeOf(const caldav::Failure& f) {
    switch (f.problem) {
    case caldav::AccountProblem::None:
    case caldav::AccountProblem::Conflict:
        return FetchOutcome::Ok;
    case caldav::AccountProblem::Network:
        return f.outcome;
    case caldav::AccountProblem::NotCalDav:
    case caldav::AccountProblem::NoCalendars:
        return FetchOutcome::NotICalendar;
    default:
        return FetchOutcome::HttpError;
    }
}

// Gives local time under the zone rules in force at that moment, so a time from last winter is not
// shifted by today's summer time. The minute counts from midnight: 14:05 becomes 14 * 60 + 5 =
// 845. Empty when Windows cannot convert the value.
std::optional<LocalMinute> LocalMinuteOf(FeedSeconds utc) {
    // 100 ns ticks since 1601.
    const ULONGLONG ticks = (static_cast<ULONGLONG>(utc) + 11644473600ULL) * 10000000ULL;
    FILETIME ft{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME st, local;
    if (!FileTimeToSystemTime(&ft, &st) || !SystemTimeToTzSpecificLocalTime(nullptr, &st, &local))
        return std::nullopt;
    return LocalMinute{{local.wYear, local.wMonth, local.wDay}, local.wHour * 60 + local.wMinute};
}

} // namespace

// What one enabled calendar's sync came to. The copy starts as the one held before the sync and is
// brought up to date in place; Synced takes it over just when the calendar did not fail and
// something changed.
struct AccountScheduler::CalendarResult {
    std::wstring key;
    caldav::CalendarCopy copy;
    bool changed = false;
    caldav::Failure failure;
};

// Filled by the worker and read by Synced once the job has ended, so the two threads do not use it
// at the same time and it needs no lock. It names the account by id, not by pointer, because the
// account may be removed while the sync runs.
struct AccountScheduler::SyncOutcome {
    std::wstring account;
    caldav::Failure failure;
    std::wstring home; // found anew; empty when known
    std::vector<caldav::RemoteCalendar> listed;
    std::vector<CalendarResult> calendars;
    // Each change tried and what it came to.
    std::vector<std::pair<caldav::PendingChange, caldav::WriteResult>> written;
};

AccountScheduler::AccountScheduler(ProgramState& state, CredentialVault& vault,
                                   std::filesystem::path folder, std::function<FeedSeconds()> now,
                                   FetchTimeouts timeouts)
    : state_(state), vault_(vault), folder_(std::move(folder)), now_(std::move(now)),
      timeouts_(timeouts), localZone_(CurrentSystemZone()) {
    CreateOwnWindow({kClassName}, WS_EX_TOOLWINDOW, L"", WS_POPUP, 0, 0, 0, 0, nullptr);
    // The worker posts its steps to this window, so the window must exist first. Without a window
    // there is no worker either, and Plan then does nothing.
    if (hwnd_) worker_ = std::make_unique<JobWorker>(hwnd_, kStepMessage);
    // Read before the first FollowAccounts, which drops changes of unknown accounts, counts the
    // waiting ones and lays them over the copies shown. With an empty folder, changes and copies
    // live in memory alone.
    if (!folder_.empty())
        if (const auto text = ReadFeedCopy(folder_ / kChangesFile))
            if (auto read = caldav::ReadChangesText(*text)) changes_ = std::move(*read);
    state_.Observe([this](const StateChange& change) {
        if (change.loaded || change.accounts) FollowAccounts();
    });
    state_.SetAccountRefresher([this](const std::wstring& id) { RefreshNow(id); });
    // Accounts loaded before the observer was added would otherwise go unnoticed until their next
    // change.
    if (state_.Loaded()) FollowAccounts();
}

// The refresher captures `this`, so it is taken away first. The worker stops before the window
// goes, since its jobs and steps use both this object and the window.
AccountScheduler::~AccountScheduler() {
    state_.SetAccountRefresher(nullptr);
    if (worker_) worker_->Stop();
    worker_.reset();
    DestroyOwnWindow();
}

// Brings entries, copies and queued changes in line with the account list, and may run again at
// each change of it. An account still listed keeps its entry, with its status and its syncing
// mark, so a sync under way is not started twice; a new one gets a fresh entry.
void AccountScheduler::FollowAccounts() {
    std::vector<Entry> next;
    for (const CalendarAccount& a : state_.Accounts()) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.id == a.id; });
        if (it != entries_.end()) {
            next.push_back(std::move(*it));
        } else {
            Entry e;
            e.id = a.id;
            e.status.state.interval = kAccountSyncInterval;
            next.push_back(std::move(e));
        }
        // A calendar's copy from an earlier run, shown until the sync answers.
        for (const AccountCalendar& c : a.calendars)
            if (!copies_.count(c.key) && !folder_.empty())
                if (const auto bytes = ReadFeedCopy(CopyPath(folder_, c.key)))
                    if (auto copy = caldav::ReadCopyText(*bytes)) copies_[c.key] = std::move(*copy);
    }
    // The copies of calendars no longer listed go with them.
    for (auto it = copies_.begin(); it != copies_.end();) {
        // Disabled calendars count as listed too: switching one off keeps its copy, and switching
        // it on again can show that copy at once.
        const bool listed = std::any_of(
            state_.Accounts().begin(), state_.Accounts().end(), [&](const CalendarAccount& a) {
                return std::any_of(a.calendars.begin(), a.calendars.end(),
                                   [&](const AccountCalendar& c) { return c.key == it->first; });
            });
        if (listed) {
            ++it;
            continue;
        }
        if (!folder_.empty()) DropFeedCopy(CopyPath(folder_, it->first));
        it = copies_.erase(it);
    }
    // Changes go by account: those of a removed account can no longer be sent. The size before and
    // after tells whether the file must be written again.
    const std::size_t had = changes_.size();
    std::erase_if(changes_, [&](const caldav::PendingChange& c) {
        return std::none_of(state_.Accounts().begin(), state_.Accounts().end(),
                            [&](const CalendarAccount& a) { return ToUtf8(a.id) == c.account; });
    });
    entries_ = std::move(next);
    if (changes_.size() != had)
        SaveChanges();
    else
        CountWaiting();
    ShowCopies();
    Plan();
}

void AccountScheduler::RefreshNow() {
    for (Entry& e : entries_)
        e.status.state.fetchAsked = true;
    Plan();
}

void AccountScheduler::RefreshNow(const std::wstring& accountId) {
    for (Entry& e : entries_)
        if (e.id == accountId) e.status.state.fetchAsked = true;
    Plan();
}

// Starts the syncs now due and sets the timer for the next one. It can be called at any moment
// from the window's thread, since it works everything out anew from the entries; whatever alters a
// schedule state or ends a sync calls it afterwards.
void AccountScheduler::Plan() {
    if (!hwnd_ || !worker_) return;
    const FeedSeconds now = now_();
    std::vector<FeedState> states;
    std::vector<std::size_t> index;
    // Accounts being synced are left out, so the positions in the plan differ from those in
    // entries_. With entries 0, 1 and 2 and entry 1 syncing, `index` is {0, 2}, and a due position
    // of 1 means entry 2.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].syncing) {
            states.push_back(entries_[i].status.state);
            index.push_back(i);
        }
    const FetchPlan plan = PlanFetches(states, now);
    for (const std::size_t due : plan.due) {
        Entry& e = entries_[index[due]];
        const auto a = std::find_if(state_.Accounts().begin(), state_.Accounts().end(),
                                    [&](const CalendarAccount& c) { return c.id == e.id; });
        if (a != state_.Accounts().end()) StartSync(e, *a);
    }
    KillTimer(hwnd_, kPlanTimer);
    if (plan.next) {
        // The extra second makes sure the due time has passed when the timer fires: due in 60 s
        // gives 61,000 ms. A due time already past is held at 0, as a negative wait would turn
        // into a huge unsigned one.
        const std::int64_t wait =
            std::clamp<std::int64_t>((*plan.next - now) * 1000 + 1000, 0, kLongestWaitMs);
        SetTimer(hwnd_, kPlanTimer, static_cast<UINT>(wait), nullptr);
    }
}

// Gathers on this thread what the job needs, then queues it. The job must not touch entries_,
// copies_ or changes_, which may change here while it runs; its results reach them through Synced.
void AccountScheduler::StartSync(Entry& entry, const CalendarAccount& account) {
    entry.syncing = true;
    // Cleared as the sync starts, not as it ends, so this line cannot wipe out a request made
    // while the sync is running.
    entry.status.state.fetchAsked = false;
    auto outcome = std::make_shared<SyncOutcome>();
    outcome->account = account.id;
    const std::optional<FeedAddress> server = AddressOf(account.server);
    std::optional<AccountLogin> login = vault_.Read(account.id);
    // Without a readable server address or a stored login nothing can be asked. The failure still
    // takes the way through the worker, so that Synced, which calls Plan, does not run inside
    // Plan's own loop over the due accounts.
    if (!server || !login) {
        outcome->failure.problem = caldav::AccountProblem::WrongPassword;
        worker_->Enqueue([this, outcome](CancelHook&) -> JobStep {
            return [this, outcome] { Synced(outcome); };
        });
        return;
    }
    // The job's own copy of its input. `calendars` and `copies` run in parallel: the copy at
    // position i belongs to the calendar at position i, so they must be filled together.
    struct Ask {
        FeedAddress server;
        std::optional<FeedAddress> home;
        AccountLogin login;
        std::vector<std::pair<std::wstring, FeedAddress>> calendars; // key, address
        std::vector<caldav::CalendarCopy> copies;
        std::vector<caldav::PendingChange> changes;
        std::map<std::string, FeedAddress> calendarOfKey;
        caldav::TimeRange range;
        FetchTimeouts timeouts;
    };
    auto ask = std::make_shared<Ask>();
    ask->server = *server;
    ask->home = AddressOf(account.home);
    ask->login = std::move(*login);
    for (const AccountCalendar& c : account.calendars) {
        const std::optional<FeedAddress> at = AddressOf(c.address);
        if (!at) continue;
        // Entered before the check for enabled calendars, so a change queued earlier is still sent
        // after its calendar was switched off. The key is in UTF-8 because the queued changes hold
        // it that way.
        ask->calendarOfKey[ToUtf8(c.key)] = *at;
        if (!c.enabled) continue;
        ask->calendars.emplace_back(c.key, *at);
        // A calendar without a copy yet starts from an empty one, which also keeps the two lists
        // the same length.
        ask->copies.push_back(copies_.count(c.key) ? copies_[c.key] : caldav::CalendarCopy{});
    }
    const std::string accountId = ToUtf8(account.id);
    for (const caldav::PendingChange& c : changes_)
        if (c.account == accountId) ask->changes.push_back(c);
    ask->range = ShownRange();
    ask->timeouts = timeouts_;
    worker_->Enqueue([this, outcome, ask](CancelHook& hook) -> JobStep {
        DavExchange exchange(ask->login.user, ask->login.password, ask->timeouts);
        SecureZeroMemory(ask->login.password.data(), ask->login.password.size());
        // The hook refers to `exchange`, a local of this job, so it must be cleared before the job
        // returns. `finish` does that, and each return below goes through it.
        hook.Set([&exchange] { exchange.Cancel(); });
        exchange.Trust(ask->server);
        std::optional<FeedAddress> home = ask->home;
        if (home) exchange.Trust(*home);
        auto finish = [&]() -> JobStep {
            hook.Set(nullptr);
            return [this, outcome] { Synced(outcome); };
        };
        // An account with a known home skips discovery. A home found here is reported in the
        // outcome, and Synced stores it for the next sync. A home without calendars is still a
        // home, so that answer does not stop the sync.
        if (!home) {
            const caldav::Discovery d = caldav::Discover(exchange, kXml, ask->server);
            if (d.failure && d.failure.problem != caldav::AccountProblem::NoCalendars) {
                outcome->failure = d.failure;
                return finish();
            }
            home = d.home;
            outcome->home = d.home.Url();
            exchange.Trust(*home);
        }
        // What the user changed goes first: a sync after it brings it back.
        for (const caldav::PendingChange& c : ask->changes) {
            const auto at = ask->calendarOfKey.find(c.calendar);
            if (at == ask->calendarOfKey.end()) continue;
            caldav::WriteResult w =
                caldav::WriteObject(exchange, at->second, c.href, c.etag, c.data);
            const bool unreachable = w.failure.problem == caldav::AccountProblem::Network ||
                                     w.failure.problem == caldav::AccountProblem::WrongPassword;
            // The change that could not be sent is left out of `written`, so it stays queued for
            // the next sync. Those sent before it are already recorded and are still settled by
            // Synced.
            if (unreachable) {
                outcome->failure = w.failure;
                return finish();
            }
            outcome->written.emplace_back(c, std::move(w));
        }
        const caldav::Discovery listed = caldav::ListCalendars(exchange, kXml, *home);
        if (listed.failure && listed.failure.problem != caldav::AccountProblem::NoCalendars) {
            outcome->failure = listed.failure;
            return finish();
        }
        outcome->listed = listed.calendars;
        for (std::size_t i = 0; i < ask->calendars.size(); ++i) {
            CalendarResult r;
            r.key = ask->calendars[i].first;
            r.copy = std::move(ask->copies[i]);
            const auto remote = std::find_if(listed.calendars.begin(), listed.calendars.end(),
                                             [&](const caldav::RemoteCalendar& c) {
                                                 return c.address.pathAndQuery ==
                                                        ask->calendars[i].second.pathAndQuery;
                                             });
            // A calendar the server no longer lists fails alone, as a 404, and the others go on.
            // Synced ignores the copy of a failed result, so the events last read stay in view.
            if (remote == listed.calendars.end()) {
                r.failure.problem = caldav::AccountProblem::ServerError;
                r.failure.httpStatus = 404;
            } else {
                const caldav::SyncResult s =
                    caldav::SyncCalendar(exchange, kXml, *remote, ask->range, r.copy);
                r.failure = s.failure;
                r.changed = s.changed || s.fullRead;
                // No connection or a refused password would stop the remaining calendars too, so
                // these become the account's failure and end the loop. Calendars not reached get
                // no result and keep their present copies. Other failures stay with their own
                // calendar.
                if (s.failure.problem == caldav::AccountProblem::Network ||
                    s.failure.problem == caldav::AccountProblem::WrongPassword)
                    outcome->failure = s.failure;
            }
            outcome->calendars.push_back(std::move(r));
            if (outcome->failure) break;
        }
        return finish();
    });
}

// Runs on the window's thread when a job has ended. The written changes are settled first and the
// synced copies taken in next, so that a copy read after the writes has the last word. Recording
// the fetch comes before the final Plan, which relies on the new schedule state.
void AccountScheduler::Synced(const std::shared_ptr<SyncOutcome>& outcome) {
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return e.id == outcome->account; });
    // The account was removed during the sync, so its results are dropped and nothing is stored
    // for it.
    if (entry == entries_.end()) return Plan();
    entry->syncing = false;
    AccountStatus& status = entry->status;
    status.conflict = false;
    bool changesLeft = false;
    for (const auto& [sent, result] : outcome->written) {
        // Compares the whole change, not just its address. If the user edited the event again
        // during the sync, the queue no longer holds what was sent, and the newer edit must stay.
        const auto queued = std::find(changes_.begin(), changes_.end(), sent);
        if (result.failure.problem == caldav::AccountProblem::Conflict) {
            // Another device's version stands: the server's copy is shown.
            status.conflict = true;
            for (const CalendarAccount& a : state_.Accounts())
                for (const AccountCalendar& c : a.calendars)
                    if (ToUtf8(c.key) == sent.calendar) {
                        caldav::CalendarCopy& copy = copies_[c.key];
                        if (result.serverCopy)
                            copy.objects[sent.href] = *result.serverCopy;
                        else
                            copy.objects.erase(sent.href);
                    }
        }
        if (queued != changes_.end()) {
            changes_.erase(queued);
            changesLeft = true;
        } else if (!result.failure && !result.etag.empty()) {
            // Changed again meanwhile: the next write checks against the version just made.
            for (caldav::PendingChange& c : changes_)
                if (c.account == sent.account && c.href == sent.href) c.etag = result.etag;
        }
    }
    // Saved even when nothing left the queue, since a waiting change may have received a new etag.
    if (changesLeft || !outcome->written.empty()) SaveChanges();
    for (CalendarResult& r : outcome->calendars) {
        if (r.failure || !r.changed) continue;
        if (!folder_.empty())
            WriteFeedCopy(CopyPath(folder_, r.key), caldav::WriteCopyText(r.copy));
        copies_[r.key] = std::move(r.copy);
    }
    std::size_t events = 0;
    for (const CalendarAccount& a : state_.Accounts())
        if (a.id == outcome->account)
            for (const AccountCalendar& c : a.calendars)
                if (c.enabled && copies_.count(c.key)) events += copies_[c.key].objects.size();
    // A failure of the whole account comes first. Otherwise a failed calendar stands for the
    // account, the last one in the list if there are several.
    status.failure = outcome->failure;
    if (!status.failure)
        for (const CalendarResult& r : outcome->calendars)
            if (r.failure) status.failure = r.failure;
    RecordFetch(status.state, now_(), OutcomeOf(status.failure), events, kAccountSyncInterval,
                status.failure.httpStatus);
    // What the server said of the account: its home, its calendars' names and writability.
    const auto account =
        std::find_if(state_.Accounts().begin(), state_.Accounts().end(),
                     [&](const CalendarAccount& a) { return a.id == outcome->account; });
    if (account != state_.Accounts().end()) {
        CalendarAccount renewed = *account;
        if (!outcome->home.empty()) renewed.home = outcome->home;
        for (AccountCalendar& c : renewed.calendars)
            for (const caldav::RemoteCalendar& r : outcome->listed)
                if (r.address.Url() == c.address) {
                    c.name = FromUtf8(r.name);
                    c.writable = r.writable;
                }
        ShowCopies();
        // Stored just when something differs, so that an ordinary sync does not announce a change
        // of accounts.
        if (renewed != *account) {
            std::vector<CalendarAccount> all = state_.Accounts();
            for (CalendarAccount& a : all)
                if (a.id == renewed.id) a = renewed;
            // This may come back into FollowAccounts through the observer, which replaces
            // entries_. `entry`, `status` and `account` must not be used after it; the id below is
            // taken from the outcome for that reason.
            state_.SetAccounts(std::move(all));
        }
    }
    if (onStatus_) onStatus_(outcome->account);
    Plan();
}

// Builds anew what the program displays of the enabled calendars. It must follow every change to
// copies_ or changes_ that should become visible.
void AccountScheduler::ShowCopies() {
    std::vector<SubscribedCalendar> shown;
    for (const CalendarAccount& a : state_.Accounts()) {
        for (const AccountCalendar& c : a.calendars) {
            if (!c.enabled) continue;
            // A copy by value: the queued changes are laid over this one, and copies_ goes on
            // holding what the server has.
            caldav::CalendarCopy copy =
                copies_.count(c.key) ? copies_[c.key] : caldav::CalendarCopy{};
            caldav::LayChangesOver(copy, changes_, ToUtf8(a.id), ToUtf8(c.key));
            // A calendar never read and without queued changes is left out rather than shown as
            // empty. One that was read and has no events is shown.
            if (copy.objects.empty() && !copies_.count(c.key)) continue;
            SubscribedCalendar s;
            s.calendar = std::make_shared<const ical::Calendar>(
                caldav::CalendarOfCopy(copy, ToUtf8(c.name)));
            s.colour = c.colour;
            s.daysOff = c.daysOff;
            s.lead = c.reminder;
            if (c.writable) {
                s.writableKey = ToUtf8(c.key);
                // Links an event's uid to its object's address and etag, which a later edit needs
                // to name what it changes. Events that share a uid within one object lead to the
                // same entry.
                for (const auto& [href, object] : copy.objects) {
                    const ical::ReadResult read = ical::ReadCalendar(object.data);
                    for (const ical::Event& e : read.calendar.events)
                        s.objects[e.uid] = {href, object.etag};
                }
            }
            shown.push_back(std::move(s));
        }
    }
    state_.SetAccountCalendars(std::move(shown));
}

void AccountScheduler::SaveChanges() {
    if (!folder_.empty()) WriteFeedCopy(folder_ / kChangesFile, caldav::WriteChangesText(changes_));
    CountWaiting();
}

void AccountScheduler::CountWaiting() {
    for (Entry& e : entries_) {
        const std::string id = ToUtf8(e.id);
        e.status.waiting = static_cast<int>(
            std::count_if(changes_.begin(), changes_.end(),
                          [&](const caldav::PendingChange& c) { return c.account == id; }));
    }
}

// The pointer leads into entries_, which FollowAccounts replaces, so callers must not keep it.
// Null for an unknown account.
const AccountStatus* AccountScheduler::Status(const std::wstring& accountId) const {
    for (const Entry& e : entries_)
        if (e.id == accountId) return &e.status;
    return nullptr;
}

std::wstring AccountScheduler::StatusText(const std::wstring& accountId) const {
    const AccountStatus* s = Status(accountId);
    if (!s) return {};
    std::optional<LocalMinute> last;
    if (s->state.lastSuccess) last = LocalMinuteOf(*s->state.lastSuccess);
    return caldav::AccountStatusText(s->state, last, LocalNow().date, s->failure, s->conflict,
                                     s->waiting);
}

void AccountScheduler::DiscoverAccount(const std::wstring& typedServer, AccountLogin login,
                                       std::function<void(const AccountDiscovery&)> done) {
    auto found = std::make_shared<AccountDiscovery>();
    const std::optional<FeedAddress> server = caldav::ServerAddressOf(typedServer);
    // Here `done` runs before this method returns; in the other case it runs later, from the
    // message handler. Callers must be ready for both.
    if (!server || !worker_) {
        found->failure.problem = caldav::AccountProblem::NotCalDav;
        done(*found);
        return;
    }
    found->server = server->Url();
    // Held by pointer because what a lambda captures by value is const inside it, and the job
    // still has to clear the password.
    auto shared = std::make_shared<AccountLogin>(std::move(login));
    const FetchTimeouts timeouts = timeouts_;
    worker_->Enqueue([found, shared, server = *server, timeouts,
                      done = std::move(done)](CancelHook& hook) -> JobStep {
        DavExchange exchange(shared->user, shared->password, timeouts);
        SecureZeroMemory(shared->password.data(), shared->password.size());
        shared->password.clear();
        hook.Set([&exchange] { exchange.Cancel(); });
        exchange.Trust(server);
        const caldav::Discovery d = caldav::Discover(exchange, kXml, server);
        hook.Set(nullptr);
        found->failure = d.failure;
        found->home = d.failure.problem == caldav::AccountProblem::None ? d.home.Url() : L"";
        found->calendars = d.calendars;
        return [found, done] { done(*found); };
    });
}

// ---- EventEditor

ical::WriteClock AccountScheduler::Clock() const {
    // Points to members of this object, so the clock must not outlive the scheduler.
    return {localZone_.get(), &zones_, static_cast<ical::Seconds>(now_())};
}

// Finds a calendar by its UTF-8 key across the accounts. Both pointers lead into the account list
// and last until that list is replaced. `calendar` is left untouched when nothing is found, so
// callers test the account first.
const CalendarAccount* AccountScheduler::AccountOfCalendar(const std::string& calendarKey,
                                                           const AccountCalendar** calendar) const {
    for (const CalendarAccount& a : state_.Accounts())
        for (const AccountCalendar& c : a.calendars)
            if (ToUtf8(c.key) == calendarKey) {
                if (calendar) *calendar = &c;
                return &a;
            }
    return nullptr;
}

std::vector<WritableCalendar> AccountScheduler::WritableCalendars() const {
    std::vector<WritableCalendar> out;
    for (const CalendarAccount& a : state_.Accounts())
        for (const AccountCalendar& c : a.calendars)
            if (c.enabled && c.writable) out.push_back({ToUtf8(c.key), c.name, c.colour});
    return out;
}

// Reads the event with the queued changes laid over, so the editor opens on what the user last
// saved, even if the server does not have it yet. Empty when the calendar or the object is gone.
std::optional<EventFields> AccountScheduler::Fields(const EventSource& source,
                                                    EditScope scope) const {
    const AccountCalendar* calendar = nullptr;
    const CalendarAccount* account = AccountOfCalendar(source.calendarKey, &calendar);
    if (!account) return std::nullopt;
    auto copy = copies_.count(calendar->key) ? copies_.at(calendar->key) : caldav::CalendarCopy{};
    caldav::LayChangesOver(copy, changes_, ToUtf8(account->id), source.calendarKey);
    const auto object = copy.objects.find(source.href);
    if (object == copy.objects.end()) return std::nullopt;
    return ical::ReadEventFields(object->second.data, source, scope, Clock());
}

bool AccountScheduler::Queue(caldav::PendingChange change) {
    // Taken out first, because `change` is moved into the queue on the next line.
    const std::wstring account = FromUtf8(change.account);
    caldav::QueueChange(changes_, std::move(change));
    // On the disk before the sync is asked for, so the change outlasts a program that ends before
    // the server has answered.
    SaveChanges();
    ShowCopies();
    RefreshNow(account);
    if (onStatus_) onStatus_(account);
    return true;
}

bool AccountScheduler::AddEvent(const std::string& calendarKey, const EventFields& event) {
    const AccountCalendar* calendar = nullptr;
    const CalendarAccount* account = AccountOfCalendar(calendarKey, &calendar);
    if (!account || !calendar->writable || !calendar->enabled) return false;
    const std::optional<FeedAddress> at = AddressOf(calendar->address);
    if (!at) return false;
    const std::string uid = ical::NewUid();
    // The object's address is the calendar's path plus the uid: /cal/work and uid abc give
    // /cal/work/abc.ics, with the slash added if missing. The etag is empty since the server has
    // no version of it yet.
    std::string path = ToUtf8(at->pathAndQuery);
    if (path.empty() || path.back() != '/') path += '/';
    return Queue({ToUtf8(account->id), calendarKey, path + uid + ".ics", "",
                  ical::NewEventObject(event, uid, Clock())});
}

bool AccountScheduler::ChangeEvent(const EventSource& source, EditScope scope,
                                   const EventFields& event) {
    const AccountCalendar* calendar = nullptr;
    const CalendarAccount* account = AccountOfCalendar(source.calendarKey, &calendar);
    if (!account) return false;
    auto copy = copies_.count(calendar->key) ? copies_[calendar->key] : caldav::CalendarCopy{};
    // Starting from the copy with queued changes keeps an earlier unsent edit of the same object:
    // the new text is built on top of it. The object's etag goes along so that the server can tell
    // whether another device changed it first.
    caldav::LayChangesOver(copy, changes_, ToUtf8(account->id), source.calendarKey);
    const auto object = copy.objects.find(source.href);
    if (object == copy.objects.end()) return false;
    const auto changed =
        ical::ChangeEventInObject(object->second.data, source, scope, event, Clock());
    if (!changed) return false;
    return Queue(
        {ToUtf8(account->id), source.calendarKey, source.href, object->second.etag, *changed});
}

bool AccountScheduler::DeleteEvent(const EventSource& source, EditScope scope) {
    const AccountCalendar* calendar = nullptr;
    const CalendarAccount* account = AccountOfCalendar(source.calendarKey, &calendar);
    if (!account) return false;
    auto copy = copies_.count(calendar->key) ? copies_[calendar->key] : caldav::CalendarCopy{};
    caldav::LayChangesOver(copy, changes_, ToUtf8(account->id), source.calendarKey);
    const auto object = copy.objects.find(source.href);
    if (object == copy.objects.end()) return false;
    // Removing the whole object is queued as a change with empty data. Removing part of a
    // repeating event rewrites the object instead: deleting one Monday of a weekly event leaves
    // the object in place without that occurrence.
    if (scope == EditScope::Series || !source.Repeats())
        return Queue(
            {ToUtf8(account->id), source.calendarKey, source.href, object->second.etag, ""});
    const auto without = ical::DeleteOccurrenceFromObject(object->second.data, source, Clock());
    if (!without) return false;
    return Queue(
        {ToUtf8(account->id), source.calendarKey, source.href, object->second.etag, *without});
}

LRESULT AccountScheduler::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case kStepMessage:
        // Steps handed back by the worker run here, on the window's thread, which is why Synced
        // and the discovery callback can use the program's state without locks.
        if (std::unique_ptr<JobStep> step = TakeJobStep(lp)) (*step)();
        return 0;
    case WM_TIMER:
        if (wp == kPlanTimer) {
            Plan();
            return 0;
        }
        break;
    // The timer's wait was worked out from the old clock, so it is worked out again.
    case WM_TIMECHANGE:
        Plan();
        return 0;
    case WM_POWERBROADCAST:
        if (wp == PBT_APMRESUMEAUTOMATIC || wp == PBT_APMRESUMESUSPEND) RefreshNow();
        return TRUE;
    }
    return DefaultHandling(msg, wp, lp);
}

} // namespace tulma
