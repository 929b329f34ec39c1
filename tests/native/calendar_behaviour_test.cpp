/*
 * Exercises the calendar widget's behaviour without a real window, mostly by running tables of
 * named cases through it. Paging, month choice, snapping and the window settings plan are checked
 * as plain calls from input to result. CalendarRefresh and CalendarDrag carry state between calls,
 * so their tests replay a sequence of events on one object and check the answers along the way.
 * Current time, work area and pointer position are passed in as arguments, and stored settings
 * come from an in-memory hive, so the results don't depend on the machine's clock or screen.
 */
#include "widget/CalendarBehaviour.h"
#include "core/Addresses.h"
#include "settings/SettingsStore.h"
#include "support/MemoryHive.h"
#include "support/NoWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include <cstdint>
#include <string>
#include <vector>

namespace tulma {
namespace {

LocalDateTime At(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0, int ms = 0) {
    return {{y, m, d}, hh, mm, ss, ms};
}

// One walk through the months. The clicks build on each other, starting from shown, while now
// stays fixed for the whole walk; expected needs exactly one entry per click.
struct PagingCase {
    const char* name;
    LocalDateTime now;
    LocalDateTime shown;
    std::vector<MonthStep> clicks;
    std::vector<LocalDateTime> expected; // after each click
};

constexpr MonthStep kPrev = MonthStep::Previous;
constexpr MonthStep kNext = MonthStep::Next;

// Day rules of the arrows: clamp to the month's end, then today's day number
// where the month has it; the current month shows the present moment.
const std::vector<PagingCase> kPaging = {
    {"31 March back twice",
     At(2025, 3, 31, 9, 15, 30, 250),
     At(2025, 3, 31, 9, 15, 30, 250),
     {kPrev, kPrev},
     {At(2025, 2, 28, 9, 15, 30, 250), At(2025, 1, 31, 9, 15, 30, 250)}},
    {"31 March of a leap year back once",
     At(2024, 3, 31, 23, 59, 59),
     At(2024, 3, 31, 23, 59, 59),
     {kPrev},
     {At(2024, 2, 29, 23, 59, 59)}},
    {"31 January forward and back",
     At(2025, 1, 31, 8, 0, 1, 7),
     At(2025, 1, 31, 8, 0, 1, 7),
     {kNext, kPrev},
     {At(2025, 2, 28, 8, 0, 1, 7), At(2025, 1, 31, 8, 0, 1, 7)}},
    {"15 March forward twice",
     At(2025, 3, 15, 12),
     At(2025, 3, 15, 12),
     {kNext, kNext},
     {At(2025, 4, 15, 12), At(2025, 5, 15, 12)}},
    {"back to the current month shows now with its time",
     At(2025, 6, 10, 12, 34, 56, 789),
     At(2025, 7, 3, 1, 2, 3),
     {kPrev},
     {At(2025, 6, 10, 12, 34, 56, 789)}},
    {"31st: a 30-day month marks the 30th, a 31-day month the 31st",
     At(2025, 3, 31, 7),
     At(2025, 3, 31, 7),
     {kNext, kNext},
     {At(2025, 4, 30, 7), At(2025, 5, 31, 7)}},
    {"across the year end",
     At(2025, 12, 31, 6),
     At(2025, 12, 31, 6),
     {kNext, kPrev, kPrev},
     {At(2026, 1, 31, 6), At(2025, 12, 31, 6), At(2025, 11, 30, 6)}},
    {"shown time kept in another month",
     At(2025, 3, 15, 10),
     At(2025, 5, 15, 22, 5, 6),
     {kNext},
     {At(2025, 6, 15, 22, 5, 6)}},
};

// Each result is fed into the next click, which shows that the day comes from now and not from the
// month left behind. From 31 March 2025, one step back is clamped to 28 February, yet the next
// gives 31 January, not the 28th.
TEST(PageMonth, FollowsTheDayRules) {
    for (const PagingCase& c : kPaging) {
        SCOPED_TRACE(c.name);
        LocalDateTime shown = c.shown;
        // Must hold before the loop, which indexes expected by the position in clicks.
        ASSERT_EQ(c.clicks.size(), c.expected.size());
        for (size_t i = 0; i < c.clicks.size(); ++i) {
            shown = PageMonth(shown, c.clicks[i], c.now);
            EXPECT_EQ(shown, c.expected[i]) << "after click " << i + 1 << ": " << shown.date.year
                                            << '-' << shown.date.month << '-' << shown.date.day;
        }
    }
}

// A month chosen in the chooser: today in today's month, else today's day
// number where the month has it, the shown time kept.
TEST(ChooseMonth, MarksTodayOrTodaysDayNumber) {
    // Year and month are the choice made, shown supplies the time of day and now supplies the day
    // number. Choosing February 2024 on 31 March 2026 at 9:00, with 10 February 7:00 shown, gives
    // 29 February at 7:00. Only today's own month takes the time from now as well.
    const struct {
        const char* name;
        LocalDateTime shown, now;
        int year, month;
        LocalDateTime expected;
    } cases[] = {
        {"today's month", At(2024, 2, 10, 7), At(2026, 3, 31, 9, 1, 2), 2026, 3,
         At(2026, 3, 31, 9, 1, 2)},
        {"today's day number", At(2024, 2, 10, 7), At(2026, 3, 15, 9), 1999, 12,
         At(1999, 12, 15, 7)},
        {"a shorter month: its last day", At(2024, 2, 10, 7), At(2026, 3, 31, 9), 2024, 2,
         At(2024, 2, 29, 7)},
        {"a common February", At(2024, 2, 10, 7), At(2026, 3, 30, 9), 2025, 2, At(2025, 2, 28, 7)},
        {"the first year", At(2026, 3, 31, 9), At(2026, 3, 31, 9), 1, 1, At(1, 1, 31, 9)},
        {"the last year", At(2026, 3, 31, 9), At(2026, 3, 31, 9), 9999, 12, At(9999, 12, 31, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseMonth(c.year, c.month, c.shown, c.now), c.expected);
    }
    const LocalDateTime now = At(2026, 3, 31, 9);
    // The years just outside 1 to 9999 and the months just outside 1 to 12 must throw; the table
    // above covers both ends of the valid years. The first element spells out std::pair because
    // the list's type is deduced from it, and the bare braces convert to that type.
    for (auto [year, month] : {std::pair{0, 1}, {10000, 1}, {2026, 0}, {2026, 13}, {-5, 3}})
        EXPECT_THROW(ChooseMonth(year, month, now, now), std::invalid_argument)
            << year << "-" << month;
}

// Events: 'c' a click on an arrow (the count starts again, then one
// refresh), 't' a tick, 'm' midnight passes (today moves on by a day).
// Expected: one letter per refresh, 'R' where the calendar returns to today.
struct ReturnCase {
    // The two strings are not aligned one to one when an 'm' occurs: midnight causes no refresh
    // and so adds no letter to expected.
    const char* name;
    bool isAutoToday;
    bool startsOnToday;
    const char* events;
    const char* expected;
};

// The return comes on the tenth counted refresh. The refresh right after a click counts as the
// first, so nine ticks follow it; after midnight there is no such refresh, so ten ticks are
// needed. In the second row the click at position 7 starts again, and the return moves from
// position 10 to 16.
const std::vector<ReturnCase> kReturns = {
    {"nine ticks after the last click", true, true, "cttttttttttt", ".........R.."},
    {"a later click starts the count again", true, true, "ctttttcttttttttt", "...............R"},
    {"midnight is followed after ten ticks", true, true, "mtttttttttttt", ".........R.."},
    {"never with isAutoToday off", false, true, "cttttttttttttttttttt", "...................."},
    {"never across midnight with isAutoToday off", false, true, "mtttttttttttttttttttt",
     "...................."},
    {"nothing counts while today is shown", true, true, "tttttttttttt", "............"},
};

TEST(CalendarRefresh, ReturnsToTodayByTheCount) {
    for (const ReturnCase& c : kReturns) {
        SCOPED_TRACE(c.name);
        // The count lives in this object, so each case needs a fresh one.
        CalendarRefresh refresh;
        CivilDate today{2025, 3, 31};
        CivilDate shown = today;
        std::string got;
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'm') {
                // Sets a fixed date instead of adding a day, so a second 'm' in the same string
                // would change nothing.
                today = {2025, 4, 1};
                continue;
            }
            if (*e == 'c') {
                shown = AddMonths(shown, 1);
                // Comes before Enter, so that the click's own refresh is already part of the new
                // count.
                refresh.MonthChanged();
            }
            // The pass stands for the refresh in progress and ends with this loop iteration. If it
            // lived longer, the next Enter would count as nested and be refused.
            auto pass = refresh.Enter(c.isAutoToday, shown, today);
            ASSERT_TRUE(pass);
            // The pass only reports that it is time to return; moving the shown date is the
            // caller's job. Once today is shown again the counting stops, hence the dots after an
            // 'R'.
            if (pass.ReturnToToday()) shown = today;
            got += pass.ReturnToToday() ? 'R' : '.';
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_FALSE(refresh.Refreshing());
    }
}

// Events: 'c' a click on an arrow, then a refresh with the pointer on the
// calendar; 't' a tick with nobody at the calendar; 'p' a tick with the
// pointer over its drawn parts, 'h' with a day hint open, 'n' with its menu
// open. Expected: one letter per refresh, 'R' where it returns to today.
struct AttentionCase {
    const char* name;
    const char* events;
    const char* expected;
};

// Here a click's refresh has the pointer on the calendar and does not count, so ten ticks are
// needed after attention ends, not nine. In the second row the click and five 'p' take positions 1
// to 6 and the return falls on 16. Attention resets the count instead of pausing it: in the third
// row nine ticks before the 'p' are lost, and ten more are needed after it.
const std::vector<AttentionCase> kAttention = {
    {"the pointer resting on the calendar holds the month", "cpppppppppppppppppppp",
     "....................."},
    {"the count starts when the pointer leaves", "cpppppttttttttttt", "...............R."},
    {"the pointer back before the count ends starts it again", "ctttttttttpttttttttttt",
     "....................R."},
    {"an open day hint holds the month", "cthhhhhhhhhhhhhhhhhht", "....................."},
    {"an open menu holds the month", "ctttttnnnnnnnnnnnntttttttttt",
     "...........................R"},
    {"each of them alone holds it", "ctttttttttphntttttttttt", "......................R"},
};

TEST(CalendarRefresh, CountsOnlyWhileNobodyIsAtTheCalendar) {
    for (const AttentionCase& c : kAttention) {
        SCOPED_TRACE(c.name);
        CalendarRefresh refresh;
        const CivilDate today{2025, 3, 31};
        CivilDate shown = today;
        std::string got;
        for (const char* e = c.events; *e; ++e) {
            // Made anew for each event with every flag off, so attention never carries over from
            // one refresh to the next.
            CalendarAttention attention;
            switch (*e) {
            case 'c':
                shown = AddMonths(shown, 1);
                refresh.MonthChanged();
                attention.pointerOver = true;
                break;
            case 'p':
                attention.pointerOver = true;
                break;
            case 'h':
                attention.hintOpen = true;
                break;
            case 'n':
                attention.menuOpen = true;
                break;
            // A 't' lands here and leaves the flags off; so would a mistyped letter, which would
            // pass for a plain tick.
            default:
                break;
            }
            auto pass = refresh.Enter(true, shown, today, attention);
            ASSERT_TRUE(pass);
            if (pass.ReturnToToday()) shown = today;
            got += pass.ReturnToToday() ? 'R' : '.';
        }
        EXPECT_EQ(got, c.expected);
    }
}

// Finding the pointer costs the tick a round trip to the system: it is
// asked for only while the count runs.
TEST(CalendarRefresh, AsksForAttentionOnlyWhileCounting) {
    const CivilDate today{2025, 3, 31}, other{2025, 5, 31};
    struct Case {
        const char* name;
        bool isAutoToday;
        CivilDate shown;
        // Expected number of calls over the three ticks, at most one per Enter. Three ticks stay
        // well below the ten that bring a return.
        int asked;
    };
    for (const Case& c :
         {Case{"today shown", true, today, 0}, Case{"isAutoToday off", false, other, 0},
          Case{"another month, counting", true, other, 3}}) {
        CalendarRefresh refresh;
        int asked = 0;
        // The pass is a temporary that is gone before the next tick, so these entries are not
        // nested. Enter takes a callable here in place of a ready CalendarAttention, which lets it
        // skip the question altogether.
        for (int tick = 0; tick < 3; ++tick)
            ASSERT_TRUE(refresh.Enter(c.isAutoToday, c.shown, today, [&asked] {
                ++asked;
                return CalendarAttention{};
            })) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
    }
}

TEST(CalendarRefresh, RefusesNestedEntryWithoutCounting) {
    CalendarRefresh refresh;
    // Another month has to be shown, otherwise nothing would count and the counter could not
    // reveal an inner entry that counted.
    const CivilDate today{2025, 3, 31}, shown{2025, 5, 31};
    {
        auto outer = refresh.Enter(true, shown, today);
        ASSERT_TRUE(outer);
        EXPECT_TRUE(refresh.Refreshing());
        // Entered while outer is still alive. A refused pass tests false and never asks for a
        // return, and the counter stays at outer's 1.
        auto inner = refresh.Enter(true, shown, today);
        EXPECT_FALSE(inner);
        EXPECT_FALSE(inner.ReturnToToday());
        EXPECT_EQ(refresh.AutoTodayCounter(), 1);
    }
    // The block's end destroyed outer, which is what frees the object for the next entry. The
    // count survives it and goes on to 2 below.
    EXPECT_FALSE(refresh.Refreshing());
    auto again = refresh.Enter(true, shown, today);
    EXPECT_TRUE(again);
    EXPECT_EQ(refresh.AutoTodayCounter(), 2);
}

// Points are the calendar's top-left corner, before and after snapping.
struct SnapCase {
    const char* name;
    Point proposed;
    Rect workArea;
    Point expected;
};

// Left, top, right, bottom. With the 150 by 200 calendar, flush right is x = 1280 - 150 = 1130 and
// flush bottom is y = 994 - 200 = 794.
constexpr Rect kWork{0, 0, 1280, 994};
constexpr Size kCalendar{150, 200};

// Rows come in pairs around the limit: 9 pixels snaps, 10 does not. The top target is the work
// area's top plus the clock's 35, so y = 44 snaps to 35, while y = 5 is 30 away from it and stays.
// With the work area starting at y = 30 the target becomes 65.
const std::vector<SnapCase> kSnaps = {
    {"9 px from the right edge snaps flush", {1121, 400}, kWork, {1130, 400}},
    {"10 px from the right edge does not", {1120, 400}, kWork, {1120, 400}},
    {"9 px past the right edge snaps back", {1139, 400}, kWork, {1130, 400}},
    {"9 px from the left edge", {9, 400}, kWork, {0, 400}},
    {"10 px from the left edge", {10, 400}, kWork, {10, 400}},
    {"top snap leaves the clock's height", {300, 44}, kWork, {300, 35}},
    {"top snap from above", {300, 26}, kWork, {300, 35}},
    {"10 px below the clock's place", {300, 45}, kWork, {300, 45}},
    {"near the bare top edge does not snap", {300, 5}, kWork, {300, 5}},
    {"9 px from the bottom", {300, 785}, kWork, {300, 794}},
    {"10 px from the bottom", {300, 784}, kWork, {300, 784}},
    {"corner snaps both ways", {1125, 790}, kWork, {1130, 794}},
    {"work area of a second monitor", {1289, 43}, Rect{1280, 0, 2560, 1024}, {1280, 35}},
    {"taskbar at the top", {500, 70}, Rect{0, 30, 1280, 1024}, {500, 65}},
};

TEST(SnapToWorkArea, SnapsStrictlyWithinTenPixels) {
    for (const SnapCase& c : kSnaps) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SnapToWorkArea(c.proposed, kCalendar, c.workArea, 35), c.expected);
    }
}

