// The subscribed calendars' events as day items: in local time through a
// zone described as Windows describes it, each day of a multi-day event,
// all-day events first and days off only where the calendar says so; the
// day hint's lines for them; and their marks in the grid.
#include "core/Texts.h"
#include "feeds/EventDays.h"
#include "feeds/YearlyRulesZone.h"
#include "lunar/DayHint.h"
#include "settings/UserSettings.h"
#include "support/RecordingCanvas.h"
#include "widget/CalendarLayout.h"
#include "widget/MonthGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tulma {
namespace {

// Central Europe as Windows has it: UTC+1, summer time from the last Sunday
// of March 02:00 to the last Sunday of October 03:00.
ZoneYear CentralEurope(int) {
    ZoneYear z;
    z.bias = -60;
    z.daylightBias = -60;
    z.toDaylight = {0, 3, 0, 5, 2, 0};
    z.toStandard = {0, 10, 0, 5, 3, 0};
    return z;
}

// Sydney: summer time across the turn of the year.
ZoneYear Sydney(int) {
    ZoneYear z;
    z.bias = -600;
    z.daylightBias = -60;
    z.toStandard = {0, 4, 0, 1, 3, 0};
    z.toDaylight = {0, 10, 0, 1, 2, 0};
    return z;
}

ical::Seconds Utc(const CivilDate& d, int h, int m = 0) {
    return ical::WallSeconds(d, h * 3600 + m * 60);
}

TEST(YearlyRulesZone, FollowsWindowsRulesBothSidesOfTheEquator) {
    const YearlyRulesZone europe(CentralEurope), sydney(Sydney), seoul([](int) {
        ZoneYear z;
        z.bias = -540;
        return z;
    });
    const struct {
        const char* name;
        const YearlyRulesZone& zone;
        ical::Seconds utc;
        int offsetHours;
    } cases[] = {
        {"winter", europe, Utc({2027, 1, 10}, 12), 1},
        {"the last minute before summer time", europe, Utc({2027, 3, 28}, 0, 59), 1},
        {"summer time begun (01:00 UTC)", europe, Utc({2027, 3, 28}, 1), 2},
        {"the last minute of summer time", europe, Utc({2027, 10, 31}, 0, 59), 2},
        {"standard time again", europe, Utc({2027, 10, 31}, 1), 1},
        {"a fifth Sunday is the last (2026)", europe, Utc({2026, 3, 29}, 1), 2},
        {"Sydney in January", sydney, Utc({2027, 1, 10}, 0), 11},
        {"Sydney in July", sydney, Utc({2027, 7, 10}, 0), 10},
        {"Sydney's summer from the first Sunday of October", sydney, Utc({2027, 10, 2}, 16), 11},
        {"no daylight saving", seoul, Utc({2027, 7, 1}, 0), 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.zone.OffsetAt(c.utc), c.offsetHours * 3600);
    }
    // A date Windows pins for one year.
    EXPECT_EQ(ChangeWallTime({2027, 4, 0, 11, 2, 0}, 2027), Utc({2027, 4, 11}, 2));
}

std::shared_ptr<const ical::Calendar> Read(const char* events) {
    const std::string text = std::string("BEGIN:VCALENDAR\r\n") + events + "END:VCALENDAR\r\n";
    ical::ReadResult r = ical::ReadCalendar(text);
    EXPECT_EQ(r.status, ical::ReadStatus::Ok);
    return std::make_shared<const ical::Calendar>(std::move(r.calendar));
}

std::string Event(const char* start, const char* end, const char* summary) {
    return std::string("BEGIN:VEVENT\r\nUID:") + summary + "\r\nDTSTART" + start + "\r\nDTEND" +
           end + "\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\n";
}

TEST(EventDays, EventsFallOnTheirLocalDaysInTimeOrder) {
    const YearlyRulesZone europe(CentralEurope);
    const std::string family = Event(":20270105T083000Z", ":20270105T090000Z", "치과") +
                               Event(";VALUE=DATE:20270105", ";VALUE=DATE:20270108", "가족 여행") +
                               Event(":20270104T233000Z", ":20270105T003000Z", "늦은 통화") +
                               Event(":20270106T220000", ":20270107T020000", "야간 작업");
    const std::string holidays = Event(";VALUE=DATE:20270106", ";VALUE=DATE:20270107", "휴일");
    const EventDays events(
        {{Read(family.c_str()), 0x0000FF, false}, {Read(holidays.c_str()), 0x00FF00, true}},
        {2027, 1, 1}, {2027, 1, 31}, europe, nullptr);
    auto Names = [&](const CivilDate& d) {
        std::vector<std::wstring> lines;
        for (const DayItem& item : events.Of(d))
            lines.push_back(EventHintLine(item) + (item.dayOff ? L" (off)" : L""));
        return lines;
    };
    texts::SetLanguage(texts::Language::Korean);
    // 23:30 UTC is 00:30 the next day in Central Europe.
    EXPECT_EQ(Names({2027, 1, 5}),
              (std::vector<std::wstring>{L"종일 · 가족 여행", L"00:30–01:30 늦은 통화",
                                         L"09:30–10:00 치과"}));
    // A floating night shift: its start on its day, the day after as the whole day.
    EXPECT_EQ(
        Names({2027, 1, 6}),
        (std::vector<std::wstring>{L"종일 · 가족 여행", L"종일 · 휴일 (off)", L"22:00 야간 작업"}));
    EXPECT_EQ(Names({2027, 1, 7}),
              (std::vector<std::wstring>{L"종일 · 가족 여행", L"종일 · 야간 작업"}));
    EXPECT_TRUE(Names({2027, 1, 8}).empty()); // an all-day end is exclusive
    EXPECT_EQ(events.NextOn({2027, 1, 5}, 60)->name, L"치과");
    EXPECT_FALSE(events.NextOn({2027, 1, 5}, 10 * 60));

    MonthItems month = ItemsOfMonth(2027, 1, {});
    events.AddTo(month);
    EXPECT_TRUE(month.Of({2027, 1, 6}).dayOff); // "쉬는 날로 표시"
    EXPECT_FALSE(month.Of({2027, 1, 5}).dayOff);
    EXPECT_EQ(month.Of({2027, 1, 5}).items.size(), 3u);
    // Another month's days are not added; a day outside the window has none.
    MonthItems february(2027, 2);
    events.AddTo(february);
    EXPECT_TRUE(february.Of({2027, 2, 1}).items.empty());
    const DayItems added = WithEvents(ItemsOfDay({2027, 1, 7}, {}), {2027, 1, 7}, events);
    EXPECT_EQ(added.items.size(), 2u);

    const auto [first, last] = EventDays::WindowAround({2027, 1, 15});
    EXPECT_EQ(first, (CivilDate{2026, 1, 1}));
    EXPECT_EQ(last, (CivilDate{2028, 1, 31}));
}

// The occurrences handed to the reminders: only a reminding calendar's, on
// the local clock, each of a recurring event apart, with the calendar's lead.
TEST(EventDays, ARemindingCalendarsOccurrencesGoToTheReminders) {
    const YearlyRulesZone europe(CentralEurope);
    const std::string work =
        "BEGIN:VEVENT\r\nUID:standup@work\r\nDTSTART:20270104T080000Z\r\n"
        "DTEND:20270104T081500Z\r\nRRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:회의\r\nEND:VEVENT\r\n" +
        Event(";VALUE=DATE:20270105", ";VALUE=DATE:20270106", "워크숍");
    const std::string quiet = Event(":20270105T100000Z", ":20270105T110000Z", "조용한 일");
    const EventDays events({{Read(work.c_str()), 0x0000FF, false, 30},
                            {Read(quiet.c_str()), 0x00FF00, false, kNoEventLead}},
                           {2027, 1, 1}, {2027, 1, 31}, europe, nullptr);
    struct Expected {
        const wchar_t* title;
        bool allDay;
        CivilDate day;
        int minuteOfDay;
        ical::Seconds start;
    } const expected[] = {
        {L"회의", false, {2027, 1, 4}, 9 * 60, Utc({2027, 1, 4}, 8)},
        {L"워크숍", true, {2027, 1, 5}, 0, ical::WallSeconds({2027, 1, 5})},
        {L"회의", false, {2027, 1, 5}, 9 * 60, Utc({2027, 1, 5}, 8)},
        {L"회의", false, {2027, 1, 6}, 9 * 60, Utc({2027, 1, 6}, 8)},
    };
    const std::vector<EventOccurrence>& reminding = events.Reminding();
    ASSERT_EQ(reminding.size(), std::size(expected));
    for (std::size_t i = 0; i < reminding.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reminding[i].title, expected[i].title);
        EXPECT_EQ(reminding[i].allDay, expected[i].allDay);
        EXPECT_EQ(reminding[i].day, expected[i].day);
        EXPECT_EQ(reminding[i].start, expected[i].start);
        if (!expected[i].allDay) {
            EXPECT_EQ(reminding[i].minuteOfDay, expected[i].minuteOfDay);
            EXPECT_EQ(reminding[i].uid, L"standup@work");
        }
        EXPECT_EQ(reminding[i].lead, 30);
    }
    EXPECT_TRUE(EventDays().Reminding().empty());

