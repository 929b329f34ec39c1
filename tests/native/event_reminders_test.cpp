// Reminders before calendar events: timed ones before their start and never
// late, all-day ones at the reminders' time on the day or the day before,
// each once, and the next moment to wake for.
#include "feeds/EventReminders.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

// Local time is UTC+9 (Seoul) throughout.
FeedSeconds Utc(const CivilDate& d, int minuteOfDay) {
    return DayNumber(d) * 86400 + minuteOfDay * 60 - 9 * 3600;
}

constexpr CivilDate kDay{2027, 1, 4};
constexpr int kNine = 9 * 60;

EventOccurrence Timed(const wchar_t* uid, int minuteOfDay, int lead) {
    EventOccurrence e;
    e.uid = uid;
    e.title = uid;
    e.start = Utc(kDay, minuteOfDay);
    e.lead = lead;
    return e;
}

EventOccurrence AllDay(const wchar_t* uid, CivilDate day, int lead) {
    EventOccurrence e;
    e.uid = uid;
    e.title = uid;
    e.allDay = true;
    e.day = day;
    e.lead = lead;
    return e;
}

std::vector<std::wstring> Uids(const EventReminderPlan& plan) {
    std::vector<std::wstring> uids;
    for (const auto& d : plan.due)
        uids.push_back(d.occurrence.uid);
    return uids;
}

TEST(EventReminders, DueBeforeTheStartAndNeverLate) {
    const std::vector<EventOccurrence> events{
        Timed(L"dentist", 14 * 60, 30),     // due 13:30
        Timed(L"standup", 9 * 60 + 30, 10), // due 09:20
        Timed(L"call", 13 * 60 + 40, 0),    // due at its start
        Timed(L"lunch", 12 * 60, 60),       // began at 12:00: not late
        Timed(L"quiet", 15 * 60, kNoEventLead),
        AllDay(L"trip", kDay, 0),                        // 09:00 on the day
        AllDay(L"birthday", AddDays(kDay, 1), kDayLead), // 09:00 the day before
        AllDay(L"holiday", AddDays(kDay, 1), 0),         // tomorrow
        AllDay(L"past", AddDays(kDay, -1), 0),           // its day is over
    };
    struct Case {
        int minuteOfDay;
        std::vector<std::wstring> due;
        std::optional<int> nextMinute; // of kDay, or of the next day when past 24 h
    } const cases[] = {
        {8 * 60, {}, 9 * 60},
        {9 * 60, {L"trip", L"birthday"}, 9 * 60 + 20},
        {9 * 60 + 25, {L"trip", L"birthday", L"standup"}, 11 * 60},
        {11 * 60 + 30, {L"trip", L"birthday", L"lunch"}, 13 * 60 + 30},
        {12 * 60 + 1, {L"trip", L"birthday"}, 13 * 60 + 30}, // lunch began
        {13 * 60 + 35, {L"trip", L"birthday", L"dentist"}, 13 * 60 + 40},
        {13 * 60 + 40, {L"trip", L"birthday", L"dentist", L"call"}, 24 * 60 + 9 * 60},
        {14 * 60, {L"trip", L"birthday", L"dentist"}, 24 * 60 + 9 * 60}, // within its minute
        {14 * 60 + 1, {L"trip", L"birthday"}, 24 * 60 + 9 * 60},
        {23 * 60 + 59, {L"trip", L"birthday"}, 24 * 60 + 9 * 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minuteOfDay);
        const EventReminderPlan plan =
            PlanEventReminders(events, Utc(kDay, c.minuteOfDay), kNine, Utc, {});
        EXPECT_EQ(Uids(plan), c.due);
        ASSERT_EQ(plan.next.has_value(), c.nextMinute.has_value());
        if (plan.next) {
            EXPECT_EQ(*plan.next, Utc(kDay, 0) + *c.nextMinute * 60);
        }
    }
}

TEST(EventReminders, EachIsShownOnceAndAChangeIsANewOne) {
    std::vector<EventOccurrence> events{Timed(L"dentist", 14 * 60, 30)};
    const FeedSeconds now = Utc(kDay, 13 * 60 + 45);
    EventReminderPlan plan = PlanEventReminders(events, now, kNine, Utc, {});
    ASSERT_EQ(plan.due.size(), 1u);
    std::set<std::wstring> shown{plan.due[0].key};
    EXPECT_TRUE(PlanEventReminders(events, now, kNine, Utc, shown).due.empty());

    events[0].start += 15 * 60; // moved to 14:15
    EXPECT_EQ(PlanEventReminders(events, now, kNine, Utc, shown).due.size(), 1u);
    events[0].start -= 15 * 60;
    events[0].lead = 10; // another lead: due at 13:50
    plan = PlanEventReminders(events, now, kNine, Utc, shown);
    EXPECT_TRUE(plan.due.empty());
    EXPECT_EQ(plan.next, Utc(kDay, 13 * 60 + 50));

    // The same start of another event is another reminder.
    events.push_back(Timed(L"other", 14 * 60, 30));
    EXPECT_EQ(Uids(PlanEventReminders(events, now, kNine, Utc, shown)),
              std::vector<std::wstring>{L"other"});
}

TEST(EventReminders, NothingToRemindOfHasNoNextMoment) {
    const EventReminderPlan plan = PlanEventReminders({Timed(L"quiet", 15 * 60, kNoEventLead)},
                                                      Utc(kDay, 8 * 60), kNine, Utc, {});
    EXPECT_TRUE(plan.due.empty());
    EXPECT_FALSE(plan.next);
}

} // namespace
} // namespace tulma
