// The own days as iCalendar text (RFC 5545): TEXT escaping, 75-octet folding
// on character boundaries, CRLF, one all-day event per occurrence with
// stable UIDs. A real parser reads the export in tests/ical.
#include "core/Utf8.h"
#include "lunar/OwnDaysICalendar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace tulma {
namespace {

namespace fs = std::filesystem;

TEST(OwnDaysICalendar, TextValuesAreEscaped) {
    const struct {
        const wchar_t* text;
        const char* value;
    } cases[] = {
        {L"plain", "plain"},
        {L"a;b,c\\d", "a\\;b\\,c\\\\d"},
        {L"줄\n바꿈", "줄\\n바꿈"},
        {L"윈도\r\n줄", "윈도\\n줄"},
        {L"옛 맥\r줄", "옛 맥\\n줄"},
        {L"탭\t그대로: \"따옴표\"", "탭\t그대로: \"따옴표\""},
        {L"제어\x01\x1f\x7f", "제어   "},
        {L"\\n", "\\\\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ICalendarText(c.text), c.value) << c.value;
}

std::vector<std::string> PhysicalLines(const std::string& folded) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = folded.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(folded.substr(start, at - start));
    EXPECT_EQ(start, folded.size()) << "text after the last CRLF";
    return lines;
}

TEST(OwnDaysICalendar, LinesFoldAt75OctetsBetweenCharacters) {
    const struct {
        std::string line;
        std::size_t pieces;
    } cases[] = {
        {"BEGIN:VEVENT", 1},
        {std::string(75, 'x'), 1},
        {std::string(76, 'x'), 2},
        {std::string(75 + 74, 'x'), 2},
        {std::string(75 + 74 + 1, 'x'), 3},
        // 8 + 3 * 30 octets: a Hangul syllable is three, never split.
        {"SUMMARY:" + ToUtf8(std::wstring(30, L'가')), 2},
        {"SUMMARY:x" + ToUtf8(std::wstring(40, L'가')), 2},
        {"SUMMARY:xx" + ToUtf8(L"🎂🎂🎂🎂🎂🎂🎂🎂🎂🎂🎂🎂🎂🎂🎂🎂🎂🎂🎂🎂"), 2},
    };
    for (const auto& c : cases) {
        const auto lines = PhysicalLines(FoldContentLine(c.line));
        EXPECT_EQ(lines.size(), c.pieces) << c.line;
        std::string unfolded;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 75u) << c.line;
            if (i == 0) {
                unfolded = lines[i];
                continue;
            }
            ASSERT_GE(lines[i].size(), 2u);
            EXPECT_EQ(lines[i][0], ' ');
            EXPECT_NE(static_cast<unsigned char>(lines[i][1]) & 0xC0, 0x80) << "split character";
            EXPECT_GT(lines[i - 1].size(), 75u - 4u) << "folded early";
            unfolded += lines[i].substr(1);
        }
        EXPECT_EQ(unfolded, c.line);
    }
}

// Unfolded content lines of one event, by property name (with parameters).
using Event = std::map<std::string, std::string>;

std::vector<Event> Events(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& l : PhysicalLines(text)) {
        if (!l.empty() && l[0] == ' ')
            lines.back() += l.substr(1);
        else
            lines.push_back(l);
    }
    std::vector<Event> events;
    for (const std::string& l : lines) {
        if (l == "BEGIN:VEVENT")
            events.emplace_back();
        else if (!events.empty() && l != "END:VEVENT" && l != "END:VCALENDAR")
            events.back()[l.substr(0, l.find(':'))] = l.substr(l.find(':') + 1);
    }
    return events;
}

const LocalDateTime kStamp{{2026, 3, 1}, 9, 30, 5};

