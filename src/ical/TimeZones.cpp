/*
 * Converts wall times to UTC and answers which offset a feed-defined zone has at an instant. The
 * ObservanceZone constructor walks the zone's rules once for a range of years and stores the
 * changes sorted by UTC instant; OffsetAt then only searches that table. WallToUtc needs nothing
 * but OffsetAt, so it works with any Zone.
 */
#include "ical/TimeZones.h"

#include <algorithm>

namespace tulma::ical {

Seconds WallToUtc(const Zone& zone, Seconds wall) {
    // At most one change within a day either side.
    const int before = zone.OffsetAt(wall - kSecondsPerDay);
    const int after = zone.OffsetAt(wall + kSecondsPerDay);
    // If clocks go back and a time occurs twice, this picks the first.
    if (zone.OffsetAt(wall - before) == before) return wall - before;
    if (zone.OffsetAt(wall - after) == after) return wall - after;
    // The wall time was skipped. When +1 h becomes +2 h at 02:00, 02:30 gives 01:30 UTC, shown as
    // 03:30.
    return wall - before;
}

ObservanceZone::ObservanceZone(const VTimeZone& zone, int firstYear, int lastYear,
                               WalkBudget* shared) {
    WalkBudget own{400, 200000};
    WalkBudget& budget = shared ? *shared : own;
    const Seconds from = WallSeconds({std::max(firstYear, 1), 1, 1});
    const Seconds to = WallSeconds({std::min(lastYear, 9999), 12, 31}, 86399);
    // No zone changes more than a few times a year; a bigger count is not a zone.
    constexpr std::size_t kMostChanges = 4000;
    for (const auto& o : zone.observances) {
        auto add = [&](Seconds wall) {
            if (changes_.size() < kMostChanges)
                changes_.push_back({wall - o.offsetFrom, o.offsetFrom, o.offsetTo});
        };
        // The start is an onset even if the rule does not yield it, so it is added here and left
        // out of the walk below.
        if (o.start >= from && o.start <= to) add(o.start);
        for (Seconds d : o.dates)
            if (d >= from && d <= to) add(d);
        if (o.rule) {
            std::optional<Seconds> until;
            // Onsets are on the clock in force before the change, so a UTC limit is moved by
            // offsetFrom.
            if (o.rule->until)
                until = o.rule->until->kind == DateTime::Kind::Utc
                            ? o.rule->until->wall + o.offsetFrom
                            : o.rule->until->wall;
            WalkOccurrences(*o.rule, o.start, until, from, to, budget, [&](Seconds wall) {
                if (wall >= from && wall != o.start) add(wall);
                return changes_.size() < kMostChanges;
            });
        }
    }
    std::sort(changes_.begin(), changes_.end(),
              [](const Change& x, const Change& y) { return x.at < y.at; });
    if (!changes_.empty()) {
        before_ = changes_.front().from;
        return;
    }
    // No change in those years: the offset the latest earlier onset went to.
    const Observance* latest = nullptr;
    for (const auto& o : zone.observances)
        if (o.start < from && (!latest || o.start > latest->start)) latest = &o;
    if (latest)
        before_ = latest->offsetTo;
    else if (!zone.observances.empty())
        before_ = zone.observances.front().offsetFrom;
}

int ObservanceZone::OffsetAt(Seconds utc) const {
    // Finds the first change after `utc`; the one before it applies, from its very instant on.
    const auto it = std::upper_bound(changes_.begin(), changes_.end(), utc,
                                     [](Seconds t, const Change& c) { return t < c.at; });
    return it == changes_.begin() ? before_ : std::prev(it)->to;
}

} // namespace tulma::ical
