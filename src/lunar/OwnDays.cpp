#include "lunar/OwnDays.h"

#include "core/Texts.h"
#include "lunar/KoreanCalendar.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>

namespace tulma {
namespace {

bool IsBlank(const std::wstring& s) {
    for (wchar_t c : s)
        if (!std::iswspace(static_cast<std::wint_t>(c))) return false;
    return true;
}

// The day in one lunar year, by the rules of the header.
std::optional<CivilDate> LunarOccurrence(const OwnDay& d, int lunarYear) {
    int y = 0, m = 0, dd = 0;
    const bool leap = d.leapMonth && LunarToSolar(lunarYear, d.month, 1, true, y, m, dd);
    if (LunarToSolar(lunarYear, d.month, d.day, leap, y, m, dd) ||
        (d.day == 30 && LunarToSolar(lunarYear, d.month, 29, leap, y, m, dd)))
        return CivilDate{y, m, dd};
    return std::nullopt;
}

} // namespace

std::wstring ValidateOwnDay(const OwnDay& d) {
    if (IsBlank(d.name)) return texts::kOwnDayNameMissing.Get();
    if (d.name.size() > kOwnDayNameMax)
        return texts::Format(texts::kOwnDayNameTooLong, kOwnDayNameMax);
    // Only where wchar_t is UTF-32 can a name hold what no code point is.
    for (wchar_t c : d.name) {
        // Through a variable, or a 16-bit wchar_t makes the test a warning.
        const auto code = static_cast<std::uint32_t>(c);
        if (code > 0x10FFFF) return texts::kOwnDayNameBadCharacter.Get();
    }
    if (d.leapMonth && d.kind != OwnDayKind::Lunar) return texts::kLeapMonthOnlyLunar.Get();
    if (d.kind == OwnDayKind::Once && (d.year < 1 || d.year > 9999))
        return texts::kOwnDayYearRange.Get();
    if (d.month < 1 || d.month > 12) return texts::kOwnDayMonthRange.Get();
    if (std::find(kReminderLeads.begin(), kReminderLeads.end(), d.reminder) == kReminderLeads.end())
        return texts::kReminderLeadRange.Get();
    switch (d.kind) {
    case OwnDayKind::Solar:
        // A leap year's length: Feb 29 repeats (on Feb 28 in common years).
        if (d.day < 1 || d.day > DaysInMonth(2000, d.month))
            return texts::SolarDayRange(d.month, DaysInMonth(2000, d.month));
        break;
    case OwnDayKind::Lunar:
        if (d.day < 1 || d.day > 30) return texts::kLunarDayRange.Get();
        break;
    case OwnDayKind::Once:
        if (!IsValidDate({d.year, d.month, d.day}))
            return texts::DateDayRange(d.year, d.month, DaysInMonth(d.year, d.month));
        break;
    }
    return {};
}

std::vector<CivilDate> OccurrencesInYear(const OwnDay& d, int year) {
    std::vector<CivilDate> out;
    switch (d.kind) {
    case OwnDayKind::Solar: {
        CivilDate date{year, d.month, d.day};
        if (d.month == 2 && d.day == 29 && !IsLeapYear(year)) date.day = 28;
        if (IsValidDate(date)) out.push_back(date);
        break;
    }
    case OwnDayKind::Lunar:
        // Lunar year `year - 1` ends in January or February of `year`.
        for (int lunarYear : {year - 1, year})
            if (auto date = LunarOccurrence(d, lunarYear); date && date->year == year)
                out.push_back(*date);
        break;
    case OwnDayKind::Once:
        if (d.year == year && IsValidDate({d.year, d.month, d.day}))
            out.push_back({d.year, d.month, d.day});
        break;
    }
    return out;
}

std::vector<CivilDate> OccurrencesBetween(const OwnDay& d, const CivilDate& first,
                                          const CivilDate& last) {
    std::vector<CivilDate> out;
    for (int y = first.year; y <= last.year; ++y)
        for (const CivilDate& date : OccurrencesInYear(d, y))
            if (date >= first && date <= last) out.push_back(date);
    return out;
}

std::optional<CivilDate> NextOccurrence(const OwnDay& d, const CivilDate& from) {
    // A one-time day may lie any number of years ahead.
    if (d.kind == OwnDayKind::Once) {
        const CivilDate date{d.year, d.month, d.day};
        if (IsValidDate(date) && date >= from) return date;
        return std::nullopt;
    }
    // A lunar year is at most 385 days long, so two Gregorian years hold the
    // next one wherever the engine answers.
    for (int y = from.year; y <= from.year + 2; ++y)
        for (const CivilDate& date : OccurrencesInYear(d, y))
            if (date >= from) return date;
    return std::nullopt;
}

std::wstring DescribeOwnDayDate(const OwnDay& d) {
    switch (d.kind) {
    case OwnDayKind::Solar:
        return texts::SolarMonthDay(d.month, d.day);
    case OwnDayKind::Lunar:
        return texts::LunarMonthDay(d.month, d.day, d.leapMonth);
    case OwnDayKind::Once:
        return texts::YearMonthDay(d.year, d.month, d.day);
    }
    return texts::MonthDay(d.month, d.day);
}

} // namespace tulma
