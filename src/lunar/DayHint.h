// The text of a calendar day's hover hint, one line each, in this order:
//   2026년 9월 25일 금요일     the solar date with its weekday
//   음력 8월 15일              the lunar date ("음력 윤6월 1일" in a leap month)
//   임인(壬寅)일               the day's sexagenary name, read and in Hanja
//   추석                       the day's holidays, when it has any
//   어머니 생신, 결혼 기념일    the user's own days, when it has any, a day off
//                              with "(쉬는 날)" after its name
//   ■ 종일 · 가족 여행          the events of the subscribed calendars, one a
//   ■ 09:30–10:00 치과          line in time order, at most eight, then "외 N개";
//                               each begins with room for its calendar's colour
//                               mark, which the hint's window draws there
// On a solar term's day the term and its Korean civil time follow the
// sexagenary name ("추분 09:05" on 2026-09-23).
// What falls on the day comes from the day's items (DayItems.h).
//
// The lunar date and the term come from the precise engine (as the official
// tables); outside its years the lunar date comes from the model engine, as
// on the calendar's lunar line, and the term line is left out, since the
// model's mean terms can miss the true day. The sexagenary day is the model
// engine's day pillar at noon (the pillar turns at 23:30). Control
// characters in a name show as blanks. Everything is in the program's current
// language; in English the sexagenary day is "Day 壬寅 (Imin)" and the
// holidays and terms have their usual English names.
#pragma once
#include "core/Date.h"
#include "lunar/DayItems.h"

#include <optional>
#include <string>
#include <vector>

namespace tulma {

inline constexpr std::size_t kMostEventLines = 8;

// Blanks at the start of an event line, where its calendar's colour shows.
inline constexpr wchar_t kEventMarkRoom[] = L"   ";

std::vector<std::wstring> DayHintLines(const CivilDate& date, const DayItems& items);

// The same lines, each event's with its calendar's colour to mark it.
struct DayHintLine {
    std::wstring text;
    std::optional<Colour> mark;
    friend bool operator==(const DayHintLine&, const DayHintLine&) = default;
};
std::vector<DayHintLine> DayHintLinesWithMarks(const CivilDate& date, const DayItems& items);

// The first two lines in one, for the notification area icon's tip:
// "2026년 12월 16일 수요일 · 음력 11월 8일".
std::wstring DateTip(const CivilDate& date);
// "09:30–10:00 치과", "14:00 회의" or "종일 · 가족 여행" for an event.
std::wstring EventHintLine(const DayItem& event);
// "14:05"
std::wstring ClockTime(int minuteOfDay);
// The hint's lunar line: "음력 12월 11일", "음력 윤6월 1일".
std::wstring LunarDateLine(const CivilDate& date);

} // namespace tulma
