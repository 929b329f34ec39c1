#include "lunar/Holidays.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "core/Texts.h"
#include "lunar/KoreanCalendar.h"

namespace tulma {
namespace {

// When a holiday earns a substitute day, and which days the substitute may
// take: the first day after it that is neither a holiday nor a Sunday, nor a
// Saturday except for the 설날 and 추석 days.
enum class Substitute {
    None,
    SundayOrShared,  // 설날, 추석: on a Sunday or another holiday
    WeekendOrShared, // 어린이날: on a Saturday, a Sunday or another holiday
    Weekend,         // on a Saturday or a Sunday
};

constexpr CivilDate kNever{9999, 12, 31};

struct DayRule {
    const wchar_t* name;
    bool lunar; // month and day of an ordinary lunar month, never a leap one
    int month, day;
    int offset; // days added: 설날 전날 is the day before lunar 1/1
    int firstYear, lastYear;
    Substitute substitute;
    CivilDate substituteFrom; // the first holiday date that can earn one
    const wchar_t* substituteName;
};

constexpr int kLast = HolidaysLastYear;
constexpr CivilDate k2014{2014, 1, 1}, k2021{2021, 8, 4}, k2023{2023, 5, 4}, k2026{2026, 1, 1};

// In the order the regulation lists them, which is the order of two holidays
// on one day.
const DayRule kDayRules[] = {
    {L"3ㆍ1절", false, 3, 1, 0, 2000, kLast, Substitute::Weekend, k2021, L"대체공휴일(3ㆍ1절)"},
    {L"제헌절", false, 7, 17, 0, 2000, 2007, Substitute::None, kNever, nullptr},
    {L"제헌절", false, 7, 17, 0, 2026, kLast, Substitute::Weekend, k2026, L"대체공휴일(제헌절)"},
    {L"광복절", false, 8, 15, 0, 2000, kLast, Substitute::Weekend, k2021, L"대체공휴일(광복절)"},
    {L"개천절", false, 10, 3, 0, 2000, kLast, Substitute::Weekend, k2021, L"대체공휴일(개천절)"},
    {L"한글날", false, 10, 9, 0, 2013, kLast, Substitute::Weekend, k2021, L"대체공휴일(한글날)"},
    {L"1월 1일", false, 1, 1, 0, 2000, kLast, Substitute::None, kNever, nullptr},
    {L"설날 전날", true, 1, 1, -1, 2000, kLast, Substitute::SundayOrShared, k2014,
     L"대체공휴일(설날)"},
    {L"설날", true, 1, 1, 0, 2000, kLast, Substitute::SundayOrShared, k2014, L"대체공휴일(설날)"},
    {L"설날 다음 날", true, 1, 2, 0, 2000, kLast, Substitute::SundayOrShared, k2014,
     L"대체공휴일(설날)"},
    {L"석가탄신일", true, 4, 8, 0, 2000, 2017, Substitute::None, kNever, nullptr},
    {L"부처님 오신 날", true, 4, 8, 0, 2018, kLast, Substitute::WeekendOrShared, k2023,
     L"대체공휴일(부처님 오신 날)"},
    {L"어린이날", false, 5, 5, 0, 2000, kLast, Substitute::WeekendOrShared, k2014,
     L"대체공휴일(어린이날)"},
    {L"현충일", false, 6, 6, 0, 2000, kLast, Substitute::None, kNever, nullptr},
    {L"추석 전날", true, 8, 14, 0, 2000, kLast, Substitute::SundayOrShared, k2014,
     L"대체공휴일(추석)"},
    {L"추석", true, 8, 15, 0, 2000, kLast, Substitute::SundayOrShared, k2014, L"대체공휴일(추석)"},
    {L"추석 다음 날", true, 8, 16, 0, 2000, kLast, Substitute::SundayOrShared, k2014,
     L"대체공휴일(추석)"},
    {L"기독탄신일", false, 12, 25, 0, 2000, kLast, Substitute::Weekend, k2023,
     L"대체공휴일(기독탄신일)"},
    {L"식목일", false, 4, 5, 0, 2000, 2005, Substitute::None, kNever, nullptr},
    {L"노동절", false, 5, 1, 0, 2026, kLast, Substitute::Weekend, k2026, L"대체공휴일(노동절)"},
};

// Scheduled elections: the election law puts each on the first election
// weekday on or after a number of days before the term ends, a week later when
// that day, the day before or the day after is a holiday.
struct ElectionRule {
    const wchar_t* name;
    CivilDate firstTermEnd; // the first term end whose election is in range
    int termYears;
    int daysBefore;
};

const ElectionRule kElectionRules[] = {
    {L"국회의원선거", {2000, 5, 29}, 4, 50},
    {L"전국동시지방선거", {2002, 6, 30}, 4, 30},
    {L"대통령선거", {2003, 2, 24}, 5, 70}, // a term cut short restarts, see kAnnouncedDays
};
constexpr int kPresidential = 2; // the index of 대통령선거 above

// Thursday in the election law up to its 2004 amendment, Wednesday since.
struct ElectionWeekday {
    int firstYear;
    int isoWeekday;
};
const ElectionWeekday kElectionWeekdays[] = {{2000, 4}, {2005, 3}};

// Days no rule gives. An early presidential election ends the term running
// and begins one of the full length the day after.
struct AnnouncedDay {
    CivilDate date;
    const wchar_t* name;
    bool earlyPresidentialElection;
};

const AnnouncedDay kAnnouncedDays[] = {
    {{2002, 7, 1}, L"임시공휴일", false},  {{2015, 8, 14}, L"임시공휴일", false},
    {{2016, 5, 6}, L"임시공휴일", false},  {{2017, 5, 9}, L"임시공휴일(대통령선거)", true},
    {{2017, 10, 2}, L"임시공휴일", false}, {{2020, 8, 17}, L"임시공휴일", false},
    {{2023, 10, 2}, L"임시공휴일", false}, {{2024, 10, 1}, L"임시공휴일", false},
    {{2025, 1, 27}, L"임시공휴일", false}, {{2025, 6, 3}, L"임시공휴일(대통령선거)", true},
};

// Order of entries on one day: the day rules, then elections, announced days
// and substitutes.
constexpr int kElectionOrder = 100, kAnnouncedOrder = 200, kSubstituteOrder = 300;

struct Entry {
    CivilDate date;
    const wchar_t* name;
    int order;
    const DayRule* rule; // for the days the rules give
};

bool Before(const Entry& a, const Entry& b) {
    return a.date != b.date ? a.date < b.date : a.order < b.order;
}

// The day rules and announced days of a year.
std::vector<Entry> FixedDays(int year) {
    std::vector<Entry> days;
    for (const DayRule& r : kDayRules) {
        if (year < r.firstYear || year > r.lastYear) continue;
        CivilDate date{year, r.month, r.day};
        if (r.lunar && !LunarToSolar(year, r.month, r.day, false, date.year, date.month, date.day))
            continue;
        days.push_back({AddDays(date, r.offset), r.name, static_cast<int>(&r - kDayRules), &r});
    }
    for (const AnnouncedDay& a : kAnnouncedDays)
        if (a.date.year == year)
            days.push_back(
                {a.date, a.name, kAnnouncedOrder + static_cast<int>(&a - kAnnouncedDays), nullptr});
    return days;
}

// Whether a holiday's rule gives it a substitute on its weekday alone, or
// also for sharing its day with another holiday.
bool EarnsOnWeekday(const DayRule& r, int weekday) {
    switch (r.substitute) {
    case Substitute::SundayOrShared:
        return weekday == 7;
    case Substitute::WeekendOrShared:
    case Substitute::Weekend:
        return weekday >= 6;
    case Substitute::None:
        break;
    }
    return false;
}

bool EarnsWhenShared(const DayRule& r) {
    return r.substitute == Substitute::SundayOrShared ||
           r.substitute == Substitute::WeekendOrShared;
}

bool Earns(const Entry& e, const std::vector<Entry>& days) {
    const DayRule* r = e.rule;
    if (!r || r->substitute == Substitute::None || e.date < r->substituteFrom) return false;
    if (EarnsOnWeekday(*r, IsoWeekday(e.date))) return true;
    if (!EarnsWhenShared(*r)) return false;
    // Two holidays on one weekday lose one day off between them, so one
    // substitute: the lunar holiday's, whose date came onto the other's.
    bool shared = false;
    for (const Entry& other : days) {
        if (&other == &e || other.date != e.date) continue;
        shared = true;
        if (!r->lunar && other.rule && other.rule->lunar && EarnsWhenShared(*other.rule) &&
            other.date >= other.rule->substituteFrom)
            return false;
    }
    return shared;
}

// Adds a substitute for each entry that earns one, in date order, each on a
// day of its own.
void AddSubstitutes(std::vector<Entry>& days) {
    std::sort(days.begin(), days.end(), Before);
    std::vector<Entry> substitutes;
    auto taken = [&](const CivilDate& d) {
        const auto same = [&](const Entry& e) { return e.date == d; };
        return std::any_of(days.begin(), days.end(), same) ||
               std::any_of(substitutes.begin(), substitutes.end(), same);
    };
    for (const Entry& e : days) {
        if (!Earns(e, days)) continue;
        const bool saturdayAllowed = e.rule->substitute == Substitute::SundayOrShared;
        CivilDate d = AddDays(e.date, 1);
        for (;; d = AddDays(d, 1)) {
            const int weekday = IsoWeekday(d);
            if (weekday == 7 || (weekday == 6 && !saturdayAllowed) || taken(d)) continue;
            break;
        }
        substitutes.push_back({d, e.rule->substituteName, kSubstituteOrder + e.order, nullptr});
    }
    days.insert(days.end(), substitutes.begin(), substitutes.end());
    std::sort(days.begin(), days.end(), Before);
}

// A year's holidays but its elections, against which the elections are set.
std::vector<Entry> HolidaysBesideElections(int year) {
    if (year < HolidaysFirstYear || year > HolidaysLastYear) return {};
    std::vector<Entry> days = FixedDays(year);
    AddSubstitutes(days);
    return days;
}

int ElectionWeekdayOf(int year) {
    int weekday = kElectionWeekdays[0].isoWeekday;
    for (const ElectionWeekday& w : kElectionWeekdays)
        if (year >= w.firstYear) weekday = w.isoWeekday;
    return weekday;
}

// The ends of the terms whose elections are scheduled, up to `lastYear`.
std::vector<CivilDate> TermEnds(int office, int lastYear) {
    const ElectionRule& rule = kElectionRules[office];
    std::vector<CivilDate> ends;
    CivilDate previous{0, 1, 1};
    for (CivilDate end = rule.firstTermEnd; end.year <= lastYear;) {
        const AnnouncedDay* early = nullptr;
        if (office == kPresidential)
            for (const AnnouncedDay& a : kAnnouncedDays)
                if (a.earlyPresidentialElection && a.date > previous && a.date < end) early = &a;
        if (early) {
            end = AddMonths(early->date, 12 * rule.termYears);
            previous = early->date;
        } else {
            ends.push_back(end);
            previous = end;
            end = AddMonths(end, 12 * rule.termYears);
        }
    }
    return ends;
}

std::vector<Entry> Elections(int year) {
    std::map<int, std::vector<Entry>> others; // holidays of the years the checks reach
    auto isHoliday = [&](const CivilDate& d) {
        auto it = others.find(d.year);
        if (it == others.end()) it = others.emplace(d.year, HolidaysBesideElections(d.year)).first;
        return std::any_of(it->second.begin(), it->second.end(),
                           [&](const Entry& e) { return e.date == d; });
    };
    std::vector<Entry> elections;
    for (int office = 0; office < static_cast<int>(std::size(kElectionRules)); ++office) {
        const ElectionRule& rule = kElectionRules[office];
        // An election in December is for a term that ends the next year.
        for (const CivilDate& end : TermEnds(office, year + 1)) {
            if (end.year < year) continue;
            CivilDate day = AddDays(end, -rule.daysBefore);
            day = AddDays(day, (ElectionWeekdayOf(day.year) - IsoWeekday(day) + 7) % 7);
            if (isHoliday(AddDays(day, -1)) || isHoliday(day) || isHoliday(AddDays(day, 1)))
                day = AddDays(day, 7);
            if (day.year == year)
                elections.push_back({day, rule.name, kElectionOrder + office, nullptr});
        }
    }
    return elections;
}

struct HolidayName {
    const wchar_t* korean;
    const wchar_t* english;
};

const HolidayName kHolidayNames[] = {
    {L"1월 1일", L"New Year's Day"},
    {L"설날 전날", L"Seollal (day before)"},
    {L"설날", L"Seollal"},
    {L"설날 다음 날", L"Seollal (day after)"},
    {L"3ㆍ1절", L"Independence Movement Day"},
    {L"식목일", L"Arbor Day"},
    {L"석가탄신일", L"Buddha's Birthday"},
    {L"부처님 오신 날", L"Buddha's Birthday"},
    {L"노동절", L"Labor Day"},
    {L"어린이날", L"Children's Day"},
    {L"현충일", L"Memorial Day"},
    {L"제헌절", L"Constitution Day"},
    {L"광복절", L"Liberation Day"},
    {L"추석 전날", L"Chuseok (day before)"},
    {L"추석", L"Chuseok"},
    {L"추석 다음 날", L"Chuseok (day after)"},
    {L"개천절", L"National Foundation Day"},
    {L"한글날", L"Hangeul Day"},
    {L"기독탄신일", L"Christmas Day"},
    {L"국회의원선거", L"National Assembly election day"},
    {L"전국동시지방선거", L"Local elections day"},
    {L"대통령선거", L"Presidential election day"},
    {L"임시공휴일", L"Temporary holiday"},
    {L"임시공휴일(대통령선거)", L"Temporary holiday (presidential election)"},
};
// "대체공휴일(설날)" becomes "Substitute holiday (Seollal)".
constexpr std::wstring_view kSubstitutePrefix = L"대체공휴일(";

} // namespace

std::wstring HolidayEnglishName(const std::wstring& name) {
    for (const HolidayName& n : kHolidayNames)
        if (name == n.korean) return n.english;
    const std::wstring_view view(name);
    if (view.size() > kSubstitutePrefix.size() + 1 &&
        view.substr(0, kSubstitutePrefix.size()) == kSubstitutePrefix && view.back() == L')') {
        const std::wstring earned(
            view.substr(kSubstitutePrefix.size(), view.size() - kSubstitutePrefix.size() - 1));
        return L"Substitute holiday (" + HolidayEnglishName(earned) + L")";
    }
    return name;
}

std::wstring HolidayNameShown(const std::wstring& name) {
    return texts::InEnglish() ? HolidayEnglishName(name) : name;
}

std::vector<Holiday> PublicHolidays(int year) {
    if (year < HolidaysFirstYear || year > HolidaysLastYear) return {};
    std::vector<Entry> days = FixedDays(year);
    const std::vector<Entry> elections = Elections(year);
    days.insert(days.end(), elections.begin(), elections.end());
    AddSubstitutes(days);
    std::vector<Holiday> out;
    out.reserve(days.size());
    for (const Entry& e : days)
        out.push_back({e.date, e.name});
    return out;
}

std::vector<std::wstring> HolidayNamesOn(const CivilDate& date) {
    thread_local int cachedYear = 0;
    thread_local std::vector<Holiday> cached;
    if (cachedYear != date.year) {
        cached = PublicHolidays(date.year);
        cachedYear = date.year;
    }
    std::vector<std::wstring> names;
    for (const Holiday& h : cached)
        if (h.date == date) names.push_back(h.name);
    return names;
}

} // namespace tulma
