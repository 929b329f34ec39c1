/*
 * Drives the feeds in a loop on the window's thread. FollowSubscriptions brings the book in line
 * with the state's list, Plan hands the due feeds to the worker and sets one timer for the next,
 * and the worker's answer comes back as a window message. Fetched then records it, stores the
 * copy, passes what was learnt to the state and plans again. EventsChanged is the step that turns
 * the calendars held into the days the state shows. Since answers, timers and state changes meet
 * on one thread, the members need no lock.
 */
#include "win32/app/FeedScheduler.h"

#include "feeds/FeedAddress.h"
#include "feeds/EventDays.h"
#include "feeds/FeedCopies.h"
#include "feeds/FeedStatusText.h"
#include "core/Texts.h"
#include "win32/app/SystemZones.h"
#include "win32/base/LocalTime.h"

#include <shlobj.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace tulma {
namespace {

constexpr UINT_PTR kPlanTimer = 1;
// SetTimer's longest wait is about 24.8 days.
constexpr std::int64_t kLongestWaitMs = 24LL * 24 * 60 * 60 * 1000;

// The subscriptions to fetch: on, with an address that reads.
bool ToFetch(const CalendarSubscription& c) {
    // Plan dereferences the parsed address without a test of its own and counts on this filter.
    return c.enabled && ReadFeedAddress(c.address).address.has_value();
}

// UTC seconds as the local date and minute.
LocalMinute LocalMinuteOf(FeedSeconds utc) {
    // FILETIME counts 100 ns from 1601; the epoch is 11,644,473,600 s later.
    const auto ticks = static_cast<ULONGLONG>((utc + 11644473600LL) * 10000000LL);
    // The cast keeps the low 32 bits, the shift gives the high ones. UTC second 0 becomes
    // 116,444,736,000,000,000 ticks, which is 1970-01-01 00:00.
    const FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME universal{}, local{};
    if (!FileTimeToSystemTime(&file, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        local = universal;
    // The time as minutes since midnight: 13:05 gives 785.
    return {{local.wYear, local.wMonth, local.wDay}, local.wHour * 60 + local.wMinute};
}

} // namespace

std::filesystem::path FeedCopyFolder() {
    PWSTR folder = nullptr;
    std::filesystem::path path;
    // On failure the path stays empty, which the scheduler takes as "no copies": none is read and
    // none is written.
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &folder)))
        path = std::filesystem::path(folder) / L"Tulma Calendar";
    // The shell allocates the string, and it is to be freed after a failure as well; null is
    // accepted.
    CoTaskMemFree(folder);
    return path;
}

FeedScheduler::FeedScheduler(ProgramState& state, std::filesystem::path copyFolder,
                             std::function<FeedSeconds()> now)
    : state_(state), folder_(std::move(copyFolder)), now_(std::move(now)) {
    // A top-level window, hidden: WM_POWERBROADCAST does not reach a
    // message-only one.
    CreateOwnWindow({kClassName}, WS_EX_TOOLWINDOW, L"", WS_POPUP, 0, 0, 0, 0, nullptr);
    // The worker reports to this window, so without one there is no worker, and Plan does nothing.
    if (hwnd_) worker_ = std::make_unique<FeedFetchWorker>(hwnd_, kFetchedMessage);
    state_.Observe([this](const StateChange& change) {
        if (change.loaded || change.calendars) FollowSubscriptions();
        if (change.accountEvents) EventsChanged();
    });
    state_.SetRefresher([this](const std::wstring& id) { RefreshNow(id); });
    state_.SetFeedStatusWording([this](const std::wstring& id) { return StatusOf(id); });
    // Catches a state that was loaded before the observer above was in place.
    if (state_.Loaded()) FollowSubscriptions();
}

FeedScheduler::~FeedScheduler() {
    // Both callbacks hold `this`, so the state must let go of them first.
    state_.SetRefresher(nullptr);
    state_.SetFeedStatusWording(nullptr);
    // No answer comes after this.
    if (worker_) worker_->Stop();
    worker_.reset();
    // Last, because the worker was given this window's handle to post to.
    DestroyOwnWindow();
}

