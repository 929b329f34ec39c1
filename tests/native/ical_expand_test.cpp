// Expanding events over a window: lengths, zones and their daylight-saving
// changes, exceptions, overrides, cancellations, and the caps that keep any
// feed cheap.
#include "ical/Expand.h"
#include "native/IcalTimeText.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tulma::ical {
namespace {

// In 2027 these rules put the changes on 14 March and 7 November. Each DTSTART is wall time before
// its change, so the clocks move at 02:00 -0500 (07:00 UTC) and at 02:00 -0400 (06:00 UTC). The
// expected times of the zoned cases rest on this.
const char* const kNewYork =
    "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nDTSTART:20070311T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nDTSTART:20071104T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

// Puts the New York zone in front of the body, so an event can name it without defining it. The
// body is joined on as it is and must end with its own CRLF, or END:VCALENDAR would run into its
// last line.
std::string Feed(const std::string& body) {
    return std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n") + kNewYork + body +
           "END:VCALENDAR\r\n";
}

// Keeps the order in which the expansion holds its instances, so comparing the result checks that
// order too. The summary is read through i.event, whose event must still exist at that point.
std::vector<std::string> Lines(const Expansion& x) {
    std::vector<std::string> lines;
    for (const auto& i : x.instances)
        lines.push_back(IcalTimeText(i.start, i.allDay) + "/" + IcalTimeText(i.end, i.allDay) +
                        " " + i.event->summary);
    return lines;
}

// Takes the given wall time as UTC, with no offset applied. Utc(2027, 1, 15, 12) is 43,200 seconds
// into that day.
Seconds Utc(int y, int m, int d, int h = 0) {
    return WallSeconds({y, m, d}, h * 3600);
}

// The cases fill this by position, so the order of the members matters. A case that sets its own
// window must write the local offset before it, even when that is 0.
struct Case {
    const char* what;
    std::string events;
    std::vector<std::string> expected;
    int localOffset = 0;
    // The window picks instances but does not trim them: the trip from 30 December to 2 January
    // keeps its start in 2026. An event that ends exactly at from, 2027-01-01 00:00 UTC, is left
    // out.
    Seconds from = Utc(2027, 1, 1), to = Utc(2028, 1, 1);
};

// The fixed UID ties in the overrides that some cases append: they repeat UID:u and name the
// instance they replace in RECURRENCE-ID. Where an override has summary B, the expected line shows
// which of the two events an instance came from.
std::string Event(const std::string& lines) {
    return "BEGIN:VEVENT\r\nUID:u\r\nSUMMARY:A\r\n" + lines + "END:VEVENT\r\n";
}

// A series keeps its wall time, so its UTC time shifts with the zone: 09:00 in New York is 14:00
// UTC on 1 and 8 March, but 13:00 on 15 March, after the change. On 14 March 02:30 does not exist;
// read with the old offset of -5 hours it is 07:30 UTC, which is 03:30 on the new clock. On 7
// November 01:30 comes twice, and the first one, still at -4 hours, is 05:30 UTC.
TEST(IcalExpand, InstancesOfEachKindOfEvent) {
    // P1D from noon on 13 March ends at noon the next day, only 23 hours later. A DTEND gives an
    // exact length instead: 19:15 to 21:15 a day later is 26 hours, so the second instance ends at
    // 01:15 UTC on 8 November, 20:15 on the wall. COUNT counts what the rule yields: an EXDATE
    // does not buy a replacement (4 to 7 January less the 5th), and a DTSTART off the rule comes
    // on top, so Tuesday the 5th and two Fridays make three. An RDATE equal to a rule date adds
    // nothing.
    const Case cases[] = {
        {"a UTC time",
         Event("DTSTART:20270104T090000Z\r\nDTEND:20270104T100000Z\r\n"),
         {"20270104T090000Z/20270104T100000Z A"}},
        {"a DURATION",
         Event("DTSTART:20270104T090000Z\r\nDURATION:PT45M\r\n"),
         {"20270104T090000Z/20270104T094500Z A"}},
        {"no end: a moment",
         Event("DTSTART:20270104T090000Z\r\n"),
         {"20270104T090000Z/20270104T090000Z A"}},
        {"an all-day date is one day",
         Event("DTSTART;VALUE=DATE:20270104\r\n"),
         {"20270104/20270105 A"}},
        {"an all-day end is exclusive",
         Event("DTSTART;VALUE=DATE:20270104\r\nDTEND;VALUE=DATE:20270108\r\n"),
         {"20270104/20270108 A"}},
        {"a trip that began before the window",
         Event("DTSTART:20261230T120000Z\r\nDTEND:20270102T120000Z\r\n"),
         {"20261230T120000Z/20270102T120000Z A"}},
        {"an event that ended before the window",
         Event("DTSTART:20261230T120000Z\r\nDTEND:20270101T000000Z\r\n"),
         {}},
        {"a floating time is on the computer's clock",
         Event("DTSTART:20270104T090000\r\n"),
         {"20270104T000000Z/20270104T000000Z A"},
         9 * 3600},
        {"a zoned time across the change to daylight saving",
         Event("DTSTART;TZID=America/New_York:20270301T090000\r\n"
               "DTEND;TZID=America/New_York:20270301T100000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"),
         {"20270301T140000Z/20270301T150000Z A", "20270308T140000Z/20270308T150000Z A",
          "20270315T130000Z/20270315T140000Z A"}},
        {"a time the clocks skip is read an hour on",
         Event("DTSTART;TZID=America/New_York:20270314T023000\r\n"),
         {"20270314T073000Z/20270314T073000Z A"}},
        {"a time the clocks pass twice is the first",
         Event("DTSTART;TZID=America/New_York:20271107T013000\r\n"),
         {"20271107T053000Z/20271107T053000Z A"}},
        {"a day's length over the change stays on the wall clock",
         Event("DTSTART;TZID=America/New_York:20270313T120000\r\nDURATION:P1D\r\n"),
         {"20270313T170000Z/20270314T160000Z A"}},
        {"a DTEND's length is exact, for every instance",
         Event("DTSTART;TZID=America/New_York:20271105T191500\r\n"
               "DTEND;TZID=America/New_York:20271106T211500\r\nRRULE:FREQ=DAILY;COUNT=2\r\n"),
         {"20271105T231500Z/20271107T011500Z A", "20271106T231500Z/20271108T011500Z A"}},
        {"EXDATE and RDATE",
         Event("DTSTART:20270104T090000Z\r\nRRULE:FREQ=DAILY;COUNT=4\r\nEXDATE:20270105T090000Z\r\n"
               "RDATE:20270110T090000Z,20270104T090000Z\r\n"),
         {"20270104T090000Z/20270104T090000Z A", "20270106T090000Z/20270106T090000Z A",
          "20270107T090000Z/20270107T090000Z A", "20270110T090000Z/20270110T090000Z A"}},
        {"an EXDATE in the zone of the series",
         Event("DTSTART;TZID=America/New_York:20270104T090000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"
               "EXDATE:20270105T140000Z\r\n"),
         {"20270104T140000Z/20270104T140000Z A", "20270106T140000Z/20270106T140000Z A"}},
        {"a date EXDATE takes out that day",
         Event("DTSTART:20270104T090000Z\r\nRRULE:FREQ=DAILY;COUNT=3\r\nEXDATE;VALUE=DATE:"
               "20270105\r\n"),
         {"20270104T090000Z/20270104T090000Z A", "20270106T090000Z/20270106T090000Z A"}},
        {"a moved instance",
         Event("DTSTART:20270104T090000Z\r\nDURATION:PT1H\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n") +
             "BEGIN:VEVENT\r\nUID:u\r\nSUMMARY:B\r\nRECURRENCE-ID:20270111T090000Z\r\n"
             "DTSTART:20270112T150000Z\r\nDTEND:20270112T170000Z\r\nEND:VEVENT\r\n",
         {"20270104T090000Z/20270104T100000Z A", "20270112T150000Z/20270112T170000Z B",
          "20270118T090000Z/20270118T100000Z A"}},
        {"a moved instance found by its zone",
         Event("DTSTART;TZID=America/New_York:20270104T090000\r\nRRULE:FREQ=DAILY;COUNT=2\r\n") +
             "BEGIN:VEVENT\r\nUID:u\r\nSUMMARY:B\r\nRECURRENCE-ID:20270105T140000Z\r\n"
             "DTSTART:20270105T200000Z\r\nEND:VEVENT\r\n",
         {"20270104T140000Z/20270104T140000Z A", "20270105T200000Z/20270105T200000Z B"}},
        {"a cancelled instance",
         Event("DTSTART:20270104T090000Z\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n") +
             "BEGIN:VEVENT\r\nUID:u\r\nSUMMARY:B\r\nRECURRENCE-ID:20270111T090000Z\r\n"
             "DTSTART:20270111T090000Z\r\nSTATUS:CANCELLED\r\nEND:VEVENT\r\n",
         {"20270104T090000Z/20270104T090000Z A", "20270118T090000Z/20270118T090000Z A"}},
        {"a cancelled all-day instance",
         Event("DTSTART;VALUE=DATE:20270104\r\nRRULE:FREQ=DAILY;COUNT=3\r\n") +
             "BEGIN:VEVENT\r\nUID:u\r\nRECURRENCE-ID;VALUE=DATE:20270105\r\n"
             "DTSTART;VALUE=DATE:20270105\r\nSTATUS:CANCELLED\r\nEND:VEVENT\r\n",
         {"20270104/20270105 A", "20270106/20270107 A"}},
        {"a single event cancelled by an override of itself",
         Event("DTSTART:20270104T090000Z\r\n") +
             "BEGIN:VEVENT\r\nUID:u\r\nRECURRENCE-ID:20270104T090000Z\r\n"
             "DTSTART:20270104T090000Z\r\nSTATUS:CANCELLED\r\nEND:VEVENT\r\n",
         {}},
        {"a cancelled series and its moved instance",
         Event("DTSTART:20270104T090000Z\r\nRRULE:FREQ=DAILY\r\nSTATUS:CANCELLED\r\n") +
             "BEGIN:VEVENT\r\nUID:u\r\nRECURRENCE-ID:20270105T090000Z\r\n"
             "DTSTART:20270105T100000Z\r\nEND:VEVENT\r\n",
         {}},
        {"a birthday from long ago",
         Event("DTSTART;VALUE=DATE:19000215\r\nRRULE:FREQ=YEARLY\r\n"),
         {"20270215/20270216 A"}},
        {"UNTIL in UTC for a zoned series",
         Event("DTSTART;TZID=America/New_York:20270104T090000\r\n"
               "RRULE:FREQ=DAILY;UNTIL=20270106T140000Z\r\n"),
         {"20270104T140000Z/20270104T140000Z A", "20270105T140000Z/20270105T140000Z A",
          "20270106T140000Z/20270106T140000Z A"}},
        {"UNTIL as a date for a timed series keeps that day",
         Event("DTSTART:20270104T090000Z\r\nRRULE:FREQ=DAILY;UNTIL=20270105\r\n"),
         {"20270104T090000Z/20270104T090000Z A", "20270105T090000Z/20270105T090000Z A"}},
        {"DTSTART off the rule is still the first instance",
         Event("DTSTART:20270105T090000Z\r\nRRULE:FREQ=WEEKLY;BYDAY=FR;COUNT=2\r\n"),
         {"20270105T090000Z/20270105T090000Z A", "20270108T090000Z/20270108T090000Z A",
          "20270115T090000Z/20270115T090000Z A"}},
        {"a window in the middle of a daily series from 1990",
         Event("DTSTART:19900101T120000Z\r\nRRULE:FREQ=DAILY;INTERVAL=3\r\n"),
         {"20270102T120000Z/20270102T120000Z A", "20270105T120000Z/20270105T120000Z A"},
         0,
         Utc(2027, 1, 1),
         Utc(2027, 1, 8)},
        {"the last Friday of each month, by BYSETPOS",
         Event("DTSTART;TZID=America/New_York:20270129T170000\r\n"
               "RRULE:FREQ=MONTHLY;BYDAY=FR;BYSETPOS=-1\r\n"),
         {"20270129T220000Z/20270129T220000Z A", "20270226T220000Z/20270226T220000Z A",
          "20270326T210000Z/20270326T210000Z A"},
         0,
         Utc(2027, 1, 1),
         Utc(2027, 4, 1)},
    };
    for (const auto& c : cases) {
        const ReadResult r = ReadCalendar(Feed(c.events));
        // An ASSERT leaves the whole test, not just this case, so the cases after a failing one
        // are not run. The text after << tells which one it was.
        ASSERT_EQ(r.status, ReadStatus::Ok) << c.what;
        // Some cases expect no instances. Without this check a typing error in their events would
        // let them pass, because an event left out as broken has no instances either.
        ASSERT_EQ(r.calendar.brokenEvents, 0) << c.what;
        // Sets the clock for floating times: 09:00 with an offset of 9 hours becomes 00:00 UTC.
        // The options hold just its address, so it has to stay alive until the expansion is done.
        const FixedOffsetZone local(c.localOffset);
        ExpandOptions options;
        options.windowStart = c.from;
        options.windowEnd = c.to;
        options.localZone = &local;
        // Exceptions and overrides are matched by the moment they name, not by their text:
        // 20270105T140000Z hits the New York instance at 09:00 that day. A date EXDATE takes out
        // the timed instance on its day. Cancelling the series also drops its moved instance,
        // although that override is not cancelled itself.
        const Expansion x = ExpandCalendar(r.calendar, options);
        EXPECT_EQ(Lines(x), c.expected) << c.what;
        // A zone that could not be resolved would be read as floating and listed here, so this
        // shows that the feed's own VTIMEZONE was found.
        EXPECT_TRUE(x.unknownZones.empty()) << c.what;
        // Endless rules, such as the yearly one from 1900, have to end at the window and not by
        // running into a limit.
        EXPECT_FALSE(x.capped) << c.what;
    }
}

// Windows zone names as Outlook writes them, without a VTIMEZONE: what a
// platform resolver answers for.
class FakeResolver final : public ZoneResolver {
  public:
    // Null means the name is not known here. Otherwise the result points into this resolver, which
    // must outlive its use.
    const Zone* Find(std::string_view tzid) const override {
        return tzid == "Korea Standard Time" ? &korea_ : nullptr;
    }

