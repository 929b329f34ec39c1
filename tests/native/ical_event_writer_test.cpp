// The iCalendar objects the program writes for the accounts' events: new
// ones read back by our own reader on the right local days with the fields
// the form gave, lines folded and text escaped as RFC 5545 says, fresh UIDs;
// a changed series, a changed or deleted occurrence, with everything the
// program does not know kept as the server sent it.
#include "core/Utf8.h"
#include "feeds/EventDays.h"
#include "ical/Calendar.h"
#include "ical/EventWriter.h"
#include "ical/Expand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace tulma {
namespace {

// Offset in seconds east of UTC, the same all year, so local times here are UTC plus nine hours.
const ical::FixedOffsetZone kSeoul(9 * 3600);
// 2027-01-03 03:40 UTC
const ical::Seconds kNow = ical::WallSeconds({2027, 1, 3}, 3 * 3600 + 40 * 60);
// The fixed time makes the written DTSTAMP predictable: 20270103T034000Z. It takes the address of
// kSeoul and the value of kNow, so both have to be defined above it.
const ical::WriteClock kClock{&kSeoul, nullptr, kNow};

LocalDateTime At(CivilDate d, int h = 0, int m = 0) {
    return {d, h, m, 0, 0};
}

EventFields Timed(std::wstring title, LocalDateTime from, LocalDateTime to,
                  EventReminder r = EventReminder::None) {
    return {std::move(title), false, from, to, r};
}

// The last day is inclusive, as in the form: the same date twice means one day. The written DTEND
// is the day after.
EventFields AllDay(std::wstring title, CivilDate first, CivilDate last,
                   EventReminder r = EventReminder::None) {
    return {std::move(title), true, At(first), At(last), r};
}

// Splits at CRLF without unfolding, so a folded line comes back as several pieces, the later ones
// with their leading space. "A\r\nB\r\n" gives A and B, with no empty piece at the end, and empty
// text gives no lines.
std::vector<std::string> PhysicalLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at)); // not ended by CRLF: a fault
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The lines of an event's days as the day items show them, for the days of January 2027.
std::vector<std::pair<CivilDate, DayItem>> ItemsOf(const std::string& object,
                                                   const std::string& key = "cal") {
    // Takes the object along the whole path to the display: our reader, a subscribed calendar,
    // then EventDays, which spreads the events over local days. An event of several days yields
    // one entry for each day.
    ical::ReadResult read = ical::ReadCalendar(object);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(read.status, ical::ReadStatus::Ok);
    EXPECT_EQ(read.calendar.brokenEvents, 0);
    // The calendar is moved out here, so read.calendar must not be used below this point.
    SubscribedCalendar c{std::make_shared<const ical::Calendar>(std::move(read.calendar)), 0x123456,
                         false};
    // This key and the href and version string set below come back in each item's source, where
    // the tests compare them. An override shares its series' UID, so the loop merely writes the
    // same entry twice.
    c.writableKey = key;
    for (const ical::Event& e : c.calendar->events)
        c.objects[e.uid] = {"/cal/" + e.uid + ".ics", "\"1\""};
    // The range runs to the end of February so that an event from 30 January to 2 February is seen
    // whole. The loop below includes its last day too.
    const EventDays days({c}, {2027, 1, 1}, {2027, 2, 28}, kSeoul, nullptr);
    std::vector<std::pair<CivilDate, DayItem>> out;
    for (CivilDate d{2027, 1, 1}; d <= CivilDate{2027, 2, 28}; d = AddDays(d, 1))
        for (const DayItem& item : days.Of(d))
            out.push_back({d, item});
    return out;
}

