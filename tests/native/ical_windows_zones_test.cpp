// IANA zone names to the Windows zones they are kept as. The expected rows
// are CLDR's windowsZones.xml (the "001" territory's and the aliases' rows).
#include "ical/WindowsZones.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace tulma::ical {
namespace {

TEST(WindowsZones, IanaNamesToWindowsZones) {
    struct Case {
        const char* iana;
        const char* windows; // empty: none
    } const cases[] = {
        {"Asia/Seoul", "Korea Standard Time"},
        {"ROK", "Korea Standard Time"}, // an alias
        {"Asia/Pyongyang", "North Korea Standard Time"},
        {"Asia/Tokyo", "Tokyo Standard Time"},
        {"America/New_York", "Eastern Standard Time"},
        {"US/Eastern", "Eastern Standard Time"},
        {"America/Los_Angeles", "Pacific Standard Time"},
        {"Europe/London", "GMT Standard Time"},
        {"Europe/Berlin", "W. Europe Standard Time"},
        {"Asia/Kolkata", "India Standard Time"},
        {"Asia/Calcutta", "India Standard Time"},
        {"Australia/Lord_Howe", "Lord Howe Standard Time"},
        {"Etc/UTC", "UTC"},
        {"Pacific/Kiritimati", "Line Islands Standard Time"},
        {"Antarctica/Troll", ""}, // no Windows zone has its rules
        {"asia/seoul", ""},       // the names are exact
        {"Korea Standard Time", ""},
        {"", ""},
        {"Zzz/Nowhere", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowsZoneOfIana(c.iana), c.windows) << c.iana;
}

TEST(WindowsZones, WindowsNamesAreKnown) {
    for (const char* name :
         {"Korea Standard Time", "Eastern Standard Time", "UTC", "W. Europe Standard Time"})
        EXPECT_TRUE(IsWindowsZoneName(name)) << name;
    for (const char* name : {"Customized Time Zone", "Asia/Seoul", "", "korea standard time"})
        EXPECT_FALSE(IsWindowsZoneName(name)) << name;
}

// The lookup is a binary search: a row out of order would hide the rows
// after it, so every row of the generated table must be found again.
TEST(WindowsZones, EveryRowOfTheTableIsFound) {
    std::ifstream in(TULMA_SOURCE_DIR "/ical/WindowsZones.inc");
    ASSERT_TRUE(in) << "the generated table";
    std::string line, previous;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.rfind("{\"", 0) != 0) continue;
        const auto split = line.find("\", \"");
        ASSERT_NE(split, std::string::npos) << line;
        const std::string iana = line.substr(2, split - 2);
        const std::string windows = line.substr(split + 4, line.rfind("\"}") - split - 4);
        EXPECT_LT(previous, iana) << "out of order";
        EXPECT_EQ(WindowsZoneOfIana(iana), windows) << iana;
        EXPECT_TRUE(IsWindowsZoneName(windows)) << windows;
        previous = iana;
        ++rows;
    }
    EXPECT_GT(rows, 500); // CLDR has some 600 names for its 139 zones
}

} // namespace
} // namespace tulma::ical
