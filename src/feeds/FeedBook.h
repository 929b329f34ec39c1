// The subscribed feeds as the program fetched them: each one's schedule and
// the calendar of its last good copy, by the subscription's id. The copy on
// the disk and the fetching itself are the owner's; this decides what an
// answer changes, so a failure never loses the last good copy and a copy
// that no longer reads is dropped and fetched again.
#pragma once
#include "feeds/FeedSchedule.h"
#include "ical/Calendar.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

struct FeedEntry {
    std::wstring id;
    FeedState state;
    // The last good copy read; null while there is none.
    std::shared_ptr<const ical::Calendar> calendar;
    bool fetching = false; // asked of the fetcher, no answer yet
};

// What one fetch brought back.
struct FeedAnswer {
    FetchOutcome outcome = FetchOutcome::OtherError;
    int httpStatus = 0;
    std::string body; // Ok only
    std::wstring etag, lastModified;
    std::wstring movedTo; // every hop a permanent move: the address to keep; else empty
};

// What the owner does after an answer.
struct AnswerUse {
    bool known = false;       // the id is still followed
    bool writeCopy = false;   // the body is the new last good copy
    bool newCalendar = false; // the shown events changed
    // The subscription's stored fields to renew after a success: the
    // validators (unless keepValidators), the feed's name and a moved
    // address (each unless empty).
    bool renewStored = false;
    bool keepValidators = false;
    std::wstring etag, lastModified, feedName, address;
};

class FeedBook {
  public:
    // The ids of the subscriptions, in order: new ones are due at once,
    // those no longer listed are dropped with their copies.
    void Follow(const std::vector<std::wstring>& ids);
    const std::vector<FeedEntry>& Entries() const { return entries_; }
    const FeedEntry* Find(std::wstring_view id) const;

    // A copy kept from an earlier run; false when it does not read as a
    // calendar (the owner deletes it; the feed is fetched as before).
    bool AdoptStoredCopy(std::wstring_view id, std::string_view bytes);

    // The feeds to ask for now (marked as fetching) and when another comes due.
    FetchPlan TakeDue(FeedSeconds now);
    // A resume from sleep or "지금 새로 고침": every feed due at once.
    void AskAll();
    void Ask(std::wstring_view id);

    // A finished fetch of `id` at `now`.
    AnswerUse Record(std::wstring_view id, FeedAnswer answer, FeedSeconds now);

  private:
    FeedEntry* FindEntry(std::wstring_view id);
    std::vector<FeedEntry> entries_;
};

} // namespace tulma
