// Reading iCalendar text: lines, escapes, parameters, the feed's own
// properties, and what is passed over, left out or refused.
#include "ical/Calendar.h"
#include "ical/ContentLines.h"

#include <string>

#include <gtest/gtest.h>

namespace tulma::ical {
namespace {

// Unlike the helper of the same name in the expansion tests, this one adds no zone. The unnamed
// namespace keeps the two apart. The body must bring its own final CRLF.
std::string Feed(const std::string& body) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + body + "END:VCALENDAR\r\n";
}

// The value starts after the first colon outside quotes, so DESCRIPTION:a:b:c has the value a:b:c,
// and the colon in the quoted ALTREP address does not end the parameter. Names come out in upper
// case and quotes are taken off; a list of quoted values is joined with its commas.
TEST(IcalContentLines, SplitsNameParametersAndValue) {
    const struct {
        const char* line;
        const char* name;
        const char* parameter; // name=value of the first parameter, or ""
        const char* value;
        // Three ways to be malformed: no colon at all, a quote that is not closed and so swallows
        // the colon, and an empty name. An empty value, as in X-EMPTY:, is fine.
        bool malformed;
    } cases[] = {
        {"SUMMARY:Team", "SUMMARY", "", "Team", false},
        {"summary:lower", "SUMMARY", "", "lower", false},
        {"DTSTART;TZID=Europe/Berlin:20270104T090000", "DTSTART", "TZID=Europe/Berlin",
         "20270104T090000", false},
        {"DTSTART;TZID=\"W. Europe Standard Time\":20270104T090000", "DTSTART",
         "TZID=W. Europe Standard Time", "20270104T090000", false},
        {"LOCATION;ALTREP=\"http://x.example/a;b:c\":Room 1", "LOCATION",
         "ALTREP=http://x.example/a;b:c", "Room 1", false},
        {"ATTENDEE;MEMBER=\"a@x\",\"b@x\":mailto:c@x", "ATTENDEE", "MEMBER=a@x,b@x", "mailto:c@x",
         false},
        {"X-EMPTY:", "X-EMPTY", "", "", false},
        {"DESCRIPTION:a:b:c", "DESCRIPTION", "", "a:b:c", false},
        {"NOCOLON", "NOCOLON", "", "", true},
        {"DTSTART;TZID=\"unclosed:20270104", "DTSTART", "", "", true},
        {":value", "", "", "", true},
    };
    for (const auto& c : cases) {
        const ContentLine line = ParseContentLine(c.line);
        EXPECT_EQ(line.malformed, c.malformed) << c.line;
        // The name and value of a malformed line are not checked, so the table's entries for them
        // promise nothing.
        if (c.malformed) continue;
        EXPECT_EQ(line.name, c.name) << c.line;
        EXPECT_EQ(line.value, c.value) << c.line;
        const std::string parameter =
            line.parameters.empty() ? "" : line.parameters[0].name + "=" + line.parameters[0].value;
        EXPECT_EQ(parameter, c.parameter) << c.line;
    }
}

// Unfolding takes out a line break and just the one space or tab after it: "Lon", " g " and a tab
// with "line" join to "Long line", where the blank before the second break survives. It has to
// work on bytes before any decoding, because a fold may split a UTF-8 character. Escapes come
// after that: \n and \N are both a line break, and a doubled backslash is one.
TEST(IcalReader, ReadsTextAsFeedsWriteIt) {
    const struct {
        const char* what;
        // A std::string, because Feed returns a temporary that a pointer would outlive. In the
        // byte order mark case the literal is split after \xBF, since a hex escape would go on to
        // take in the B and E of BEGIN.
        std::string text;
        const char* summary;
        const char* location;
    } cases[] = {
        {"CRLF", Feed("BEGIN:VEVENT\r\nDTSTART:20270104\r\nSUMMARY:A\r\nEND:VEVENT\r\n"), "A", ""},
        {"LF only",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20270104\nSUMMARY:B\nEND:VEVENT\nEND:VCALENDAR\n",
         "B", ""},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20270104\r\nSUMMARY:C\r\nEND:VEVENT\r\nEND:"
         "VCALENDAR\r\n",
         "C", ""},
        {"folded with a space and a tab",
         Feed("BEGIN:VEVENT\r\nDTSTART:20270104\r\nSUMMARY:Lon\r\n g \r\n\tline\r\nEND:VEVENT\r\n"),
         "Long line", ""},
        {"folded inside a UTF-8 character",
         Feed("BEGIN:VEVENT\r\nDTSTART:20270104\r\nSUMMARY:\xEC\xB9\r\n "
              "\x98\xEA\xB3\xBC\r\nEND:VEVENT\r\n"),
         "\xEC\xB9\x98\xEA\xB3\xBC", ""},
        {"escapes",
         Feed("BEGIN:VEVENT\r\nDTSTART:20270104\r\nSUMMARY:a\\, b\\; c\\\\ d\\nE\\NF\r\n"
              "LOCATION:Room\\, 2nd floor\r\nEND:VEVENT\r\n"),
         "a, b; c\\ d\nE\nF", "Room, 2nd floor"},
        {"a quoted parameter with a colon",
         Feed("BEGIN:VEVENT\r\nDTSTART:20270104\r\nSUMMARY;LANGUAGE=ko:\xEC\xB9\x98\xEA\xB3\xBC\r\n"
              "LOCATION;ALTREP=\"https://maps.example/?q=a:b\":Clinic\r\nEND:VEVENT\r\n"),
         "\xEC\xB9\x98\xEA\xB3\xBC", "Clinic"},
        {"unknown properties and components passed over",
         Feed("X-UNKNOWN:1\r\nBEGIN:VTODO\r\nDTSTART:20270101\r\nSUMMARY:todo\r\nEND:VTODO\r\n"
              "BEGIN:X-THING\r\nBEGIN:VEVENT\r\nSUMMARY:inside\r\nEND:VEVENT\r\nEND:X-THING\r\n"
              "BEGIN:VEVENT\r\nX-ALT-DESC;FMTTYPE=text/html:<b>x</b>\r\nDTSTART:20270104\r\n"
              "BEGIN:VALARM\r\nTRIGGER:-PT15M\r\nDESCRIPTION:alarm\r\nEND:VALARM\r\nSUMMARY:D\r\n"
              "END:VEVENT\r\n"),
         "D", ""},
    };
    for (const auto& c : cases) {
        const ReadResult r = ReadCalendar(c.text);
        EXPECT_EQ(r.status, ReadStatus::Ok) << c.what;
        // In the last case the VEVENT inside X-THING must not count, as its parent is skipped
        // whole. The VALARM is skipped in the same way, yet the SUMMARY after it still belongs to
        // the event.
        ASSERT_EQ(r.calendar.events.size(), 1u) << c.what;
        EXPECT_EQ(r.calendar.events[0].summary, c.summary) << c.what;
        EXPECT_EQ(r.calendar.events[0].location, c.location) << c.what;
        EXPECT_EQ(r.calendar.brokenEvents, 0) << c.what;
    }
}

