// Windows' own time zones for the feeds' events: the computer's current
// zone, and the zones a feed names without defining them (a Windows name as
// Outlook writes it, or an IANA name through the CLDR table), each read
// from its registry data a year at a time through
// GetTimeZoneInformationForYear (the ...Ex calls are missing in Wine 8).
#pragma once
#include "feeds/YearlyRulesZone.h"
#include "ical/TimeZones.h"

#include <map>
#include <memory>
#include <string>

namespace tulma {

// The computer's zone as it is set now.
std::unique_ptr<ical::Zone> CurrentSystemZone();
// The zone of HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Time
// Zones\<name>; null when there is no such zone.
std::unique_ptr<ical::Zone> NamedSystemZone(const std::wstring& name);

class SystemZoneResolver final : public ical::ZoneResolver {
  public:
    const ical::Zone* Find(std::string_view tzid) const override;

  private:
    mutable std::map<std::string, std::unique_ptr<ical::Zone>, std::less<>> zones_;
};

} // namespace tulma
