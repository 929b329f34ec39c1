// Zones: what a TZID means. A feed's own VTIMEZONE comes first; for a name
// the feed does not define, a ZoneResolver that the platform provides
// (Windows zone names as Outlook writes them, IANA names).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ical/RecurrenceRule.h"
#include "ical/Values.h"

namespace tulma::ical {

class Zone {
  public:
    virtual ~Zone() = default;
    // Seconds east of UTC in effect at a UTC instant.
    virtual int OffsetAt(Seconds utc) const = 0;
};

// A wall time in a zone as a UTC instant. A time that occurs twice (the
// clocks go back) is the first; one that never occurs (they go forward) is
// read with the offset before the change, so 02:30 becomes 03:30.
Seconds WallToUtc(const Zone& zone, Seconds wall);
inline Seconds UtcToWall(const Zone& zone, Seconds utc) {
    return utc + zone.OffsetAt(utc);
}

class FixedOffsetZone final : public Zone {
  public:
    explicit FixedOffsetZone(int offset) : offset_(offset) {}
    int OffsetAt(Seconds) const override { return offset_; }

  private:
    int offset_;
};

class ZoneResolver {
  public:
    virtual ~ZoneResolver() = default;
    // The zone of a TZID, or null when it is not known. The zone lives as
    // long as the resolver.
    virtual const Zone* Find(std::string_view tzid) const = 0;
};

// One STANDARD or DAYLIGHT part of a VTIMEZONE.
struct Observance {
    bool daylight = false;
    int offsetFrom = 0, offsetTo = 0;
    Seconds start = 0; // on the wall clock before it, i.e. at offsetFrom
    std::optional<RecurrenceRule> rule;
    std::vector<Seconds> dates; // RDATE, on the same wall clock
};

struct VTimeZone {
    std::string tzid;
    std::vector<Observance> observances;
};

// A VTIMEZONE's changes worked out for the years firstYear..lastYear; before
// the first change it keeps the offset that change comes from, after the
// last the one it goes to.
class ObservanceZone final : public Zone {
  public:
    // The walk through the observances' rules is charged to `budget` when
    // given: a feed pays for its zones too.
    ObservanceZone(const VTimeZone& zone, int firstYear, int lastYear,
                   WalkBudget* budget = nullptr);
    int OffsetAt(Seconds utc) const override;
    std::size_t ChangeCount() const { return changes_.size(); }

  private:
    struct Change {
        Seconds at; // UTC
        int from, to;
    };
    std::vector<Change> changes_;
    int before_ = 0;
};

} // namespace tulma::ical