  private:
    // A member rather than a local of Find, so the address handed out stays valid after the call.
    FixedOffsetZone korea_{9 * 3600};
};

// Korea comes from the resolver, and 09:00 at +9 hours is 00:00 UTC. Mars is known to neither the
// feed nor the resolver: its event is kept, read as floating, and with no localZone set that means
// 09:00 UTC.
TEST(IcalExpand, ZonesTheFeedDoesNotDefine) {
    const ReadResult r = ReadCalendar(Feed("BEGIN:VEVENT\r\nSUMMARY:K\r\nDTSTART;TZID=Korea "
                                           "Standard Time:20270104T090000\r\nEND:VEVENT\r\n"
                                           "BEGIN:VEVENT\r\nSUMMARY:M\r\nDTSTART;TZID=Mars/"
                                           "Olympus:20270104T090000\r\nEND:VEVENT\r\n"));
    ExpandOptions options;
    options.windowStart = Utc(2027, 1, 1);
    options.windowEnd = Utc(2027, 2, 1);
    const FakeResolver resolver;
    options.zones = &resolver;
    const Expansion x = ExpandCalendar(r.calendar, options);
    EXPECT_EQ(Lines(x), (std::vector<std::string>{"20270104T000000Z/20270104T000000Z K",
                                                  "20270104T090000Z/20270104T090000Z M"}));
    // The name is reported so that a caller can tell that the time is a guess. A name the resolver
    // answered for is not listed.
    EXPECT_EQ(x.unknownZones, std::vector<std::string>{"Mars/Olympus"});

    options.zones = nullptr; // both float, on UTC here
    // Without a resolver the Korean name is unknown as well, so both are listed.
    EXPECT_EQ(ExpandCalendar(r.calendar, options).unknownZones.size(), 2u);
}

TEST(IcalExpand, OutlooksCustomizedZoneFrom1601) {
    const ReadResult r = ReadCalendar(
        "BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:Customized Time Zone\r\n"
        "BEGIN:STANDARD\r\nDTSTART:16010101T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
        "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
        "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
        "END:VCALENDAR\r\n");
    // Guards the index into zones on the next line.
    ASSERT_EQ(r.calendar.zones.size(), 1u);
    const ObservanceZone zone(r.calendar.zones[0], 2026, 2028);
    // Two changes a year for 2026, 2027 and 2028, both ends included. The rules start in 1601, but
    // the years before the range add no changes.
    EXPECT_EQ(zone.ChangeCount(), 6u);
    // In 2027 the changes fall on 28 March and 31 October. Wall 01:00 on 28 March is still at +1
    // hour and gives 00:00 UTC; 03:00 is at +2 and gives 01:00, as the hour between is skipped.
    // The last pair lies before the first of the six changes and still needs the right offset, +1
    // hour.
    const struct {
        Seconds wall;
        Seconds utc;
    } cases[] = {
        {Utc(2027, 1, 15, 12), Utc(2027, 1, 15, 11)},
        {Utc(2027, 3, 28, 1), Utc(2027, 3, 28, 0)}, // before the change at 02:00
        {Utc(2027, 3, 28, 3), Utc(2027, 3, 28, 1)},
        {Utc(2027, 7, 1, 12), Utc(2027, 7, 1, 10)},
        {Utc(2027, 10, 31, 4), Utc(2027, 10, 31, 3)},
        {Utc(2026, 1, 1, 0), Utc(2025, 12, 31, 23)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WallToUtc(zone, c.wall), c.utc) << c.wall;
}

TEST(IcalExpand, NoFeedCostsMoreThanItsCaps) {
    ExpandOptions options;
    options.windowStart = Utc(2026, 10, 1);
    options.windowEnd = Utc(2028, 1, 1);

    // Every minute of the window would be 650,000 instances.
    std::string body;
    // Each rule yields 24 x 6 = 144 instances a day, and each event has its own UID, so they count
    // as 50 separate series.
    for (int i = 0; i < 50; ++i)
        body +=
            "BEGIN:VEVENT\r\nUID:" + std::to_string(i) +
            "\r\nDTSTART:19000101T000000Z\r\nRRULE:FREQ=DAILY;BYHOUR=0,1,2,3,4,5,6,7,8,9,10,"
            "11,12,13,14,15,16,17,18,19,20,21,22,23;BYMINUTE=0,10,20,30,40,50\r\nEND:VEVENT\r\n";
    const ReadResult r = ReadCalendar(Feed(body));
    ASSERT_EQ(r.calendar.events.size(), 50u);
    options.limits.instancesPerEvent = 100;
    options.limits.instancesTotal = 1000;
    Expansion x = ExpandCalendar(r.calendar, options);
    EXPECT_EQ(x.instances.size(), 1000u);
    // Ten events fill their 100 each, and that uses up the total of 1000. The other forty get no
    // instances and are not counted here; capped tells that something is missing.
    EXPECT_EQ(x.cappedEvents, 10);
    EXPECT_TRUE(x.capped);

    // A COUNT rule cannot skip ahead: it is walked from 1900 until the work budget ends.
    std::string counted;
    // Some 46,000 days lie between 1900 and the window. A hundred such walks need over 4.6 million
    // days, far beyond the 200,000 allowed below.
    for (int i = 0; i < 100; ++i)
        counted +=
            "BEGIN:VEVENT\r\nUID:c" + std::to_string(i) +
            "\r\nDTSTART:19000101T000000Z\r\nRRULE:FREQ=DAILY;COUNT=2000000000\r\nEND:VEVENT\r\n";
    // Puts the default limits back first, so that the small instance caps from above do not decide
    // this part.
    options.limits = {};
    options.limits.daysTotal = 200000;
    // The calendar is a temporary that ends with this statement. What follows reads the flag and
    // the size and does not go through i.event.
    x = ExpandCalendar(ReadCalendar(Feed(counted)).calendar, options);
    EXPECT_TRUE(x.capped);
    EXPECT_LT(x.instances.size(), 500u * 100);

    // Zones pay from the same budget: each of these would walk from the year 1.
    std::string zones;
    // Every zone has its own name and one event that uses it, so none can stand in for another.
    // From the year 1 to the window is about 740,000 days, more than the 200,000 still set in
    // options, even for a single zone.
    for (int i = 0; i < 200; ++i) {
        const std::string tzid = std::string("Z").append(std::to_string(i));
        zones.append("BEGIN:VTIMEZONE\r\nTZID:").append(tzid);
        zones.append("\r\nBEGIN:STANDARD\r\nDTSTART:00010101T000000\r\nTZOFFSETFROM:+0100\r\n"
                     "TZOFFSETTO:+0200\r\nRRULE:FREQ=DAILY;COUNT=100000000\r\nEND:STANDARD\r\n"
                     "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nDTSTART;TZID=");
        zones.append(tzid).append(":20270104T090000\r\nEND:VEVENT\r\n");
    }
    x = ExpandCalendar(ReadCalendar(Feed(zones)).calendar, options);
    EXPECT_TRUE(x.capped);
}

TEST(IcalExpand, ARuleThatMatchesNothingStops) {
    // Days and months give up after 10,000 empty periods in a row; years
    // reach the end of what is asked for first.
    const struct {
        const char* rule;
        // Up to the year 3000 there are 973 years, too few for the 10,000 empty periods, but about
        // 11,700 months, so the monthly rules give up first. An end date before about 2860 would
        // turn their result into Stopped.
        WalkEnd end;
    } cases[] = {
        {"FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30", WalkEnd::OutOfBudget},
        {"FREQ=WEEKLY;BYMONTH=2;BYMONTHDAY=-30", WalkEnd::OutOfBudget},
        {"FREQ=MONTHLY;BYMONTHDAY=31;BYMONTH=6", WalkEnd::OutOfBudget},
        {"FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=31", WalkEnd::Stopped},
        {"FREQ=YEARLY;BYYEARDAY=366;BYMONTH=1", WalkEnd::Stopped},
        {"FREQ=MONTHLY;BYDAY=5MO;BYMONTH=2;BYMONTHDAY=1", WalkEnd::OutOfBudget},
    };
    for (const auto& c : cases) {
        const auto rule = ParseRecurrenceRule(c.rule);
        // A date that cannot occur is no parse error: the rule is well formed, and only the walk
        // finds out that it yields nothing.
        ASSERT_TRUE(rule) << c.rule;
        // New for each rule, so that one walk does not spend the budget of the next.
        WalkBudget budget;
        int visits = 0;
        const WalkEnd end = WalkOccurrences(*rule, Utc(2027, 1, 4), {}, 0, Utc(3000, 1, 1), budget,
                                            [&](Seconds) { return ++visits, true; });
        EXPECT_EQ(end, c.end) << c.rule;
        // With no visits, Stopped can only mean that the end time was reached, not that the
        // callback asked to stop.
        EXPECT_EQ(visits, 0) << c.rule;
    }
}

} // namespace
} // namespace tulma::ical