TEST(EventWriter, NewEventsReadBackOnTheirLocalDaysWithTheFormsFields) {
    // Timed events are written in UTC: 08:30 on 5 January in Seoul less nine hours is 23:30 on the
    // 4th, hence 20270104T233000Z, while the event still has to show on the 5th. Whole days are
    // written as plain dates, which no zone can shift.
    const struct {
        const char* name;
        EventFields fields;
        // The days it shows on and the first day's start and end minutes.
        std::vector<CivilDate> days;
        // Both are empty for whole days. The end is also empty when the event runs past its first
        // day: 22:00 to 02:00 has a start of 1320 minutes and no end on the 6th.
        std::optional<int> startMinute, endMinute;
        const char* startLine; // DTSTART as written
        const char* trigger;   // the VALARM's TRIGGER; null for none
    } cases[] = {
        {"a morning in Seoul is the night before in UTC",
         Timed(L"치과", At({2027, 1, 5}, 8, 30), At({2027, 1, 5}, 9, 30), EventReminder::Minutes10),
         {{2027, 1, 5}},
         8 * 60 + 30,
         9 * 60 + 30,
         "DTSTART:20270104T233000Z",
         "TRIGGER:-PT10M"},
        {"timed across midnight",
         Timed(L"야간 작업", At({2027, 1, 6}, 22), At({2027, 1, 7}, 2)),
         {{2027, 1, 6}, {2027, 1, 7}},
         22 * 60,
         std::nullopt,
         "DTSTART:20270106T130000Z",
         nullptr},
        {"one whole day",
         AllDay(L"가족 생일", {2027, 1, 9}, {2027, 1, 9}, EventReminder::Day1),
         {{2027, 1, 9}},
         std::nullopt,
         std::nullopt,
         "DTSTART;VALUE=DATE:20270109",
         "TRIGGER:-P1D"},
        {"whole days across a month's end, the end exclusive",
         AllDay(L"여행", {2027, 1, 30}, {2027, 2, 2}, EventReminder::AtStart),
         {{2027, 1, 30}, {2027, 1, 31}, {2027, 2, 1}, {2027, 2, 2}},
         std::nullopt,
         std::nullopt,
         "DTSTART;VALUE=DATE:20270130",
         "TRIGGER:PT0S"},
        {"escapes in the title",
         Timed(L"a;b,c\\d\ne", At({2027, 1, 12}, 14), At({2027, 1, 12}, 15), EventReminder::Hour1),
         {{2027, 1, 12}},
         14 * 60,
         15 * 60,
         "DTSTART:20270112T050000Z",
         "TRIGGER:-PT1H"},
        {"a long Korean title is folded on character boundaries",
         Timed(L"분기별 경영 실적 검토 회의 및 내년도 사업 계획 수립을 위한 전체 부서장 워크숍",
               At({2027, 1, 20}, 10), At({2027, 1, 20}, 12), EventReminder::Minutes30),
         {{2027, 1, 20}},
         10 * 60,
         12 * 60,
         "DTSTART:20270120T010000Z",
         "TRIGGER:-PT30M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string uid = ical::NewUid();
        const std::string object = ical::NewEventObject(c.fields, uid, kClock);
        const std::vector<std::string> lines = PhysicalLines(object);
        // Checked on the text itself, since PhysicalLines would return the same lines without the
        // final CRLF.
        EXPECT_EQ(object.substr(object.size() - 2), "\r\n");
        for (const std::string& line : lines) {
            // The limit counts octets, not characters, and leaves out the CRLF but includes the
            // space that starts a folded line.
            EXPECT_LE(line.size(), 75u) << line;
            // No line begins with a continuation byte: nothing was cut inside a character.
            if (!line.empty() && line[0] == ' ' && line.size() > 1) {
                // line[0] is the fold's space, so line[1] is the first byte of content. Bytes of
                // the form 10xxxxxx give 0x80 under this mask; the cast keeps a negative char out
                // of it.
                EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << line;
            }
        }
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.startLine), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "DTSTAMP:20270103T034000Z"), lines.end());
        // rfind with position 0 tests for a prefix. This also catches an alarm written for an
        // event that asked for none, which a search for one particular line could not.
        const bool anyTrigger = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("TRIGGER", 0) == 0;
        });
        EXPECT_EQ(anyTrigger, c.trigger != nullptr);
        // A null trigger must not reach std::find, which would compare a string with a null
        // pointer.
        if (c.trigger) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.trigger), lines.end());
        }

        const ical::ReadResult read = ical::ReadCalendar(object);
        ASSERT_EQ(read.calendar.events.size(), 1u);
        EXPECT_EQ(read.calendar.events[0].uid, uid);
        // The reader has already undone folding and escaping, so even the title with a semicolon,
        // comma, backslash and line break has to come back unchanged.
        EXPECT_EQ(FromUtf8(read.calendar.events[0].summary), c.fields.title);

        const auto items = ItemsOf(object);
        std::vector<CivilDate> days;
        for (const auto& [day, item] : items) {
            days.push_back(day);
            // Stops here if there is no source, as the next lines dereference it.
            ASSERT_TRUE(item.source);
            EXPECT_EQ(item.source->uid, uid);
            EXPECT_EQ(item.source->href, "/cal/" + uid + ".ics");
            EXPECT_FALSE(item.source->Repeats());
        }
        EXPECT_EQ(days, c.days);
        ASSERT_FALSE(items.empty());
        // Only the first day's minutes are compared; for an event across midnight the second day
        // has others.
        EXPECT_EQ(items[0].second.minuteOfDay, c.startMinute);
        EXPECT_EQ(items[0].second.endMinuteOfDay, c.endMinute);

        // Only the UID matches the object; the made-up href and the empty version, occurrence and
        // zone show that reading the series' fields does not depend on them.
        const EventSource source{"cal", "/x.ics", uid, "", "", ""};
        EXPECT_EQ(ical::ReadEventFields(object, source, EditScope::Series, kClock), c.fields);
    }
}

