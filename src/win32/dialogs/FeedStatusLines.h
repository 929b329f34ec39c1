// The 일정 page's state lines as the program's state words them: at once,
// then anew each time a fetch begins or ends ("지금 새로 고침" among them)
// or the subscriptions change, for as long as it lives (the dialog's time).
#pragma once
#include "settings/ProgramState.h"
#include "win32/dialogs/OptionsCalendarsPage.h"

namespace tulma {

class FeedStatusLines {
  public:
    FeedStatusLines(ProgramState& state, OptionsCalendarsPage& page);
    ~FeedStatusLines();
    FeedStatusLines(const FeedStatusLines&) = delete;
    FeedStatusLines& operator=(const FeedStatusLines&) = delete;

  private:
    void Show();

    ProgramState& state_;
    OptionsCalendarsPage& page_;
    ProgramState::ObserverId watching_;
};

} // namespace tulma
