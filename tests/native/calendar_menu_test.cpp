/*
 * Checks the calendar's menus as plain data, without opening one: lists of items are built from
 * command ids chosen here and compared by caption, icon and command. The tray menu is checked as a
 * short head followed by the calendar's items, and a day's menu against the list of events its
 * edit commands refer to. Icons are judged by their pixels, through colour sums and coverage, so a
 * redrawn picture passes as long as it keeps its character. Captions follow the program-wide
 * interface language; the tests expect Korean unless they switch it, and the one that switches to
 * English sets Korean again at its end.
 */
#include "widget/CalendarMenu.h"
#include "core/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tulma {
namespace {

// Lets the menu's configuration be inspected with nothing on screen: ShowMenu opens no window and
// returns 0.
class NoPlatformMenu : public BarPopupMenu {
  protected:
    int ShowMenu(int, int) override { return 0; }
};

TEST(CalendarMenu, ItemsInOrderWithCaptionsIconsAndCommands) {
    // Eight different numbers, so that two swapped commands show up. The menu's order is not the
    // order of these fields: 107 and 108 come before 103.
    const CalendarMenuCommands ids{101, 102, 103, 104, 105, 106, 107, 108};
    const struct {
        const wchar_t* caption;
        // Index of the item's picture; -1 means none, as for separators, which also carry command
        // 0.
        int icon;
        int command;
    } expected[] = {
        {L"바탕화면에 달력 합성", 0, 101},
        {L"환경 설정", 1, 102},
        {L"-", -1, 0},
        {L"오늘로 가기", -1, 107},
        {L"달 선택...", -1, 108},
        {L"-", -1, 0},
        {L"도움말", 2, 103},
        {L"Tulma Utility 카페에 가기", 5, 104},
        {L"프로그램 정보", 3, 105},
        {L"-", -1, 0},
        {L"종료", 4, 106},
    };
    const std::vector<MenuItem> items = CalendarMenuItems(ids);
    // Stops on a different length, since the loop indexes both lists with the same i.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].caption, expected[i].caption);
        EXPECT_EQ(items[i].imageIndex, expected[i].icon);
        EXPECT_EQ(items[i].command, expected[i].command);
        EXPECT_TRUE(items[i].visible);
        EXPECT_TRUE(items[i].enabled);
    }
}

