/*
 * Turns the text of a recurrence rule into checked fields and generates the wall times they
 * describe. The parser cuts the text at semicolons and gives up at the first bad value, so the
 * walker can rely on the ranges checked here. The walker fills gaps in the rule from the start
 * time, then goes period by period: it lists the days, filters them, combines them with the times
 * of day and hands the results to a visitor in ascending order. The caller's day budget is drawn
 * down across walks, while the run of empty periods is counted afresh in each walk.
 */
#include "ical/RecurrenceRule.h"

#include <algorithm>
#include <charconv>

namespace tulma::ical {
namespace {

// The parts are views into the caller's text, which must outlive them. Empty text comes back as
// one empty part, so a list with no value reaches ParseInt and is refused there.
std::vector<std::string_view> Split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = s.find(by);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

// from_chars takes a minus sign but no plus, so a leading plus is dropped first. The whole text
// must be used up: "5x" fails, and so does a number too big for int.
bool ParseInt(std::string_view s, int& out) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && error == std::errc() && end == s.data() + s.size();
}

// A list of numbers with |n| in [low, high]; zero allowed only when low is 0.
bool ParseList(std::string_view s, int low, int high, bool negativeToo, std::vector<int>& out) {
    // A part given twice adds to the earlier list instead of replacing it. On failure `out` keeps
    // what was read so far, which does no harm because the caller drops the whole rule.
    for (const auto part : Split(s, ',')) {
        int n = 0;
        if (!ParseInt(part, n)) return false;
        const int magnitude = n < 0 ? -n : n;
        if ((n < 0 && !negativeToo) || magnitude < low || magnitude > high) return false;
        out.push_back(n);
    }
    return true;
}

// 0 means an unknown code; WKST and BYDAY both refuse the rule on it.
int WeekdayOfCode(std::string_view code) {
    static constexpr std::string_view codes[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    for (int i = 0; i < 7; ++i)
        if (code == codes[i]) return i + 1;
    return 0;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace

std::optional<RecurrenceRule> ParseRecurrenceRule(std::string_view value, RuleProblem* problem) {
    RuleProblem dummy;
    RuleProblem& why = problem ? *problem : dummy;
    // Set up front so that the early returns need not name a reason. Only an unsupported FREQ
    // changes it, and success resets it.
    why = RuleProblem::Malformed;
    RecurrenceRule rule;
    bool haveFrequency = false;
    // The views taken in the loop point into this copy, so it has to outlive them.
    const std::string text = Upper(value);
    for (const auto part : Split(text, ';')) {
        // Lets a trailing or doubled semicolon pass.
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view name = part.substr(0, eq), v = part.substr(eq + 1);
        bool ok = true;
        if (name == "FREQ") {
            haveFrequency = true;
            if (v == "DAILY")
                rule.frequency = Frequency::Daily;
            else if (v == "WEEKLY")
                rule.frequency = Frequency::Weekly;
            else if (v == "MONTHLY")
                rule.frequency = Frequency::Monthly;
            else if (v == "YEARLY")
                rule.frequency = Frequency::Yearly;
            else {
                if (v == "SECONDLY" || v == "MINUTELY" || v == "HOURLY")
                    why = RuleProblem::UnsupportedFrequency;
                return std::nullopt;
            }
        } else if (name == "INTERVAL") {
            // The walker divides by the interval when it skips ahead, and its periods must move
            // forwards, so zero and negative values stop here.
            ok = ParseInt(v, rule.interval) && rule.interval >= 1 && rule.interval <= 100000;
        } else if (name == "COUNT") {
            int n = 0;
            ok = ParseInt(v, n) && n >= 1;
            rule.count = n;
        } else if (name == "UNTIL") {
            rule.until = ParseDateTime(v, false, {});
            ok = rule.until.has_value();
        } else if (name == "BYSECOND") {
            // 60 is a leap second, folded to 59 after the loop.
            ok = ParseList(v, 0, 60, false, rule.bySecond);
        } else if (name == "BYMINUTE") {
            ok = ParseList(v, 0, 59, false, rule.byMinute);
        } else if (name == "BYHOUR") {
            ok = ParseList(v, 0, 23, false, rule.byHour);
        } else if (name == "BYMONTHDAY") {
            ok = ParseList(v, 1, 31, true, rule.byMonthDay);
        } else if (name == "BYYEARDAY") {
            ok = ParseList(v, 1, 366, true, rule.byYearDay);
        } else if (name == "BYWEEKNO") {
            ok = ParseList(v, 1, 53, true, rule.byWeekNo);
        } else if (name == "BYMONTH") {
            ok = ParseList(v, 1, 12, false, rule.byMonth);
        } else if (name == "BYSETPOS") {
            ok = ParseList(v, 1, 366, true, rule.bySetPos);
        } else if (name == "WKST") {
            rule.weekStart = WeekdayOfCode(v);
            ok = rule.weekStart != 0;
        } else if (name == "BYDAY") {
            for (const auto item : Split(v, ',')) {
                if (item.size() < 2) return std::nullopt;
                WeekdayNumber wd;
                // The last two characters are the day and the rest is the ordinal: "-1FR" gives
                // weekday 5 and ordinal -1, while "MO" leaves the ordinal at 0.
                wd.weekday = WeekdayOfCode(item.substr(item.size() - 2));
                const std::string_view number = item.substr(0, item.size() - 2);
                // A written zero such as "0MO" is refused, because ordinal 0 already means that
                // none was given.
                if (wd.weekday == 0 || (!number.empty() && !ParseInt(number, wd.ordinal)) ||
                    wd.ordinal < -53 || wd.ordinal > 53 || (!number.empty() && wd.ordinal == 0))
                    return std::nullopt;
                rule.byDay.push_back(wd);
            }
        } // other parts (BYEASTER, RSCALE, X-...) are passed over
        if (!ok) return std::nullopt;
    }
    if (!haveFrequency) return std::nullopt;
    for (int& s : rule.bySecond)
        if (s == 60) s = 59;
    why = RuleProblem::None;
    return rule;
}

namespace {

// Day numbers of the first day of week 1 of a year, for a week start:
// week 1 is the first week with at least four days in the year.
std::int64_t FirstWeekStart(int year, int weekStart) {
    const std::int64_t jan1 = DayNumber({year, 1, 1});
    const int wd = IsoWeekday({year, 1, 1});
    const int toWeekStart = (7 - wd + weekStart) % 7; // days from 1 January to the first week start
    // Take weeks that start on Monday. 1 January 2020 is a Wednesday, 5 days before the next
    // Monday, so its own week counts and week 1 began on 30 December 2019. 1 January 2021 is a
    // Friday, only 3 days before Monday, so week 1 starts on 4 January.
    return toWeekStart >= 4 ? jan1 + toWeekStart - 7 : jan1 + toWeekStart;
}

// Day properties the filters ask for, for one year at a time.
struct YearFacts {
    int year = 0, weekStart = 1;
    std::int64_t jan1 = 0;
    int length = 0;
    std::int64_t week1 = 0, nextWeek1 = 0, previousWeek1 = 0;

    void Set(int y, int firstWeekday) {
        year = y;
        weekStart = firstWeekday;
        jan1 = DayNumber({y, 1, 1});
        length = IsLeapYear(y) ? 366 : 365;
        // Days around New Year can belong to a week of the year before or after, so the
        // neighbours' first weeks are kept too.
        week1 = FirstWeekStart(y, weekStart);
        nextWeek1 = FirstWeekStart(y + 1, weekStart);
        previousWeek1 = FirstWeekStart(y - 1, weekStart);
    }
    // Whether a day of this year is in one of the weeks, counted forwards or
    // backwards (-1: the last) in the week-numbering year it belongs to.
    bool WeekMatches(std::int64_t day, const std::vector<int>& weeks) const {
        std::int64_t from = week1, to = nextWeek1;
        if (day < week1) {
            from = previousWeek1;
            to = week1;
        } else if (day >= nextWeek1) {
            from = nextWeek1;
            to = FirstWeekStart(year + 2, weekStart);
        }
        const int number = static_cast<int>((day - from) / 7) + 1;
        // 1 January 2021 comes before that year's week 1, so it is counted from 30 December 2019:
        // 368 days on is week 53. That numbering year has 371 / 7 = 53 weeks, so -1 matches as
        // well, being 53 - 53 - 1.
        const int weeksInYear = static_cast<int>((to - from) / 7);
        for (int w : weeks)
            if (w == number || w == number - weeksInYear - 1) return true;
        return false;
    }
};

struct Ordinal {
    int weekday, ordinal;
};

} // namespace

WalkEnd WalkOccurrences(const RecurrenceRule& rule, Seconds start, std::optional<Seconds> untilWall,
                        Seconds skipBefore, Seconds stopAfter, WalkBudget& budget,
                        const std::function<bool(Seconds wall)>& visit) {
    const CivilDate first = DateOfWall(start);
    const int firstTime = SecondOfDay(start);
    const std::int64_t firstDay = DayNumber(first);
    const Frequency freq = rule.frequency;
    const std::int64_t interval = rule.interval;

    // What the rule leaves unsaid comes from DTSTART.
    std::vector<int> byMonth = rule.byMonth, byMonthDay = rule.byMonthDay;
    std::vector<WeekdayNumber> byDay = rule.byDay;
    // The start's day is used only when no other part selects days. A DAILY rule needs no default,
    // as its period is a single day. A MONTHLY rule starting on the 31st passes over shorter
    // months; it does not move to their last day.
    if (rule.byWeekNo.empty() && rule.byYearDay.empty() && byMonthDay.empty() && byDay.empty()) {
        if (freq == Frequency::Yearly) {
            if (byMonth.empty()) byMonth.push_back(first.month);
            byMonthDay.push_back(first.day);
        } else if (freq == Frequency::Monthly) {
            byMonthDay.push_back(first.day);
        } else if (freq == Frequency::Weekly) {
            byDay.push_back({IsoWeekday(first), 0});
        }
    }
    // Bit m stands for month m, and an empty mask means no month filter.
    unsigned monthMask = 0;
    for (int m : byMonth)
        monthMask |= 1u << m;
    unsigned weekdayMask = 0;
    std::vector<Ordinal> ordinals;
    const bool ordinalsApply = freq == Frequency::Monthly || freq == Frequency::Yearly;
    // In DAILY and WEEKLY rules the ordinal is ignored, so 2MO counts as plain MO.
    for (const auto& d : byDay) {
        if (d.ordinal == 0 || !ordinalsApply)
            weekdayMask |= 1u << d.weekday;
        else
            ordinals.push_back({d.weekday, d.ordinal});
    }
    // Ordinals count within the month, or within the year for a YEARLY rule
    // without BYMONTH.
    const bool ordinalsInYear = freq == Frequency::Yearly && byMonth.empty();

    std::vector<int> times;
    {
        const std::vector<int> hours =
            rule.byHour.empty() ? std::vector<int>{firstTime / 3600} : rule.byHour;
        const std::vector<int> minutes =
            rule.byMinute.empty() ? std::vector<int>{firstTime / 60 % 60} : rule.byMinute;
        const std::vector<int> seconds =
            rule.bySecond.empty() ? std::vector<int>{firstTime % 60} : rule.bySecond;
        for (int h : hours)
            for (int m : minutes)
                for (int s : seconds)
                    times.push_back(h * 3600 + m * 60 + s);
        // BYHOUR=17,9 may come in any order, yet BYSETPOS and the UNTIL check need ascending
        // times. A duplicate would be visited twice and use up COUNT.
        std::sort(times.begin(), times.end());
        times.erase(std::unique(times.begin(), times.end()), times.end());
    }

    const int startWeekday = IsoWeekday(first);
    // Weeks step from their first day, not from the start's day, which matters once the interval
    // is above 1. A Sunday start with Monday weeks goes back (7 - 1 + 7) % 7 = 6 days; the days
    // before the start are dropped later.
    const std::int64_t firstWeekStart = firstDay - (startWeekday - rule.weekStart + 7) % 7;
    const std::int64_t firstMonthIndex =
        static_cast<std::int64_t>(first.year) * 12 + first.month - 1;

    std::int64_t period = 0;
    // With a COUNT the walk must begin at the first period, because earlier occurrences use up the
    // count.
    if (!rule.count && skipBefore > start) {
        const CivilDate skip = DateOfWall(skipBefore);
        const std::int64_t skipDay = DayNumber(skip);
        std::int64_t ahead = 0;
        switch (freq) {
        case Frequency::Yearly:
            ahead = (skip.year - first.year) / interval;
            break;
        case Frequency::Monthly:
            ahead = (static_cast<std::int64_t>(skip.year) * 12 + skip.month - 1 - firstMonthIndex) /
                    interval;
            break;
        case Frequency::Weekly:
            ahead = (skipDay - firstWeekStart) / (7 * interval);
            break;
        case Frequency::Daily:
            ahead = (skipDay - firstDay) / interval;
            break;
        }
        // One period is kept as a margin, and moving by whole periods keeps the interval in step.
        // For DAILY with interval 7 and a skip of 30 days, 30 / 7 = 4, so the walk resumes at
        // period 3, day 21. The visitor can therefore still get times before `skipBefore`.
        period = std::max<std::int64_t>(0, ahead - 1);
    }

    YearFacts facts;
    std::vector<Seconds> candidates;
    std::vector<std::int64_t> days;
    int emitted = 0, empty = 0;
    for (;; ++period) {
        // The days of this period.
        days.clear();
        auto addMonth = [&](int y, int m) {
            const std::int64_t d0 = DayNumber({y, m, 1});
            for (int d = 0; d < DaysInMonth(y, m); ++d)
                days.push_back(d0 + d);
        };
        switch (freq) {
        case Frequency::Yearly: {
            const std::int64_t y = first.year + period * interval;
            if (y > 9999) return WalkEnd::RuleEnded;
            // Leaving out months here also saves budget: a rule for February alone is charged 28
            // or 29 days a year.
            for (int m = 1; m <= 12; ++m)
                if (!monthMask || (monthMask & (1u << m))) addMonth(static_cast<int>(y), m);
            break;
        }
        case Frequency::Monthly: {
            const std::int64_t index = firstMonthIndex + period * interval;
            if (index / 12 > 9999) return WalkEnd::RuleEnded;
            addMonth(static_cast<int>(index / 12), static_cast<int>(index % 12) + 1);
            break;
        }
        case Frequency::Weekly: {
            const std::int64_t w = firstWeekStart + period * interval * 7;
            for (int d = 0; d < 7; ++d)
                days.push_back(w + d);
            break;
        }
        case Frequency::Daily:
            days.push_back(firstDay + period * interval);
            break;
        }
        // Charged before filtering, so days that match nothing cost as much as those that do.
        budget.daysLeft -= std::max<std::int64_t>(1, static_cast<std::int64_t>(days.size()));
        if (budget.daysLeft < 0) return WalkEnd::OutOfBudget;
        if (days.empty()) continue;
        if (days.front() > DayNumber({9999, 12, 31})) return WalkEnd::RuleEnded;
        // Only the period's first midnight is compared, so a period that straddles `stopAfter` can
        // still yield times past it.
        if (days.front() * kSecondsPerDay > stopAfter) return WalkEnd::Stopped;
        if (untilWall && days.front() * kSecondsPerDay > *untilWall) return WalkEnd::RuleEnded;

        candidates.clear();
        // The filters narrow one another: BYMONTHDAY=13 with BYDAY=FR leaves Fridays the 13th.
        for (const std::int64_t day : days) {
            const CivilDate date = DateOfDayNumber(day);
            if (monthMask && !(monthMask & (1u << date.month))) continue;
            // A week can cross New Year, so the facts follow the day's own year.
            if (facts.year != date.year) facts.Set(date.year, rule.weekStart);
            if (!rule.byWeekNo.empty() && !facts.WeekMatches(day, rule.byWeekNo)) continue;
            if (!rule.byYearDay.empty()) {
                const int doy = static_cast<int>(day - facts.jan1) + 1;
                bool match = false;
                // 31 December 2023 is day 365 of 365, so it matches both 365 and 365 - 365 - 1 =
                // -1.
                for (int n : rule.byYearDay)
                    match |= n == doy || n == doy - facts.length - 1;
                if (!match) continue;
            }
            if (!byMonthDay.empty()) {
                const int dim = DaysInMonth(date.year, date.month);
                bool match = false;
                for (int n : byMonthDay)
                    match |= n == date.day || n == date.day - dim - 1;
                if (!match) continue;
            }
            if (!byDay.empty()) {
                const int wd = IsoWeekday(date);
                bool match = (weekdayMask & (1u << wd)) != 0;
                if (!match && !ordinals.empty()) {
                    std::int64_t rangeFirst, rangeLast;
                    if (ordinalsInYear) {
                        rangeFirst = facts.jan1;
                        rangeLast = facts.jan1 + facts.length - 1;
                    } else {
                        rangeFirst = DayNumber({date.year, date.month, 1});
                        rangeLast = rangeFirst + DaysInMonth(date.year, date.month) - 1;
                    }
                    const int forward = static_cast<int>((day - rangeFirst) / 7) + 1;
                    // Monday 29 January 2024 is 28 days after the 1st and 2 before the 31st, so
                    // forward is 28 / 7 + 1 = 5 and backward is -1: both 5MO and -1MO match.
                    const int backward = -static_cast<int>((rangeLast - day) / 7) - 1;
                    for (const auto& o : ordinals)
                        match |= o.weekday == wd && (o.ordinal == forward || o.ordinal == backward);
                }
                if (!match) continue;
            }
            for (int t : times)
                candidates.push_back(day * kSecondsPerDay + t);
        }
        // Positions count over the whole period, including times before the start, so this has to
        // come before those are dropped.
        if (!rule.bySetPos.empty() && !candidates.empty()) {
            std::vector<Seconds> picked;
            const int n = static_cast<int>(candidates.size());
            for (int pos : rule.bySetPos) {
                // With 22 candidates, -1 gives index 21. A position beyond the set picks nothing.
                const int index = pos > 0 ? pos - 1 : n + pos;
                if (index >= 0 && index < n) picked.push_back(candidates[index]);
            }
            // Positions may be listed in any order, and 1 and -1 can pick the same time.
            std::sort(picked.begin(), picked.end());
            picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
            candidates.swap(picked);
        }
        if (candidates.empty()) {
            // Ends rules that cannot match, such as 30 February. A period with candidates resets
            // the run, even if they all lie before the start.
            if (++empty > budget.emptyPeriods) return WalkEnd::OutOfBudget;
            continue;
        }
        empty = 0;
        for (const Seconds c : candidates) {
            if (untilWall && c > *untilWall) return WalkEnd::RuleEnded;
            // Skipped times do not use up COUNT. The start itself is visited only if the rule
            // yields it.
            if (c < start) continue;
            if (!visit(c)) return WalkEnd::Stopped;
            if (rule.count && ++emitted >= *rule.count) return WalkEnd::RuleEnded;
        }
    }
}

} // namespace tulma::ical
