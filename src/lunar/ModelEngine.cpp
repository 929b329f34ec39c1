#include "lunar/ModelEngine.h"

#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace tulma {

// --- Date and time arithmetic ----------------------------------------------

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days from 1 January of year 0 to 1 January of `year`, leap days counted in
// closed form: the same sums as stepping year by year, at any year.
std::int64_t DaysBeforeYear(std::int64_t year) {
    auto multiples = [year](std::int64_t n) { return FloorDiv(year - 1, n); };
    return 365 * year + multiples(4) - multiples(100) + multiples(400) - multiples(4000);
}

std::int64_t AbsoluteDay(std::int32_t y, int m, int d) {
    return DaysBeforeYear(y) + DayOfYear(y, m, d);
}

int MonthLength(std::int32_t year, int month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return FebruaryDays(year);
    default:
        return 31;
    }
}

} // namespace

int FebruaryDays(std::int32_t y) {
    return 28 + (y % 4 == 0) - (y % 100 == 0) + (y % 400 == 0) - (y % 4000 == 0);
}

std::int16_t DayOfYear(std::int32_t year, int month, int day) {
    int sum = 0;
    for (int m = 1; m <= month - 1; ++m)
        sum += MonthLength(year, m);
    return static_cast<std::int16_t>(sum + day);
}

std::int32_t DaysInYear(std::int32_t year) {
    return DayOfYear(year, 12, 31);
}

std::int32_t DayDiff(std::int32_t y1, int m1, int d1, std::int32_t y2, int m2, int d2) {
    if (y1 == y2) return DayOfYear(y1, m1, d1) - DayOfYear(y2, m2, d2);
    return static_cast<std::int32_t>(AbsoluteDay(y1, m1, d1) - AbsoluteDay(y2, m2, d2));
}

std::int64_t MinuteDiff(const MinuteDateTime& a, const MinuteDateTime& b) {
    return static_cast<std::int64_t>(DayDiff(a.year, a.month, a.day, b.year, b.month, b.day)) *
               1440 +
           (a.hour - b.hour) * 60 + (a.minute - b.minute);
}

MinuteDateTime MinutesBefore(const MinuteDateTime& base, std::int64_t t) {
    const std::int64_t target = (AbsoluteDay(base.year, base.month, base.day) - 1) * 1440 +
                                base.hour * 60 + base.minute - t;
    const std::int64_t dayIndex = FloorDiv(target, 1440); // 0 is 1 January of year 0
    const std::int64_t minuteOfDay = target - dayIndex * 1440;

    std::int64_t year =
        static_cast<std::int64_t>(std::floor(static_cast<double>(dayIndex) / 365.2425));
    while (DaysBeforeYear(year) > dayIndex)
        --year;
    while (DaysBeforeYear(year + 1) <= dayIndex)
        ++year;
    int dayOfYear = static_cast<int>(dayIndex - DaysBeforeYear(year)) + 1;
    int month = 1;
    while (month < 12 && dayOfYear > MonthLength(static_cast<std::int32_t>(year), month)) {
        dayOfYear -= MonthLength(static_cast<std::int32_t>(year), month);
        ++month;
    }
    MinuteDateTime r;
    r.year = static_cast<std::int32_t>(year);
    r.month = static_cast<std::int16_t>(month);
    r.day = static_cast<std::int16_t>(dayOfYear);
    r.hour = static_cast<std::int16_t>(minuteOfDay / 60);
    r.minute = static_cast<std::int16_t>(minuteOfDay % 60);
    return r;
}

// --- Sun, moon, solar terms -----------------------------------------------

const std::array<std::int32_t, 25> TermOffsets = {
    0,      21355,  42843,  64498,  86335,  108366, 130578, 152958, 175471,
    198077, 220728, 243370, 265955, 288432, 310767, 332928, 354903, 376685,
    398290, 419736, 441060, 462295, 483493, 504693, 525949};

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

constexpr MinuteDateTime ElongationEpoch{1995, 12, 31, 0, 0};

