// Reminders planned over a table of cases: leap lunar months and years
// without them, the 30th of a 29-day month, Feb 29, year ends, one-time
// days, a week switched off, the clock moved back and forward, two days on
// one date, a day edited after its reminder, and the eve of public holidays.
// Lunar dates are the precise engine's (tulma-lunar --to-solar): lunar
// 2027-03-15 = 2027-04-21, 2025 윤6/1 = 2025-07-25 (a 29-day leap month),
// 2026 6/1 = 2026-07-14 (no leap month), 2027 6/1 = 2027-07-04, 2027 1/29 =
// 2027-03-07 and 2028 1/29 = 2028-02-24 (no 1/30), 2028-03-15 = 2028-04-09; 설날 2027 runs
// 02-06..02-09, 3ㆍ1절 follows on 03-01.
#include "lunar/Reminders.h"
#include "core/Texts.h"
#include "support/MemoryHive.h"
#include "settings/OwnDaysStore.h"
#include "settings/ReminderStore.h"
#include "settings/RegistryReader.h"

#include <gtest/gtest.h>

namespace tulma {

// Read in a failure's message.
void PrintTo(const LocalDateTime& t, std::ostream* os) {
    *os << t.date.year << '-' << t.date.month << '-' << t.date.day << ' ' << t.hour << ':'
        << t.minute;
}

namespace {

// Seconds and milliseconds are not passed and stay zero, so the moments in the tables are whole
// minutes.
LocalDateTime At(int y, int mo, int d, int h, int mi) {
    return {{y, mo, d}, h, mi};
}

// The year is 0 because a yearly day has none. The lead in days comes last, after the leap month
// flag and the day-off flag, which stays false here.
OwnDay Lunar(std::wstring name, int m, int d, int lead, bool leap = false) {
    return {std::move(name), OwnDayKind::Lunar, 0, m, d, leap, false, lead};
}
// A solar day has no leap month, so that flag is false; off is what puts 쉬는 날, or "day off" in
// English, at the end of the reminder's text.
OwnDay Solar(std::wstring name, int m, int d, int lead, bool off = false) {
    return {std::move(name), OwnDayKind::Solar, 0, m, d, false, off, lead};
}
// Of the three helpers only this one passes a real year, which ties the day to one date:
// 2027-05-10 with a lead of 3 is due on 2027-05-07 and leaves no next reminder.
OwnDay Once(std::wstring name, int y, int m, int d, int lead) {
    return {std::move(name), OwnDayKind::Once, y, m, d, false, false, lead};
}

// The parts of a Reminder that the user reads, with the day's date. The key is left out, so the
// rows need not spell it; KeysAreOnePerOccurrenceAndLead checks it.
struct Shown {
    std::wstring title, text;
    CivilDate day;
    // Lets EXPECT_EQ compare whole vectors, so a missing, extra or misplaced reminder fails a case
    // just as a wrong text does.
    friend bool operator==(const Shown&, const Shown&) = default;
    // GoogleTest finds this friend by argument-dependent lookup. The stream is narrow while title
    // and text are wide, so the date and the text's length are printed instead.
    friend void PrintTo(const Shown& s, std::ostream* os) {
        *os << s.day.year << '-' << s.day.month << '-' << s.day.day << " (" << s.text.size()
            << " characters)";
    }
};

// Rows fill these members by position, so a new member belongs at the end with a default; in the
// middle it would shift the values of the rows. Defaults can be left out from the end only, which
// is why a row that sets holidayEve spells out {} for the lists before it.
struct Case {
    const char* what;
    std::vector<OwnDay> days;
    LocalDateTime now;
    // In order of date, and within one date in the order of the list of days.
    std::vector<Shown> due;
    // The next moment the timer has to wait for, later than now. It is nullopt when nothing is
    // left to plan: no lead chosen, a one-time day announced or past, or no days with the holiday
    // switch off.
    std::optional<LocalDateTime> next;
    // Earlier plans whose due reminders were shown, made with `before` when
    // it has days (the list as it was then), otherwise with `days`.
    std::vector<LocalDateTime> shownAt = {};
    std::vector<OwnDay> before = {};
    bool holidayEve = false;
    // Counted from midnight: 18 * 60 + 30 is 1110, or 18:30. Rows that leave it out expect 09:00.
    int minuteOfDay = kDefaultReminderMinute;
};

// Must stay above kCases: both are initialized at run time in the order of their definitions, and
// the rows copy this string while they are built.
const std::wstring kMother = L"어머니 생신 · 음력 3월 15일";

// A reminder's moment is the day's date less its lead, at the time of day: lunar 3/15 is April 21
// in 2027, so a lead of 1 gives April 20, 09:00, and the next is April 8, 2028. A missed one stays
// due until its day is over: on the morning of April 21 the day on April 24 with a lead of 7 has
// missed April 17 and reads 3 days ahead, while the one on April 18 is dropped.
const Case kCases[] = {
    {"the day before, at the time of day",
     {Lunar(L"어머니 생신", 3, 15, 1)},
     At(2027, 4, 20, 9, 0),
     {{kMother, L"내일 · 2027년 4월 21일 수요일", {2027, 4, 21}}},
     At(2028, 4, 8, 9, 0)},
    {"a minute early: nothing yet, the timer to 09:00",
     {Lunar(L"어머니 생신", 3, 15, 1)},
     At(2027, 4, 20, 8, 59),
     {},
     At(2027, 4, 20, 9, 0)},
    {"another time of day",
     {Lunar(L"어머니 생신", 3, 15, 1)},
     At(2027, 4, 20, 9, 0),
     {},
     At(2027, 4, 20, 18, 30),
     {},
     {},
     false,
     18 * 60 + 30},
    {"no reminder chosen",
     {Lunar(L"어머니 생신", 3, 15, kNoReminder)},
     At(2027, 4, 20, 9, 0),
     {},
     std::nullopt},
    {"on the day, a day off",
     {Solar(L"근로자의 날", 5, 1, 0, true)},
     At(2027, 5, 1, 10, 0),
     {{L"근로자의 날 · 양력 5월 1일", L"오늘 · 2027년 5월 1일 토요일 · 쉬는 날", {2027, 5, 1}}},
     At(2028, 5, 1, 9, 0)},
    {"a leap month in a year that has it",
     {Lunar(L"할아버지 제사", 6, 1, 3, true)},
     At(2025, 7, 22, 9, 0),
     {{L"할아버지 제사 · 음력 윤6월 1일", L"3일 뒤 · 2025년 7월 25일 금요일", {2025, 7, 25}}},
     At(2026, 7, 11, 9, 0)},
    {"a leap month's day in a year without it: the ordinary month",
     {Lunar(L"할아버지 제사", 6, 1, 3, true)},
     At(2026, 7, 11, 9, 0),
     {{L"할아버지 제사 · 음력 윤6월 1일", L"3일 뒤 · 2026년 7월 14일 화요일", {2026, 7, 14}}},
     At(2027, 7, 1, 9, 0)},
    {"the 30th of a 29-day leap month: its 29th",
     {Lunar(L"그믐 제사", 6, 30, 0, true)},
     At(2025, 8, 22, 9, 0),
     {{L"그믐 제사 · 음력 윤6월 30일", L"오늘 · 2025년 8월 22일 금요일", {2025, 8, 22}}},
     At(2026, 8, 12, 9, 0)},
    {"the 30th of a 29-day month: its 29th",
     {Lunar(L"정월 그믐", 1, 30, 1)},
     At(2027, 3, 6, 9, 0),
     {{L"정월 그믐 · 음력 1월 30일", L"내일 · 2027년 3월 7일 일요일", {2027, 3, 7}}},
     At(2028, 2, 23, 9, 0)},
    {"Feb 29 in a common year: Feb 28",
     {Solar(L"생일", 2, 29, 1)},
     At(2027, 2, 27, 9, 0),
     {{L"생일 · 양력 2월 29일", L"내일 · 2027년 2월 28일 일요일", {2027, 2, 28}}},
     At(2028, 2, 28, 9, 0)},
    {"Feb 29 in a leap year",
     {Solar(L"생일", 2, 29, 1)},
     At(2028, 2, 28, 9, 0),
     {{L"생일 · 양력 2월 29일", L"내일 · 2028년 2월 29일 화요일", {2028, 2, 29}}},
     At(2029, 2, 27, 9, 0)},
    {"seven days before, across the year's end",
     {Solar(L"새해", 1, 1, 7)},
     At(2026, 12, 25, 9, 0),
     {{L"새해 · 양력 1월 1일", L"7일 뒤 · 2027년 1월 1일 금요일", {2027, 1, 1}}},
     At(2027, 12, 25, 9, 0)},
    {"a one-time day: once, then nothing more",
     {Once(L"이사", 2027, 5, 10, 3)},
     At(2027, 5, 7, 9, 0),
     {{L"이사", L"3일 뒤 · 2027년 5월 10일 월요일", {2027, 5, 10}}},
     std::nullopt},
    {"a one-time day years ahead: its reminder is planned",
     {Once(L"정년", 2031, 3, 4, 7)},
     At(2027, 5, 7, 9, 0),
     {},
     At(2031, 2, 25, 9, 0)},
    {"a one-time day already past is not announced",
     {Once(L"이사", 2027, 5, 10, 3)},
     At(2027, 5, 11, 9, 0),
     {},
     std::nullopt},
    {"off for a week: each day once, for its nearest date, in date order",
     {Solar(L"결혼기념일", 4, 24, 7), Solar(L"지난 날", 4, 18, 0), Solar(L"생신", 4, 21, 1)},
     At(2027, 4, 21, 8, 0),
     {{L"생신 · 양력 4월 21일", L"오늘 · 2027년 4월 21일 수요일", {2027, 4, 21}},
      {L"결혼기념일 · 양력 4월 24일", L"3일 뒤 · 2027년 4월 24일 토요일", {2027, 4, 24}}},
     At(2028, 4, 17, 9, 0),
     {At(2027, 4, 13, 9, 0)}},
    {"the clock moved back does not repeat a shown reminder",
     {Solar(L"생신", 4, 21, 1)},
     At(2027, 4, 19, 12, 0),
     {},
     At(2028, 4, 20, 9, 0),
     {At(2027, 4, 20, 9, 0)}},
    {"the clock moved forward past the time: shown at once",
     {Solar(L"생신", 4, 21, 1)},
     At(2027, 4, 21, 12, 0),
     {{L"생신 · 양력 4월 21일", L"오늘 · 2027년 4월 21일 수요일", {2027, 4, 21}}},
     At(2028, 4, 20, 9, 0),
     {At(2027, 4, 10, 9, 0)}},
    {"two own days on one date, in the list's order",
     {Lunar(L"어머니 생신", 3, 15, 1), Solar(L"결혼기념일", 4, 21, 1)},
     At(2027, 4, 20, 9, 0),
     {{kMother, L"내일 · 2027년 4월 21일 수요일", {2027, 4, 21}},
      {L"결혼기념일 · 양력 4월 21일", L"내일 · 2027년 4월 21일 수요일", {2027, 4, 21}}},
     At(2028, 4, 8, 9, 0)},
    {"a day edited after its reminder: its new date is a new one",
     {Solar(L"생신", 4, 22, 1)},
     At(2027, 4, 21, 9, 0),
     {{L"생신 · 양력 4월 22일", L"내일 · 2027년 4월 22일 목요일", {2027, 4, 22}}},
     At(2028, 4, 21, 9, 0),
     {At(2027, 4, 20, 9, 0)},
     {Solar(L"생신", 4, 21, 1)}},
    {"a day not edited stays shown beside an edited one",
     {Solar(L"생신", 4, 21, 1), Solar(L"결혼기념일", 4, 22, 1)},
     At(2027, 4, 21, 9, 0),
     {{L"결혼기념일 · 양력 4월 22일", L"내일 · 2027년 4월 22일 목요일", {2027, 4, 22}}},
     At(2028, 4, 20, 9, 0),
     {At(2027, 4, 20, 9, 0)},
     {Solar(L"생신", 4, 21, 1), Solar(L"결혼기념일", 4, 23, 1)}},
    {"the eve of 설날: once for the run",
     {},
     At(2027, 2, 5, 9, 0),
     {{L"설날 전날 · 공휴일", L"내일 · 2027년 2월 6일 토요일 · 쉬는 날", {2027, 2, 6}}},
     At(2027, 2, 28, 9, 0),
     {},
     {},
     true},
    {"inside the run of 설날: no reminder for its later days",
     {},
     At(2027, 2, 8, 9, 0),
     {},
     At(2027, 2, 28, 9, 0),
     {At(2027, 2, 5, 9, 0)},
     {},
     true},
    {"holidays without the switch", {}, At(2027, 2, 5, 9, 0), {}, std::nullopt},
};

// Each row goes through three stages: earlier plans are replayed to fill the shown keys, the plan
// for now is compared with the row, and the same plan is made again with its own reminders
// recorded.
TEST(Reminders, PlanOverTheTable) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ReminderSettings settings;
        settings.holidayEve = c.holidayEve;
        settings.minuteOfDay = c.minuteOfDay;
        // The only memory handed from one plan to the next.
        std::set<std::wstring> shown;
        // The keys of one moment are in the set before the next moment is planned. A row with an
        // edited day replays the old list: that key carries April 21, so the same day moved to
        // April 22 is not held back.
        for (const LocalDateTime& t : c.shownAt)
            for (const Reminder& r :
                 PlanReminders(c.before.empty() ? c.days : c.before, settings, t, shown).due)
                shown.insert(r.key);
        const ReminderPlan plan = PlanReminders(c.days, settings, c.now, shown);
        std::vector<Shown> due;
        for (const Reminder& r : plan.due)
            due.push_back({r.title, r.text, r.day});
        EXPECT_EQ(due, c.due);
        // The next moment also passes over shown reminders: with the clock back on April 19 after
        // the reminder of April 20, it is April 20 of 2028 and not the coming day.
        EXPECT_EQ(plan.next, c.next);
        // What is due once is due no more after it is recorded.
        for (const Reminder& r : plan.due)
            shown.insert(r.key);
        // Planned for the same moment with the same list, so the recorded keys are the only
        // difference from the first plan.
        const ReminderPlan again = PlanReminders(c.days, settings, c.now, shown);
        EXPECT_TRUE(again.due.empty());
        // Recording what was due must not move the timer, as the first plan's next moment already
        // lay beyond those reminders.
        EXPECT_EQ(again.next, c.next);
    }
}

