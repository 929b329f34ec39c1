/*
 * Turns a calendar's events into the instances that touch a time window, with rules, extra dates,
 * exceptions and overrides worked out. Expander first indexes overrides and cancelled series by
 * UID, so Run can take events in whatever order they come. ExpandSeries collects start times on
 * the series' own wall clock, and Add tests them against the window in UTC and stores those
 * inside. Zones finds the clock for a TZID and draws on the same WalkBudget as the rule walk. Sort
 * comes last and once, because it pairs instances with sortKeys_ by index.
 */
#include "ical/Expand.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>

namespace tulma::ical {
namespace {

class UtcZone final : public Zone {
  public:
    int OffsetAt(Seconds) const override { return 0; }
};

// Resolves TZIDs for one expansion: the feed's zones, worked out only for
// the years around the window, then the platform's.
class Zones {
  public:
    // A year is added on both sides of the window: one lying within 2027 gives 2026 to 2028, which
    // leaves room for instances that begin or end just outside it.
    Zones(const Calendar& calendar, const ExpandOptions& options, Expansion& out,
          WalkBudget& budget)
        : options_(options), out_(out), budget_(budget),
          firstYear_(DateOfWall(options.windowStart).year - 1),
          lastYear_(DateOfWall(options.windowEnd).year + 1) {
        for (const auto& z : calendar.zones)
            defined_.emplace(z.tzid, &z); // the first one counts
    }

    const Zone& Local() const { return options_.localZone ? *options_.localZone : utc_; }

    // The clock a value is on; null for UTC.
    const Zone* ClockOf(const DateTime& dt) {
        switch (dt.kind) {
        case DateTime::Kind::Utc:
            return nullptr;
        case DateTime::Kind::Date:
        case DateTime::Kind::Floating:
            return &Local();
        case DateTime::Kind::Zoned:
            break;
        }
        // Caching the result builds a zone once per TZID and also keeps an unknown TZID from being
        // reported more than once.
        const auto found = resolved_.find(dt.tzid);
        if (found != resolved_.end()) return found->second;
        const Zone* zone = nullptr;
        const auto defined = defined_.find(dt.tzid);
        if (defined != defined_.end()) {
            own_.push_back(std::make_unique<ObservanceZone>(*defined->second, firstYear_, lastYear_,
                                                            &budget_));
            zone = own_.back().get();
        }
        // The object's own definition wins; the platform is asked only when there is none.
        if (!zone && options_.zones) zone = options_.zones->Find(dt.tzid);
        if (!zone) {
            // An unknown TZID is read on the local clock, so the event still shows and the caller
            // can tell which names failed.
            out_.unknownZones.push_back(dt.tzid);
            zone = &Local();
        }
        resolved_.emplace(dt.tzid, zone);
        return zone;
    }

  private:
    const ExpandOptions& options_;
    Expansion& out_;
    WalkBudget& budget_;
    int firstYear_, lastYear_;
    UtcZone utc_;
    // Held by pointer so the addresses kept in resolved_ stay good when this vector grows.
    std::vector<std::unique_ptr<ObservanceZone>> own_;
    std::unordered_map<std::string, const VTimeZone*> defined_;
    std::unordered_map<std::string, const Zone*> resolved_;
};

// A null clock means the wall time already is UTC.
Seconds ToUtc(const Zone* clock, Seconds wall) {
    return clock ? WallToUtc(*clock, wall) : wall;
}

Seconds ToWall(const Zone* clock, Seconds utc) {
    return clock ? UtcToWall(*clock, utc) : utc;
}

// Where an instance is found again by EXDATE and RECURRENCE-ID: the UTC
// instant of a time, the day of a date.
Seconds KeyOf(Zones& zones, const DateTime& dt) {
    // Left unconverted, so it equals the key ExpandSeries makes for an all-day instance.
    if (dt.kind == DateTime::Kind::Date) return dt.wall;
    // Going through UTC lets times written on different clocks match: 09:00 at one hour ahead of
    // UTC and 08:00Z give the same key.
    return ToUtc(zones.ClockOf(dt), dt.wall);
}

class Expander {
  public:
    Expander(const Calendar& calendar, const ExpandOptions& options, Expansion& out)
        : options_(options),
          out_(out), budget_{options.limits.emptyPeriods, options.limits.daysTotal},
          zones_(calendar, options, out, budget_) {
        // Cancelled overrides are indexed too. Run adds no instance for them, but their key still
        // takes the occurrence out of the series.
        for (const auto& e : calendar.events)
            if (e.recurrenceId) overrides_[e.uid].push_back(&e);
        for (const auto& e : calendar.events)
            if (!e.recurrenceId && e.cancelled) cancelledSeries_.insert(e.uid);
    }

