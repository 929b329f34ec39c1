// The Windows time zone that an IANA zone name is kept as on Windows
// ("Asia/Seoul" is "Korea Standard Time"), from CLDR's windowsZones table,
// for a feed's TZID that no VTIMEZONE of the feed defines. Windows knows its
// zones by these names only, so a platform's ZoneResolver looks an IANA TZID
// up here first; Outlook writes the Windows names themselves.
#pragma once
#include <string_view>

namespace tulma::ical {

// Empty when CLDR maps the name to no Windows zone (or it is no IANA name).
std::string_view WindowsZoneOfIana(std::string_view iana);
// A Windows zone that some IANA name maps to ("Korea Standard Time"); an
// Outlook "Customized Time Zone" or a made-up name is not one.
bool IsWindowsZoneName(std::string_view name);

} // namespace tulma::ical
