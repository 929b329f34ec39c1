#include "feeds/YearlyRulesZone.h"

#include "core/Date.h"

namespace tulma {

ical::Seconds ChangeWallTime(const ZoneChange& change, int year) {
    int day = change.day;
    if (change.year == 0) {
        // The n-th given weekday of the month, the 5th meaning the last.
        const int firstWeekday = IsoWeekday({year, change.month, 1}) % 7; // 0 Sunday
        day = 1 + (change.dayOfWeek - firstWeekday + 7) % 7 + 7 * (change.day - 1);
        while (day > DaysInMonth(year, change.month))
            day -= 7;
    }
    return ical::WallSeconds({year, change.month, day}, change.hour * 3600 + change.minute * 60);
}

const ZoneYear& YearlyRulesZone::Year(int year) const {
    auto it = years_.find(year);
    if (it == years_.end()) it = years_.emplace(year, rules_(year)).first;
    return it->second;
}

int YearlyRulesZone::OffsetAt(ical::Seconds utc) const {
    auto standardOf = [](const ZoneYear& z) { return -60 * (z.bias + z.standardBias); };
    // The year on the standard clock; no change falls at the turn of a year.
    const int year = ical::DateOfWall(utc + standardOf(Year(ical::DateOfWall(utc).year))).year;
    const ZoneYear& z = Year(year);
    const int standard = standardOf(z);
    const int daylight = -60 * (z.bias + z.daylightBias);
    if (z.toStandard.month == 0 || z.toDaylight.month == 0) return standard;
    // Each change is on the wall clock in force before it.
    const ical::Seconds toDaylight = ChangeWallTime(z.toDaylight, year) - standard;
    const ical::Seconds toStandard = ChangeWallTime(z.toStandard, year) - daylight;
    const bool inDaylight = toDaylight < toStandard ? utc >= toDaylight && utc < toStandard
                                                    : utc >= toDaylight || utc < toStandard;
    return inDaylight ? daylight : standard;
}

} // namespace tulma