// The icon's menu: its own items, then the calendar's whole menu.
TEST(CalendarMenu, TrayMenuPutsItsItemsBeforeTheCalendarsMenu) {
    // Six ids are enough here: the test uses the number of calendar items and the exit command,
    // not the ids left out.
    const CalendarMenuCommands ids{101, 102, 103, 104, 105, 106};
    const TrayMenuCommands tray{201, 202};
    // Taken from the calendar's own menu, so a new item there does not break this test.
    const size_t calendarItems = CalendarMenuItems(ids).size();
    // The first item says what it does now: it hides a shown widget and
    // shows a hidden one.
    const struct {
        // widgetShown changes only the first caption, while clickThrough adds a second item. With
        // 11 calendar items the menu has 13 entries, or 14 while click-through is on.
        bool clickThrough, widgetShown;
        std::vector<std::pair<std::wstring, int>> head; // caption, command
    } cases[] = {
        {false, true, {{L"위젯 숨기기", 201}, {L"-", 0}}},
        {false, false, {{L"위젯 보이기", 201}, {L"-", 0}}},
        {true, true, {{L"위젯 숨기기", 201}, {L"클릭 통과 끄기", 202}, {L"-", 0}}},
        {true, false, {{L"위젯 보이기", 201}, {L"클릭 통과 끄기", 202}, {L"-", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clickThrough << c.widgetShown);
        const std::vector<MenuItem> items = TrayMenuItems(ids, tray, c.clickThrough, c.widgetShown);
        ASSERT_EQ(items.size(), c.head.size() + calendarItems);
        for (size_t i = 0; i < c.head.size(); ++i) {
            EXPECT_EQ(items[i].caption, c.head[i].first);
            EXPECT_EQ(items[i].command, c.head[i].second);
        }
        // Exit closes the calendar's menu, so finding it last shows that those items follow the
        // head.
        EXPECT_EQ(items.back().command, ids.exit);
    }
}

TEST(CalendarMenu, ConfiguresTheSideBar) {
    NoPlatformMenu menu;
    ConfigureCalendarMenu(menu, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(menu.Style().verticalText, L"Tulma Calendar");
    EXPECT_EQ(menu.Style().verticalFont,
              (MenuFont{L"Tahoma", -13, kWhite, true, true, false, false, FontPitch::Default}));
    EXPECT_EQ(menu.Items().size(), 11u);
    // The rest keeps the component's values: a 31-pixel strip from blue to black.
    EXPECT_EQ(menu.Style().barWidth, 31);
    // Colours are 0x00BBGGRR, so 0xFF0000 is pure blue, not red.
    EXPECT_EQ(menu.Style().gradientStart, 0xFF0000u);
    EXPECT_EQ(menu.Style().gradientEnd, 0u);
    EXPECT_FALSE(menu.HasBitmap());
}

// Each icon is a picture on a clear background, in the colour it is known by.
TEST(CalendarMenu, IconsAreDistinctPicturesInTheirColours) {
    enum Tone { Blue, Yellow, Green, Red, Brown };
    const struct {
        MenuIcon icon;
        Tone tone;
    } cases[] = {{MenuIcon::Wallpaper, Blue}, {MenuIcon::Options, Yellow},
                 {MenuIcon::Help, Blue},      {MenuIcon::About, Green},
                 {MenuIcon::Exit, Red},       {MenuIcon::Community, Brown}};
    // Holds whole pictures; inserting one that equals an earlier picture pixel for pixel returns
    // false.
    std::set<MenuIconPixels> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.icon));
        const MenuIconPixels pixels = DrawMenuIcon(c.icon);
        EXPECT_TRUE(seen.insert(pixels).second) << "drawn like another icon";
        long long r = 0, g = 0, b = 0;
        int opaque = 0, clear = 0;
        // A pixel is 0xAARRGGBB.
        for (std::uint32_t p : pixels) {
            const unsigned alpha = p >> 24;
            if (alpha == 0) {
                ++clear;
                // A clear pixel has to be zero throughout, with no colour left behind under an
                // alpha of 0.
                EXPECT_EQ(p, 0u);
            }
            // Half-covered edge pixels are left out, so the sums describe the solid colours alone.
            if (alpha < 255) continue;
            ++opaque;
            r += (p >> 16) & 0xFF;
            g += (p >> 8) & 0xFF;
            b += p & 0xFF;
        }
        EXPECT_GT(opaque, 30);
        EXPECT_GT(clear, 10) << "the corners stay clear";
        // The sums run over the same pixels, so they compare like averages. Averages of red 40,
        // green 120 and blue 200 pass as Blue, since 200 > 40 + 60; for Red, 200 passes against
        // green 40 and blue 40, since 200 > 160.
        switch (c.tone) {
        case Blue:
            EXPECT_GT(b, r + g / 2);
            break;
        case Yellow:
            EXPECT_GT(std::min(r, g), b * 3 / 2);
            break;
        case Green:
            EXPECT_GT(g, r + b / 2);
            break;
        case Red:
            EXPECT_GT(r, (g + b) * 2);
            break;
        case Brown:
            EXPECT_TRUE(r > g && g > b);
            break;
        }
    }
}

// At a display's scale each icon is drawn again at its size from the same
// shapes: the design size gives the design picture, and a larger one covers
// the same share of its square in the same colours.
TEST(CalendarMenu, IconsAreDrawnAtTheirSizeAtEveryScale) {
    // Casting the index relies on the icons being numbered from 0 without gaps; an icon added
    // within the count is tested by itself.
    for (int i = 0; i < kMenuIconCount; ++i) {
        SCOPED_TRACE(i);
        const MenuIcon icon = static_cast<MenuIcon>(i);
        const MenuIconPixels design = DrawMenuIcon(icon);
        const std::vector<std::uint32_t> same = DrawMenuIcon(icon, kMenuIconSize);
        // The four-iterator form also compares the lengths, which matters as one side is a fixed
        // array and the other a vector.
        EXPECT_TRUE(std::equal(design.begin(), design.end(), same.begin(), same.end()));
        // Returns the covered share of the square and the average colour weighted by alpha. For
        // one opaque pixel with red 200 and one clear pixel that is a share of 0.5 and red 200,
        // not 100, so empty space does not darken the result. A picture with nothing drawn would
        // divide by zero and fail the comparisons.
        auto summary = [](const std::uint32_t* p, size_t n) {
            double alpha = 0, r = 0, g = 0, b = 0;
            for (size_t k = 0; k < n; ++k) {
                const double a = (p[k] >> 24) / 255.0;
                alpha += a;
                r += a * ((p[k] >> 16) & 0xFF);
                g += a * ((p[k] >> 8) & 0xFF);
                b += a * (p[k] & 0xFF);
            }
            return std::array<double, 4>{alpha / n, r / alpha, g / alpha, b / alpha};
        };
        const auto at16 = summary(design.data(), design.size());
        for (int size : {20, 24, 32}) {
            const std::vector<std::uint32_t> big = DrawMenuIcon(icon, size);
            ASSERT_EQ(big.size(), size_t(size) * size);
            const auto scaled = summary(big.data(), big.size());
            // Edges fall differently on each grid, hence the tolerance: 5 percent of the square
            // for coverage, and 12 steps of 255 for each colour below.
            EXPECT_NEAR(scaled[0], at16[0], 0.05) << size;
            for (int c = 1; c < 4; ++c)
                EXPECT_NEAR(scaled[c], at16[c], 12) << size;
        }
    }
    EXPECT_TRUE(DrawMenuIcon(MenuIcon::Help, 0).empty());
}

