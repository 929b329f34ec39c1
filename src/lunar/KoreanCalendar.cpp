#include "lunar/KoreanCalendar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "lunar/Astronomy.h"

namespace tulma {
namespace {

using Days = std::int64_t; // civil days since 1970-01-01

constexpr double kJdOf1970 = 2440587.5;

// Korean standard time from a UT moment (Julian Day) on: UTC+8 before 1912,
// UTC+9, UTC+8:30 from 1954-03-21 00:00 (at UTC+9) to 1961-08-10 00:00 (at
// UTC+8:30), then UTC+9 again. The summer time of 1955-1960 is left out, as
// the almanacs give standard time.
struct StandardTime {
    double fromJd;
    double hours;
};
constexpr StandardTime kStandardTimes[] = {
    {2434822.5 - 9.0 / 24.0, 8.5}, // 1954-03-20 15:00 UT
    {2437521.5 - 8.5 / 24.0, 9.0}, // 1961-08-09 15:30 UT
};
constexpr double kUtcPlus9FromJd = 2419402.5 - 9.0 / 24.0; // 1912-01-01 00:00 at UTC+9

// Howard Hinnant's days-from-civil, proleptic Gregorian.
Days DaysFromCivil(int y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<Days>(era) * 146097 + doe - 719468;
}

void CivilFromDays(Days z, int& y, int& m, int& d) {
    z += 719468;
    const Days era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe + era * 400) + (m <= 2 ? 1 : 0);
}

bool IsValidDate(int y, int m, int d) {
    if (m < 1 || m > 12 || d < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leapYear = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[m - 1] + (m == 2 && leapYear ? 1 : 0);
}

// Korean civil time of a TT moment, as a Julian Day count.
double CivilJd(double jde) {
    const double jd = astro::JdeToJd(jde);
    double hours = jd < kUtcPlus9FromJd ? 8.0 : 9.0;
    for (const StandardTime& t : kStandardTimes)
        if (jd >= t.fromJd) hours = t.hours;
    return jd + hours / 24.0;
}

Days CivilDay(double civilJd) {
    return static_cast<Days>(std::floor(civilJd - kJdOf1970));
}

// Rounded to the nearest minute, as the official almanac prints them; the
// calendar's rules use the exact moments. The last half minute of a day stays
// at 23:59, so the printed date is always the moment's own (a new moon just
// before midnight begins its month on that date, not the next).
CivilMinute ToCivilMinute(double civilJd) {
    const Days days = CivilDay(civilJd);
    const double fromMidnight = civilJd - kJdOf1970 - static_cast<double>(days);
    const int minuteOfDay =
        std::min(static_cast<int>(std::floor(fromMidnight * 1440.0 + 0.5)), 1439);
    CivilMinute c;
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = minuteOfDay / 60;
    c.minute = minuteOfDay % 60;
    return c;
}

// Term j of the span closing in `year`: longitude 270 + 15 j, so j = 0 is the
// winter solstice of year - 1 and j = 24 that of `year`.
double TermJde(int year, int j, astro::Precision p = astro::Precision::Full) {
    // Mean March equinox (Meeus 27) and mean motion give a guess within days.
    const double equinox = 2451623.80984 + 365.242374 * (year - 2000);
    const double guess = equinox + (15.0 * j - 90.0) / 360.0 * 365.2422;
    return astro::SunLongitudeMoment(std::fmod(270.0 + 15.0 * j, 360.0), guess, p);
}

// Only the civil date of a principal term matters to the calendar, and the
// coarse series settles it unless the moment lies near midnight.
double PrincipalTermCivilJd(int year, int j) {
    const double coarse = CivilJd(TermJde(year, j, astro::Precision::Coarse));
    const double x = coarse - kJdOf1970;
    const double fromMidnight = std::fabs(x - std::floor(x + 0.5)) * 86400.0;
    if (fromMidnight > 2.0 * astro::CoarseTermErrorSeconds) return coarse;
    return CivilJd(TermJde(year, j));
}

// The lunar months from the one holding the winter solstice of year - 1 to
// the one before that holding the solstice of `year`.
struct Span {
    int year = 0;  // 0: an empty cache slot
    int count = 0; // 12 or 13 months
    int leapIndex = -1;
    Days start[14] = {};       // first day of month i; start[count] begins the next span
    double newMoon[14] = {};   // civil Julian Day of each of those new moons
    double principal[13] = {}; // civil Julian Day of longitude 270 + 30 j, good for its date

    // Month 11 of the previous lunar year is index 0.
    int Ordinal(int i) const { return leapIndex >= 0 && i >= leapIndex ? i - 1 : i; }
    int Number(int i) const { return (10 + Ordinal(i)) % 12 + 1; }
    int LunarYear(int i) const { return Ordinal(i) >= 2 ? year : year - 1; }
    bool IsLeap(int i) const { return i == leapIndex; }
};

void ComputeSpan(int year, Span& s) {
    for (int j = 0; j <= 12; ++j)
        s.principal[j] = PrincipalTermCivilJd(year, 2 * j);
    const Days firstSolstice = CivilDay(s.principal[0]);
    const Days lastSolstice = CivilDay(s.principal[12]);

    auto newMoonCivil = [](int k) { return CivilJd(astro::NewMoonJde(k)); };
    // The lunation that begins the month holding the first solstice.
    int k = astro::LunationNear(s.principal[0]);
    double moon = newMoonCivil(k);
    while (CivilDay(moon) > firstSolstice)
        moon = newMoonCivil(--k);
    for (double next = newMoonCivil(k + 1); CivilDay(next) <= firstSolstice;
         next = newMoonCivil(k + 1)) {
        moon = next;
        ++k;
    }
    s.count = 0;
    s.newMoon[0] = moon;
    s.start[0] = CivilDay(moon);
    // Months run on until the one holding the closing solstice begins.
    for (;;) {
        const double next = newMoonCivil(k + s.count + 1);
        if (CivilDay(next) > lastSolstice || s.count == 13) break;
        ++s.count;
        s.newMoon[s.count] = next;
        s.start[s.count] = CivilDay(next);
    }

    s.leapIndex = -1;
    if (s.count == 13) {
        // Eleven principal terms lie between the solstices, so one of these
        // twelve months lacks one.
        for (int i = 1; i < s.count && s.leapIndex < 0; ++i) {
            bool holdsTerm = false;
            for (int j = 1; j < 12 && !holdsTerm; ++j) {
                const Days termDay = CivilDay(s.principal[j]);
                holdsTerm = termDay >= s.start[i] && termDay < s.start[i + 1];
            }
            if (!holdsTerm) s.leapIndex = i;
        }
    }
    s.year = year;
}

struct SpanCache {
    Span slots[4];
    int next = 0;
};
thread_local SpanCache cache;

const Span& SpanOf(int year) {
    for (const Span& s : cache.slots) {
        if (s.year == year) return s;
    }
    Span& s = cache.slots[cache.next];
    cache.next = (cache.next + 1) % 4;
    ComputeSpan(year, s);
    return s;
}

// The span and month index of a civil day of Gregorian year `year`.
const Span& Locate(Days day, int year, int& index) {
    const Span* s = &SpanOf(year);
    if (day >= s->start[s->count]) s = &SpanOf(year + 1);
    index = s->count - 1;
    while (index > 0 && day < s->start[index])
        --index;
    return *s;
}

bool InRange(int year, int month, int day) {
    return year >= PreciseFirstYear && year <= PreciseLastYear && IsValidDate(year, month, day);
}

} // namespace

bool SolarToLunarPrecise(int year, int month, int day, LunarDate& out) {
    if (!InRange(year, month, day)) return false;
    const Days d = DaysFromCivil(year, month, day);
    int i = 0;
    const Span& s = Locate(d, year, i);
    out.year = s.LunarYear(i);
    out.month = s.Number(i);
    out.day = static_cast<int>(d - s.start[i]) + 1;
    out.leap = s.IsLeap(i);
    out.large = s.start[i + 1] - s.start[i] == 30;
    return true;
}

bool LunarToSolar(int lunarYear, int lunarMonth, int lunarDay, bool leap, int& year, int& month,
                  int& day) {
    if (lunarMonth < 1 || lunarMonth > 12 || lunarDay < 1 || lunarDay > 30) return false;
    // Months 11 and 12 open the span that closes in the next Gregorian year.
    const int spanYear = lunarMonth >= 11 ? lunarYear + 1 : lunarYear;
    if (spanYear < PreciseFirstYear || spanYear > PreciseLastYear + 1) return false;
    const Span& s = SpanOf(spanYear);
    for (int i = 0; i < s.count; ++i) {
        if (s.Number(i) != lunarMonth || s.IsLeap(i) != leap || s.LunarYear(i) != lunarYear)
            continue;
        if (lunarDay > s.start[i + 1] - s.start[i]) return false;
        int y = 0, m = 0, d = 0;
        CivilFromDays(s.start[i] + lunarDay - 1, y, m, d);
        if (y < PreciseFirstYear || y > PreciseLastYear) return false;
        year = y;
        month = m;
        day = d;
        return true;
    }
    return false;
}

bool SolarTermsOfYear(int year, std::array<SolarTerm, 24>& out) {
    if (year < PreciseFirstYear || year > PreciseLastYear) return false;
    for (int j = 1; j <= 24; ++j) {
        out[j - 1].longitude = (270 + 15 * j) % 360;
        out[j - 1].time = ToCivilMinute(CivilJd(TermJde(year, j)));
    }
    return true;
}

bool NewMoonsAround(int year, int month, int day, CivilMinute& newMoon, CivilMinute& nextNewMoon) {
    if (!InRange(year, month, day)) return false;
    int i = 0;
    const Span& s = Locate(DaysFromCivil(year, month, day), year, i);
    newMoon = ToCivilMinute(s.newMoon[i]);
    nextNewMoon = ToCivilMinute(s.newMoon[i + 1]);
    return true;
}

namespace {

struct TermName {
    const wchar_t* korean;
    const wchar_t* english;
    const wchar_t* description; // what the season brings, in Korean
};

// From 0 degrees (the spring equinox) in steps of 15.
const TermName kTermNames[24] = {
    {L"춘분", L"Spring Equinox", L"밤과 낮의 길이가 같아짐"},
    {L"청명", L"Pure Brightness", L"날씨 맑고 청명. 논농사 준비"},
    {L"곡우", L"Grain Rain", L"봄비가 내려 백곡이 윤택해짐"},
    {L"입하", L"Start of Summer", L"여름의 시작"},
    {L"소만", L"Grain Buds", L"모내기 시작"},
    {L"망종", L"Grain in Ear", L"보리 수확, 모심기 시작"},
    {L"하지", L"Summer Solstice", L"낮이 가장 긴 시기"},
    {L"소서", L"Minor Heat", L"더위와 장마 시작"},
    {L"대서", L"Major Heat", L"더위가 가장 심한 시기"},
    {L"입추", L"Start of Autumn", L"가을이 시작되는 시기"},
    {L"처서", L"End of Heat", L"더위 가고, 일교차가 커짐"},
    {L"백로", L"White Dew", L"이슬이 내리는 시기"},
    {L"추분", L"Autumn Equinox", L"낮과 밤의 길이가 같아지는 시기"},
    {L"한로", L"Cold Dew", L"찬이슬이 내림"},
    {L"상강", L"Frost's Descent", L"서리가 내리기 시작함"},
    {L"입동", L"Start of Winter", L"겨울이 시작되는 시기"},
    {L"소설", L"Minor Snow", L"얼음이 어는 시기"},
    {L"대설", L"Major Snow", L"눈이 많이 오는 시기"},
    {L"동지", L"Winter Solstice", L"낮이 짧고 밤이 제일 긴 시기"},
    {L"소한", L"Minor Cold", L"겨울 중 가장 추운 때"},
    {L"대한", L"Major Cold", L"추운 시기"},
    {L"입춘", L"Start of Spring", L"봄의 시작"},
    {L"우수", L"Rain Water", L"얼음이 녹고 초목이 싹트는 시기"},
    {L"경칩", L"Awakening of Insects", L"개구리가 깨어나는 시기"},
};

const TermName* TermAt(int longitude) {
    if (longitude < 0 || longitude >= 360 || longitude % 15 != 0) return nullptr;
    return &kTermNames[longitude / 15];
}

} // namespace

const wchar_t* SolarTermName(int longitude) {
    const TermName* t = TermAt(longitude);
    return t ? t->korean : nullptr;
}

const wchar_t* SolarTermEnglishName(int longitude) {
    const TermName* t = TermAt(longitude);
    return t ? t->english : nullptr;
}

const wchar_t* SolarTermDescription(int longitude) {
    const TermName* t = TermAt(longitude);
    return t ? t->description : nullptr;
}

namespace detail {
void ClearKoreanCalendarCache() {
    cache = SpanCache{};
}
} // namespace detail

} // namespace tulma