// At 150 % the windows are 225 by 300 and 225 by 53 and the snap distance
// is 15 pixels.
TEST(SnapToWorkArea, SnapDistanceFollowsTheScale) {
    constexpr Size calendar{225, 300};
    const std::vector<SnapCase> cases = {
        {"14 px from the right edge snaps flush", {1041, 400}, kWork, {1055, 400}},
        {"15 px from the right edge does not", {1040, 400}, kWork, {1040, 400}},
        {"14 px from the left edge", {14, 400}, kWork, {0, 400}},
        {"15 px from the left edge", {15, 400}, kWork, {15, 400}},
        {"top snap leaves the clock's height", {300, 66}, kWork, {300, 53}},
        {"15 px below the clock's place", {300, 68}, kWork, {300, 68}},
        {"14 px from the bottom", {300, 680}, kWork, {300, 694}},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument sets the scale; calls without it use the 10-pixel distance. Flush
        // right is now 1280 - 225 = 1055, so 1041 is 14 away and snaps, and 1040 is 15 away and
        // stays.
        EXPECT_EQ(SnapToWorkArea(c.proposed, calendar, c.workArea, 53, 144), c.expected);
    }
    CalendarDrag drag;
    drag.MouseDown(MouseButton::Left, {8, 9});
    // The pointer moved -577 - 8 = -585, giving 600 - 585 = 15, just outside the distance; one
    // pixel further gives 14 and snaps to 0.
    EXPECT_EQ(drag.MouseMove({-577, 9}, {600, 300, 825, 600}, kWork, 53, 144), (Point{15, 300}));
    EXPECT_EQ(drag.MouseMove({-578, 9}, {600, 300, 825, 600}, kWork, 53, 144), (Point{0, 300}));
}

