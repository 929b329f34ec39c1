/*
 * Turns the user's own days into iCalendar text in which each occurrence within the window is an
 * event of its own. The export first collects the dates of all days, then writes the events in the
 * list's order, each UID joining the event's date with a hash of the day as set. Values are
 * escaped before the property name goes in front of them, and the finished line is folded last,
 * since folding counts the octets really written. The date count takes its window from the same
 * helper as the export, so the two stay in step.
 */
#include "lunar/OwnDaysICalendar.h"

#include "core/AtomicFile.h"
#include "core/Texts.h"
#include "core/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

namespace tulma {
namespace {

// Counts UTF-8 octets without the closing CRLF; a continuation's leading blank is included.
constexpr std::size_t kMaxOctets = 75;

std::string DateValue(const CivilDate& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    return buf;
}

// The closing Z marks UTC and nothing is converted here, so the caller must pass UTC, not local
// time.
std::string StampValue(const LocalDateTime& t) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", t.date.year, t.date.month,
                  t.date.day, t.hour, t.minute, t.second);
    return buf;
}

// FNV-1a, 64 bits: short, stable across builds and platforms.
std::uint64_t Hash(std::string_view bytes) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

// Leaves out dayOff and reminder, so changing either keeps the UIDs; changing the date, kind or
// name gives new ones.
std::string Identity(const OwnDay& d) {
    const char kind = d.kind == OwnDayKind::Solar ? 'S' : d.kind == OwnDayKind::Lunar ? 'L' : 'O';
    char buf[48];
    std::snprintf(buf, sizeof buf, "%c|%d|%d|%d|%d|", kind, d.year, d.month, d.day,
                  d.leapMonth ? 1 : 0);
    return buf + ToUtf8(d.name);
}

// Reads the length from the lead byte alone, which relies on the text being whole UTF-8.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

std::string ICalendarText(std::wstring_view text) {
    std::wstring escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        switch (c) {
        case L'\\':
            escaped += L"\\\\";
            break;
        case L';':
            escaped += L"\\;";
            break;
        case L',':
            escaped += L"\\,";
            break;
        case L'\r':
            // Steps over the LF of a CRLF pair, or one break would come out as two.
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            escaped += L"\\n";
            break;
        case L'\n':
            escaped += L"\\n";
            break;
        default:
            const auto u = static_cast<unsigned long>(c);
            escaped += (u < 0x20 && c != L'\t') || u == 0x7F ? L' ' : c;
        }
    }
    return ToUtf8(escaped);
}

std::string FoldContentLine(std::string_view line) {
    std::string out;
    std::size_t octets = 0;
    for (std::size_t i = 0; i < line.size();) {
        // The minimum keeps a sequence cut off at the end of the line from counting octets past
        // it.
        const std::size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(line[i])), line.size() - i);
        if (octets + n > kMaxOctets) {
            out += "\r\n ";
            // The blank that opens the continuation counts, leaving 74 octets: 80 ASCII octets
            // become 75, then a blank and 5.
            octets = 1;
        }
        out.append(line.substr(i, n));
        octets += n;
        i += n;
    }
    return out + "\r\n";
}

namespace {

CivilDate LastExportedDay(const CivilDate& from) {
    // One day before the excluded end: from 2026-05-01 the last day is 2046-04-30.
    return AddDays(AddMonths(from, 12 * kExportYears), -1);
}

} // namespace

std::string OwnDaysToICalendar(const std::vector<OwnDay>& days, const CivilDate& from,
                               const LocalDateTime& nowUtc) {
    const CivilDate last = LastExportedDay(from);
    const std::string stamp = StampValue(nowUtc);
    std::string out;
    for (const char* line :
         {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Tulma Calendar//Own days//KO",
          "CALSCALE:GREGORIAN", "METHOD:PUBLISH"})
        out += FoldContentLine(line);
    // Year by year for all days, not day by day for all years: the lunar
    // engine keeps a few computed years, and a day's 20 years would push out
    // what the next day needs again.
    std::vector<std::vector<CivilDate>> dates(days.size());
    // The window can touch 21 Gregorian years, the first and last only in part, hence the test
    // against `from` and `last`.
    for (int y = from.year; y <= last.year; ++y)
        for (std::size_t i = 0; i < days.size(); ++i)
            for (const CivilDate& date : OccurrencesInYear(days[i], y))
                if (date >= from && date <= last) dates[i].push_back(date);
    std::unordered_map<std::string, int> seen; // identical days so far, for their ranks
    for (std::size_t i = 0; i < days.size(); ++i) {
        const OwnDay& d = days[i];
        std::string identity = Identity(d);
        // The first of several identical days has rank 0 and keeps the plain identity; the second
        // is hashed with |1 added, to give it UIDs of its own.
        const int rank = seen[identity]++;
        if (rank > 0) identity += "|" + std::to_string(rank);
        char hash[20];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(Hash(identity)));

        std::wstring description = DescribeOwnDayDate(d);
        if (d.dayOff) description += L"\n" + std::wstring(texts::kDayOff);
        const std::string summary = ICalendarText(d.name);
        const std::string details = ICalendarText(description);
        for (const CivilDate& date : dates[i]) {
            out += FoldContentLine("BEGIN:VEVENT");
            out += FoldContentLine("UID:" + DateValue(date) + "-" + hash + "@tulmacalendar");
            out += FoldContentLine("DTSTAMP:" + stamp);
            out += FoldContentLine("DTSTART;VALUE=DATE:" + DateValue(date));
            // DTEND is exclusive, so the next day makes an event of one day.
            out += FoldContentLine("DTEND;VALUE=DATE:" + DateValue(AddDays(date, 1)));
            out += FoldContentLine("SUMMARY:" + summary);
            out += FoldContentLine("DESCRIPTION:" + details);
            out += FoldContentLine("TRANSP:TRANSPARENT");
            out += FoldContentLine("END:VEVENT");
        }
    }
    out += FoldContentLine("END:VCALENDAR");
    return out;
}

int ExportedDateCount(const std::vector<OwnDay>& days, const CivilDate& from) {
    const CivilDate last = LastExportedDay(from);
    std::size_t count = 0;
    for (const OwnDay& d : days)
        count += OccurrencesBetween(d, from, last).size();
    return static_cast<int>(count);
}

std::wstring ExportOwnDays(const std::filesystem::path& file, const std::vector<OwnDay>& days,
                           const CivilDate& from, const LocalDateTime& nowUtc) {
    return WriteFileAtomically(file, OwnDaysToICalendar(days, from, nowUtc));
}

} // namespace tulma
