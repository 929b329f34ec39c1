// Keeps the subscribed feeds fresh: the last good copies read from the disk
// at start (so their events show before the network answers), each feed
// fetched on the worker thread at start, when due, after a resume from
// sleep and on "지금 새로 고침", the answers recorded and a new copy written
// whole. The subscriptions are the state's; what a fetch learns about one
// (validators, the feed's name, a permanent move) goes back to the state.
//
// Reading a new copy happens here, on the window's thread: the reader does
// a feed of 5,000 events in about 16 ms, far below what a user notices,
// and the answer comes only hourly.
#pragma once
#include "feeds/FeedBook.h"
#include "settings/ProgramState.h"
#include "win32/app/SystemZones.h"
#include "win32/base/Window.h"
#include "win32/net/FeedFetchWorker.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tulma {

// %LOCALAPPDATA%\Tulma Calendar; empty when the system names no such folder.
std::filesystem::path FeedCopyFolder();

class FeedScheduler : public WindowBase<FeedScheduler> {
  public:
    static constexpr wchar_t kClassName[] = L"TulmaFeedScheduler";
    static constexpr UINT kFetchedMessage = WM_APP + 40;

    // `now` gives UTC seconds.
    FeedScheduler(ProgramState& state, std::filesystem::path copyFolder,
                  std::function<FeedSeconds()> now);
    ~FeedScheduler();

    // Every feed fetched at once ("지금 새로 고침", a resume).
    void RefreshNow();
    // One feed fetched at once ("지금 새로 고침" on the options' page).
    void RefreshNow(const std::wstring& id);
    const FeedBook& Book() const { return book_; }
    // Today as the clock shows it: in another month than the events were
    // expanded for, they are expanded anew around it, without a fetch.
    void DayShown(const CivilDate& today);
    // Runs when the events to show changed: a copy read or fetched, a
    // subscription gone.
    void SetOnEventsChanged(std::function<void()> changed) {
        onEventsChanged_ = std::move(changed);
    }

  private:
    friend class WindowBase<FeedScheduler>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void FollowSubscriptions();
    void Plan();
    void Fetched(std::uint64_t requestId, FeedFetchResult result);
    void EventsChanged();
    // The 일정 page's line of one subscription.
    std::wstring StatusOf(const std::wstring& id) const;

    ProgramState& state_;
    std::filesystem::path folder_;
    std::function<FeedSeconds()> now_;
    FeedBook book_;
    std::unique_ptr<FeedFetchWorker> worker_;
    std::map<std::uint64_t, std::wstring> asked_; // request number: subscription id
    std::function<void()> onEventsChanged_;
    std::map<std::wstring, unsigned long> systemErrors_; // of each feed's last fetch
    SystemZoneResolver zones_;
    // Each subscription's id, colour, days off and on/off as last shown.
    std::vector<std::tuple<std::wstring, Colour, bool, bool, int>> shownLooks_;
    // The today whose months the events were last expanded over.
    std::optional<CivilDate> expandedFor_;
};

} // namespace tulma
