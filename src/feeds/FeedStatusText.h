// A subscription's state in words, for the line under the calendars' list:
// "오늘 14:05에 새로 고침 · 일정 132개", or what went wrong with the last
// fetch ("서버가 응답하지 않습니다 (30초)") and, when a good copy is kept,
// that its events are still shown. In the program's current language.
#pragma once
#include "core/Date.h"
#include "feeds/FeedSchedule.h"

#include <optional>
#include <string>

namespace tulma {

// A moment in local time, to the minute.
struct LocalMinute {
    CivilDate date;
    int minuteOfDay = 0;
};

// What went wrong, for a failed outcome; empty for a success or a cancel.
std::wstring FetchFailureText(FetchOutcome outcome, int httpStatus, unsigned long systemError = 0);

// `lastSuccess` is the state's last good fetch in local time (none when it
// has none), `today` the local date now.
std::wstring FeedStatusText(const FeedState& state, std::optional<LocalMinute> lastSuccess,
                            const CivilDate& today, unsigned long systemError = 0);

} // namespace tulma