    void Run(const Calendar& calendar) {
        for (const auto& e : calendar.events) {
            if (out_.capped) break;
            if (e.cancelled) continue;
            if (!e.recurrenceId)
                ExpandSeries(e);
            else if (!cancelledSeries_.count(e.uid))
                AddSingle(e, e.start.wall, zones_.ClockOf(e.start));
        }
        // Rules and zones share the budget; once it is spent, what is left
        // of both is worked out no further.
        if (budget_.daysLeft < 0) out_.capped = true;
    }

  private:
    // The length of an instance: days on the wall clock, then exact seconds.
    struct Length {
        // wall is added before the conversion to UTC and exact after it, so a one-day duration
        // across a clock change ends at the same clock time.
        Seconds wall = 0, exact = 0;
    };

    Length LengthOf(const Event& e, const Zone* clock) {
        if (e.allDay) {
            // Part of a day counts as a whole one: an end 36 hours after the start gives (129600 +
            // 86399) / 86400 = 2 days. Without a later end or a positive day count the event lasts
            // one day.
            std::int64_t days = 1;
            if (e.end && e.end->wall > e.start.wall)
                days = (e.end->wall - e.start.wall + kSecondsPerDay - 1) / kSecondsPerDay;
            else if (e.duration && e.duration->days > 0)
                days = e.duration->days;
            return {days * kSecondsPerDay, 0};
        }
        // DTEND gives every instance the same exact length (RFC 5545, 3.8.5.3),
        // DURATION its nominal days and exact time.
        if (e.end) {
            // Start and end are converted separately since they may be on different clocks; an end
            // before the start becomes length zero.
            const Seconds exact =
                ToUtc(zones_.ClockOf(*e.end), e.end->wall) - ToUtc(clock, e.start.wall);
            return {0, exact < 0 ? 0 : exact};
        }
        if (e.duration) {
            const Length l{e.duration->days * kSecondsPerDay, e.duration->seconds};
            if (l.wall + l.exact < 0) return {};
            return l;
        }
        return {};
    }

    // Returns false only when a limit is reached, which tells ExpandSeries to stop. An instance
    // outside the window returns true, because later ones may still fall inside.
    bool Add(const Event& e, Seconds wall, const Zone* clock, const Length& length, int& count,
             bool repeats) {
        Instance i;
        i.event = &e;
        i.allDay = e.allDay;
        if (e.recurrenceId)
            i.occurrence = e.recurrenceId;
        else if (repeats)
            i.occurrence = DateTime{e.start.kind, wall, e.start.tzid};
        Seconds from, to; // UTC, for the window
        if (e.allDay) {
            i.start = wall;
            i.end = wall + length.wall;
            // All-day instances keep plain dates in start and end; only the window test and the
            // sort key use local midnight.
            from = WallToUtc(zones_.Local(), i.start);
            to = WallToUtc(zones_.Local(), i.end);
        } else {
            i.start = ToUtc(clock, wall);
            i.end = ToUtc(clock, wall + length.wall) + length.exact;
            if (i.end < i.start) i.end = i.start;
            from = i.start;
            to = i.end;
        }
        // An instance without length is in when its start is, the window's end excluded. One with
        // length must overlap, so ending exactly at windowStart leaves it out.
        const bool inWindow = from == to ? from >= options_.windowStart && from < options_.windowEnd
                                         : from < options_.windowEnd && to > options_.windowStart;
        if (!inWindow) return true;
        if (count >= options_.limits.instancesPerEvent) {
            ++out_.cappedEvents;
            return false;
        }
        if (static_cast<int>(out_.instances.size()) >= options_.limits.instancesTotal) {
            out_.capped = true;
            return false;
        }
        ++count;
        out_.instances.push_back(i);
        // Pushed together with the instance: Sort relies on both lists having the same order and
        // size.
        sortKeys_.push_back(from);
        return true;
    }

    // Overrides are judged by their own start, so one moved into the window shows even if its
    // original occurrence lies far outside.
    void AddSingle(const Event& e, Seconds wall, const Zone* clock) {
        int count = 0;
        Add(e, wall, clock, LengthOf(e, clock), count, true);
    }