TEST(EventWriter, FoldsAt75OctetsAndUnfoldsToTheSameLine) {
    const std::string hangul = ToUtf8(L"가나다라마바사아자차카타파하");
    // "SUMMARY:" takes 8 octets, so 67 letters just fill a line and 68 need a second. Later lines
    // hold 74 octets beside their space, so the 308 octets of the long case need at least five
    // lines. Neither 74 nor the 67 octets left on the first line suit every character width: 67 is
    // sixteen four-byte characters and three bytes over, so a cut by octets alone would split the
    // seventeenth.
    const std::string cases[] = {
        "SUMMARY:short",
        "SUMMARY:" + std::string(67, 'a'),                // exactly 75
        "SUMMARY:" + std::string(68, 'a'),                // 76
        "SUMMARY:" + std::string(300, 'b'),               // several pieces
        "SUMMARY:a" + hangul + hangul + hangul + hangul,  // three-byte characters across each cut
        "SUMMARY:" + ToUtf8(L"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"), // four-byte ones
    };
    for (const std::string& logical : cases) {
        SCOPED_TRACE(logical);
        const std::string folded = ical::FoldLine(logical);
        std::string unfolded;
        bool first = true;
        for (const std::string& line : PhysicalLines(folded)) {
            EXPECT_LE(line.size(), 75u);
            // The fold's space is stripped from all but the first piece before looking at its
            // first character, which has to be a whole one.
            EXPECT_EQ(FirstUtf8Character(line.substr(first ? 0 : 1)).length > 0, true);
            // Unfolding takes away the CRLF, already gone here, and exactly one character after
            // it.
            unfolded += first ? line : line.substr(1);
            first = false;
        }
        EXPECT_EQ(unfolded, logical);
        EXPECT_EQ(FromUtf8(unfolded), FromUtf8(logical)); // still well-formed
    }
}

// Covers the characters with a meaning of their own in iCalendar text. A CRLF and a bare LF both
// become the two characters \n, so they cannot be told apart after reading.
TEST(EventWriter, EscapesTextAsTheReaderUnescapesIt) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"plain", "plain"},
        {"a;b", "a\\;b"},
        {"a,b", "a\\,b"},
        {"a\\b", "a\\\\b"},
        {"line\nline", "line\\nline"},
        {"crlf\r\nline", "crlf\\nline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ical::EscapeText(c.text), c.escaped);
        // The carriage return is lost on the way: "crlf\r\nline" comes back as "crlf\nline", so it
        // is taken out of the expected text too.
        std::string expected = c.text;
        std::erase(expected, '\r');
        EXPECT_EQ(ical::UnescapeText(ical::EscapeText(c.text)), expected);
    }
}