// A right click on a day: "일정 추가" where a calendar takes events, the
// day's account events to edit (a subscription's are read-only), nothing
// added where there is neither.
TEST(CalendarMenu, ADaysItemsAddAndEditItsAccountEvents) {
    texts::SetLanguage(texts::Language::Korean);
    // A null uid leaves the item without a source, which is what makes an event read-only. No
    // minute means an all-day event; 9 * 60 + 30 = 570 is shown as 09:30.
    auto event = [](const wchar_t* name, std::optional<int> minute, const char* uid) {
        DayItem item;
        item.kind = DayItemKind::Event;
        item.name = name;
        item.minuteOfDay = minute;
        if (uid) {
            EventSource source;
            source.calendarKey = "cal";
            source.href = "/events/";
            source.href += uid;
            source.uid = uid;
            item.source = source;
        }
        return item;
    };
    DayItems holidayOnly;
    holidayOnly.items.push_back({DayItemKind::Holiday, L"신정", true, {}, {}, {}});
    DayItems mixed = holidayOnly;
    mixed.items.push_back(event(L"구독한 일정", std::nullopt, nullptr));
    mixed.items.push_back(event(L"가족 여행", std::nullopt, "trip"));
    mixed.items.push_back(event(L"치과", 9 * 60 + 30, "dentist"));
    DayItems crowded;
    // Three events more than the menu takes, each with its own uid and minute, so the limit is
    // really reached.
    for (int i = 0; i < kMaxDayMenuEvents + 3; ++i) {
        const std::string uid = std::to_string(100 + i);
        crowded.items.push_back(event(L"회의", 8 * 60 + i, uid.c_str()));
    }
    // The add command, then the first edit command. Edit commands count up from 600 in the order
    // of EditableEventsOf, so 601 means entry 1 of that list, here "dentist".
    const DayMenuCommands ids{500, 600};
    const struct {
        const char* name;
        const DayItems& day;
        bool canAdd;
        // The closing separator appears only after at least one item; a day with nothing to offer
        // gives an empty list.
        std::vector<std::pair<std::wstring, int>> items; // caption and command
        std::vector<std::string> uids;
    } cases[] = {
        {"no calendar takes events, none to edit", holidayOnly, false, {}, {}},
        {"subscriptions only, no account",
         mixed,
         false,
         {{L"편집… 종일 · 가족 여행", 600}, {L"편집… 09:30 치과", 601}, {L"-", 0}},
         {"trip", "dentist"}},
        {"an account: add, and edit its events",
         mixed,
         true,
         {{L"일정 추가", 500},
          {L"편집… 종일 · 가족 여행", 600},
          {L"편집… 09:30 치과", 601},
          {L"-", 0}},
         {"trip", "dentist"}},
        {"an empty day of an account", holidayOnly, true, {{L"일정 추가", 500}, {L"-", 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::wstring, int>> items;
        for (const MenuItem& m : DayMenuItems(c.day, c.canAdd, ids))
            items.push_back({m.caption, m.command});
        EXPECT_EQ(items, c.items);
        std::vector<std::string> uids;
        for (const EventSource& s : EditableEventsOf(c.day))
            uids.push_back(s.uid);
        EXPECT_EQ(uids, c.uids);
    }
    // A crowded day lists as many as a menu can hold, the same in both lists.
    const auto items = DayMenuItems(crowded, true, ids);
    // The two extra entries are "일정 추가" at the front and the separator at the end. Event i
    // therefore sits at position i + 1 with command 600 + i, which makes position
    // kMaxDayMenuEvents the last event.
    EXPECT_EQ(items.size(), static_cast<std::size_t>(kMaxDayMenuEvents) + 2);
    EXPECT_EQ(items[kMaxDayMenuEvents].command, 600 + kMaxDayMenuEvents - 1);
    EXPECT_EQ(EditableEventsOf(crowded).size(), static_cast<std::size_t>(kMaxDayMenuEvents));
    texts::SetLanguage(texts::Language::English);
    EXPECT_EQ(DayMenuItems(mixed, true, ids)[0].caption, L"Add event");
    EXPECT_EQ(DayMenuItems(mixed, true, ids)[2].caption, L"Edit… 09:30 치과");
    texts::SetLanguage(texts::Language::Korean);
}

} // namespace
} // namespace tulma
