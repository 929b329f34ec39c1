#include "win32/dialogs/FeedStatusLines.h"

namespace tulma {

FeedStatusLines::FeedStatusLines(ProgramState& state, OptionsCalendarsPage& page)
    : state_(state), page_(page) {
    Show();
    watching_ = state_.Observe([this](const StateChange& change) {
        if (change.feedStatus || change.calendars || change.loaded) Show();
    });
}

FeedStatusLines::~FeedStatusLines() {
    state_.StopObserving(watching_);
}

void FeedStatusLines::Show() {
    // Those the page lists, added there but not yet saved among them (none to tell).
    for (const CalendarSubscription& c : page_.Calendars().Calendars())
        page_.SetStatusText(c.id, state_.FeedStatus(c.id));
}

} // namespace tulma