    // Kept only for the days asked for.
    const EventDays theFifth({{Read(work.c_str()), 0x0000FF, false, 30}}, {2027, 1, 1},
                             {2027, 1, 31}, europe, nullptr,
                             std::pair{CivilDate{2027, 1, 5}, CivilDate{2027, 1, 5}});
    std::vector<CivilDate> days;
    for (const EventOccurrence& o : theFifth.Reminding())
        days.push_back(o.day);
    EXPECT_EQ(days, (std::vector<CivilDate>{{2027, 1, 5}, {2027, 1, 5}}));
}

// Long events repeated often give at most the cap's day items: daily
// instances of two years each would be some 290,000 over the window.
TEST(EventDays, ACalendarsDayItemsAreCapped) {
    const std::string twoYearsLong =
        "BEGIN:VEVENT\r\nUID:long\r\nDTSTART;VALUE=DATE:20260601\r\n"
        "DTEND;VALUE=DATE:20280601\r\nRRULE:FREQ=DAILY;COUNT=1000\r\nSUMMARY:긴 일\r\n"
        "END:VEVENT\r\n";
    const std::string one = Event(";VALUE=DATE:20270105", ";VALUE=DATE:20270106", "하루");
    const ical::FixedOffsetZone seoul(9 * 3600);
    const auto [first, last] = EventDays::WindowAround({2027, 6, 15});
    const struct {
        const char* name;
        std::string feed;
        std::size_t items;
    } cases[] = {
        {"capped", twoYearsLong, kEventDayItemsCap},
        {"a small calendar whole", one, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EventDays events({{Read(c.feed.c_str()), 0x0000FF, false}}, first, last, seoul,
                               nullptr);
        std::size_t items = 0;
        for (CivilDate d = first; d <= last; d = AddDays(d, 1))
            items += events.Of(d).size();
        EXPECT_EQ(items, c.items);
    }
}

// The window follows today's month: the same month keeps it, the month's
// turn, a resume or a clock set far into another month renews it.
TEST(EventDays, TheWindowIsRenewedWhenTodaysMonthChanges) {
    const struct {
        const char* name;
        CivilDate expandedFor, today;
        bool same;
    } cases[] = {
        {"later the same day", {2027, 1, 15}, {2027, 1, 15}, true},
        {"the last day of the month", {2027, 1, 1}, {2027, 1, 31}, true},
        {"the month's turn", {2027, 1, 31}, {2027, 2, 1}, false},
        {"the year's turn", {2027, 12, 31}, {2028, 1, 1}, false},
        {"a resume weeks later", {2027, 1, 20}, {2027, 3, 2}, false},
        {"the clock set a year forward, same month", {2027, 1, 20}, {2028, 1, 20}, false},
        {"the clock set back into the month before", {2027, 2, 1}, {2027, 1, 31}, false},
        {"December", {2027, 12, 10}, {2027, 12, 31}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventDays::SameWindow(c.expandedFor, c.today), c.same);
        // A window kept holds twelve months each way of today's month.
        if (c.same) {
            EXPECT_EQ(EventDays::WindowAround(c.expandedFor), EventDays::WindowAround(c.today));
        } else {
            EXPECT_NE(EventDays::WindowAround(c.expandedFor), EventDays::WindowAround(c.today));
        }
        const auto [first, last] = EventDays::WindowAround(c.today);
        EXPECT_EQ(first.year * 12 + first.month + 12, c.today.year * 12 + c.today.month);
        EXPECT_EQ(last.year * 12 + last.month - 12, c.today.year * 12 + c.today.month);
        EXPECT_EQ(first.day, 1);
        EXPECT_EQ(last.day, DaysInMonth(last.year, last.month));
        // The reminders' days: today's month and the next, inside the window.
        const auto [remindFirst, remindLast] = EventDays::ReminderDaysAround(c.today);
        EXPECT_EQ(remindFirst, (CivilDate{c.today.year, c.today.month, 1}));
        EXPECT_EQ(AddDays(remindLast, 1).year * 12 + AddDays(remindLast, 1).month,
                  c.today.year * 12 + c.today.month + 2);
        EXPECT_EQ(AddDays(remindLast, 1).day, 1);
        EXPECT_LE(first, remindFirst);
        EXPECT_LE(remindLast, last);
    }
}

TEST(EventDays, TheHintListsEightThenHowManyMoreInBothLanguages) {
    DayItems day;
    day.items.push_back({DayItemKind::Holiday, L"신정", true, {}, {}, {}});
    for (int i = 0; i < 10; ++i)
        day.items.push_back({DayItemKind::Event, L"회의 " + std::to_wstring(i), false, 0x0000FF,
                             9 * 60 + i, 9 * 60 + 30 + i});
    const struct {
        texts::Language language;
        const wchar_t *first, *more;
    } cases[] = {{texts::Language::Korean, L"09:00–09:30 회의 0", L"외 2개"},
                 {texts::Language::English, L"09:00–09:30 회의 0", L"2 more"}};
    for (const auto& c : cases) {
        texts::SetLanguage(c.language);
        const std::vector<std::wstring> lines = DayHintLines({2027, 1, 1}, day);
        const auto holiday = std::find_if(lines.begin(), lines.end(), [](const std::wstring& l) {
            return l.find(L"09:00") != std::wstring::npos;
        });
        ASSERT_NE(holiday, lines.end());
        // Each after the room where its calendar's colour shows.
        EXPECT_EQ(*holiday, kEventMarkRoom + std::wstring(c.first));
        EXPECT_EQ(lines.end() - holiday, 9); // eight events, then the rest counted
        EXPECT_EQ(lines.back(), kEventMarkRoom + std::wstring(c.more));
    }
    texts::SetLanguage(texts::Language::Korean);
    EXPECT_EQ(EventHintLine({DayItemKind::Event, L"회의", false, 0, 14 * 60, {}}), L"14:00 회의");
}

// The hint's lines with their marks: each event line the colour of its
// calendar, the date, lunar, sexagenary, holiday and own-day lines and "외
// N개" none; the texts those of the lines alone.
TEST(EventDays, EachEventLineOfTheHintCarriesItsCalendarsColour) {
    texts::SetLanguage(texts::Language::Korean);
    constexpr Colour kRed = 0x0000FF, kGreen = 0x00FF00;
    DayItems day;
    day.items.push_back({DayItemKind::Holiday, L"신정", true, {}, {}, {}});
    day.items.push_back({DayItemKind::OwnDay, L"생일", false, 0x123456, {}, {}});
    for (int i = 0; i < 10; ++i)
        day.items.push_back({DayItemKind::Event,
                             L"회의 " + std::to_wstring(i),
                             false,
                             i % 2 ? kGreen : kRed,
                             9 * 60 + i,
                             {}});
    const std::vector<DayHintLine> lines = DayHintLinesWithMarks({2027, 1, 1}, day);
    std::vector<std::wstring> texts;
    std::vector<std::optional<Colour>> marks;
    for (const DayHintLine& l : lines) {
        texts.push_back(l.text);
        marks.push_back(l.mark);
    }
    EXPECT_EQ(texts, DayHintLines({2027, 1, 1}, day));
    ASSERT_GE(marks.size(), 11u);
    const std::size_t firstEvent = marks.size() - 9;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < firstEvent || i == marks.size() - 1)
            EXPECT_FALSE(marks[i].has_value());
        else
            EXPECT_EQ(marks[i], (i - firstEvent) % 2 ? kGreen : kRed);
    }
    EXPECT_EQ(texts[firstEvent - 2], L"신정");
    EXPECT_EQ(texts[firstEvent - 1], L"생일");
}