// Compares the feeds to fetch with those in the book. The same ids in the same order need at most
// a new expansion; otherwise the book follows the new list and the copies on disk are dropped or
// adopted to match.
void FeedScheduler::FollowSubscriptions() {
    std::vector<std::wstring> ids;
    for (const CalendarSubscription& c : state_.Subscriptions())
        if (ToFetch(c)) ids.push_back(c.id);
    std::vector<std::wstring> before;
    for (const FeedEntry& e : book_.Entries())
        before.push_back(e.id);
    // Colours, "쉬는 날로 표시", on/off or the reminders may have changed.
    std::vector<std::tuple<std::wstring, Colour, bool, bool, int>> looks;
    for (const CalendarSubscription& c : state_.Subscriptions())
        looks.emplace_back(c.id, c.colour, c.daysOff, c.enabled, c.reminder);
    const bool looksChanged = looks != shownLooks_;
    shownLooks_ = std::move(looks);
    // `before` had to be read ahead of Follow, which changes the entries it came from.
    if (ids == before) {
        if (looksChanged) EventsChanged();
        return Plan();
    }
    book_.Follow(ids);
    // The copies of subscriptions removed go with them; a new one's copy
    // (from an earlier run) is shown until its fetch answers.
    for (const std::wstring& id : before)
        if (std::find(ids.begin(), ids.end(), id) == ids.end() &&
            std::none_of(state_.Subscriptions().begin(), state_.Subscriptions().end(),
                         [&](const CalendarSubscription& c) { return c.id == id; }))
            DropFeedCopy(FeedCopyPath(folder_, id));
    // A feed that was only switched off kept its file above, so switching it on again finds the
    // copy here.
    for (const std::wstring& id : ids) {
        if (std::find(before.begin(), before.end(), id) != before.end() || folder_.empty())
            continue;
        const auto path = FeedCopyPath(folder_, id);
        // Bytes the book refuses are deleted, so they are not read again at the next start.
        if (const auto bytes = ReadFeedCopy(path))
            if (!book_.AdoptStoredCopy(id, *bytes)) DropFeedCopy(path);
    }
    EventsChanged();
    Plan();
}

// Asking only notes the wish in the book; Plan is what sends the request.
void FeedScheduler::RefreshNow() {
    book_.AskAll();
    Plan();
}

void FeedScheduler::RefreshNow(const std::wstring& id) {
    book_.Ask(id);
    Plan();
}

std::wstring FeedScheduler::StatusOf(const std::wstring& id) const {
    const FeedEntry* e = book_.Find(id);
    // Not in the book: switched off, removed, or with an address that does not read.
    if (!e) return {};
    // A running fetch hides the result of the one before it.
    if (e->fetching) return texts::kFeedFetching.Get();
    std::optional<LocalMinute> lastSuccess;
    if (e->state.lastSuccess) lastSuccess = LocalMinuteOf(*e->state.lastSuccess);
    const auto error = systemErrors_.find(id);
    return FeedStatusText(e->state, lastSuccess, LocalNow().date,
                          error == systemErrors_.end() ? 0 : error->second);
}

// Safe to call at any time to bring requests and timer up to date: it sends what is due now and
// replaces the timer.
void FeedScheduler::Plan() {
    if (!hwnd_ || !worker_) return;
    const FeedSeconds now = now_();
    const FetchPlan plan = book_.TakeDue(now);
    // The numbers in `due` index Entries(), so the book must not change inside this loop.
    for (const std::size_t i : plan.due) {
        const FeedEntry& e = book_.Entries()[i];
        const auto c = std::find_if(state_.Subscriptions().begin(), state_.Subscriptions().end(),
                                    [&](const CalendarSubscription& s) { return s.id == e.id; });
        if (c == state_.Subscriptions().end()) continue;
        FeedFetchRequest request;
        request.address = *ReadFeedAddress(c->address).address;
        // Validators only for a copy still held: without it a 304 would leave nothing.
        if (e.calendar) {
            request.etag = c->etag;
            request.lastModified = c->lastModified;
        }
        // The answer arrives through this thread's message loop, so the number is stored before
        // Fetched can look for it, however quick the worker is.
        asked_[worker_->Enqueue(std::move(request))] = e.id;
    }
    if (!plan.due.empty()) state_.FeedStatusChanged();
    // A SetTimer timer repeats until killed; without this an old one would go on firing when
    // nothing is planned next.
    KillTimer(hwnd_, kPlanTimer);
    if (plan.next) {
        // A second late rather than early: the plan then finds it due.
        const std::int64_t wait =
            std::clamp<std::int64_t>((*plan.next - now) * 1000 + 1000, 0, kLongestWaitMs);
        // Due in an hour gives 3,601,000 ms. A wait cut to 24 days just plans again when it ends.
        SetTimer(hwnd_, kPlanTimer, static_cast<UINT>(wait), nullptr);
    }
}

