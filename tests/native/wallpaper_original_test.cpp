// Composing again starts from the picture the last composition was drawn
// onto, remembered in the registry beside the settings, as long as the
// wallpaper is still the file that composition saved and the picture still
// exists; otherwise from the wallpaper, as before. The calendar opens where
// the user last placed it, as a share of the picture, on any picture.
#include "support/MemoryHive.h"
#include "support/NoWindow.h"
#include "settings/SettingsStore.h"
#include "widget/WallpaperComposer.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace tulma {
namespace {

const std::wstring kSea = L"C:\\Pics\\sea.jpg";
const std::wstring kComposed = L"C:\\Pics\\TulmaCalendar.bmp";

TEST(WallpaperOriginal, WhereTheComposerStarts) {
    const struct {
        const char* name;
        std::optional<RegValue> original, composed; // as stored; none: absent
        std::wstring wallpaper;
        bool seaExists;
        std::wstring start;
    } cases[] = {
        {"nothing remembered", std::nullopt, std::nullopt, kSea, true, kSea},
        {"the composed file", RegString(kSea), RegString(kComposed), kComposed, true, kSea},
        {"named another way", RegString(kSea), RegString(kComposed), L"c:/pics/tulmacalendar.BMP",
         true, kSea},
        {"original gone", RegString(kSea), RegString(kComposed), kComposed, false, kComposed},
        {"another wallpaper since", RegString(kSea), RegString(kComposed), L"D:\\beach.png", true,
         L"D:\\beach.png"},
        {"a composed file of elsewhere", RegString(kSea), RegString(kComposed),
         L"D:\\TulmaCalendar.bmp", true, L"D:\\TulmaCalendar.bmp"},
        {"no wallpaper", RegString(kSea), RegString(kComposed), L"", true, L""},
        {"no original", std::nullopt, RegString(kComposed), kComposed, true, kComposed},
        {"original is the composed file", RegString(kComposed), RegString(kComposed), kComposed,
         true, kComposed},
        {"values of another type", RegDword(1), RegString(kComposed), kComposed, true, kComposed},
        {"composed of another type", RegString(kSea), RegDword(1), kComposed, true, kComposed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryHive hive;
        if (c.original) hive.Put(kSettingsKey, kOriginalPictureValue, *c.original);
        if (c.composed) hive.Put(kSettingsKey, kComposedPictureValue, *c.composed);
        const auto exists = [&](const std::wstring& path) { return c.seaExists && path == kSea; };
        EXPECT_EQ(StartingPicture(hive, c.wallpaper, exists), c.start);
    }
}

// Month after month in one folder, an opened picture, then its file deleted.
TEST(WallpaperOriginal, RememberedCompositionsMonthAfterMonth) {
    MemoryHive hive;
    std::set<std::wstring> files{kSea, L"C:\\Other\\cat.png"};
    const auto exists = [&](const std::wstring& p) { return files.count(p) > 0; };
    std::wstring wallpaper = kSea;
    const struct {
        const char* name;
        const wchar_t* opened; // a picture the user opens instead; none: the start
        const wchar_t* start;
        const wchar_t* original; // remembered after the composition
    } months[] = {
        {"first", nullptr, L"C:\\Pics\\sea.jpg", L"C:\\Pics\\sea.jpg"},
        {"next month", nullptr, L"C:\\Pics\\sea.jpg", L"C:\\Pics\\sea.jpg"},
        {"another picture opened", L"C:\\Other\\cat.png", L"C:\\Pics\\sea.jpg",
         L"C:\\Other\\cat.png"},
        {"from the opened one", nullptr, L"C:\\Other\\cat.png", L"C:\\Other\\cat.png"},
        // cat.png deleted: the composed file is all there is, and the
        // remembered original stays for when it comes back.
        {"original deleted", nullptr, L"C:\\Pics\\TulmaCalendar.bmp", L"C:\\Other\\cat.png"},
    };
    for (const auto& m : months) {
        SCOPED_TRACE(m.name);
        if (std::string(m.name) == "original deleted") files.erase(L"C:\\Other\\cat.png");
        const std::wstring start = StartingPicture(hive, wallpaper, exists);
        EXPECT_EQ(start, m.start);
        const std::wstring picture = m.opened ? m.opened : start;
        RememberComposition(hive, picture, kComposed);
        files.insert(kComposed);
        wallpaper = kComposed;
        EXPECT_EQ(hive.Get(kSettingsKey, kOriginalPictureValue), RegString(m.original));
        EXPECT_EQ(hive.Get(kSettingsKey, kComposedPictureValue), RegString(kComposed));
    }
}

// The settings store neither loads nor saves the two values, and a registry
// that cannot be written or read only loses the memory.
TEST(WallpaperOriginal, BesideTheSettingsAndWithoutErrors) {
    MemoryHive hive;
    RememberComposition(hive, kSea, kComposed);
    NoWindow window;
    SettingsStore store(hive, window, {});
    EXPECT_TRUE(store.RestoreSettings().completed);
    EXPECT_EQ(store.StoredValues().size(), std::size_t{kSettingCount});
    EXPECT_TRUE(store.SaveSettings());
    EXPECT_EQ(hive.Get(kSettingsKey, kOriginalPictureValue), RegString(kSea));

    MemoryHive failing;
    failing.FailValue(kSettingsKey, kOriginalPictureValue);
    failing.FailValue(kSettingsKey, kComposedPictureValue);
    RememberComposition(failing, kSea, kComposed);
    const auto all = [](const std::wstring&) { return true; };
    EXPECT_EQ(StartingPicture(failing, kComposed, all), kComposed);
    failing.Put(kSettingsKey, kOriginalPictureValue, RegString(kSea));
    failing.Put(kSettingsKey, kComposedPictureValue, RegString(kComposed));
    EXPECT_EQ(StartingPicture(failing, kComposed, all), kComposed);
}

// The place is kept as shares of the picture, so a picture of another size
// gets the calendar at the same share, kept on the picture; a value that is
// no pair of shares is ignored.
TEST(WallpaperOriginal, CalendarPlaceFitsAnotherPicture) {
    const struct {
        const char* name;
        FloatRect placed;  // on a 1920 x 1080 picture
        int width, height; // the next picture
        FloatRect expected;
    } cases[] = {
        {"the same picture", {1440, 270, 1590, 435}, 1920, 1080, {1440, 270, 1590, 435}},
        {"a smaller one", {1440, 270, 1590, 435}, 1280, 720, {960, 180, 1110, 345}},
        {"at the right edge of a smaller one",
         {1770, 915, 1920, 1080},
         640,
         480,
         {490, 315, 640, 480}},
        {"a picture smaller than the calendar", {960, 540, 1110, 705}, 100, 100, {0, 0, 150, 165}},
        {"dragged past the top left", {-40, -10, 110, 155}, 800, 600, {0, 0, 150, 165}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryHive hive;
        EXPECT_FALSE(RememberedCalendarPlace(hive));
        RememberCalendarPlace(hive, c.placed, 1920, 1080);
        const std::optional<PicturePlace> place = RememberedCalendarPlace(hive);
        ASSERT_TRUE(place);
        const FloatRect at = FrameAtPlace(*place, c.width, c.height, 150, 165);
        EXPECT_NEAR(at.left, c.expected.left, 0.01);
        EXPECT_NEAR(at.top, c.expected.top, 0.01);
        EXPECT_NEAR(at.Width(), 150, 1e-9);
        EXPECT_NEAR(at.Height(), 165, 1e-9);
    }
    for (const wchar_t* bad :
         {L"", L"0.5", L"0.5,", L"x,0.5", L"0.5,1.5", L"-0.1,0.2", L"0.5;0.5"}) {
        MemoryHive hive;
        hive.Put(kSettingsKey, kCalendarPlaceValue, RegString(bad));
        EXPECT_FALSE(RememberedCalendarPlace(hive)) << testing::PrintToString(std::wstring(bad));
    }
    MemoryHive hive;
    hive.Put(kSettingsKey, kCalendarPlaceValue, RegDword(5));
    EXPECT_FALSE(RememberedCalendarPlace(hive)) << "not a text";
}

// At the month change the composed wallpaper is composed again, only when
// the switch is on, the desktop still shows the composed file, that file
// shows an earlier month, and the picture and the place are there to do it.
TEST(WallpaperOriginal, MonthlyCompositionIsDueOnlyForAStaleComposedWallpaper) {
    const CivilDate january{2027, 1, 1};
    const struct {
        const char* name;
        bool on = true;
        std::optional<RegValue> composed = RegString(kComposed), original = RegString(kSea),
                                place = RegString(L"0.625000,0.125000"),
                                month = RegString(L"2026-12");
        std::wstring wallpaper = kComposed;
        bool seaExists = true;
        CivilDate today{2027, 1, 1};
        bool due = true;
    } cases[] = {
        {.name = "a new month"},
        {.name = "named another way", .wallpaper = L"c:/pics/tulmacalendar.BMP"},
        {.name = "a year later", .today = {2027, 12, 31}},
        {.name = "the switch off", .on = false, .due = false},
        {.name = "the same month still", .today = {2026, 12, 31}, .due = false},
        {.name = "a month composed ahead", .month = RegString(L"2027-02"), .due = false},
        {.name = "no month remembered", .month = std::nullopt},
        {.name = "a month that means nothing", .month = RegString(L"2026-13")},
        {.name = "nothing composed: the first start",
         .composed = std::nullopt,
         .original = std::nullopt,
         .place = std::nullopt,
         .month = std::nullopt,
         .due = false},
        {.name = "another wallpaper since", .wallpaper = L"D:\\beach.png", .due = false},
        {.name = "no wallpaper", .wallpaper = L"", .due = false},
        {.name = "the picture gone", .seaExists = false, .due = false},
        {.name = "no original", .original = std::nullopt, .due = false},
        {.name = "the original is the composed file",
         .original = RegString(kComposed),
         .due = false},
        {.name = "no place", .place = std::nullopt, .due = false},
        {.name = "a place that means nothing", .place = RegString(L"left"), .due = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryHive hive;
        if (c.composed) hive.Put(kSettingsKey, kComposedPictureValue, *c.composed);
        if (c.original) hive.Put(kSettingsKey, kOriginalPictureValue, *c.original);
        if (c.place) hive.Put(kSettingsKey, kCalendarPlaceValue, *c.place);
        if (c.month) hive.Put(kSettingsKey, kComposedMonthValue, *c.month);
        const auto exists = [&](const std::wstring& path) { return c.seaExists && path == kSea; };
        const auto due = MonthlyCompositionDue(hive, c.on, c.wallpaper, c.today, exists);
        ASSERT_EQ(due.has_value(), c.due);
        if (due) {
            EXPECT_EQ(*due, (MonthlyComposition{kSea, kComposed, {0.625, 0.125}}));
        }
    }
    // Composed for January, it is not due again in January.
    MemoryHive hive;
    hive.Put(kSettingsKey, kComposedPictureValue, RegString(kComposed));
    hive.Put(kSettingsKey, kOriginalPictureValue, RegString(kSea));
    hive.Put(kSettingsKey, kCalendarPlaceValue, RegString(L"0.5,0.5"));
    const auto exists = [](const std::wstring& path) { return path == kSea; };
    ASSERT_TRUE(MonthlyCompositionDue(hive, true, kComposed, january, exists));
    RememberComposedMonth(hive, january);
    EXPECT_FALSE(MonthlyCompositionDue(hive, true, kComposed, {2027, 1, 31}, exists));
    EXPECT_TRUE(MonthlyCompositionDue(hive, true, kComposed, {2027, 2, 1}, exists));
}

} // namespace
} // namespace tulma