TEST(CalendarDrag, KeepsTheGrabbedPointUnderTheCursorAndSnaps) {
    CalendarDrag drag;
    const Rect calendar{400, 300, 550, 500};
    // Without a press there is no place to move to, and the result is empty.
    EXPECT_FALSE(drag.MouseMove({10, 10}, calendar, kWork, 35));
    EXPECT_EQ(drag.DragStart(), (Point{-1, -1}));

    drag.MouseDown(MouseButton::Right, {5, 6});
    EXPECT_FALSE(drag.Dragging());

    drag.MouseDown(MouseButton::Left, {5, 6});
    ASSERT_TRUE(drag.Dragging());
    // The new corner is the window's corner plus the pointer's offset from the grabbed point: 400
    // + (25 - 5) = 420 and 300 + (2 - 6) = 296. The same window rectangle is passed each time, so
    // the moves do not add up.
    EXPECT_EQ(drag.MouseMove({25, 2}, calendar, kWork, 35), (Point{420, 296}));
    // 400 + (-386) = 14 from the left edge, then 4: snaps.
    EXPECT_EQ(drag.MouseMove({-381, 6}, calendar, kWork, 35), (Point{14, 300}));
    EXPECT_EQ(drag.MouseMove({-391, 6}, calendar, kWork, 35), (Point{0, 300}));
    // The clock sits directly above the calendar, 300 - 35 = 265, which is why the top snap leaves
    // its height free.
    EXPECT_EQ(ClockPlace({0, 300}, 35), (Point{0, 265}));

    drag.MouseUp();
    EXPECT_FALSE(drag.MouseMove({25, 2}, calendar, kWork, 35));
}