// A notification shows 63 characters of its title: a long name is
// shortened with "…" so that the date it keeps stays in sight, and a
// one-time day's date is said once, in the text.
TEST(Reminders, TitlesFitTheNotification) {
    // Too long for a title, so both rows that use it must cut: 51 characters, "…" and the 11 of "
    // · 양력 5월 1일" make 63, and so do 62 and "…" without a date.
    const std::wstring longName(100, L'가');
    const struct {
        const char* name;
        OwnDay day;
        LocalDateTime now;
        std::wstring title;
    } cases[] = {
        {"a yearly day: name and date", Lunar(L"어머니 생신", 3, 15, 1), At(2027, 4, 20, 9, 0),
         L"어머니 생신 · 음력 3월 15일"},
        {"a one-time day: its name alone", Once(L"창립 기념일", 2027, 5, 1, 1),
         At(2027, 4, 30, 9, 0), L"창립 기념일"},
        {"a long name before a date", Solar(longName, 5, 1, 0), At(2027, 5, 1, 9, 0),
         std::wstring(51, L'가') + L"… · 양력 5월 1일"},
        {"a long one-time name", Once(longName, 2027, 5, 1, 0), At(2027, 5, 1, 9, 0),
         std::wstring(62, L'가') + L"…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Default settings and an empty set of shown keys: nothing is held back, and the one day
        // gives one reminder.
        const ReminderPlan plan = PlanReminders({c.day}, {}, c.now, {});
        // Leaves the test on failure, since due[0] below must not be read from an empty vector.
        ASSERT_EQ(plan.due.size(), 1u);
        EXPECT_EQ(plan.due[0].title, c.title);
        EXPECT_LE(plan.due[0].title.size(), kNotificationTitleMax);
        EXPECT_LE(plan.due[0].text.size(), kNotificationTextMax);
    }
    // Cut between characters, never inside a pair of surrogates (as
    // Windows' 16-bit wide strings hold a character past the basic plane).
    EXPECT_EQ(FitToNotification(L"abc\xD83C\xDF82"
                                L"de",
                                L" · x", 10),
              L"abc\xD83C\xDF82"
              L"… · x");
    // Of 9 units the tail takes 4 and "…" takes 1. The 4 left would hold abc and half of the pair,
    // so the whole pair goes and the result is 8 long. With the limit of 10 above, 5 are left and
    // the pair fits.
    EXPECT_EQ(FitToNotification(L"abc\xD83C\xDF82"
                                L"de",
                                L" · x", 9),
              L"abc… · x");
    // Name and tail are 3 + 4 = 7, exactly the limit, so nothing is cut and no "…" is added.
    EXPECT_EQ(FitToNotification(L"abc", L" · x", 7), L"abc · x");
}

// The notification reads in the program's language; a holiday by its
// English name, the user's own name as typed.
TEST(Reminders, ReadInTheChosenLanguage) {
    const struct {
        texts::Language language;
        std::vector<OwnDay> days; // none: the eve of the holidays
        LocalDateTime now;
        std::wstring title, text;
    } cases[] = {
        {texts::Language::English,
         {Lunar(L"어머니 생신", 3, 15, 1)},
         At(2027, 4, 20, 9, 0),
         L"어머니 생신 · Lunar month 3, day 15",
         L"Tomorrow · Wednesday, April 21, 2027"},
        {texts::Language::English,
         {Solar(L"Founding day", 4, 23, 3, true)},
         At(2027, 4, 20, 9, 0),
         L"Founding day · Solar April 23",
         L"In 3 days · Friday, April 23, 2027 · day off"},
        {texts::Language::English,
         {Once(L"Exam", 2027, 4, 20, 0)},
         At(2027, 4, 20, 9, 0),
         L"Exam",
         L"Today · Tuesday, April 20, 2027"},
        {texts::Language::English,
         {},
         At(2027, 2, 5, 9, 0),
         L"Seollal (day before) · public holiday",
         L"Tomorrow · Saturday, February 6, 2027 · day off"},
        {texts::Language::Korean,
         {Solar(L"창립일", 4, 23, 3, true)},
         At(2027, 4, 20, 9, 0),
         L"창립일 · 양력 4월 23일",
         L"3일 뒤 · 2027년 4월 23일 금요일 · 쉬는 날"},
    };
    for (const auto& c : cases) {
        // A trace takes narrow text, so the wide title is turned into printable form first.
        SCOPED_TRACE(testing::PrintToString(c.title));
        // The language is shared by the whole program and is no argument of PlanReminders, so it
        // has to be set before planning.
        texts::SetLanguage(c.language);
        ReminderSettings settings;
        // Rows with days of their own leave the holidays out, which could otherwise add a second
        // reminder to the plan.
        settings.holidayEve = c.days.empty();
        const ReminderPlan plan = PlanReminders(c.days, settings, c.now, {});
        // Set back before the first ASSERT, which leaves the test on failure and would leave
        // English on for later tests. The strings are compared after the switch, so the plan must
        // hold them finished.
        texts::SetLanguage(texts::Language::Korean);
        ASSERT_EQ(plan.due.size(), 1u);
        EXPECT_EQ(plan.due[0].title, c.title);
        EXPECT_EQ(plan.due[0].text, c.text);
    }
}

TEST(Reminders, KeysAreOnePerOccurrenceAndLead) {
    const LocalDateTime now = At(2027, 4, 20, 9, 0);
    // All three fall on April 21 with the same lead. The first two differ by a trailing space in
    // the name, the first and third by the calendar alone, so a key that ignored either would let
    // one day silence another.
    const std::vector<OwnDay> days{Solar(L"생신", 4, 21, 1), Solar(L"생신 ", 4, 21, 1),
                                   Lunar(L"생신", 3, 15, 1)};
    const ReminderPlan plan = PlanReminders(days, {}, now, {});
    ASSERT_EQ(plan.due.size(), 3u);
    // A set drops duplicates, so three entries mean three different keys.
    const std::set<std::wstring> keys{plan.due[0].key, plan.due[1].key, plan.due[2].key};
    EXPECT_EQ(keys.size(), 3u);
    for (const std::wstring& key : keys) {
        // Ten characters of date, a space, the lead and a space make 13. The date is that of the
        // day itself, not April 20, when the reminder is shown.
        EXPECT_EQ(key.substr(0, 13), L"2027-04-21 1 ");
        // Saved keys are joined by line breaks in one registry text, so a break inside a key would
        // load as two keys.
        EXPECT_EQ(key.find(L'\n'), std::wstring::npos);
    }
}

TEST(Reminders, ShownStateDropsOnlyDaysMoreThanAYearPast) {
    const std::set<std::wstring> shown{L"2026-04-19 1 A", L"2026-04-20 1 B", L"2027-04-21 0 C",
                                       L"2028-01-01 7 D"};
    // Seen from April 21, 2027, the key of April 20, 2026 is 366 days old and stays; that of April
    // 19 is 367 days old and goes. Days still ahead stay too, or their reminders could be shown
    // again.
    EXPECT_EQ(PrunedShown(shown, {2027, 4, 21}),
              (std::set<std::wstring>{L"2026-04-20 1 B", L"2027-04-21 0 C", L"2028-01-01 7 D"}));
}

TEST(Reminders, MillisecondsBetweenMoments) {
    EXPECT_EQ(MillisecondsBetween(At(2026, 12, 31, 23, 59), At(2027, 1, 1, 0, 0)), 60000);
    // The result is signed, negative when the second moment is the earlier one, so a moment
    // already gone can be told from one to come.
    EXPECT_EQ(MillisecondsBetween(At(2027, 1, 1, 0, 0), At(2026, 12, 31, 23, 59)), -60000);
    LocalDateTime withSeconds = At(2027, 4, 20, 8, 59);
    withSeconds.second = 59;
    withSeconds.millisecond = 500;
    // Seconds and milliseconds count: from 08:59:59.500 it is 500 ms to 09:00. Reckoned from the
    // whole minute it would be 60000, and a timer would be almost a minute late.
    EXPECT_EQ(MillisecondsBetween(withSeconds, At(2027, 4, 20, 9, 0)), 500);
}

TEST(ReminderStore, TimeOfDayAndShownStateBesideTheOwnDays) {
    // A stored time must be text of two digits, a colon and two digits, from 00:00 to 23:59. A
    // missing zero, a stray letter, hour 24 or a value of number type each give the default.
    const struct {
        RegValue stored;
        int minute;
    } times[] = {
        {RegString(L"09:00"), 9 * 60},
        {RegString(L"00:00"), 0},
        {RegString(L"23:59"), 1439},
        {RegString(L"24:00"), kDefaultReminderMinute},
        {RegString(L"9:00"), kDefaultReminderMinute},
        {RegString(L"07:5x"), kDefaultReminderMinute},
        {RegDword(600), kDefaultReminderMinute},
    };
    for (const auto& t : times) {
        MemoryHive hive;
        hive.Put(kOwnDaysKey, kReminderTimeValue, t.stored);
        EXPECT_EQ(LoadReminderTime(hive), t.minute);
    }
    MemoryHive hive;
    EXPECT_EQ(LoadReminderTime(hive), kDefaultReminderMinute);
    // An empty string means success; otherwise the result is a message.
    EXPECT_EQ(SaveReminderTime(hive, 7 * 60 + 5), L"");
    // The hour is padded to two digits, because loading refuses a text such as 9:00.
    EXPECT_EQ(hive.Get(kOwnDaysKey, kReminderTimeValue), RegString(L"07:05"));
    // 24 * 60 is 1440, one past the last minute of a day. It is refused without touching the
    // stored value, so the load below still gives 425.
    EXPECT_NE(SaveReminderTime(hive, 24 * 60), L"");
    EXPECT_EQ(LoadReminderTime(hive), 7 * 60 + 5);

    EXPECT_TRUE(LoadShownReminders(hive).empty());
    // The set sorts its keys, which is why the February one comes first in the stored text though
    // it is written second here.
    const std::set<std::wstring> shown{L"2027-04-21 1 00000000DEADBEEF", L"2027-02-06 1 holiday"};
    ASSERT_TRUE(SaveShownReminders(hive, shown));
    EXPECT_EQ(hive.Get(kOwnDaysKey, kRemindersShownValue),
              RegString(L"2027-02-06 1 holiday\n2027-04-21 1 00000000DEADBEEF"));
    EXPECT_EQ(LoadShownReminders(hive), shown);
    // Carriage returns, an empty line and a break at the end must not become keys or parts of
    // keys.
    hive.Put(kOwnDaysKey, kRemindersShownValue, RegString(L"a\r\n\r\nb\n"));
    EXPECT_EQ(LoadShownReminders(hive), (std::set<std::wstring>{L"a", L"b"}));
    hive.FailValue(kOwnDaysKey, kRemindersShownValue);
    // An empty set still has to reach the registry, to replace keys saved before, so the failed
    // access is reported.
    EXPECT_FALSE(SaveShownReminders(hive, {}));
}

} // namespace
} // namespace tulma