// Every event mark stays in its cell, off the disc (each pixel's centre
// well outside the ellipse), off the own-day bar and each other, in the
// cell's top right corner; three at most, one per colour.
TEST(EventMarks, StayClearOfTheDiscTheBarAndTheNumber) {
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 6; ++r)
            for (int i = 0; i < kMostEventMarks; ++i) {
                const Rect cell = CellRect(c, r), mark = EventMarkRect(c, r, i),
                           disc = TodayEllipseRect(c, r);
                EXPECT_GE(mark.left, cell.left + 15); // right of two digits
                EXPECT_LE(mark.bottom, cell.top + 5); // or above them
                EXPECT_LE(mark.right, cell.right);
                EXPECT_GE(mark.top, cell.top);
                EXPECT_EQ(mark.right - mark.left, 2);
                EXPECT_EQ(mark.bottom - mark.top, 2);
                for (int dpi : {96, 144}) {
                    const Rect bar = OwnDayMarkRect(c, r, dpi, 1);
                    EXPECT_LT(mark.bottom, bar.top) << "a gap above the own-day bar";
                }
                for (int j = 0; j < i; ++j) {
                    const Rect other = EventMarkRect(c, r, j);
                    EXPECT_TRUE(other.bottom < mark.top || other.right < mark.left ||
                                mark.right < other.left)
                        << "a gap between marks " << j << " and " << i;
                }
                const double cx = (disc.left + disc.right) / 2.0,
                             cy = (disc.top + disc.bottom) / 2.0;
                const double rx = (disc.right - disc.left) / 2.0,
                             ry = (disc.bottom - disc.top) / 2.0;
                for (int y = mark.top; y < mark.bottom; ++y)
                    for (int x = mark.left; x < mark.right; ++x) {
                        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                        EXPECT_GT(dx * dx + dy * dy, 1.05) << c << "," << r << " " << i;
                    }
            }

    DayItems day;
    for (Colour colour : {0x0000FFu, 0x0000FFu, 0x00FF00u, 0xFF0000u, 0x00FFFFu})
        day.items.push_back({DayItemKind::Event, L"e", false, colour, {}, {}});
    EXPECT_EQ(EventMarkColours(day), (std::vector<Colour>{0x0000FF, 0x00FF00, 0xFF0000}));

    // The painter draws them for the day, and nothing for a month without events.
    const UserSettings s = DefaultSettings();
    MonthItems month(2027, 1);
    month.Add(5, {DayItemKind::Event, L"치과", false, 0x123456, 570, 600});
    RecordingCanvas canvas, plain;
    PaintCalendar(canvas, {2027, 1, 1}, {2027, 1, 1}, BuildMonthGrid(2027, 1), month, s,
                  [](int, int, int) { return LunarDay{}; });
    EXPECT_EQ(canvas.FillsIn(0x123456),
              std::vector<Rect>{EventMarkRect(3, 2, 0)}); // Tuesday, 2nd week
    // A month without subscriptions is drawn call for call as before.
    const MonthItems none = ItemsOfMonth(2027, 1, {});
    MonthItems withNoEvents = none;
    EventDays().AddTo(withNoEvents);
    PaintCalendar(plain, {2027, 1, 1}, {2027, 1, 1}, BuildMonthGrid(2027, 1), none, s,
                  [](int, int, int) { return LunarDay{}; });
    RecordingCanvas again;
    PaintCalendar(again, {2027, 1, 1}, {2027, 1, 1}, BuildMonthGrid(2027, 1), withNoEvents, s,
                  [](int, int, int) { return LunarDay{}; });
    ASSERT_EQ(plain.ops.size(), again.ops.size());
    for (std::size_t i = 0; i < plain.ops.size(); ++i) {
        EXPECT_EQ(plain.ops[i].rect, again.ops[i].rect);
        EXPECT_EQ(plain.ops[i].text, again.ops[i].text);
        EXPECT_EQ(plain.ops[i].color, again.ops[i].color);
    }
}

} // namespace
} // namespace tulma