MinuteDateTime CivilMoment(long double x) {
    const auto minutes = static_cast<std::int64_t>((x + 0.375L) * 1440.0L);
    return MinutesBefore(ElongationEpoch, -minutes);
}

long double ElongationDayOf(std::int32_t y, int m, int d) {
    return static_cast<long double>(DayDiff(y, m, d, 1995, 12, 31));
}

std::int64_t PositiveMod(std::int64_t a, std::int64_t n) {
    return a - FloorDiv(a, n) * n;
}

} // namespace

long double NormalizeDegrees(long double x) {
    const auto q = static_cast<std::int64_t>(x) / 360;
    x = x - 360.0L * static_cast<long double>(q);
    while (x >= 360.0L || x < 0.0L) {
        if (x > 0.0L)
            x -= 360.0L;
        else
            x += 360.0L;
    }
    return x;
}

long double MoonSunElongation(long double d) {
    using std::sin;
    const long double L = 0.98564736L * d + 278.956807L;
    const long double P = 0.00004708L * d + 282.869498L;
    const long double Ms = (L - P) * Pi / 180.0L;
    const long double sunLongitude = NormalizeDegrees(L + (1.919L * sin(Ms) + 0.02L * sin(2 * Ms)));

    const long double Lm = 13.17639648L * d + 27.836584L;
    const long double Pm = 0.11140356L * d + 280.425774L;
    const long double N = 202.489407L - 0.05295377L * d;
    const long double Mm = (Lm - Pm) * Pi / 180.0L;
    const long double F = (Lm - N) * Pi / 180.0L;
    long double c = 0.0L;
    c += 5.068889L * sin(Mm);
    c += 0.146111L * sin(2 * Mm);
    c += 0.01L * sin(3 * Mm);
    c -= 0.238056L * sin(Ms);
    c -= 0.087778L * sin(Mm + Ms);
    c += 0.048889L * sin(Mm - Ms);
    c -= 0.129722L * sin(2 * F);
    c -= 0.011111L * sin(2 * F - Mm);
    c -= 0.012778L * sin(2 * F + Mm);
    const long double moonLongitude = NormalizeDegrees(Lm + c);
    return NormalizeDegrees(moonLongitude - sunLongitude);
}

namespace {

struct TermPosition {
    std::int64_t T;   // minutes from t up to the epoch
    std::int64_t pos; // minutes since the start of t's term year
    std::int64_t n;   // term-year number
    int i;            // solar month 0..11
};

TermPosition LocateTerm(const MinuteDateTime& t) {
    TermPosition p;
    p.T = MinuteDiff(TermEpoch, t);
    p.pos = PositiveMod(-p.T, MinutesPerTermYear);
    p.n = FloorDiv(-p.T, MinutesPerTermYear);
    p.i = 0;
    while (p.i < 11 && p.pos >= TermOffsets[2 * p.i + 2])
        ++p.i;
    return p;
}

} // namespace

Pillars GanjiPillars(const MinuteDateTime& t) {
    const TermPosition p = LocateTerm(t);
    const int year = static_cast<int>(PositiveMod(12 + p.n, 60));
    const int month = (p.i + 2 + 12 * ((year % 10) % 5)) % 60;
    int day = static_cast<int>(PositiveMod(
        7 + static_cast<std::int64_t>(DayDiff(t.year, t.month, t.day, 1996, 2, 4)), 60));
    if (t.hour == 23 && t.minute >= 30) day = (day + 1) % 60;
    const int branch = ((t.hour * 60 + t.minute + 30) / 120) % 12;
    const int hour = branch + 12 * ((day % 10) % 5);
    return {static_cast<std::uint8_t>(year), static_cast<std::uint8_t>(month),
            static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(hour)};
}

