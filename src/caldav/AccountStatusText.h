// A CalDAV account's state in words, for the line under the calendars'
// list: as a subscription's ("오늘 14:05에 새로 고침 · 일정 12개"), with the
// account's own troubles named ("사용자 이름 또는 암호가 틀립니다", "CalDAV
// 서버가 아닙니다"), a change another device made first, and the changes
// still waiting for the server. In the program's current language.
#pragma once
#include "caldav/CalDavClient.h"
#include "feeds/FeedStatusText.h"

namespace tulma::caldav {

// What went wrong; empty for none.
std::wstring AccountProblemText(const Failure& failure);

std::wstring AccountStatusText(const FeedState& state, std::optional<LocalMinute> lastSuccess,
                               const CivilDate& today, const Failure& failure, bool conflict,
                               int waiting);

} // namespace tulma::caldav
