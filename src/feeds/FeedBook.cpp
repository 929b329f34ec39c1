/*
 * Keeps one entry per followed feed and carries it through a cycle: TakeDue marks the due ones as
 * fetching, and Record takes the answer, clears the mark and replaces the calendar only when the
 * new body reads. Each feed handed out by TakeDue needs its Record call, on failure as well,
 * because a marked feed is left out of later plans. An answer may come after its feed was dropped
 * by Follow; it then changes nothing and `known` stays false.
 */
#include "feeds/FeedBook.h"

#include "core/Utf8.h"

#include <algorithm>
#include <utility>

namespace tulma {

// Kept entries are moved with their state, calendar and fetching mark, so a changed order does not
// disturb a running fetch. Each id should be listed once, as its entry is moved out of the old
// list.
void FeedBook::Follow(const std::vector<std::wstring>& ids) {
    std::vector<FeedEntry> next;
    next.reserve(ids.size());
    for (const std::wstring& id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const FeedEntry& e) { return e.id == id; });
        if (it != entries_.end()) {
            next.push_back(std::move(*it));
        } else {
            FeedEntry e;
            e.id = id;
            next.push_back(std::move(e));
        }
    }
    entries_ = std::move(next);
}

const FeedEntry* FeedBook::Find(std::wstring_view id) const {
    for (const FeedEntry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

FeedEntry* FeedBook::FindEntry(std::wstring_view id) {
    return const_cast<FeedEntry*>(std::as_const(*this).Find(id));
}

// Leaves lastAttempt and lastSuccess alone, so a feed not yet tried in this run stays due at once
// despite its copy.
bool FeedBook::AdoptStoredCopy(std::wstring_view id, std::string_view bytes) {
    FeedEntry* e = FindEntry(id);
    if (!e) return false;
    ical::ReadResult read = ical::ReadCalendar(bytes);
    if (read.status != ical::ReadStatus::Ok) return false;
    e->state.interval = RefreshInterval(read.calendar.refreshInterval);
    e->state.events = read.calendar.events.size();
    e->calendar = std::make_shared<const ical::Calendar>(std::move(read.calendar));
    return true;
}

FetchPlan FeedBook::TakeDue(FeedSeconds now) {
    // One asked already waits for its answer, which plans it anew.
    std::vector<FeedState> states;
    std::vector<std::size_t> index;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].fetching) {
            states.push_back(entries_[i].state);
            index.push_back(i);
        }
    FetchPlan plan = PlanFetches(states, now);
    // The plan counts within `states`; this turns its indexes into those of entries_. With three
    // entries and the second being fetched, `index` is {0, 2}, and a due 1 becomes 2.
    for (std::size_t& due : plan.due) {
        due = index[due];
        entries_[due].fetching = true;
    }
    return plan;
}

void FeedBook::AskAll() {
    // For a feed being fetched the running answer settles this, since RecordFetch clears the
    // request.
    for (FeedEntry& e : entries_)
        e.state.fetchAsked = true;
}

void FeedBook::Ask(std::wstring_view id) {
    if (FeedEntry* e = FindEntry(id)) e->state.fetchAsked = true;
}

AnswerUse FeedBook::Record(std::wstring_view id, FeedAnswer answer, FeedSeconds now) {
    AnswerUse use;
    FeedEntry* e = FindEntry(id);
    if (!e) return use;
    use.known = true;
    e->fetching = false;
    std::optional<FeedSeconds> wish;
    if (answer.outcome == FetchOutcome::Ok) {
        ical::ReadResult read = ical::ReadCalendar(answer.body);
        if (read.status != ical::ReadStatus::Ok) {
            // Changed before RecordFetch sees it, so an unreadable body counts as a failure and is
            // retried, while the calendar held so far stays.
            answer.outcome = FetchOutcome::NotICalendar;
        } else {
            wish = read.calendar.refreshInterval;
            use.writeCopy = true;
            use.newCalendar = true;
            // The wish and the name are read first because the calendar is moved away just below.
            use.feedName = FromUtf8(read.calendar.name);
            e->calendar = std::make_shared<const ical::Calendar>(std::move(read.calendar));
        }
    }
    // Counted after the exchange: the new copy's events on success, otherwise those of the copy
    // still held.
    const std::size_t events = e->calendar ? e->calendar->events.size() : 0;
    RecordFetch(e->state, now, answer.outcome, events, wish, answer.httpStatus);
    if (IsSuccess(answer.outcome)) {
        use.renewStored = true;
        // A new copy comes with its own validators, none meaning none; a 304
        // that names none leaves those of the copy it confirmed.
        use.keepValidators = answer.outcome == FetchOutcome::NotModified && answer.etag.empty() &&
                             answer.lastModified.empty();
        use.etag = std::move(answer.etag);
        use.lastModified = std::move(answer.lastModified);
        use.address = std::move(answer.movedTo);
    }
    return use;
}

} // namespace tulma
