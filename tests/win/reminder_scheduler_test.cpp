// The reminders on a real hidden window under Wine, over the real registry:
// what is due is asked of the notifier with its title and text, one after
// another, and recorded so that a restart does not repeat it; the one timer
// brings the next at its time; a changed clock or an edited day plans anew;
// a click on the notification opens the calendar at the day with its hint.
// Only the notifier is a stand-in: the notification-area icon is another
// window's business.
#include "ical/Values.h"
#include "settings/ReminderStore.h"
#include "win/RunningProgram.h"
#include "win/WidgetWindows.h"
#include "win32/app/ReminderScheduler.h"
#include "win32/app/SystemZones.h"
#include "win32/base/WinRegistryHive.h"
#include "widget/CalendarHover.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

namespace tulma {
namespace {

using Notice = std::pair<std::wstring, std::wstring>;

struct RecordingNotifier : ReminderNotifier {
    std::vector<Notice> notices;
    bool Notify(std::wstring_view title, std::wstring_view text) override {
        notices.emplace_back(title, text);
        return true;
    }
};

// A clock that runs from `start` as the real one does.
struct TestClock {
    LocalDateTime start;
    ULONGLONG since = GetTickCount64();
    LocalDateTime operator()() const {
        const auto ms = static_cast<std::int64_t>(GetTickCount64() - since);
        std::int64_t total = ((start.hour * 60LL + start.minute) * 60 + start.second) * 1000 +
                             start.millisecond + ms;
        const std::int64_t dayMs = 24LL * 60 * 60 * 1000;
        LocalDateTime t;
        t.date = AddDays(start.date, static_cast<int>(total / dayMs));
        total %= dayMs;
        t.hour = static_cast<int>(total / 3600000);
        t.minute = static_cast<int>(total / 60000 % 60);
        t.second = static_cast<int>(total / 1000 % 60);
        t.millisecond = static_cast<int>(total % 1000);
        return t;
    }
};

std::wstring TipText(HWND tip) {
    wchar_t text[512] = {};
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.lpszText = text;
    if (SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti))) {
        ti.lpszText = text;
        SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&ti));
    }
    return text;
}

class ReminderSchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ForgetProgramRegistry(); }
    void TearDown() override { test::ForgetProgramRegistry(); }

    WinRegistryHive hive;
    RecordingNotifier notifier;
    TestClock clock{{{2027, 4, 20}, 9, 0, 0, 0}};
    std::vector<OwnDay> days{
        {L"어머니 생신", OwnDayKind::Lunar, 0, 3, 15, false, false, 1},
        {L"결혼기념일", OwnDayKind::Solar, 0, 4, 21, false, true, 1},
        {L"조용한 날", OwnDayKind::Solar, 0, 4, 21, false, false, kNoReminder},
    };
    static constexpr UINT kGapMs = 50;

    std::unique_ptr<ReminderScheduler> Start() {
        return std::make_unique<ReminderScheduler>(
            hive, notifier, [this] { return clock(); }, kGapMs);
    }
    bool NoticesReach(std::size_t count) {
        return test::WaitUntil([&] { return notifier.notices.size() >= count; }, 10000) &&
               notifier.notices.size() == count;
    }
};

TEST_F(ReminderSchedulerTest, DueRemindersAreShownOnceEachOneAfterAnother) {
    auto scheduler = Start();
    scheduler->SetDays(days, false);
    ASSERT_TRUE(NoticesReach(2));
    EXPECT_EQ(notifier.notices[0],
              Notice(L"어머니 생신 · 음력 3월 15일", L"내일 · 2027년 4월 21일 수요일"));
    EXPECT_EQ(notifier.notices[1],
              Notice(L"결혼기념일 · 양력 4월 21일", L"내일 · 2027년 4월 21일 수요일 · 쉬는 날"));
    // Lunar 3/15 of 2028 is 2028-04-09.
    EXPECT_EQ(scheduler->NextDue(), (LocalDateTime{{2028, 4, 8}, 9, 0, 0, 0}));
    EXPECT_EQ(LoadShownReminders(hive).size(), 2u);

    // Planned anew (the clock changed) and after a restart: nothing again.
    SendMessageW(scheduler->Handle(), WM_TIMECHANGE, 0, 0);
    EXPECT_EQ(scheduler->Waiting(), 0u);
    scheduler = Start();
    scheduler->SetDays(days, false);
    EXPECT_EQ(scheduler->Waiting(), 0u);
    // The clock moved back a day does not repeat them either.
    clock = {{{2027, 4, 19}, 12, 0, 0, 0}};
    SendMessageW(scheduler->Handle(), WM_TIMECHANGE, 0, 0);
    EXPECT_EQ(scheduler->Waiting(), 0u);
    EXPECT_EQ(scheduler->NextDue(), (LocalDateTime{{2028, 4, 8}, 9, 0, 0, 0}));
    EXPECT_EQ(notifier.notices.size(), 2u);

    // An edited day is a new one.
    clock = {{{2027, 4, 21}, 9, 0, 0, 0}};
    days[1].day = 22;
    scheduler->SetDays(days, false);
    ASSERT_TRUE(NoticesReach(3));
    EXPECT_EQ(notifier.notices[2],
              Notice(L"결혼기념일 · 양력 4월 22일", L"내일 · 2027년 4월 22일 목요일 · 쉬는 날"));
}

