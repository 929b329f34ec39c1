// An account calendar's copy on the disk ("account-<id>.cal" in the
// program's local folder), written whole like a feed's: the sync token,
// the ctag and each object with its href and ETag, so that the next start
// shows the events at once and asks the server only for what changed.
//
//   TulmaCalendar caldav copy 1
//   token <length>\n<bytes>\n      (likewise ctag)
//   object <href length> <etag length> <data length>\n<href><etag><data>\n
#pragma once
#include "caldav/CalDavClient.h"
#include "ical/Calendar.h"

#include <optional>
#include <string>
#include <string_view>

namespace tulma::caldav {

std::string WriteCopyText(const CalendarCopy& copy);
// None when it is not such a copy or is cut short.
std::optional<CalendarCopy> ReadCopyText(std::string_view text);

// The objects' events (and zones) as one calendar, named `name`; an object
// that does not read is left out and counted in brokenEvents.
ical::Calendar CalendarOfCopy(const CalendarCopy& copy, const std::string& name);

} // namespace tulma::caldav