std::array<TermMoment, 3> SolarTermsAround(const MinuteDateTime& t) {
    const TermPosition p = LocateTerm(t);
    const int pillarBranch = GanjiPillars(t).month % 12;
    int i = pillarBranch - 2;
    if (i < 0) i += 12;
    std::array<TermMoment, 3> r;
    for (int k = 0; k < 3; ++k) {
        const int j = 2 * i + k;
        r[k].index = j;
        r[k].moment = MinutesBefore(TermEpoch, p.T + p.pos - TermOffsets[j]);
    }
    return r;
}

// --- New and full moons -------------------------------------------------------

namespace {

constexpr long double DayStep = 1.0L;
constexpr long double HourStep = 0.04166666666L;
constexpr long double MinuteStep = 0.000694444L;

// Upper bound of the model's elongation rate, degrees per day (the true
// maximum is about 13.57). Steps that cannot reach a threshold at this rate
// need no evaluation: the condition is certainly still true there.
constexpr long double MaxRate = 14.0L;

// Bound of the elongation's second derivative, degrees per day squared (the
// true maximum is about 0.34): between two evaluations the rate is known to
// within it, which lets a phase skip almost all the way to its threshold.
constexpr long double MaxCurvature = 0.40L;

struct Cursor {
    long double x;
    long double e;
    // The evaluation before this one, when known.
    bool hasPrevious = false;
    long double px = 0.0L, pe = 0.0L;
};

// A day phase may step over a conjunction when the elongation grows by more
// than the distance left to 360 (or falls below 0 going back). The search
// would then run on to the next new moon and give a month of 59 days, so a
// day step that wraps the elongation is taken back and the finer phases
// continue from there. Where no wrap happens this changes nothing.
enum class Guard { None, Forward, Backward };

enum class Kind { Below, Above, BelowWrapped, AboveWrapped };
// Below: while E < threshold.  Above: while E > threshold.
// AboveWrapped (forward): while E > 0.01, which ends when E wraps past 360.
// BelowWrapped (backward): while E < 359.99, which ends when E wraps below 0.

struct Phase {
    Kind kind;
    long double threshold;
    long double step; // signed
    Guard guard;
};

bool Holds(const Phase& p, long double e) {
    switch (p.kind) {
    case Kind::Below:
    case Kind::BelowWrapped:
        return e < p.threshold;
    case Kind::Above:
    case Kind::AboveWrapped:
        return e > p.threshold;
    }
    return false;
}

// Steps after the current position at which the condition certainly holds:
// those the elongation cannot cover at the largest rate it can have there.
std::int64_t SafeSteps(const Phase& p, const Cursor& c) {
    long double room = 0.0L;
    switch (p.kind) {
    case Kind::Below:
        room = p.threshold - c.e;
        break;
    case Kind::Above:
        room = c.e - p.threshold;
        break;
    case Kind::AboveWrapped:
        room = 360.0L - c.e;
        break; // until the wrap
    case Kind::BelowWrapped:
        room = c.e < 180.0L ? c.e : 0.0L;
        break; // down to 0
    }
    if (room <= 0.0L) return 0;
    const long double h = std::fabs(p.step);
    long double n = room / (MaxRate * h);
    if (c.hasPrevious && c.x != c.px) {
        // The secant rate s over [px, x] is the rate somewhere in it; j steps
        // ahead the rate is at most s + MaxCurvature * (L + j h), so j steps
        // cover at most j h (s + MaxCurvature (L + j h)).
        const long double L = std::fabs(c.x - c.px);
        long double moved = p.step > 0 ? c.e - c.pe : c.pe - c.e;
        if (moved < 0.0L) moved += 360.0L;
        const long double b = moved / L + MaxCurvature * L;
        const long double local =
            (-b + std::sqrt(b * b + 4.0L * MaxCurvature * room)) / (2.0L * MaxCurvature * h);
        if (local > n) n = local;
    }
    const auto steps = static_cast<std::int64_t>(std::ceil(n)) - 1;
    return steps > 0 ? steps : 0;
}

bool Wrapped(Guard g, long double before, long double after) {
    return (g == Guard::Forward && after < before) || (g == Guard::Backward && after > before);
}

void RunStepwise(Cursor& c, const Phase& p) {
    while (Holds(p, c.e)) {
        const long double x = c.x + p.step;
        const long double e = MoonSunElongation(x);
        if (p.guard != Guard::None && Wrapped(p.guard, c.e, e)) return;
        c.x = x;
        c.e = e;
    }
}

// The day phases evaluate the elongation only at whole elongation days, and
// neighbouring dates revisit the same days; those values are kept.
long double ElongationAt(long double x);

void RunSkipping(Cursor& c, const Phase& p) {
    while (Holds(p, c.e)) {
        const std::int64_t skip = SafeSteps(p, c);
        long double x = c.x;
        for (std::int64_t k = 0; k < skip; ++k)
            x += p.step;
        const long double before = x;
        x += p.step;
        const long double e = ElongationAt(x);
        if (p.guard != Guard::None) {
            // A wrap can only land close to 0 (forward) or 360 (backward);
            // only then is the elongation before the step needed.
            const bool suspicious = p.guard == Guard::Forward ? e < 1.0L : e > 359.0L;
            if (suspicious) {
                const long double eBefore = skip == 0 ? c.e : ElongationAt(before);
                if (Wrapped(p.guard, eBefore, e)) {
                    c = {before, eBefore};
                    return;
                }
            }
        }
        c = {x, e, true, c.x, c.e};
    }
}

using Runner = void (*)(Cursor&, const Phase&);

void Run(Runner run, Cursor& c, std::initializer_list<Phase> phases) {
    for (const Phase& p : phases)
        run(c, p);
}

// The hour and minute phases depend only on where the day phase stopped.
// When that is a whole day (every search that starts at a date), their end
// is kept by that day, so all dates of a lunation share one fine search.
Cursor FinePhases(Runner run, Cursor c, const Phase& hour, const Phase& minute, bool forward);

struct Searches {
    Runner run;
    bool remember;

