#include "lunar/OwnDays.h"

#include "lunar/KoreanCalendar.h"

#include <cwctype>

namespace tulma {
namespace {

bool IsBlank(const std::wstring& s) {
    for (wchar_t c : s)
        if (!std::iswspace(static_cast<std::wint_t>(c))) return false;
    return true;
}

std::wstring DayRangeText(const std::wstring& monthText, int lastDay) {
    return monthText + L"은 1일부터 " + std::to_wstring(lastDay) + L"일까지입니다.";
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
    if (IsBlank(d.name)) return L"이름을 입력하세요.";
    if (d.name.size() > kOwnDayNameMax)
        return L"이름은 " + std::to_wstring(kOwnDayNameMax) + L"자까지 쓸 수 있습니다.";
    if (d.leapMonth && d.kind != OwnDayKind::Lunar) return L"윤달은 음력 날짜에만 있습니다.";
    if (d.kind == OwnDayKind::Once && (d.year < 1 || d.year > 9999))
        return L"연도는 1년부터 9999년까지입니다.";
    if (d.month < 1 || d.month > 12) return L"달은 1월부터 12월까지입니다.";
    const std::wstring month = std::to_wstring(d.month) + L"월";
    switch (d.kind) {
    case OwnDayKind::Solar:
        // A leap year's length: Feb 29 repeats (on Feb 28 in common years).
        if (d.day < 1 || d.day > DaysInMonth(2000, d.month))
            return DayRangeText(L"양력 " + month, DaysInMonth(2000, d.month));
        break;
    case OwnDayKind::Lunar:
        if (d.day < 1 || d.day > 30) return L"음력 날짜는 1일부터 30일까지입니다.";
        break;
    case OwnDayKind::Once:
        if (!IsValidDate({d.year, d.month, d.day}))
            return DayRangeText(std::to_wstring(d.year) + L"년 " + month,
                                DaysInMonth(d.year, d.month));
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
    // A lunar year is at most 385 days long, so two Gregorian years hold the
    // next one wherever the engine answers.
    for (int y = from.year; y <= from.year + 2; ++y)
        for (const CivilDate& date : OccurrencesInYear(d, y))
            if (date >= from) return date;
    return std::nullopt;
}

bool OccursOn(const OwnDay& d, const CivilDate& date) {
    for (const CivilDate& o : OccurrencesInYear(d, date.year))
        if (o == date) return true;
    return false;
}

std::wstring DescribeOwnDayDate(const OwnDay& d) {
    const std::wstring monthDay =
        std::to_wstring(d.month) + L"월 " + std::to_wstring(d.day) + L"일";
    switch (d.kind) {
    case OwnDayKind::Solar:
        return L"양력 " + monthDay;
    case OwnDayKind::Lunar:
        return (d.leapMonth ? L"음력 윤" : L"음력 ") + monthDay;
    case OwnDayKind::Once:
        return std::to_wstring(d.year) + L"년 " + monthDay;
    }
    return monthDay;
}

} // namespace tulma