// Held while a full-screen program has the widget's monitor: what comes due
// meanwhile waits, also across a new plan, and comes once each after.
TEST_F(ReminderSchedulerTest, HeldRemindersWaitAndComeOnceEachAfter) {
    clock = {{{2027, 4, 20}, 8, 59, 59, 0}};
    auto scheduler = Start();
    scheduler->Hold(true);
    scheduler->SetDays(days, false);
    // Due at 9:00 and planned again meanwhile: waiting, none shown.
    ASSERT_TRUE(test::WaitUntil([&] { return scheduler->Waiting() == 2; }, 10000));
    SendMessageW(scheduler->Handle(), WM_TIMECHANGE, 0, 0);
    EXPECT_EQ(scheduler->Waiting(), 2u);
    EXPECT_TRUE(notifier.notices.empty());
    EXPECT_TRUE(LoadShownReminders(hive).empty());
    scheduler->Hold(false);
    ASSERT_TRUE(NoticesReach(2));
    EXPECT_EQ(notifier.notices[0].first, L"어머니 생신 · 음력 3월 15일");
    EXPECT_EQ(notifier.notices[1].first, L"결혼기념일 · 양력 4월 21일");
    // Held and let go again with nothing due: nothing more.
    scheduler->Hold(true);
    SendMessageW(scheduler->Handle(), WM_TIMECHANGE, 0, 0);
    scheduler->Hold(false);
    EXPECT_EQ(scheduler->Waiting(), 0u);
    EXPECT_EQ(notifier.notices.size(), 2u);
}

TEST_F(ReminderSchedulerTest, TheTimerBringsTheNextAtItsTime) {
    clock = {{{2027, 4, 20}, 8, 59, 59, 0}};
    auto scheduler = Start();
    scheduler->SetDays(days, false);
    EXPECT_EQ(scheduler->Waiting(), 0u);
    EXPECT_EQ(scheduler->NextDue(), (LocalDateTime{{2027, 4, 20}, 9, 0, 0, 0}));
    EXPECT_TRUE(notifier.notices.empty());
    ASSERT_TRUE(NoticesReach(2));
    EXPECT_EQ(notifier.notices[0].first, L"어머니 생신 · 음력 3월 15일");
}

TEST_F(ReminderSchedulerTest, TheHolidayEveWhenSwitchedOn) {
    clock = {{{2027, 2, 5}, 9, 30, 0, 0}};
    auto scheduler = Start();
    scheduler->SetDays({}, false);
    EXPECT_EQ(scheduler->Waiting(), 0u);
    scheduler->SetDays({}, true);
    ASSERT_TRUE(NoticesReach(1));
    EXPECT_EQ(notifier.notices[0],
              Notice(L"설날 전날 · 공휴일", L"내일 · 2027년 2월 6일 토요일 · 쉬는 날"));
}

