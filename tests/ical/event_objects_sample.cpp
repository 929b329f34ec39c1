// Writes the iCalendar objects the program sends to a CalDAV server for
// check_event_objects.py: new events, a changed series and a deleted
// occurrence, each DIR/NAME.ics, and DIR/expected.json with the values each
// must hold, worked out from the form's fields (Seoul is UTC+9), not from
// the writer.
#include "core/Utf8.h"
#include "ical/EventWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

namespace {

using namespace tulma;

// Quotes a UTF-8 string for JSON. Quotation marks, backslashes and bytes below 0x20 are escaped;
// the rest is copied byte by byte, so Korean text stays UTF-8. The bytes are read as unsigned char
// because, where char is signed, those from 0x80 up would be negative and pass the test for
// control characters.
std::string Json(std::string_view utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string List(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + Json(items[i]);
    return out + "]";
}

// main fills this by position, so the order of the members matters; an entry that stops before the
// last member leaves `fresh` false.
struct Expected {
    std::string file;
    std::wstring summary;
    std::string start, end;             // UTC "2027-01-04T23:30:00", or a date "2027-01-30"
    // Empty is written as null, no alarm, which differs from 0, an alarm at the start itself.
    std::optional<int> triggerSeconds;  // the first alarm's, before the start when negative
    std::vector<std::string> exdates;   // the master's, in UTC
    std::vector<std::string> overrides; // the RECURRENCE-IDs of its overrides, in UTC
    bool fresh = false;                 // a new object, with a UID of its own
};

// Six Mondays at 09:00 in Seoul, 00:00 UTC, from 4 January to 8 February 2027; the 18th is
// excluded and the 11th moved to 14:00 by an override. The master has no alarm, so a change that
// leaves the master alone must show none. The lines end in CRLF, as iCalendar requires.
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
                            "RRULE:FREQ=WEEKLY;COUNT=6\r\n"
                            "EXDATE;TZID=Asia/Seoul:20270118T090000\r\n"
                            "SUMMARY:주간 회의\r\n"
                            "END:VEVENT\r\n"
                            "BEGIN:VEVENT\r\n"
                            "UID:weekly-1\r\n"
                            "RECURRENCE-ID;TZID=Asia/Seoul:20270111T090000\r\n"
                            "DTSTAMP:20261201T000000Z\r\n"
                            "DTSTART;TZID=Asia/Seoul:20270111T140000\r\n"
                            "DTEND;TZID=Asia/Seoul:20270111T150000\r\n"
                            "SUMMARY:주간 회의 (오후)\r\n"
                            "END:VEVENT\r\n"
                            "END:VCALENDAR\r\n";

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: event_objects_sample DIR\n";
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    const ical::FixedOffsetZone seoul(9 * 3600);
    // A set moment, 13200 seconds or 03:40 into 3 January 2027, instead of the computer's time.
    // The clock points at `seoul`, which must outlive it.
    const ical::WriteClock clock{&seoul, nullptr, ical::WallSeconds({2027, 1, 3}, 13200)};
    // The semicolon, comma and backslash need escaping in iCalendar text, the emoji takes four
    // bytes in UTF-8, and the title is longer than the 75 octets at which a line is folded.
    const std::wstring longTitle = L"분기별 경영 실적 검토; 내년도 사업 계획, 부서장 \\ 워크숍 🎯 "
                                   L"그리고 접어야 할 만큼 긴 제목입니다";
    struct Written {
        std::string text;
        Expected expected;
    };
    std::vector<Written> written;
    // 08:30 in Seoul less nine hours is 23:30 UTC on the day before, so the date changes too. Ten
    // minutes before the start are -600 seconds.
    written.push_back(
        {ical::NewEventObject({L"치과",
                               false,
                               {{2027, 1, 5}, 8, 30, 0, 0},
                               {{2027, 1, 5}, 9, 30, 0, 0},
                               EventReminder::Minutes10},
                              ical::NewUid(), clock),
         {"timed", L"치과", "2027-01-04T23:30:00", "2027-01-05T00:30:00", -600, {}, {}, true}});
    // The form's last day, 2 February, belongs to the event, while the end of an iCalendar event
    // is exclusive: 3 February is expected. Dates are not shifted to UTC.
    written.push_back({ical::NewEventObject({L"여행",
                                             true,
                                             {{2027, 1, 30}, 0, 0, 0, 0},
                                             {{2027, 2, 2}, 0, 0, 0, 0},
                                             EventReminder::Day1},
                                            ical::NewUid(), clock),
                       {"all_day", L"여행", "2027-01-30", "2027-02-03", -86400, {}, {}, true}});
    // Crosses midnight in Seoul but not in UTC, where both ends fall on 6 January.
    written.push_back(
        {ical::NewEventObject({longTitle,
                               false,
                               {{2027, 1, 6}, 22, 0, 0, 0},
                               {{2027, 1, 7}, 2, 0, 0, 0},
                               EventReminder::AtStart},
                              ical::NewUid(), clock),
         {"long_title", longTitle, "2027-01-06T13:00:00", "2027-01-06T17:00:00", 0, {}, {}, true}});
    const EventSource series{"cal",   "/cal/weekly-1.ics", "weekly-1",
                             "\"1\"", "20270104T090000",   "Asia/Seoul"};
    // The series moves from 09:00 to 10:00, and its exception dates must move with it: 18 January
    // 10:00 in Seoul is 01:00 UTC. Left at 00:00, the exclusion would match no occurrence and the
    // dropped day would come back.
    written.push_back({*ical::ChangeEventInObject(kSeries, series, EditScope::Series,
                                                  {L"주간 회의",
                                                   false,
                                                   {{2027, 1, 4}, 10, 0, 0, 0},
                                                   {{2027, 1, 4}, 11, 0, 0, 0},
                                                   EventReminder::Minutes30},
                                                  clock),
                       {"series_later",
                        L"주간 회의",
                        "2027-01-04T01:00:00",
                        "2027-01-04T02:00:00",
                        -1800,
                        {"2027-01-18T01:00:00"},
                        {"2027-01-11T01:00:00"}}});
    EventSource occurrence = series;
    // An occurrence is named by its original start, 09:00, not by the 14:00 its override moved it
    // to.
    occurrence.recurrenceId = "20270111T090000";
    // This occurrence has an override, so deleting it takes two steps: the override goes, and its
    // original start joins the excluded dates. The master's own times stay.
    written.push_back({*ical::DeleteOccurrenceFromObject(kSeries, occurrence, clock),
                       {"occurrence_deleted",
                        L"주간 회의",
                        "2027-01-04T00:00:00",
                        "2027-01-04T01:00:00",
                        std::nullopt,
                        {"2027-01-18T00:00:00", "2027-01-11T00:00:00"},
                        {}}});
    // 25 January has no override yet, so one is added beside that of the 11th. The expected start
    // and end are the master's, not the shortened 09:00 to 09:30 of the occurrence.
    occurrence.recurrenceId = "20270125T090000";
    written.push_back({*ical::ChangeEventInObject(kSeries, occurrence, EditScope::Occurrence,
                                                  {L"주간 회의",
                                                   false,
                                                   {{2027, 1, 25}, 9, 0, 0, 0},
                                                   {{2027, 1, 25}, 9, 30, 0, 0},
                                                   EventReminder::None},
                                                  clock),
                       {"occurrence_changed",
                        L"주간 회의",
                        "2027-01-04T00:00:00",
                        "2027-01-04T01:00:00",
                        std::nullopt,
                        {"2027-01-18T00:00:00"},
                        {"2027-01-11T00:00:00", "2027-01-25T00:00:00"}}});

    std::ofstream json(dir / "expected.json", std::ios::binary);
    json << "[";
    for (std::size_t i = 0; i < written.size(); ++i) {
        const Expected& e = written[i].expected;
        // Binary, since text mode on Windows would turn each CRLF of the object into CR CR LF.
        std::ofstream(dir / (e.file + ".ics"), std::ios::binary) << written[i].text;
        json << (i ? ",\n" : "\n") << "{\"file\": " << Json(e.file + ".ics")
             << ", \"summary\": " << Json(ToUtf8(e.summary)) << ", \"start\": " << Json(e.start)
             << ", \"end\": " << Json(e.end)
             << ", \"trigger\": " << (e.triggerSeconds ? std::to_string(*e.triggerSeconds) : "null")
             << ", \"exdates\": " << List(e.exdates) << ", \"overrides\": " << List(e.overrides)
             << ", \"fresh\": " << (e.fresh ? "true" : "false") << "}";
    }
    json << "\n]\n";
    // Closed before the test so that a failure to flush the last bytes also shows in the exit
    // code.
    json.close();
    return json ? 0 : 1;
}
