// Whole feeds in the shapes Google, Outlook, iCloud and Nextcloud publish
// and a generated one (tests/data/ical/*.ics), expanded over fifteen months and compared with
// python3-recurring-ical-events (the .expected beside each, written by
// tools/ical/make-expected).
#include "ical/Expand.h"
#include "native/IcalTimeText.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tulma::ical {
namespace {

// Binary mode keeps the line endings as they are in the file. A file that cannot be opened comes
// back as an empty string, so callers must check what they got.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a platform would answer for the Windows zone name Outlook writes
// without a VTIMEZONE: here from the US rules since 2007.
class PacificResolver final : public ZoneResolver {
  public:
    // The zone is built by the same reader the feeds go through. If that reader dropped the
    // VTIMEZONE, at(0) would throw here instead of leaving a resolver without a zone.
    PacificResolver()
        : zone_(ReadCalendar("BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:Pacific\r\n"
                             "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0800\r\nTZOFFSETTO:-0700\r\n"
                             "DTSTART:20070311T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
                             "END:DAYLIGHT\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:-0700\r\n"
                             "TZOFFSETTO:-0800\r\nDTSTART:20071104T020000\r\n"
                             "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
                             "END:VTIMEZONE\r\nEND:VCALENDAR\r\n")
                    .calendar.zones.at(0),
                2020, 2030) {}
    // Matches the exact name only and gives null for any other. The pointer leads into this
    // object, so it is good only as long as the resolver lives.
    const Zone* Find(std::string_view tzid) const override {
        return tzid == "Pacific Standard Time" ? &zone_ : nullptr;
    }

  private:
    ObservanceZone zone_;
};

// Each feed is read, checked for its title, refresh interval and broken parts, then expanded.
// Instances and expected lines are both reduced to sorted text and compared in both directions, so
// a failure names the lines that are missing and those that are extra.
TEST(IcalSamples, AsRecurringIcalEventsExpandsThem) {
    const struct {
        const char* name;
        const char* title;
        // In seconds: 4 * 3600 = 14400 is four hours. An empty value expects the reader to report
        // no interval, which is not the same as zero.
        std::optional<Seconds> refresh;
    } feeds[] = {
        {"google", "가족 일정", {}},
        {"outlook", "Calendar", {}},
        {"icloud", "Home", {}},
        {"nextcloud", "Verein (Nextcloud)", 4 * 3600},
        // Random rules in four zones, in UTC and all day (tools/ical/make-feed).
        {"generated", "Generated", {}},
    };
    // Declared outside the loop because the options hold only its address.
    const PacificResolver resolver;
    for (const auto& feed : feeds) {
        const std::string base = std::string(TULMA_TEST_DATA_DIR "/ical/") + feed.name;
        const std::string text = ReadFile(base + ".ics");
        ASSERT_FALSE(text.empty()) << base;
        const ReadResult r = ReadCalendar(text);
        EXPECT_EQ(r.status, ReadStatus::Ok) << feed.name;
        EXPECT_EQ(r.calendar.name, feed.title) << feed.name;
        EXPECT_EQ(r.calendar.refreshInterval, feed.refresh) << feed.name;
        EXPECT_EQ(r.calendar.brokenEvents, 0) << feed.name;
        EXPECT_EQ(r.calendar.brokenZones, 0) << feed.name;

        ExpandOptions options;
        options.windowStart = WallSeconds({2026, 10, 1});
        options.windowEnd = WallSeconds({2028, 1, 1});
        options.zones = &resolver;
        const Expansion x = ExpandCalendar(r.calendar, options);
        EXPECT_TRUE(x.unknownZones.empty()) << feed.name;
        std::vector<std::string> got;
        // One line per instance: start, end and summary with tabs between, the layout of the
        // .expected files. A wrong end or title thus shows up as one missing and one extra line.
        for (const auto& i : x.instances)
            got.push_back(IcalTimeText(i.start, i.allDay) + "\t" + IcalTimeText(i.end, i.allDay) +
                          "\t" + i.event->summary);
        // set_difference needs both ranges in the same order. Only this side is sorted here, so
        // the .expected file must already be in std::string order, which is by bytes and not by
        // any locale.
        std::sort(got.begin(), got.end());

        std::vector<std::string> expected;
        std::istringstream lines(ReadFile(base + ".expected"));
        // Only the newline is stripped, so a carriage return left in the .expected file would stay
        // in the line and keep it from matching.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != '#') expected.push_back(line);
        // Keeps an unreadable or nearly empty .expected file from agreeing with an expansion that
        // found nothing.
        EXPECT_GT(expected.size(), 40u) << feed.name;
        std::vector<std::string> missing, extra;
        // Repeats are counted: a line expected twice but produced once is reported missing once.
        std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(),
                            std::back_inserter(missing));
        std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(),
                            std::back_inserter(extra));
        std::string report;
        for (const auto& m : missing)
            report += "\n  missing " + m;
        for (const auto& m : extra)
            report += "\n  extra   " + m;
        EXPECT_EQ(got.size(), expected.size()) << feed.name;
        EXPECT_TRUE(missing.empty() && extra.empty()) << feed.name << ":" << report;
    }
}

} // namespace
} // namespace tulma::ical