TEST(OwnDaysICalendar, EveryOccurrenceIsAnAllDayEvent) {
    const std::vector<OwnDay> days{
        {L"어머니 생신", OwnDayKind::Lunar, 0, 12, 1, false, false},
        {L"생일, 윤일", OwnDayKind::Solar, 0, 2, 29, false, false},
        {L"창립 기념일", OwnDayKind::Once, 2026, 5, 1, false, true},
        {L"지난 행사", OwnDayKind::Once, 2025, 5, 1, false, false},
    };
    const std::string text = OwnDaysToICalendar(days, {2026, 3, 1}, kStamp);
    EXPECT_EQ(text.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 15), "END:VCALENDAR\r\n");
    EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1) << "a bare LF";

    std::map<std::string, std::vector<std::string>> starts;
    std::vector<std::string> uids;
    const auto events = Events(text);
    for (const Event& e : events) {
        starts[e.at("SUMMARY")].push_back(e.at("DTSTART;VALUE=DATE"));
        uids.push_back(e.at("UID"));
        EXPECT_EQ(e.at("DTSTAMP"), "20260301T093005Z");
        EXPECT_EQ(e.at("TRANSP"), "TRANSPARENT");
        const std::string s = e.at("DTSTART;VALUE=DATE");
        const CivilDate start{std::stoi(s.substr(0, 4)), std::stoi(s.substr(4, 2)),
                              std::stoi(s.substr(6, 2))};
        const CivilDate end = AddDays(start, 1);
        char expectedEnd[16];
        std::snprintf(expectedEnd, sizeof expectedEnd, "%04d%02d%02d", end.year, end.month,
                      end.day);
        EXPECT_EQ(e.at("DTEND;VALUE=DATE"), expectedEnd);
        EXPECT_EQ(e.at("UID").substr(0, 9), s + "-");
    }
    // From 2026-03-01 to 2046-02-28: lunar 12/1 once a lunar year (2026-12-?? to
    // 2046-01-??), Feb 29 on Feb 28 in common years, a past one-time day left out.
    const auto& lunar = starts["어머니 생신"];
    EXPECT_EQ(lunar.size(), 20u);
    EXPECT_EQ(lunar.front(), "20270108"); // 2027-01-08 2026 12 0 30
    const auto& leapDay = starts["생일\\, 윤일"];
    ASSERT_EQ(leapDay.size(), 20u);
    EXPECT_EQ(leapDay.front(), "20270228");
    EXPECT_EQ(leapDay[1], "20280229");
    EXPECT_EQ(leapDay.back(), "20460228");
    EXPECT_EQ(starts["창립 기념일"], std::vector<std::string>{"20260501"});
    EXPECT_EQ(starts.count("지난 행사"), 0u);
    for (const Event& e : events)
        if (e.at("SUMMARY") == "창립 기념일") {
            EXPECT_EQ(e.at("DESCRIPTION"), "2026년 5월 1일\\n쉬는 날");
        }
    std::sort(uids.begin(), uids.end());
    EXPECT_EQ(std::adjacent_find(uids.begin(), uids.end()), uids.end()) << "a repeated UID";
    // The count the options page reports is the number of events written.
    EXPECT_EQ(ExportedDateCount(days, {2026, 3, 1}), static_cast<int>(events.size()));
    EXPECT_EQ(events.size(), 41u);
}

TEST(OwnDaysICalendar, UidsStayForTheSameDayAndDifferForTwins) {
    const OwnDay day{L"제사", OwnDayKind::Lunar, 0, 3, 10, true, false};
    const auto first = Events(OwnDaysToICalendar({day}, {2026, 1, 1}, kStamp));
    const auto later = Events(OwnDaysToICalendar({day}, {2027, 6, 1}, {{2027, 6, 1}, 0, 0, 0}));
    std::map<std::string, std::string> uidByDate;
    for (const Event& e : first)
        uidByDate[e.at("DTSTART;VALUE=DATE")] = e.at("UID");
    int shared = 0;
    for (const Event& e : later)
        if (uidByDate.count(e.at("DTSTART;VALUE=DATE"))) {
            EXPECT_EQ(uidByDate[e.at("DTSTART;VALUE=DATE")], e.at("UID"));
            ++shared;
        }
    EXPECT_GT(shared, 15);

    OwnDay renamed = day;
    renamed.name = L"제사 ";
    const auto twins = Events(OwnDaysToICalendar({day, day, renamed}, {2026, 1, 1}, kStamp));
    ASSERT_EQ(twins.size(), 3 * first.size());
    EXPECT_EQ(twins[0].at("UID"), first[0].at("UID"));
    EXPECT_NE(twins[0].at("UID"), twins[first.size()].at("UID"));
    EXPECT_NE(twins[0].at("UID"), twins[2 * first.size()].at("UID"));
    EXPECT_EQ(twins[0].at("DTSTART;VALUE=DATE"), twins[2 * first.size()].at("DTSTART;VALUE=DATE"));
}

TEST(OwnDaysICalendar, ExportWritesTheText) {
    const std::vector<OwnDay> days{{L"생일", OwnDayKind::Solar, 0, 9, 25, false, false}};
    const fs::path target = fs::temp_directory_path() / "tulma-own-days-export.ics";
    EXPECT_EQ(ExportOwnDays(target, days, {2026, 1, 1}, kStamp), L"");
    std::ifstream in(target, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    EXPECT_EQ(written, OwnDaysToICalendar(days, {2026, 1, 1}, kStamp));
    fs::remove(target);
}

} // namespace
} // namespace tulma
