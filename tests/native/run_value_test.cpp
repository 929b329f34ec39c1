// Whether the running program is the installed copy, which alone writes its
// start-with-Windows value by itself: the folder the installer noted, against
// the program's path as Windows compares paths.
#include "settings/RunValue.h"
#include "support/MemoryHive.h"

#include <gtest/gtest.h>

#include <optional>

namespace tulma {
namespace {

// The program's folder is compared whole with the noted one. Letter case, the direction of slashes
// and a closing backslash make no difference; a folder above, below or beside it does.
TEST(RunValue, OnlyTheInstalledCopyIsTheInstalledCopy) {
    const wchar_t* installed = L"C:\\Users\\kim\\AppData\\Local\\Programs\\Tulma Calendar\\";
    // The longer folder name guards against comparing beginnings only: "Tulma Calendar 2" starts
    // with the noted text once its backslash is dropped. The empty note guards against a match
    // with the empty folder part of "\TulmaCalendar.exe".
    const struct {
        const char* name;
        std::optional<RegValue> noted; // none: never installed
        const wchar_t* exePath;
        bool isInstalled;
    } cases[] = {
        {"installed", RegString(installed),
         L"C:\\Users\\kim\\AppData\\Local\\Programs\\Tulma Calendar\\TulmaCalendar.exe", true},
        {"another letter case", RegString(installed),
         L"c:\\users\\KIM\\appdata\\local\\programs\\tulma calendar\\TulmaCalendar.exe", true},
        {"noted without the backslash",
         RegString(L"C:\\Users\\kim\\AppData\\Local\\Programs\\Tulma Calendar"),
         L"C:\\Users\\kim\\AppData\\Local\\Programs\\Tulma Calendar\\TulmaCalendar.exe", true},
        {"forward slashes", RegString(installed),
         L"C:/Users/kim/AppData/Local/Programs/Tulma Calendar/TulmaCalendar.exe", true},
        {"portable, never installed", std::nullopt, L"D:\\Tools\\Tulma\\TulmaCalendar.exe", false},
        {"portable beside an installed copy", RegString(installed),
         L"D:\\Tools\\Tulma\\TulmaCalendar.exe", false},
        {"in a folder below", RegString(installed),
         L"C:\\Users\\kim\\AppData\\Local\\Programs\\Tulma Calendar\\old\\TulmaCalendar.exe",
         false},
        {"in the folder above", RegString(installed),
         L"C:\\Users\\kim\\AppData\\Local\\Programs\\TulmaCalendar.exe", false},
        {"a longer folder name", RegString(installed),
         L"C:\\Users\\kim\\AppData\\Local\\Programs\\Tulma Calendar 2\\TulmaCalendar.exe", false},
        {"an empty note", RegString(L""), L"\\TulmaCalendar.exe", false},
        {"a note of another type", RegDword(1), L"C:\\TulmaCalendar.exe", false},
        {"a path without a folder", RegString(installed), L"TulmaCalendar.exe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each row, so that a note put by an earlier row cannot answer for one that has
        // none.
        MemoryHive hive;
        // Without a note the value is missing altogether, which is another case than an empty
        // text; both must give false.
        if (c.noted) hive.Put(kInstallKey, kInstallFolderName, *c.noted);
        EXPECT_EQ(IsInstalledCopy(hive, c.exePath), c.isInstalled);
    }
}

} // namespace
} // namespace tulma
