// RRULE: reading one, and walking its occurrences on a wall clock.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ical/Values.h"

namespace tulma::ical {

enum class Frequency { Daily, Weekly, Monthly, Yearly };

struct WeekdayNumber {
    int weekday = 1; // 1 = Monday ... 7 = Sunday
    int ordinal = 0; // 0: every one; 2: the second; -1: the last
    friend bool operator==(const WeekdayNumber&, const WeekdayNumber&) = default;
};

struct RecurrenceRule {
    Frequency frequency = Frequency::Daily;
    int interval = 1;
    std::optional<int> count;
    std::optional<DateTime> until;
    std::vector<int> bySecond, byMinute, byHour;
    std::vector<WeekdayNumber> byDay;
    std::vector<int> byMonthDay, byYearDay, byWeekNo, byMonth, bySetPos;
    int weekStart = 1; // WKST, 1 = Monday
};

enum class RuleProblem { None, Malformed, UnsupportedFrequency };

// "FREQ=MONTHLY;BYDAY=-1FR;COUNT=10". SECONDLY, MINUTELY and HOURLY rules
// are refused: a feed that repeats an event every minute would fill memory
// and help nobody.
std::optional<RecurrenceRule> ParseRecurrenceRule(std::string_view value,
                                                  RuleProblem* problem = nullptr);

// What a feed may cost: periods walked without finding an occurrence (a
// rule that matches nothing), and days looked at, across a feed (a yearly
// period costs its 365 days).
struct WalkBudget {
    int emptyPeriods = 10000;
    std::int64_t daysLeft = 5'000'000;
};

enum class WalkEnd {
    RuleEnded,   // COUNT, UNTIL or the year 9999
    Stopped,     // past `stopAfter`, or the visitor said so
    OutOfBudget, // a budget ran out
};

// Visits the occurrences from `start` (a wall time, the rule's DTSTART) in
// order, as RFC 5545 builds them: period by period, each period's days
// filtered by the BY* parts, times of day added, BYSETPOS picking among
// them. `untilWall` is UNTIL on the same wall clock (inclusive). Without a
// COUNT, periods wholly before `skipBefore` may be skipped unvisited.
WalkEnd WalkOccurrences(const RecurrenceRule& rule, Seconds start, std::optional<Seconds> untilWall,
                        Seconds skipBefore, Seconds stopAfter, WalkBudget& budget,
                        const std::function<bool(Seconds wall)>& visit);

} // namespace tulma::ical