TEST(EventWriter, UidsAreFreshVersion4Uuids) {
    std::set<std::string> seen;
    // The fixed seed makes the UIDs of the even rounds the same on each run.
    std::mt19937_64 random(42);
    for (int i = 0; i < 2000; ++i) {
        // Alternates the two overloads and puts their results in one set, so that a UID may not
        // repeat across them either.
        const std::string uid = i % 2 ? ical::NewUid() : ical::NewUid(random);
        // 32 hex digits and four dashes. This has to hold before the fixed positions below are
        // read.
        ASSERT_EQ(uid.size(), 36u) << uid;
        for (int dash : {8, 13, 18, 23})
            EXPECT_EQ(uid[dash], '-') << uid;
        // Position 14 opens the third group and holds the version. Position 19 opens the fourth,
        // where the two variant bits 10 leave only 8, 9, a or b, here in lower case.
        EXPECT_EQ(uid[14], '4') << uid;
        EXPECT_NE(std::string("89ab").find(uid[19]), std::string::npos) << uid;
        EXPECT_TRUE(seen.insert(uid).second) << uid;
    }
}

// A weekly series at 09:00 in the feed's own zone, as another client wrote
// it: one occurrence moved, one taken out, properties and components this
// program does not know.
const char* const kSeries = "BEGIN:VCALENDAR\r\n"
                            "VERSION:2.0\r\n"
                            "PRODID:-//Other//Client//EN\r\n"
                            "BEGIN:VTIMEZONE\r\n"
                            "TZID:Asia/Seoul\r\n"
                            "BEGIN:STANDARD\r\n"
                            "DTSTART:19700101T000000\r\n"
                            "TZOFFSETFROM:+0900\r\n"
                            "TZOFFSETTO:+0900\r\n"
                            "END:STANDARD\r\n"
                            "END:VTIMEZONE\r\n"
                            "BEGIN:VEVENT\r\n"
                            "UID:weekly-1\r\n"
                            "DTSTAMP:20261201T000000Z\r\n"
                            "DTSTART;TZID=Asia/Seoul:20270104T090000\r\n"
                            "DTEND;TZID=Asia/Seoul:20270104T100000\r\n"
                            "RRULE:FREQ=WEEKLY;UNTIL=20270131T000000Z\r\n"
                            "EXDATE;TZID=Asia/Seoul:20270118T090000\r\n"
                            "SUMMARY:주간 회의\r\n"
                            "LOCATION:3층 회의실\r\n"
                            "X-OTHER-CLIENT-COLOUR:teal\r\n"
                            "ATTENDEE;CN=Kim:mailto:kim@example.com\r\n"
                            "SEQUENCE:2\r\n"
                            "BEGIN:VALARM\r\n"
                            "ACTION:DISPLAY\r\n"
                            "DESCRIPTION:x\r\n"
                            "TRIGGER:-PT15M\r\n"
                            "END:VALARM\r\n"
                            "END:VEVENT\r\n"
                            "BEGIN:VEVENT\r\n"
                            "UID:weekly-1\r\n"
                            "RECURRENCE-ID;TZID=Asia/Seoul:20270111T090000\r\n"
                            "DTSTAMP:20261201T000000Z\r\n"
                            "DTSTART;TZID=Asia/Seoul:20270111T140000\r\n"
                            "DTEND;TZID=Asia/Seoul:20270111T150000\r\n"
                            "SUMMARY:주간 회의 (오후)\r\n"
                            "END:VEVENT\r\n"
                            "BEGIN:X-OTHER-THING\r\n"
                            "X-KEEP:me\r\n"
                            "END:X-OTHER-THING\r\n"
                            "END:VCALENDAR\r\n";

std::vector<std::string> Lines(const std::string& object) {
    return PhysicalLines(object);
}

