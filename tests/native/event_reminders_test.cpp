// Reminders before calendar events: timed ones before their start and never
// late, all-day ones at the reminders' time on the day or the day before,
// each once, and the next moment to wake for.
#include "core/Texts.h"
#include "feeds/EventReminders.h"
#include "lunar/Reminders.h"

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

// The key goes into the same record as the own days' keys: dated, so it is
// pruned a year after as theirs are; one line; no text of the feed in it.
TEST(EventReminders, KeysAreDatedOneLineAndHoldNoFeedText) {
    const struct {
        const char* name;
        EventOccurrence event;
        const wchar_t* date;
    } cases[] = {
        {"timed, by its UTC date", Timed(L"dentist@calendar.example", 14 * 60, 30), L"2027-01-04"},
        {"early morning local is the day before in UTC", Timed(L"early", 8 * 60, 0), L"2027-01-03"},
        {"all-day", AllDay(L"trip\nsecond line", kDay, kDayLead), L"2027-01-04"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FeedSeconds before = Utc(AddDays(kDay, -2), 0);
        const EventReminderPlan plan = PlanEventReminders({c.event}, before, 0, Utc, {});
        EXPECT_TRUE(plan.due.empty());
        const EventReminderPlan due = PlanEventReminders({c.event}, *plan.next, 0, Utc, {});
        ASSERT_EQ(due.due.size(), 1u);
        const std::wstring& key = due.due[0].key;
        EXPECT_EQ(key.rfind(c.date, 0), 0u) << key;
        EXPECT_EQ(key.find(L'\n'), std::wstring::npos);
        EXPECT_EQ(key.find(L"dentist"), std::wstring::npos);
        EXPECT_EQ(key.find(L"trip"), std::wstring::npos);
        // Kept a year, then dropped.
        EXPECT_EQ(PrunedShown({key}, AddDays(kDay, 300)).count(key), 1u);
        EXPECT_EQ(PrunedShown({key}, AddDays(kDay, 400)).count(key), 0u);
    }
    // The same UID and start from a fetch again is the same key; the same
    // event at another time, or another with the same start, is not.
    const auto KeyAt = [](EventOccurrence e) {
        return PlanEventReminders({e}, e.start - 60, 0, Utc, {}).due.at(0).key;
    };
    EventOccurrence first = Timed(L"dentist", 14 * 60, 30), refetched = first, moved = first,
                    other = Timed(L"other", 14 * 60, 30);
    refetched.title = L"치과 (renamed)";
    moved.start += 3600;
    EXPECT_EQ(KeyAt(first), KeyAt(refetched));
    EXPECT_NE(KeyAt(first), KeyAt(moved));
    EXPECT_NE(KeyAt(first), KeyAt(other));
}

TEST(EventReminders, TheNoticeNamesTheEventAndWhenItStarts) {
    EventOccurrence timed = Timed(L"dentist", 14 * 60, 30);
    timed.title = L"치과";
    timed.day = kDay;
    timed.minuteOfDay = 14 * 60;
    EventOccurrence allDay = AllDay(L"trip", kDay, kDayLead);
    allDay.title = L"가족 여행";
    EventOccurrence longName = timed;
    longName.title = std::wstring(100, L'가');
    const struct {
        const char* name;
        texts::Language language;
        const EventOccurrence& event;
        CivilDate today;
        const wchar_t* title;
        const wchar_t* text;
    } cases[] = {
        {"timed today", texts::Language::Korean, timed, kDay, L"치과", L"오늘 14:00에 시작"},
        {"timed tomorrow", texts::Language::Korean, timed, AddDays(kDay, -1), L"치과",
         L"내일 14:00에 시작"},
        {"timed later", texts::Language::Korean, timed, AddDays(kDay, -3), L"치과",
         L"2027년 1월 4일 월요일 14:00에 시작"},
        {"timed in English", texts::Language::English, timed, kDay, L"치과",
         L"Starts today at 14:00"},
        {"all-day tomorrow", texts::Language::Korean, allDay, AddDays(kDay, -1), L"가족 여행",
         L"내일 · 2027년 1월 4일 월요일"},
        {"all-day today", texts::Language::Korean, allDay, kDay, L"가족 여행",
         L"오늘 · 2027년 1월 4일 월요일"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        texts::SetLanguage(c.language);
        const EventNotice notice = EventReminderNotice(c.event, c.today);
        EXPECT_EQ(notice.title, c.title);
        EXPECT_EQ(notice.text, c.text);
    }
    texts::SetLanguage(texts::Language::Korean);
    const EventNotice cut = EventReminderNotice(longName, kDay);
    EXPECT_EQ(cut.title.size(), kNotificationTitleMax);
    EXPECT_EQ(cut.title.back(), L'\u2026');
}

TEST(EventReminders, NothingToRemindOfHasNoNextMoment) {
    const EventReminderPlan plan = PlanEventReminders({Timed(L"quiet", 15 * 60, kNoEventLead)},
                                                      Utc(kDay, 8 * 60), kNine, Utc, {});
    EXPECT_TRUE(plan.due.empty());
    EXPECT_FALSE(plan.next);
}

} // namespace
} // namespace tulma