void FeedScheduler::Fetched(std::uint64_t requestId, FeedFetchResult result) {
    const auto asked = asked_.find(requestId);
    // A number that is not waiting for an answer is ignored.
    if (asked == asked_.end()) return;
    const std::wstring id = std::move(asked->second);
    asked_.erase(asked);
    FeedAnswer answer;
    answer.outcome = result.outcome;
    answer.httpStatus = result.httpStatus;
    answer.body = std::move(result.body);
    answer.etag = std::move(result.etag);
    answer.lastModified = std::move(result.lastModified);
    if (result.movedPermanently && result.redirectsFollowed > 0)
        answer.movedTo = result.finalAddress.Url();
    // Copied, since Record takes the answer away and the file is written only after the book has
    // judged it.
    const std::string body = answer.body;
    systemErrors_[id] = result.systemError;
    const AnswerUse use = book_.Record(id, std::move(answer), now_());
    // The subscription went while its fetch ran: neither the disk nor the state gets anything of
    // the answer.
    if (!use.known) return Plan();

    // A copy that could not be written is fetched whole again next time.
    bool written = true;
    if (use.writeCopy) written = !folder_.empty() && WriteFeedCopy(FeedCopyPath(folder_, id), body);
    if (use.newCalendar) EventsChanged();
    if (use.renewStored) {
        const auto c = std::find_if(state_.Subscriptions().begin(), state_.Subscriptions().end(),
                                    [&](const CalendarSubscription& s) { return s.id == id; });
        if (c != state_.Subscriptions().end()) {
            // Starts from the subscription as it is, so whatever the answer left empty keeps its
            // old value.
            CalendarSubscription renewed = *c;
            if (!use.keepValidators) {
                renewed.etag = written ? use.etag : L"";
                renewed.lastModified = written ? use.lastModified : L"";
            }
            if (!use.feedName.empty()) renewed.feedName = use.feedName;
            if (!use.address.empty()) renewed.address = use.address;
            state_.RenewSubscription(renewed);
        }
    }
    state_.FeedStatusChanged();
    // The answer may have moved this feed's next due time.
    Plan();
}

void FeedScheduler::EventsChanged() {
    // Expanded here: a feed of 5,000 events takes about 16 ms, once an hour.
    std::vector<SubscribedCalendar> shown;
    for (const CalendarSubscription& c : state_.Subscriptions())
        if (const FeedEntry* e = book_.Find(c.id); e && e->calendar && c.enabled)
            shown.push_back({e->calendar, c.colour, c.daysOff, c.reminder});
    for (const SubscribedCalendar& c : state_.AccountCalendars())
        shown.push_back(c);
    const CivilDate today = LocalNow().date;
    expandedFor_ = today;
    // Nothing to show and nothing shown. If the state still holds events, the empty set must go
    // through to clear them.
    if (shown.empty() && state_.Events().Empty()) return;
    const auto [first, last] = EventDays::WindowAround(today);
    // Asked for at each expansion, so a changed system zone counts from the next one on.
    const std::unique_ptr<ical::Zone> local = CurrentSystemZone();
    state_.SetEvents(
        EventDays(shown, first, last, *local, &zones_, EventDays::ReminderDaysAround(today)));
    if (onEventsChanged_) onEventsChanged_();
}

void FeedScheduler::DayShown(const CivilDate& today) {
    // Before the first expansion there is nothing to renew.
    if (expandedFor_ && !EventDays::SameWindow(*expandedFor_, today)) EventsChanged();
}

LRESULT FeedScheduler::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case kFetchedMessage:
        // The report travels as a pointer in lParam; taking it into the unique_ptr frees it here.
        if (std::unique_ptr<FeedFetchReport> report = TakeFeedFetchReport(lp))
            Fetched(report->requestId, std::move(report->result));
        return 0;
    case WM_TIMER:
        if (wp == kPlanTimer) {
            Plan();
            return 0;
        }
        break;
    case WM_TIMECHANGE:
        DayShown(LocalNow().date);
        // The timer counts elapsed time while due times follow the clock, so a clock that was set
        // needs a new plan.
        Plan();
        return 0;
    case WM_POWERBROADCAST:
        if (wp == PBT_APMRESUMEAUTOMATIC || wp == PBT_APMRESUMESUSPEND) {
            // The date may have changed during sleep, so the window of days is checked before the
            // feeds are asked.
            DayShown(LocalNow().date);
            RefreshNow();
        }
        return TRUE;
    }
    return DefaultHandling(msg, wp, lp);
}

} // namespace tulma