// REFRESH-INTERVAL wins over X-PUBLISHED-TTL whichever comes first: PT2H ahead of PT1H gives 7200,
// and P1D after PT1H gives 86400. The calendar's name has its escapes undone like other text.
TEST(IcalReader, ReadsTheFeedsNameAndRefreshInterval) {
    const struct {
        std::string head;
        const char* name;
        // Empty when the feed gives no usable interval. Text that is no duration and a negative
        // duration both end up here and do not spoil the feed.
        std::optional<Seconds> refresh;
    } cases[] = {
        {"X-WR-CALNAME:\xEA\xB0\x80\xEC\xA1\xB1\\, work\r\n", "\xEA\xB0\x80\xEC\xA1\xB1, work", {}},
        {"REFRESH-INTERVAL;VALUE=DURATION:PT2H\r\nX-PUBLISHED-TTL:PT1H\r\n", "", 7200},
        {"X-PUBLISHED-TTL:PT1H\r\nREFRESH-INTERVAL;VALUE=DURATION:P1D\r\n", "", 86400},
        {"X-PUBLISHED-TTL:P1W\r\n", "", 7 * 86400},
        {"X-PUBLISHED-TTL:soon\r\n", "", {}},
        {"X-PUBLISHED-TTL:-PT1H\r\n", "", {}},
    };
    for (const auto& c : cases) {
        const ReadResult r = ReadCalendar(Feed(c.head));
        // A calendar with no events is still a valid one.
        EXPECT_EQ(r.status, ReadStatus::Ok) << c.head;
        EXPECT_EQ(r.calendar.name, c.name) << c.head;
        EXPECT_EQ(r.calendar.refreshInterval, c.refresh) << c.head;
    }
}