    Cursor Backward(Cursor c) const {
        run(c, {Kind::Above, 13.5L, -DayStep, Guard::Backward});
        return Fine(c, {Kind::Above, 1.0L, -HourStep, Guard::None},
                    {Kind::BelowWrapped, 359.99L, -MinuteStep, Guard::None}, false);
    }
    Cursor Forward(Cursor c, long double dayThreshold) const {
        run(c, {Kind::Below, dayThreshold, DayStep, Guard::Forward});
        return Fine(c, {Kind::Below, 359.0L, HourStep, Guard::None},
                    {Kind::AboveWrapped, 0.01L, MinuteStep, Guard::None}, true);
    }
    Cursor Fine(Cursor c, const Phase& hour, const Phase& minute, bool forward) const {
        if (remember) return FinePhases(run, c, hour, minute, forward);
        run(c, hour);
        run(c, minute);
        return c;
    }
    Cursor FullMoon(Cursor c) const {
        Run(run, c,
            {{Kind::Below, 166.5L, DayStep, Guard::None},
             {Kind::Below, 179.0L, HourStep, Guard::None},
             {Kind::Below, 179.99L, MinuteStep, Guard::None}});
        return c;
    }

    // A and C; the full moon is left out where the caller does not need it.
    void NewMoons(std::int32_t y, int m, int d, MinuteDateTime& a, MinuteDateTime& c) const {
        const long double d0 = ElongationDayOf(y, m, d);
        const Cursor start{d0, MoonSunElongation(d0)};
        a = CivilMoment(Backward(start).x);
        const Cursor forwardEnd = Forward(start, 346.5L);
        c = CivilMoment(forwardEnd.x);
        if (c.month == m && c.day == d) {
            // The new moon falls later on the date itself: the date begins a month.
            a = c;
            c = CivilMoment(Forward(forwardEnd, 347.0L).x);
        }
    }

