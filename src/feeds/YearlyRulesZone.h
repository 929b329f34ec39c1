// A time zone as Windows describes it, one year at a time: a bias from UTC
// and, for a zone with daylight saving, the two changes of the year given as
// "the n-th weekday of a month" (or a date, in the years Windows pins). The
// seam between Windows' zone data (the computer's own zone and those named
// in the registry) and the feed reader's Zone.
#pragma once
#include "ical/TimeZones.h"

#include <functional>
#include <map>

namespace tulma {

// As SYSTEMTIME carries it in TIME_ZONE_INFORMATION.
struct ZoneChange {
    int year = 0;      // 0: recurring, `day` is the week (1-4, 5 the last); else a date
    int month = 0;     // 1-12; 0: no daylight saving that year
    int dayOfWeek = 0; // 0 Sunday ... 6 Saturday
    int day = 0;
    int hour = 0, minute = 0; // on the wall clock in force before the change
};

// Minutes; UTC = local time + bias (+ the standard or daylight bias).
struct ZoneYear {
    int bias = 0, standardBias = 0, daylightBias = 0;
    ZoneChange toStandard, toDaylight;
};

class YearlyRulesZone final : public ical::Zone {
  public:
    explicit YearlyRulesZone(std::function<ZoneYear(int year)> rules) : rules_(std::move(rules)) {}
    int OffsetAt(ical::Seconds utc) const override;

  private:
    const ZoneYear& Year(int year) const;
    std::function<ZoneYear(int)> rules_;
    mutable std::map<int, ZoneYear> years_; // the years asked so far
};

// The day of `change` in `year`, as seconds on the wall clock of its date.
ical::Seconds ChangeWallTime(const ZoneChange& change, int year);

} // namespace tulma
