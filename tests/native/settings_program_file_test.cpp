// The program's title on its taskbar button, from the executable's path.
#include "settings/ProgramFile.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

// Folders are dropped before the first dot is looked for, so the dots of "dir.with.dots" cut
// nothing. The first letter keeps its case: "TULMA.CAL.EXE" gives "Tulma", while "tulma" stays
// "tulma".
TEST(ApplicationTitle, IsTheFileNameToTheFirstDotWithTheRestLowerCase) {
    const struct {
        const wchar_t* path;
        const wchar_t* title;
    } cases[] = {
        {L"C:\\Program Files\\Tulma\\TulmaCalendar.exe", L"Tulmacalendar"},
        {L"Z:/work/build/TulmaCalendar.exe", L"Tulmacalendar"},
        {L"TULMA.CAL.EXE", L"Tulma"},
        {L"c:\\x\\tulma", L"tulma"},
        {L"C:\\dir.with.dots\\A", L"A"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationTitleFor(c.path), c.title)
            << testing::PrintToString(std::wstring(c.path));
}

} // namespace
} // namespace tulma
