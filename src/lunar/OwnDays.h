// The user's own days: birthdays and memorial rites that repeat by the solar
// or by the lunar calendar, and one-time days (a company holiday, a newly
// announced 임시공휴일). Lunar dates use the precise engine, so lunar days
// have occurrences only where it answers (see KoreanCalendar.h).
//
// Occurrence rules:
// - A solar day repeats on its month and day; Feb 29 falls on Feb 28 in
//   common years, as desktop calendars show a leap-day birthday.
// - A lunar day repeats once per lunar year, in the ordinary month of its
//   number. The 30th of a month that has 29 days that year falls on the
//   29th, the month's last day.
// - A lunar day set in a leap month falls in that leap month in years that
//   have it, and in the ordinary month of that number in the others.
// - A one-time day falls on its solar date only.
// Occurrences are asked for by Gregorian year, as the calendar shows them: a
// lunar year's months 11 and 12 reach into the next Gregorian January or
// February, so a Gregorian year may hold a lunar day twice (lunar 12/1 in
// 2019: 01-06 and 12-26) or not at all (lunar 12/1 in 2020).
#pragma once
#include "core/Date.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tulma {

enum class OwnDayKind {
    Solar, // repeats yearly on a solar month and day
    Lunar, // repeats yearly on a lunar month and day
    Once,  // one solar date
};

// How many days before the day its reminder comes; none by default, so a
// list from a version without reminders stays quiet.
inline constexpr int kNoReminder = -1;
inline constexpr std::array<int, 5> kReminderLeads = {kNoReminder, 0, 1, 3, 7};
// What the editor offers a day the user adds.
inline constexpr int kNewDayReminder = 1;

struct OwnDay {
    std::wstring name;
    OwnDayKind kind = OwnDayKind::Solar;
    int year = 0; // Once only
    int month = 1;
    int day = 1;
    bool leapMonth = false;     // Lunar only
    bool dayOff = false;        // drawn like a holiday
    int reminder = kNoReminder; // one of kReminderLeads
    friend bool operator==(const OwnDay&, const OwnDay&) = default;
};

inline constexpr std::size_t kOwnDayNameMax = 100;

// Empty when the day can be kept; otherwise what is wrong, in the current language,
// for the editor's message.
std::wstring ValidateOwnDay(const OwnDay& day);

// The day's solar dates in a Gregorian year, in order.
std::vector<CivilDate> OccurrencesInYear(const OwnDay& day, int year);
// Its solar dates from `first` to `last`, both included, in order.
std::vector<CivilDate> OccurrencesBetween(const OwnDay& day, const CivilDate& first,
                                          const CivilDate& last);
// The first solar date on or after `from`; none for a one-time day already
// past or a lunar day beyond the precise engine's years.
std::optional<CivilDate> NextOccurrence(const OwnDay& day, const CivilDate& from);

// The date as set, for lists and descriptions: "양력 9월 25일",
// "음력 8월 15일", "음력 윤6월 1일", "2026년 5월 1일".
std::wstring DescribeOwnDayDate(const OwnDay& day);

} // namespace tulma
