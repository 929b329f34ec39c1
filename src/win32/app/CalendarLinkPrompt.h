// A calendar link given to a start (the first, or a second one forwarded to
// the running copy): asked about in the interface's language, "구독" the
// default, and on it subscribed through the state, which saves the list and
// has the feed fetched at once.
#pragma once
#include "settings/ProgramState.h"

#include <windows.h>

#include <string>

namespace tulma {

// Nothing happens for an argument that is no link. While one question is
// open, another link is said to wait for it.
void OfferCalendarLink(HWND owner, const std::wstring& argument, ProgramState& state);

} // namespace tulma