    void ExpandSeries(const Event& e) {
        const Zone* clock = e.allDay ? nullptr : zones_.ClockOf(e.start);
        const Length length = LengthOf(e, clock);
        // An event that does not repeat gets no occurrence value. One with overrides goes the long
        // way, since an override may replace its only start.
        if (!e.rule && e.dates.empty() && !overrides_.count(e.uid)) {
            int count = 0;
            Add(e, e.start.wall, clock, length, count, false);
            return;
        }
        // On the event's wall clock, with a day to spare for zone offsets.
        const Seconds reach = length.wall + length.exact + kSecondsPerDay + 14 * 3600;
        // For a one-hour event reach is 3600 + 86400 + 50400 = 140400 seconds, or 39 hours, so
        // instances begun before the window but still running in it are walked.
        const Seconds from = options_.windowStart - reach;
        const Seconds to = options_.windowEnd + kSecondsPerDay;
        auto keyOfWall = [&](Seconds wall) { return e.allDay ? wall : ToUtc(clock, wall); };

        std::set<Seconds> skip;
        std::set<std::int64_t> skipDays; // day numbers on the series' wall clock
        for (const auto& x : e.exceptions) {
            // A date EXDATE on a timed series takes out that day's instances.
            if (x.kind == DateTime::Kind::Date && !e.allDay)
                skipDays.insert(DayOfWall(x.wall));
            else
                skip.insert(KeyOf(zones_, x));
        }
        const auto found = overrides_.find(e.uid);
        if (found != overrides_.end())
            for (const Event* o : found->second)
                skip.insert(KeyOf(zones_, *o->recurrenceId));

        std::vector<Seconds> walls;
        // A clock 14 hours ahead of UTC shows windowStart as this wall time, so an earlier wall
        // time may still lie before the window.
        const Seconds early = options_.windowStart + 14 * 3600;
        std::size_t earlyCount = 0;
        bool startIsOccurrence = false;
        if (e.rule) {
            // The walk compares wall times, so UNTIL is brought to the series' clock. A date on a
            // timed series runs to 23:59:59 of that day, which keeps an instance at 18:00.
            std::optional<Seconds> until;
            if (e.rule->until) {
                const DateTime& u = *e.rule->until;
                if (u.kind == DateTime::Kind::Utc && !e.allDay)
                    until = ToWall(clock, u.wall);
                else if (u.kind == DateTime::Kind::Date && !e.allDay)
                    until = u.wall + kSecondsPerDay - 1;
                else
                    until = u.wall;
                // A date series with UNTIL as a time keeps that day.
                if (e.allDay && u.kind != DateTime::Kind::Date)
                    until = WallSeconds(DateOfWall(u.wall));
            }
            const WalkEnd end =
                WalkOccurrences(*e.rule, e.start.wall, until, from, to, budget_, [&](Seconds wall) {
                    // Noted before the range check, so that a start earlier than the range is also
                    // known to come from the rule.
                    if (wall == e.start.wall) startIsOccurrence = true;
                    if (wall < from) return true;
                    walls.push_back(wall);
                    // Those that may still fall before the window do not count.
                    if (wall < early) ++earlyCount;
                    // The walk goes one past the limit, so that Add can meet the surplus instance
                    // and count the event in cappedEvents.
                    return walls.size() - earlyCount <=
                           static_cast<std::size_t>(options_.limits.instancesPerEvent);
                });
            // Other ways of running out of budget end only this rule and leave capped alone.
            if (end == WalkEnd::OutOfBudget && budget_.daysLeft < 0) out_.capped = true;
        }
        // DTSTART is the first instance even where the rule does not say so.
        if (!startIsOccurrence && e.start.wall >= from && e.start.wall <= to)
            walls.push_back(e.start.wall);
        for (const auto& d : e.dates) {
            // A date on a timed series stays as midnight on the series' clock; a time on another
            // clock is converted to it.
            Seconds wall = d.wall;
            if (!e.allDay && d.kind != DateTime::Kind::Date)
                wall = ToWall(clock, ToUtc(zones_.ClockOf(d), d.wall));
            if (wall >= from && wall <= to) walls.push_back(wall);
        }
        // Sorting makes a limit keep the earliest instances, and a date that repeats a rule's
        // occurrence is dropped.
        std::sort(walls.begin(), walls.end());
        walls.erase(std::unique(walls.begin(), walls.end()), walls.end());
        int count = 0;
        for (const Seconds wall : walls) {
            const Seconds key = keyOfWall(wall);
            if (skip.count(key) || (!skipDays.empty() && skipDays.count(DayOfWall(wall)))) continue;
            if (!Add(e, wall, clock, length, count, true)) break;
        }
    }

    static std::int64_t DayOfWall(Seconds wall) { return DayNumber(DateOfWall(wall)); }

  public:
    void Sort() {
        std::vector<std::size_t> order(out_.instances.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Stable, so instances with equal starts keep the order in which they were added.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return sortKeys_[a] < sortKeys_[b]; });
        std::vector<Instance> sorted;
        sorted.reserve(order.size());
        for (std::size_t i : order)
            sorted.push_back(out_.instances[i]);
        out_.instances.swap(sorted);
    }

  private:
    const ExpandOptions& options_;
    Expansion& out_;
    WalkBudget budget_;
    Zones zones_;
    std::unordered_map<std::string, std::vector<const Event*>> overrides_;
    std::set<std::string> cancelledSeries_; // their overrides go with them
    std::vector<Seconds> sortKeys_;
};

} // namespace

// The instances point into calendar.events, so the calendar must outlive the result and its events
// must stay where they are.
Expansion ExpandCalendar(const Calendar& calendar, const ExpandOptions& options) {
    Expansion out;
    Expander expander(calendar, options, out);
    expander.Run(calendar);
    expander.Sort();
    return out;
}

} // namespace tulma::ical