// The window's alpha from the opacity stored in the registry: raised to 10,
// kept opaque at most.
TEST(WindowSettings, AlphaFromTheStoredOpacity) {
    // 0xFFFFFFFB must come out as 10, not 255: the stored DWORD is taken as signed, here -5,
    // before it is limited.
    const struct {
        std::uint32_t trans;
        int alpha;
    } cases[] = {{0xFFFFFFFB, 10}, {0, 10},    {9, 10},    {10, 10},    {11, 11},
                 {200, 200},       {255, 255}, {256, 255}, {1000, 255}, {0x7FFFFFFF, 255}};
    for (const auto& c : cases) {
        MemoryHive hive;
        NoWindow window{1024, 768};
        SettingsStore store{hive, window, {}};
        // Has to precede RestoreSettings, which brings the stored value into Current.
        hive.Put(kSettingsKey, L"Trans", RegDword(c.trans));
        store.RestoreSettings();
        EXPECT_EQ(PlanWindowSettings(store.Current(), true).alpha, c.alpha) << c.trans;
    }
}

TEST(WindowSettings, TopmostBandAndTaskbarButton) {
    const struct {
        bool stayOnTop, showTaskbar, firstActivation;
        TopmostBand band;
    } cases[] = {
        {true, false, true, TopmostBand::Enter},
        {false, true, true, TopmostBand::Stay}, // at start-up the windows only enter the band
        {true, true, false, TopmostBand::Enter},
        {false, false, false, TopmostBand::Leave}, // after the options they also leave it
    };
    for (const auto& c : cases) {
        UserSettings s = DefaultSettings();
        s.stayOnTop = c.stayOnTop;
        s.showTaskbar = c.showTaskbar;
        // Lies inside the range 10 to 255, so it must reach the plan unchanged.
        s.opacity = 128;
        EXPECT_EQ(PlanWindowSettings(s, c.firstActivation),
                  (WindowSettingsPlan{c.band, c.showTaskbar, 128}));
    }
}

TEST(Addresses, SecureAndTheHelpPageEndsInItsQuery) {
    // Tests the very end of the address, so anything appended after the program's name would fail.
    EXPECT_TRUE(std::wstring_view(kHelpAddress).ends_with(L"/helper.asp?program=tulmacalendar"));
    for (std::wstring_view a :
         {std::wstring_view(kHelpAddress), std::wstring_view(kCommunityAddress),
          std::wstring_view(kHomePageAddress)})
        EXPECT_TRUE(a.starts_with(L"https://")) << std::wstring(a).c_str();
}

} // namespace
} // namespace tulma