// The subscribed calendars' events through the same notices and record:
// due ones in the order they came due, one begun never shown late, each
// once also after a restart, the timer aimed at the next.
TEST_F(ReminderSchedulerTest, EventRemindersComeOnceAndNeverLate) {
    const auto zone = CurrentSystemZone();
    const CivilDate day{2027, 4, 20};
    const auto Timed = [&](const wchar_t* uid, const wchar_t* title, int minute, int lead) {
        EventOccurrence e;
        e.uid = uid;
        e.title = title;
        e.day = day;
        e.minuteOfDay = minute;
        e.start = ical::WallToUtc(*zone, ical::WallSeconds(day, minute * 60));
        e.lead = lead;
        return e;
    };
    EventOccurrence trip;
    trip.uid = L"trip";
    trip.title = L"가족 여행";
    trip.allDay = true;
    trip.day = AddDays(day, 1);
    trip.lead = 24 * 60; // due at 09:00 the day before
    const std::vector<EventOccurrence> events{
        Timed(L"dentist", L"치과", 14 * 60, 30),              // due 13:30
        Timed(L"standup", L"회의", 13 * 60 + 30, 10),         // began at 13:30
        Timed(L"call", L"통화", 15 * 60, 60),                 // due 14:00
        Timed(L"quiet", L"조용한 일", 14 * 60, kNoEventLead), // never
        trip,
    };
    clock = {{day, 13, 45, 0, 0}};
    auto scheduler = Start();
    scheduler->SetEvents(events);
    ASSERT_TRUE(NoticesReach(2));
    EXPECT_EQ(notifier.notices[0], Notice(L"가족 여행", L"내일 · 2027년 4월 21일 수요일"));
    EXPECT_EQ(notifier.notices[1], Notice(L"치과", L"오늘 14:00에 시작"));
    EXPECT_EQ(scheduler->NextDue(), (LocalDateTime{day, 14, 0, 0, 0}));
    EXPECT_EQ(LoadShownReminders(hive).size(), 2u);

    // A restart, and the same events expanded again from a new copy: nothing again.
    scheduler = Start();
    scheduler->SetEvents(events);
    EXPECT_EQ(scheduler->Waiting(), 0u);
    // The dentist moved to 14:10: a new reminder.
    std::vector<EventOccurrence> moved = events;
    moved[0] = Timed(L"dentist", L"치과", 14 * 60 + 10, 30);
    scheduler->SetEvents(moved);
    ASSERT_TRUE(NoticesReach(3));
    EXPECT_EQ(notifier.notices[2], Notice(L"치과", L"오늘 14:10에 시작"));
}

// A notice that waits (no icon to show it) is dropped once its event has
// begun: never late.
TEST_F(ReminderSchedulerTest, AWaitingEventNoticeGoesWhenItsEventBegins) {
    struct RefusingNotifier : ReminderNotifier {
        int asked = 0;
        bool Notify(std::wstring_view, std::wstring_view) override {
            ++asked;
            return false;
        }
    } refusing;
    const auto zone = CurrentSystemZone();
    const CivilDate day{2027, 4, 20};
    EventOccurrence call;
    call.uid = L"call";
    call.title = L"통화";
    call.day = day;
    call.minuteOfDay = 14 * 60;
    call.start = ical::WallToUtc(*zone, ical::WallSeconds(day, 14 * 60 * 60));
    call.lead = 10;
    clock = {{day, 13, 55, 0, 0}};
    ReminderScheduler scheduler(
        hive, refusing, [this] { return clock(); }, kGapMs);
    scheduler.SetEvents({call});
    ASSERT_TRUE(test::WaitUntil([&] { return refusing.asked >= 1; }, 10000));
    EXPECT_EQ(scheduler.Waiting(), 1u);
    // Its start passed while it waited: the retry drops it.
    clock = {{day, 14, 1, 0, 0}};
    SendMessageW(scheduler.Handle(), WM_TIMER, ReminderScheduler::kNoticeTimer, 0);
    EXPECT_EQ(scheduler.Waiting(), 0u);
    EXPECT_EQ(refusing.asked, 1);
    EXPECT_TRUE(LoadShownReminders(hive).empty());
}

TEST_F(ReminderSchedulerTest, AClickOpensTheCalendarAtTheDayWithItsHint) {
    test::WidgetWindows windows;
    CalendarWindow& calendar = windows.calendar;
    calendar.ShowDay({2027, 1, 10});
    windows.state.SetOwnDays(days);
    calendar.RefreshDisplay();
    SetWindowPos(calendar.Handle(), nullptr, 200, 200, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    auto scheduler = Start();
    scheduler->SetOnOpenDay([&](const CivilDate& day) { windows.host.OpenDay(day); });
    // Without a notification shown a click opens nothing.
    scheduler->NoticeClicked();
    EXPECT_EQ(calendar.ShownDate().date.month, 1);
    scheduler->SetDays(days, false);
    ASSERT_TRUE(NoticesReach(2));
    scheduler->NoticeClicked();
    EXPECT_EQ(calendar.ShownDate().date, (CivilDate{2027, 4, 21}));
    EXPECT_TRUE(IsWindowVisible(calendar.Handle()));
    ASSERT_TRUE(test::WaitUntil([&] { return calendar.DayHint().Shown(); }, 5000));
    EXPECT_EQ(calendar.HoveredDay(), (CivilDate{2027, 4, 21}));
    EXPECT_EQ(TipText(calendar.DayHint().Window()),
              DayHintText({2027, 4, 21}, ItemsOfDay({2027, 4, 21}, days)));
    EXPECT_NE(TipText(calendar.DayHint().Window()).find(L"결혼기념일"), std::wstring::npos);
}

} // namespace
} // namespace tulma