// Compares whole physical lines, so it finds neither part of a line nor one long enough to have
// been folded. It does not tell which component the line stands in.
bool Has(const std::string& object, const std::string& line) {
    const auto lines = Lines(object);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// "01-11 14:00 title" for each item of the object, in day order.
std::vector<std::string> Shown(const std::string& object) {
    // Turns the items into short strings so that a whole calendar can be compared in one list.
    std::vector<std::string> out;
    for (const auto& [day, item] : ItemsOf(object)) {
        char head[32];
        // Whole-day items have no minute and print as 00:00, as in the case that makes the series
        // all-day. Otherwise 540 minutes give 09:00.
        std::snprintf(head, sizeof head, "%02d-%02d %02d:%02d ", day.month, day.day,
                      item.minuteOfDay.value_or(0) / 60, item.minuteOfDay.value_or(0) % 60);
        out.push_back(head + ToUtf8(item.name));
    }
    return out;
}

// Matches what ItemsOf registers for the fixture, so that the result can be compared with an
// item's source. The recurrence id is the occurrence's original start on the series' clock; an
// empty one names no occurrence.
EventSource SeriesSource(const char* recurrenceId) {
    return {"cal", "/cal/weekly-1.ics", "weekly-1", "\"1\"", recurrenceId, "Asia/Seoul"};
}

// The rule falls on 4, 11, 18 and 25 January. The EXDATE removes the 18th and the override moves
// the 11th to 14:00, which leaves three items.
TEST(EventWriter, TheSeriesAsReadIsWhatTheOtherClientWrote) {
    // The fixture the changes below start from, through our own reader.
    EXPECT_EQ(Shown(kSeries),
              (std::vector<std::string>{"01-04 09:00 주간 회의", "01-11 14:00 주간 회의 (오후)",
                                        "01-25 09:00 주간 회의"}));
    const auto items = ItemsOf(kSeries);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].second.source, SeriesSource("20270104T090000"));
    // The moved occurrence is still named by its original 09:00 start, not by the 14:00 it shows.
    EXPECT_EQ(items[1].second.source, SeriesSource("20270111T090000"));
    // The 25th has no VEVENT of its own, so its fields come from the series, shifted to that day.
    // The -PT15M alarm of the other client reads as no reminder.
    const auto fields = ical::ReadEventFields(kSeries, SeriesSource("20270125T090000"),
                                              EditScope::Occurrence, kClock);
    EXPECT_EQ(fields, Timed(L"주간 회의", At({2027, 1, 25}, 9), At({2027, 1, 25}, 10)));
}