    LunarMonthMoments Around(std::int32_t y, int m, int d) const {
        LunarMonthMoments r;
        NewMoons(y, m, d, r.newMoon, r.nextNewMoon);
        const long double x =
            ElongationDayOf(r.newMoon.year, r.newMoon.month, r.newMoon.day) + 12.0L;
        r.fullMoon = CivilMoment(FullMoon({x, MoonSunElongation(x)}).x);
        return r;
    }
};

constexpr Searches Stepwise{&RunStepwise, false};
constexpr Searches Skipping{&RunSkipping, true};

struct DateKey {
    std::int32_t y;
    int m, d;
    bool operator==(const DateKey&) const = default;
};
struct DateKeyHash {
    std::size_t operator()(const DateKey& k) const {
        return std::hash<std::int64_t>()((static_cast<std::int64_t>(k.y) << 10) ^ (k.m << 5) ^ k.d);
    }
};

struct NewMoonPair {
    MinuteDateTime a, c;
};

// The month's year, number and leap flag depend only on its new
// moons, so they are kept per month.
struct MonthNumber {
    std::int32_t year;
    std::int16_t month;
    std::uint8_t leap;
};

constexpr std::size_t CacheLimit = 1 << 16;

struct Caches {
    std::unordered_map<std::int64_t, long double> elongations; // at whole days
    std::unordered_map<std::int64_t, Cursor> fineEnds;         // by stop day, sign = direction
    std::unordered_map<DateKey, NewMoonPair, DateKeyHash> newMoons;
    std::unordered_map<DateKey, MonthNumber, DateKeyHash> months; // keyed by the date of A
};

Caches& ThreadCaches() {
    thread_local Caches caches;
    return caches;
}

template <class Map, class Key, class Value>
void Remember(Map& map, const Key& key, const Value& value) {
    if (map.size() >= CacheLimit) map.clear();
    map.emplace(key, value);
}

// Whole days well inside the 64-bit key range; others are not kept.
bool WholeDay(long double x, std::int64_t& day) {
    if (!(x > -1e15L && x < 1e15L) || x != std::floor(x)) return false;
    day = static_cast<std::int64_t>(x);
    return true;
}

long double ElongationAt(long double x) {
    std::int64_t day;
    if (!WholeDay(x, day)) return MoonSunElongation(x);
    auto& map = ThreadCaches().elongations;
    if (auto it = map.find(day); it != map.end()) return it->second;
    const long double e = MoonSunElongation(x);
    Remember(map, day, e);
    return e;
}

Cursor FinePhases(Runner run, Cursor c, const Phase& hour, const Phase& minute, bool forward) {
    std::int64_t day;
    const bool keep =
        WholeDay(c.x, day) && day > -(std::int64_t(1) << 60) && day < (std::int64_t(1) << 60);
    const std::int64_t key = keep ? day * 2 + (forward ? 1 : 0) : 0;
    if (keep) {
        auto& map = ThreadCaches().fineEnds;
        if (auto it = map.find(key); it != map.end()) return it->second;
    }
    run(c, hour);
    run(c, minute);
    if (keep) Remember(ThreadCaches().fineEnds, key, c);
    return c;
}

NewMoonPair NewMoonsOf(std::int32_t y, int m, int d) {
    Caches& caches = ThreadCaches();
    const DateKey key{y, m, d};
    if (auto it = caches.newMoons.find(key); it != caches.newMoons.end()) return it->second;
    NewMoonPair r;
    Skipping.NewMoons(y, m, d, r.a, r.c);
    Remember(caches.newMoons, key, r);
    return r;
}

} // namespace

LunarMonthMoments LunarMonthAround(std::int32_t year, int month, int day) {
    return Skipping.Around(year, month, day);
}

// --- Conversion ---------------------------------------------------------------