// What decides is the BEGIN:VCALENDAR around the content. A VCARD has the same line format and
// SUMMARY is a known property, but neither is enough without it. A sign-in page in place of the
// feed must not pass for an empty calendar.
TEST(IcalReader, RefusesWhatIsNoCalendar) {
    const char* cases[] = {
        "",
        "\r\n\r\n",
        "<!DOCTYPE html><html><body>Sign in</body></html>",
        "BEGIN:VCARD\r\nFN:Someone\r\nEND:VCARD\r\n",
        "\x89PNG\r\n\x1a\n",
        "SUMMARY:no calendar around\r\n",
    };
    for (const char* text : cases) {
        const ReadResult r = ReadCalendar(text);
        EXPECT_EQ(r.status, ReadStatus::NotICalendar) << text;
        EXPECT_TRUE(r.calendar.events.empty());
    }
}

// The text stops in the middle of a property name. The event that reached its END:VEVENT is kept,
// and the half-read one is dropped instead of appearing with missing values.
TEST(IcalReader, KeepsWhatCameBeforeACut) {
    const ReadResult r = ReadCalendar("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20270104\r\n"
                                      "SUMMARY:kept\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nDTST");
    // Its own status, not Ok, so a caller can tell that later events may be missing.
    EXPECT_EQ(r.status, ReadStatus::Truncated);
    ASSERT_EQ(r.calendar.events.size(), 1u);
    EXPECT_EQ(r.calendar.events[0].summary, "kept");
}

// One bad value costs the event that holds it and nothing else. That goes for a single bad entry
// in an EXDATE list too: leaving out just the entry would show an instance the feed wanted gone.
// Rules finer than daily are refused here even when COUNT keeps them short.
TEST(IcalReader, LeavesOutABrokenEventAndCountsIt) {
    const struct {
        const char* what;
        const char* event; // lines between BEGIN:VEVENT and END:VEVENT
    } cases[] = {
        {"no DTSTART", "SUMMARY:x\r\n"},
        {"a DTSTART that is no date", "DTSTART:tomorrow\r\n"},
        {"a day that does not exist", "DTSTART:20270230\r\n"},
        {"an hour that does not exist", "DTSTART:20270104T250000Z\r\n"},
        {"a broken DTEND", "DTSTART:20270104T090000Z\r\nDTEND:2027\r\n"},
        {"a broken DURATION", "DTSTART:20270104T090000Z\r\nDURATION:1 hour\r\n"},
        {"a rule without FREQ", "DTSTART:20270104\r\nRRULE:COUNT=3\r\n"},
        {"a rule by the second", "DTSTART:20270104T090000Z\r\nRRULE:FREQ=SECONDLY\r\n"},
        {"a rule by the minute", "DTSTART:20270104T090000Z\r\nRRULE:FREQ=MINUTELY;COUNT=5\r\n"},
        {"a rule by the hour", "DTSTART:20270104T090000Z\r\nRRULE:FREQ=HOURLY;COUNT=5\r\n"},
        {"a month 13", "DTSTART:20270104\r\nRRULE:FREQ=YEARLY;BYMONTH=13\r\n"},
        {"a month day 0", "DTSTART:20270104\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=0\r\n"},
        {"an interval 0", "DTSTART:20270104\r\nRRULE:FREQ=DAILY;INTERVAL=0\r\n"},
        {"a weekday code unknown", "DTSTART:20270104\r\nRRULE:FREQ=WEEKLY;BYDAY=XX\r\n"},
        {"a broken EXDATE", "DTSTART:20270104\r\nRRULE:FREQ=DAILY\r\nEXDATE:20270105,x\r\n"},
        {"a broken RECURRENCE-ID", "DTSTART:20270104\r\nRECURRENCE-ID:yes\r\n"},
        {"a line without a colon", "DTSTART:20270104\r\nSUMMARY\r\n"},
    };
    for (const auto& c : cases) {
        // The broken event sits between two good ones, so the test shows that reading picks up
        // again after it and that the event before it is untouched.
        const ReadResult r = ReadCalendar(Feed(std::string("BEGIN:VEVENT\r\nSUMMARY:before\r\n"
                                                           "DTSTART:20270101\r\nEND:VEVENT\r\n"
                                                           "BEGIN:VEVENT\r\n") +
                                               c.event +
                                               "END:VEVENT\r\nBEGIN:VEVENT\r\nSUMMARY:after\r\n"
                                               "DTSTART:20270102\r\nEND:VEVENT\r\n"));
        EXPECT_EQ(r.status, ReadStatus::Ok) << c.what;
        // The feed stays Ok, so this count is what tells that an event was left out.
        EXPECT_EQ(r.calendar.brokenEvents, 1) << c.what;
        ASSERT_EQ(r.calendar.events.size(), 2u) << c.what;
        EXPECT_EQ(r.calendar.events[0].summary, "before") << c.what;
        EXPECT_EQ(r.calendar.events[1].summary, "after") << c.what;
    }
}