TEST(EventWriter, ChangesKeepWhatTheProgramDoesNotKnow) {
    const EventFields series = Timed(L"주간 회의", At({2027, 1, 4}, 9), At({2027, 1, 4}, 10));
    // Moving the start from 09:00 to 10:00 has to carry the EXDATE and RECURRENCE-ID along, or
    // they would no longer match an occurrence: the 18th would come back and the 11th would show
    // twice. UNTIL moves by the same hour, while the override keeps its own 14:00. For whole days
    // these values become dates, and the exclusive DTEND is the 5th.
    const struct {
        const char* name;
        EditScope scope;
        // The occurrence the edit started from. With the Series scope the fields still hold the
        // first occurrence's times: the case opened from the 11th gives 4 January.
        const char* occurrence;
        EventFields fields;
        std::vector<std::string> shown;
        std::vector<std::string> linesWritten; // lines the object now holds
    } cases[] = {
        {"the series renamed: its times and its alarm stay as they were",
         EditScope::Series,
         "20270104T090000",
         Timed(L"팀 회의", At({2027, 1, 4}, 9), At({2027, 1, 4}, 10)),
         {"01-04 09:00 팀 회의", "01-11 14:00 주간 회의 (오후)", "01-25 09:00 팀 회의"},
         {"SUMMARY:팀 회의", "DTSTART;TZID=Asia/Seoul:20270104T090000", "TRIGGER:-PT15M",
          "SEQUENCE:3"}},
        {"a reminder given to the series: the other client's alarm stays beside it",
         EditScope::Series,
         "20270104T090000",
         Timed(L"주간 회의", At({2027, 1, 4}, 9), At({2027, 1, 4}, 10), EventReminder::Minutes10),
         {"01-04 09:00 주간 회의", "01-11 14:00 주간 회의 (오후)", "01-25 09:00 주간 회의"},
         {"TRIGGER:-PT15M", "TRIGGER:-PT10M"}},
        {"the series an hour later: the exception and the override move with it",
         EditScope::Series,
         "20270111T090000",
         Timed(L"주간 회의", At({2027, 1, 4}, 10), At({2027, 1, 4}, 11)),
         {"01-04 10:00 주간 회의", "01-11 14:00 주간 회의 (오후)", "01-25 10:00 주간 회의"},
         {"DTSTART;TZID=Asia/Seoul:20270104T100000", "DTEND;TZID=Asia/Seoul:20270104T110000",
          "EXDATE;TZID=Asia/Seoul:20270118T100000", "RECURRENCE-ID;TZID=Asia/Seoul:20270111T100000",
          "RRULE:FREQ=WEEKLY;UNTIL=20270131T010000Z"}},
        {"the series made all-day: dates throughout",
         EditScope::Series,
         "20270104T090000",
         AllDay(L"주간 회의", {2027, 1, 4}, {2027, 1, 4}),
         {"01-04 00:00 주간 회의", "01-11 14:00 주간 회의 (오후)", "01-25 00:00 주간 회의"},
         {"DTSTART;VALUE=DATE:20270104", "DTEND;VALUE=DATE:20270105", "EXDATE;VALUE=DATE:20270118",
          "RECURRENCE-ID;VALUE=DATE:20270111", "RRULE:FREQ=WEEKLY;UNTIL=20270131"}},
        {"one occurrence moved: a new override on the series' clock",
         EditScope::Occurrence,
         "20270125T090000",
         Timed(L"주간 회의", At({2027, 1, 26}, 16), At({2027, 1, 26}, 17),
               EventReminder::Minutes10),
         {"01-04 09:00 주간 회의", "01-11 14:00 주간 회의 (오후)", "01-26 16:00 주간 회의"},
         {"RECURRENCE-ID;TZID=Asia/Seoul:20270125T090000",
          "DTSTART;TZID=Asia/Seoul:20270126T160000", "TRIGGER:-PT10M", "LOCATION:3층 회의실"}},
        {"the override changed again in its own zone",
         EditScope::Occurrence,
         "20270111T090000",
         Timed(L"주간 회의 (저녁)", At({2027, 1, 11}, 18), At({2027, 1, 11}, 19)),
         {"01-04 09:00 주간 회의", "01-11 18:00 주간 회의 (저녁)", "01-25 09:00 주간 회의"},
         {"RECURRENCE-ID;TZID=Asia/Seoul:20270111T090000",
          "DTSTART;TZID=Asia/Seoul:20270111T180000", "SUMMARY:주간 회의 (저녁)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the untouched fixture, so the cases do not build on one
        // another.
        const auto changed = ical::ChangeEventInObject(kSeries, SeriesSource(c.occurrence), c.scope,
                                                       c.fields, kClock);
        ASSERT_TRUE(changed);
        EXPECT_EQ(Shown(*changed), c.shown);
        for (const std::string& line : c.linesWritten)
            EXPECT_TRUE(Has(*changed, line)) << line << "\n" << *changed;
        for (const char* kept :
             {"X-OTHER-CLIENT-COLOUR:teal", "ATTENDEE;CN=Kim:mailto:kim@example.com",
              "BEGIN:X-OTHER-THING", "X-KEEP:me", "TZID:Asia/Seoul", "PRODID:-//Other//Client//EN",
              "LOCATION:3층 회의실"})
            EXPECT_TRUE(Has(*changed, kept)) << kept;
        // The stamp comes from kClock; one matching line in the object is enough here.
        EXPECT_TRUE(Has(*changed, "DTSTAMP:20270103T034000Z"));
        // What the form shows next time is what it wrote.
        EXPECT_EQ(ical::ReadEventFields(*changed, SeriesSource(c.occurrence), c.scope, kClock),
                  c.fields);
    }
    // The series' own fields as the form shows them before any change.
    EXPECT_EQ(
        ical::ReadEventFields(kSeries, SeriesSource("20270111T090000"), EditScope::Series, kClock),
        series);
}

// First adds a ten-minute reminder, so the object holds two alarms, then changes the reminder from
// there. Only the ten-minute alarm was shown in the form, so only that one may be removed or
// replaced.
TEST(EventWriter, ARemindersChangeTakesOnlyTheAlarmTheFormShowed) {
    const auto withOurs = ical::ChangeEventInObject(
        kSeries, SeriesSource("20270104T090000"), EditScope::Series,
        Timed(L"주간 회의", At({2027, 1, 4}, 9), At({2027, 1, 4}, 10), EventReminder::Minutes10),
        kClock);
    ASSERT_TRUE(withOurs);
    for (const EventReminder now : {EventReminder::None, EventReminder::Hour1}) {
        SCOPED_TRACE(static_cast<int>(now));
        // Both rounds start from withOurs, not from each other's result.
        const auto changed = ical::ChangeEventInObject(
            *withOurs, SeriesSource("20270104T090000"), EditScope::Series,
            Timed(L"주간 회의", At({2027, 1, 4}, 9), At({2027, 1, 4}, 10), now), kClock);
        ASSERT_TRUE(changed);
        EXPECT_TRUE(Has(*changed, "TRIGGER:-PT15M")) << *changed;
        EXPECT_FALSE(Has(*changed, "TRIGGER:-PT10M")) << *changed;
        // Checks both rounds at once: the one-hour alarm has to be there for Hour1 and absent for
        // None.
        EXPECT_EQ(Has(*changed, "TRIGGER:-PT1H"), now == EventReminder::Hour1) << *changed;
    }
}

// The 25th exists only through the rule, so an EXDATE is enough. The 11th also has its override,
// which has to go as well, or the list would still show it at 14:00.
TEST(EventWriter, DeletingAnOccurrenceExcludesItAndDropsItsOverride) {
    const struct {
        const char* occurrence;
        std::vector<std::string> shown;
        const char* exdate;
    } cases[] = {
        {"20270125T090000",
         {"01-04 09:00 주간 회의", "01-11 14:00 주간 회의 (오후)"},
         "EXDATE;TZID=Asia/Seoul:20270125T090000"},
        {"20270111T090000",
         {"01-04 09:00 주간 회의", "01-25 09:00 주간 회의"},
         "EXDATE;TZID=Asia/Seoul:20270111T090000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.occurrence);
        const auto changed =
            ical::DeleteOccurrenceFromObject(kSeries, SeriesSource(c.occurrence), kClock);
        ASSERT_TRUE(changed);
        EXPECT_EQ(Shown(*changed), c.shown);
        // A whole-line match, so the new date has to stand on an EXDATE line of its own. The 18th
        // stays excluded, as the shown lists confirm.
        EXPECT_TRUE(Has(*changed, c.exdate));
        EXPECT_TRUE(Has(*changed, "X-KEEP:me"));
    }
    // Without a recurrence id there is no occurrence to take out, and the result is empty rather
    // than an unchanged object.
    EXPECT_EQ(ical::DeleteOccurrenceFromObject(kSeries, SeriesSource(""), kClock), std::nullopt);
}

TEST(EventWriter, AnObjectWithoutTheEventIsNotChanged) {
    const EventFields any = Timed(L"x", At({2027, 1, 4}, 9), At({2027, 1, 4}, 10));
    EventSource other = SeriesSource("20270104T090000");
    // All else in the source still fits the fixture, so the UID alone decides that nothing is
    // found.
    other.uid = "not-here";
    EXPECT_EQ(ical::ChangeEventInObject(kSeries, other, EditScope::Series, any, kClock),
              std::nullopt);
    // Text that is no calendar gives the same empty result as a missing event.
    EXPECT_EQ(ical::ChangeEventInObject("not an object", SeriesSource(""), EditScope::Series, any,
                                        kClock),
              std::nullopt);
    EXPECT_EQ(ical::ReadEventFields(kSeries, other, EditScope::Series, kClock), std::nullopt);
}

} // namespace
} // namespace tulma
