// The own days as an iCalendar file (RFC 5545) for phones and web calendars,
// which cannot repeat a lunar date: every occurrence of the next 20 years is
// an all-day event of its own, solar days included, so that the file shows
// exactly the dates the widget shows (Feb 29 on Feb 28 in common years,
// which a yearly RRULE would skip instead) and needs no rule support.
//
// Each event: UID "<YYYYMMDD>-<16 hex>@tulmacalendar", the hex a hash of the
// day's kind, date and name (and its rank among identical days), so a new
// export of an unchanged day repeats its UIDs and an importing calendar
// updates instead of doubling; DTSTAMP the export's UTC time;
// DTSTART;VALUE=DATE and DTEND;VALUE=DATE the next day; SUMMARY the name;
// DESCRIPTION the date as set ("음력 8월 15일") and "쉬는 날" for a day off;
// TRANSP:TRANSPARENT. Lines are UTF-8, end in CRLF and are folded at 75
// octets without splitting a character.
#pragma once
#include "core/Date.h"
#include "lunar/OwnDays.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

inline constexpr int kExportYears = 20;

// The occurrences from `from` (included) to the same day 20 years later
// (excluded). A list without occurrences gives a calendar without events;
// the options page offers export only for a list that has days.
std::string OwnDaysToICalendar(const std::vector<OwnDay>& days, const CivilDate& from,
                               const LocalDateTime& nowUtc);

// How many events that calendar has: the dates the export writes.
int ExportedDateCount(const std::vector<OwnDay>& days, const CivilDate& from);

// Writes that text through WriteFileAtomically; empty when written,
// otherwise the message for the user.
std::wstring ExportOwnDays(const std::filesystem::path& file, const std::vector<OwnDay>& days,
                           const CivilDate& from, const LocalDateTime& nowUtc);

// A TEXT value: backslash, semicolon, comma and line breaks escaped, other
// control characters but tab as blanks, in UTF-8.
std::string ICalendarText(std::wstring_view text);
// One content line folded at 75 octets, each piece ending in CRLF.
std::string FoldContentLine(std::string_view line);

} // namespace tulma