// The second event has the UID of the first and a RECURRENCE-ID. The reader keeps both as separate
// events in feed order; joining them is left to the expansion.
TEST(IcalReader, ReadsEventValues) {
    const ReadResult r = ReadCalendar(
        Feed("BEGIN:VEVENT\r\nUID:1@x\r\nDTSTART;TZID=Asia/Seoul:20270104T093000\r\n"
             "DTEND;TZID=Asia/Seoul:20270104T100000\r\nRRULE:FREQ=MONTHLY;BYDAY=2TU,-1FR;"
             "BYSETPOS=-1;WKST=SU;UNTIL=20271231T145959Z\r\n"
             "EXDATE;TZID=Asia/Seoul:20270209T093000,20270309T093000\r\n"
             "RDATE;VALUE=PERIOD:20270401T000000Z/PT1H\r\nSTATUS:CONFIRMED\r\nEND:VEVENT\r\n"
             "BEGIN:VEVENT\r\nUID:1@x\r\nRECURRENCE-ID;TZID=Asia/Seoul:20270112T093000\r\n"
             "DTSTART;VALUE=DATE:20270113\r\nDURATION:P2D\r\nSTATUS:cancelled\r\nEND:VEVENT\r\n"));
    ASSERT_EQ(r.calendar.events.size(), 2u);
    const Event& e = r.calendar.events[0];
    EXPECT_EQ(e.uid, "1@x");
    EXPECT_EQ(e.start.kind, DateTime::Kind::Zoned);
    EXPECT_EQ(e.start.tzid, "Asia/Seoul");
    // The time as written, 09:30 or 34,200 seconds into the day, with no offset taken off. The
    // zone stays beside it as a name.
    EXPECT_EQ(e.start.wall, WallSeconds({2027, 1, 4}, 9 * 3600 + 1800));
    ASSERT_TRUE(e.end);
    EXPECT_EQ(e.end->wall, WallSeconds({2027, 1, 4}, 10 * 3600));
    ASSERT_TRUE(e.rule);
    EXPECT_EQ(e.rule->frequency, Frequency::Monthly);
    // Weekdays run from 1 for Monday to 7 for Sunday, followed by the position: 2TU is {2, 2} and
    // -1FR is {5, -1}. WKST=SU is therefore 7 below.
    EXPECT_EQ(e.rule->byDay, (std::vector<WeekdayNumber>{{2, 2}, {5, -1}}));
    EXPECT_EQ(e.rule->bySetPos, std::vector<int>{-1});
    EXPECT_EQ(e.rule->weekStart, 7);
    ASSERT_TRUE(e.rule->until);
    EXPECT_EQ(e.rule->until->kind, DateTime::Kind::Utc);
    // One EXDATE line with two values gives two entries.
    EXPECT_EQ(e.exceptions.size(), 2u);
    ASSERT_EQ(e.dates.size(), 1u);
    // For a period the start, which ends in Z, sets the kind; the /PT1H behind it does not make
    // the value invalid.
    EXPECT_EQ(e.dates[0].kind, DateTime::Kind::Utc);
    EXPECT_FALSE(e.cancelled);
    EXPECT_FALSE(e.allDay);
    const Event& o = r.calendar.events[1];
    // STATUS is compared without regard to case: the feed has it in lower case here.
    EXPECT_TRUE(o.cancelled);
    EXPECT_TRUE(o.allDay);
    // Both are optional, and the duration is read on the next line.
    ASSERT_TRUE(o.recurrenceId && o.duration);
    EXPECT_EQ(o.duration->days, 2);
}