namespace tulma {
namespace {

TEST(EventDays, TheTipNamesTodaysNextEventUntilItBegins) {
    const YearlyRulesZone seoul([](int) {
        ZoneYear z;
        z.bias = -540;
        return z;
    });
    const std::string feed = Event(":20270105T050000Z", ":20270105T060000Z", "회의") +
                             Event(";VALUE=DATE:20270105", ";VALUE=DATE:20270106", "생일");
    const EventDays events({{Read(feed.c_str()), 0, false}}, {2027, 1, 1}, {2027, 1, 31}, seoul,
                           nullptr);
    const struct {
        texts::Language language;
        int hour, minute;
        const wchar_t* tip;
    } cases[] = {{texts::Language::Korean, 9, 0, L"다음 일정 14:00 회의"},
                 {texts::Language::English, 14, 0, L"Next: 14:00 회의"},
                 {texts::Language::Korean, 14, 1, L""}};
    for (const auto& c : cases) {
        texts::SetLanguage(c.language);
        EXPECT_EQ(NextEventTip(events, {{2027, 1, 5}, c.hour, c.minute, 0, 0}), c.tip);
    }
    EXPECT_EQ(NextEventTip(EventDays(), {{2027, 1, 5}, 9, 0, 0, 0}), L"");
    texts::SetLanguage(texts::Language::Korean);
}

} // namespace
} // namespace tulma
