/*
 * Turns Windows' time zone data into ical::Zone objects. Both factories hand a YearlyRulesZone a
 * callback that yields the rules of one year, so the system is asked for a year's rules when the
 * callback runs, not when the zone is built. SystemZoneResolver::Find maps a name that is not a
 * Windows one through the IANA table, builds the zone with NamedSystemZone and keeps ownership in
 * its cache.
 */
#include "win32/app/SystemZones.h"

#include "ical/WindowsZones.h"

#include <windows.h>

namespace tulma {
namespace {

constexpr wchar_t kZonesKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones\\";

// The registry's TZI value.
struct RegistryTzi {
    // Filled straight from the registry's bytes, so order and widths must stay as they are: 3 × 4
    // + 2 × 16 = 44 bytes, the size NamedSystemZone insists on.
    LONG bias, standardBias, daylightBias;
    SYSTEMTIME standardDate, daylightDate;
};

ZoneChange ChangeOf(const SYSTEMTIME& t) {
    return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute};
}

ZoneYear YearOf(const TIME_ZONE_INFORMATION& tzi) {
    ZoneYear z;
    z.bias = tzi.Bias;
    z.standardBias = tzi.StandardBias;
    z.daylightBias = tzi.DaylightBias;
    z.toStandard = ChangeOf(tzi.StandardDate);
    z.toDaylight = ChangeOf(tzi.DaylightDate);
    return z;
}

} // namespace

std::unique_ptr<ical::Zone> CurrentSystemZone() {
    return std::make_unique<YearlyRulesZone>([](int year) {
        TIME_ZONE_INFORMATION tzi{};
        // The range is tested before the cast to USHORT, which would wrap 67560 to 2024. Outside
        // it, or when the call fails, the zone's present rule serves for the year.
        if (year < 1601 || year > 30827 ||
            !GetTimeZoneInformationForYear(static_cast<USHORT>(year), nullptr, &tzi))
            GetTimeZoneInformation(&tzi);
        return YearOf(tzi);
    });
}

std::unique_ptr<ical::Zone> NamedSystemZone(const std::wstring& name) {
    // TimeZoneKeyName holds 128 characters: a name of 127 still leaves the last one zero, from the
    // initialisation, as its terminator.
    if (name.empty() || name.size() >= 128) return nullptr;
    const std::wstring key = kZonesKey + name;
    RegistryTzi stored{};
    DWORD size = sizeof stored;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"TZI", RRF_RT_REG_BINARY, nullptr, &stored,
                     &size) != ERROR_SUCCESS ||
        size != sizeof stored)
        return nullptr;
    DYNAMIC_TIME_ZONE_INFORMATION dynamic{};
    dynamic.Bias = stored.bias;
    dynamic.StandardBias = stored.standardBias;
    dynamic.DaylightBias = stored.daylightBias;
    dynamic.StandardDate = stored.standardDate;
    dynamic.DaylightDate = stored.daylightDate;
    name.copy(dynamic.TimeZoneKeyName, name.size());
    return std::make_unique<YearlyRulesZone>([dynamic](int year) {
        // The system reads the zone's Dynamic DST years; the zone's own
        // rule where it cannot.
        DYNAMIC_TIME_ZONE_INFORMATION asked = dynamic;
        TIME_ZONE_INFORMATION tzi{};
        if (year >= 1601 && year <= 30827 &&
            GetTimeZoneInformationForYear(static_cast<USHORT>(year), &asked, &tzi))
            return YearOf(tzi);
        tzi.Bias = dynamic.Bias;
        tzi.StandardBias = dynamic.StandardBias;
        tzi.DaylightBias = dynamic.DaylightBias;
        tzi.StandardDate = dynamic.StandardDate;
        tzi.DaylightDate = dynamic.DaylightDate;
        return YearOf(tzi);
    });
}

const ical::Zone* SystemZoneResolver::Find(std::string_view tzid) const {
    if (const auto it = zones_.find(tzid); it != zones_.end()) return it->second.get();
    std::string_view windowsName = tzid;
    if (!ical::IsWindowsZoneName(tzid)) windowsName = ical::WindowsZoneOfIana(tzid);
    std::unique_ptr<ical::Zone> zone;
    if (!windowsName.empty())
        zone = NamedSystemZone(std::wstring(windowsName.begin(), windowsName.end()));
    // Taken before the move empties `zone`. The pointer stays good as long as the resolver lives,
    // since the map never erases an entry.
    const ical::Zone* found = zone.get();
    zones_.emplace(std::string(tzid), std::move(zone)); // a miss is remembered too
    return found;
}

} // namespace tulma