TEST(IcalValues, ReadsDatesDurationsAndOffsets) {
    EXPECT_EQ(ParseDateTime("20270104", false, "X")->kind, DateTime::Kind::Date);
    // The second argument asks for a date, which wins over a time in the text. A closing Z in turn
    // wins over the zone name given as the third argument.
    EXPECT_EQ(ParseDateTime("20270104T000000", true, {})->kind, DateTime::Kind::Date);
    EXPECT_EQ(ParseDateTime("20270104T120000", false, {})->kind, DateTime::Kind::Floating);
    EXPECT_EQ(ParseDateTime("20270104T120000Z", false, "Asia/Seoul")->kind, DateTime::Kind::Utc);
    // A leap second is read as the second before it: 23:59:60 becomes 86,399, so the time stays
    // within its day.
    EXPECT_EQ(ParseDateTime("20161231T235960Z", false, {})->wall,
              WallSeconds({2016, 12, 31}, 86399));
    for (const char* bad : {"", "2027010", "20270104T", "20270104T1200", "20270104T120000X",
                            "20270104T120000ZZ", "00000101", "20271301", "2027-01-04"})
        EXPECT_FALSE(ParseDateTime(bad, false, {})) << bad;

    const struct {
        const char* text;
        // Days and seconds are kept apart, because a day on the wall clock need not have 86,400
        // seconds. Weeks become days, so +P2W is 14 days, and 2H3M4S is 7200 + 180 + 4 = 7384.
        // Hours need the T before them, days must not follow it, and a T or P with nothing behind
        // it is refused.
        std::optional<Duration> value;
    } durations[] = {
        {"P1D", Duration{1, 0}},
        {"PT1H30M", Duration{0, 5400}},
        {"-PT15M", Duration{0, -900}},
        {"+P2W", Duration{14, 0}},
        {"P1DT2H3M4S", Duration{1, 7384}},
        {"P", std::nullopt},
        {"PT", std::nullopt},
        {"P1H", std::nullopt},
        {"PT1D", std::nullopt},
        {"1D", std::nullopt},
        {"P1DT", std::nullopt},
    };
    for (const auto& d : durations)
        EXPECT_EQ(ParseDuration(d.text), d.value) << d.text;

    EXPECT_EQ(ParseUtcOffset("+0900"), 9 * 3600);
    // The sign covers the minutes as well: -0430 is -16,200 seconds, not -4 hours plus 30 minutes.
    EXPECT_EQ(ParseUtcOffset("-0430"), -(4 * 3600 + 1800));
    EXPECT_EQ(ParseUtcOffset("+053045"), 5 * 3600 + 30 * 60 + 45);
    // Without a sign the direction is unknown, so the text is refused and not taken as positive.
    EXPECT_FALSE(ParseUtcOffset("0900"));
    EXPECT_FALSE(ParseUtcOffset("+09:00"));
}

// The second zone has an observance with neither DTSTART nor TZOFFSETFROM. It is left out and
// counted, while the zone before it stays usable.
TEST(IcalReader, ReadsAZonesObservances) {
    const ReadResult r = ReadCalendar(Feed(
        "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nX-LIC-LOCATION:America/New_York\r\n"
        "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\n"
        "DTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
        "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\n"
        "DTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
        "END:VTIMEZONE\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Broken\r\nBEGIN:STANDARD\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
        "END:VTIMEZONE\r\n"));
    EXPECT_EQ(r.calendar.brokenZones, 1);
    ASSERT_EQ(r.calendar.zones.size(), 1u);
    const VTimeZone& z = r.calendar.zones[0];
    EXPECT_EQ(z.tzid, "America/New_York");
    ASSERT_EQ(z.observances.size(), 2u);
    EXPECT_TRUE(z.observances[0].daylight);
    // The observances keep their order in the feed, and the offsets link up: daylight time changes
    // to -4 hours, which is where standard time changes from.
    EXPECT_EQ(z.observances[0].offsetTo, -4 * 3600);
    EXPECT_EQ(z.observances[1].offsetFrom, -4 * 3600);
    EXPECT_TRUE(z.observances[1].rule);
}

} // namespace
} // namespace tulma::ical