namespace {

MonthNumber NumberMonth(const MinuteDateTime& A, const MinuteDateTime& C);

MonthNumber MonthOfDate(std::int32_t y, int m, int d) {
    const NewMoonPair nm = NewMoonsOf(y, m, d);
    Caches& caches = ThreadCaches();
    const DateKey key{nm.a.year, nm.a.month, nm.a.day};
    if (auto it = caches.months.find(key); it != caches.months.end()) return it->second;
    const MonthNumber r = NumberMonth(nm.a, nm.c);
    Remember(ThreadCaches().months, key, r);
    return r;
}

int LunarMonthOfMidTerm(int m) {
    return (m - 1) / 2 + 1;
}

MonthNumber NumberMonth(const MinuteDateTime& A, const MinuteDateTime& C) {
    const std::array<TermMoment, 3> terms = SolarTermsAround(A);
    const int mid = terms[1].index;
    const MinuteDateTime M = terms[1].moment;
    int next = mid + 2;
    if (next > 24) next = 1;
    std::int64_t gap = TermOffsets[next] - TermOffsets[mid];
    if (gap < 0) gap += MinutesPerTermYear;
    const MinuteDateTime N = MinutesBefore(M, -gap);

    int month = 0;
    bool leap = false;
    const bool midInside =
        (M.month == A.month && M.day >= A.day) || (M.month == C.month && M.day < C.day);
    const bool nextInside =
        (N.month == C.month && N.day < C.day) || (N.month == A.month && N.day >= A.day);
    if (midInside) {
        month = LunarMonthOfMidTerm(mid);
    } else if (nextInside || (A.month < N.month && N.month < C.month)) {
        month = LunarMonthOfMidTerm(next);
    } else {
        month = LunarMonthOfMidTerm(mid);
        leap = true;
    }

    std::int32_t year = A.year;
    if (month == 12 && A.month == 1) --year;

    const bool checkPrevious = (month >= 1 && month <= 5) || month == 12 || (month == 11 && leap);
    if (checkPrevious) {
        const MinuteDateTime P = MinutesBefore(A, 2880);
        const int previous = MonthOfDate(P.year, P.month, P.day).month;
        const int expected = month == 1 ? 12 : month - 1;
        auto lower = [&] {
            if (month == 1) {
                month = 12;
                --year;
            } else {
                --month;
            }
        };
        if (previous == expected) {
            leap = false;
        } else if (leap) {
            if (month != previous) {
                lower();
                leap = false;
            }
        } else if (month == previous) {
            leap = true;
        } else {
            lower();
        }
    }
    return {year, static_cast<std::int16_t>(month), static_cast<std::uint8_t>(leap ? 1 : 0)};
}

} // namespace

void SolarToLunar(std::int32_t year, int month, int day, LunarResult& out) {
    const NewMoonPair nm = NewMoonsOf(year, month, day);
    const MonthNumber number = MonthOfDate(year, month, day);
    const int length =
        std::abs(DayDiff(nm.a.year, nm.a.month, nm.a.day, nm.c.year, nm.c.month, nm.c.day));
    out.year = number.year;
    out.month = number.month;
    out.day =
        static_cast<std::int16_t>(DayDiff(year, month, day, nm.a.year, nm.a.month, nm.a.day) + 1);
    out.isLeapMonth = number.leap;
    // Months are 29 or 30 days long; anything longer counts as large.
    out.isLargeMonth = length >= 30 ? 1 : 0;
}

namespace detail {
LunarMonthMoments LunarMonthAroundStepwise(std::int32_t year, int month, int day) {
    return Stepwise.Around(year, month, day);
}
void ClearLunarCaches() {
    ThreadCaches().elongations.clear();
    ThreadCaches().fineEnds.clear();
    ThreadCaches().newMoons.clear();
    ThreadCaches().months.clear();
}
} // namespace detail

// --- Naming tables --------------------------------------------------------------

// 10th, 21st and 24th are the reading-specific compatibility ideographs of
// the Korean character set (U+F981, U+F96B, U+F9C9), kept as such.
const std::array<const wchar_t*, 28> MansionNames = {
    L"角",     L"亢", L"저", L"房",     L"心", L"尾", L"箕", L"斗", L"牛", L"\uF981",
    L"虛",     L"危", L"室", L"壁",     L"奎", L"누", L"胃", L"昴", L"畢", L"자",
    L"\uF96B", L"井", L"鬼", L"\uF9C9", L"星", L"張", L"翼", L"진"};

} // namespace tulma
