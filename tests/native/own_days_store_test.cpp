// The own days in the registry: the stored layout, round trips of any name,
// a list of the first version read without reminders, damaged entries
// skipped and named, foreign or newer values, and failed
// saves that leave the previous list whole.
#include "support/MemoryHive.h"
#include "settings/OwnDaysStore.h"
#include "settings/RegistryReader.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

OwnDay Day(std::wstring name, OwnDayKind kind, int y, int m, int d, bool leap = false,
           bool off = false, int reminder = kNoReminder) {
    return {std::move(name), kind, y, m, d, leap, off, reminder};
}

// Covers the three kinds, a leap month, a day off, and reminders of none, 7 and 0. Entries 0 and 2
// have no reminder, so tests can expect them unchanged from a version 1 list.
const std::vector<OwnDay> kSample{
    Day(L"어머니 생신", OwnDayKind::Lunar, 0, 8, 15),
    Day(L"할아버지 제사", OwnDayKind::Lunar, 0, 6, 1, true, false, 7),
    Day(L"생일", OwnDayKind::Solar, 0, 2, 29),
    Day(L"창립 기념일", OwnDayKind::Once, 2026, 5, 1, false, true, 0),
};

// Gives (none) for a missing value or one that is not a string, so a comparison fails with
// readable text instead of dereferencing nothing.
std::wstring Stored(MemoryHive& hive) {
    const auto v = hive.Get(kOwnDaysKey, kOwnDaysValue);
    return v && v->type == regtype::Sz ? *RegValueText(*v) : L"(none)";
}

TEST(OwnDaysStore, WritesOneStringValueInASubkeyOfTheProgramKey) {
    MemoryHive hive;
    ASSERT_EQ(SaveOwnDays(hive, kSample), L"");
    EXPECT_EQ(std::wstring(kOwnDaysKey), std::wstring(kSettingsKey) + L"\\Days");
    // The fields are kind, date, day off, name and reminder, parted by tabs. Yearly dates are
    // month and day, with L after a leap-month date; a once date has its year. A dash means no
    // reminder, 0 the day itself. No line break follows the last entry.
    EXPECT_EQ(Stored(hive), L"TulmaCalendar days 2\n"
                            L"lunar\t08-15\t0\t어머니 생신\t-\n"
                            L"lunar\t06-01L\t0\t할아버지 제사\t7\n"
                            L"solar\t02-29\t0\t생일\t-\n"
                            L"once\t2026-05-01\t1\t창립 기념일\t0");
    ASSERT_NE(hive.Values(kOwnDaysKey), nullptr);
    EXPECT_EQ(hive.Values(kOwnDaysKey)->size(), 1u);
    // Nothing among the settings, which older versions read.
    EXPECT_EQ(hive.Values(kSettingsKey), nullptr);
}

TEST(OwnDaysStore, AnyNameAndDateRoundTrips) {
    // Names that could be mistaken for the layout: tabs part fields, line breaks part entries, and
    // a backslash starts an escape. A backslash followed by t must come back as those two
    // characters, not as a tab. The last two names look like a header and an entry.
    const std::vector<std::wstring> names{
        L"탭\t이름",
        L"줄\n바꿈",
        L"캐리지\r\n리턴",
        L"역\\슬래시\\t아님",
        L"\\",
        L"끝\\",
        L"\x01\x1f\x7f제어",
        L"  앞뒤 빈칸  ",
        L"🎂 생일 (U+1F382)",
        L"\U0010FFFF 끝",
        L"TulmaCalendar days 2",
        L"lunar\t01-01\t0\tx",
    };
    std::vector<OwnDay> days;
    for (const auto& n : names)
        days.push_back(Day(n, OwnDayKind::Solar, 0, 12, 31));
    days.push_back(Day(L"윤달 그믐", OwnDayKind::Lunar, 0, 12, 30, true, true));
    days.push_back(Day(L"먼 날", OwnDayKind::Once, 9999, 12, 31));
    days.push_back(Day(L"옛날", OwnDayKind::Once, 1, 1, 1));
    // kReminderLeads holds kNoReminder too, so the dash is written and read here along with the
    // numbers.
    for (int lead : kReminderLeads)
        days.push_back(
            Day(L"알림 " + std::to_wstring(lead), OwnDayKind::Lunar, 0, 3, 15, false, false, lead));
    // The empty list must also read back without a problem, unlike an empty string value, which is
    // reported as an unknown format.
    for (const auto& list : {std::vector<OwnDay>{}, kSample, days}) {
        MemoryHive hive;
        ASSERT_EQ(SaveOwnDays(hive, list), L"");
        const OwnDaysLoad loaded = LoadOwnDays(hive);
        EXPECT_EQ(loaded.days, list);
        // What follows << is evaluated just when the check fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
    }
}

TEST(OwnDaysStore, AFirstVersionListReadsWithoutReminders) {
    MemoryHive hive;
    hive.Put(kOwnDaysKey, kOwnDaysValue,
             RegString(L"TulmaCalendar days 1\n"
                       L"lunar\t08-15\t0\t어머니 생신\n"
                       L"lunar\t06-01L\t0\t할아버지 제사\n"
                       L"solar\t02-29\t0\t생일\n"
                       L"once\t2026-05-01\t1\t창립 기념일"));
    const OwnDaysLoad loaded = LoadOwnDays(hive);
    EXPECT_TRUE(loaded.problems.empty());
    // The stored entries are those of kSample without the fifth field. Two of the samples have a
    // reminder, so it is cleared to get the expected list.
    std::vector<OwnDay> quiet = kSample;
    for (OwnDay& d : quiet)
        d.reminder = kNoReminder;
    EXPECT_EQ(loaded.days, quiet);
}

TEST(OwnDaysStore, MissingKeyIsAnEmptyList) {
    MemoryHive hive;
    const OwnDaysLoad loaded = LoadOwnDays(hive);
    EXPECT_TRUE(loaded.days.empty());
    EXPECT_TRUE(loaded.problems.empty());
    // A key without the value must be as quiet as no key at all.
    hive.CreateKey(kOwnDaysKey);
    EXPECT_TRUE(LoadOwnDays(hive).problems.empty());
}

TEST(OwnDaysStore, DamagedEntriesAreSkippedAndNamed) {
    const std::wstring good = L"lunar\t08-15\t0\t어머니 생신";
    // The problem is the text after the entry's number. It starts with the name in brackets when
    // the number of fields is right and the name can be read. Months and days need two digits,
    // years four, and L is refused outside lunar dates. The length 17 takes in the NUL and the
    // character after it.
    const struct {
        std::wstring line;
        std::wstring problem;
    } cases[] = {
        {L"yearly\t08-15\t0\t추석",
         L"(추석)을 읽을 수 없어 건너뜁니다: 날짜의 종류를 알 수 없습니다."},
        {L"solar\t8-15\t0\t광복절",
         L"(광복절)을 읽을 수 없어 건너뜁니다: 날짜를 읽을 수 없습니다."},
        {L"solar\t08-15L\t0\t광복절",
         L"(광복절)을 읽을 수 없어 건너뜁니다: 날짜를 읽을 수 없습니다."},
        {L"once\t2026-05-01L\t0\t노동절",
         L"(노동절)을 읽을 수 없어 건너뜁니다: 날짜를 읽을 수 없습니다."},
        {L"once\t26-05-01\t0\t노동절",
         L"(노동절)을 읽을 수 없어 건너뜁니다: 날짜를 읽을 수 없습니다."},
        {L"solar\t02-30\t0\t없는 날",
         L"(없는 날)을 읽을 수 없어 건너뜁니다: 양력 2월은 1일부터 29일까지입니다."},
        {L"lunar\t13-01\t0\t열셋째 달",
         L"(열셋째 달)을 읽을 수 없어 건너뜁니다: 달은 1월부터 12월까지입니다."},
        {L"solar\t01-01\tyes\t새해",
         L"(새해)을 읽을 수 없어 건너뜁니다: 쉬는 날 표시를 읽을 수 없습니다."},
        {L"solar\t01-01\t0\t잘못\\q",
         L"을 읽을 수 없어 건너뜁니다: 이름에 잘못된 \\ 표시가 있습니다."},
        {L"solar\t01-01\t0\t끝\\",
         L"을 읽을 수 없어 건너뜁니다: 이름에 잘못된 \\ 표시가 있습니다."},
        {L"solar\t01-01\t0\t짧은\\u12",
         L"을 읽을 수 없어 건너뜁니다: 이름에 잘못된 \\ 표시가 있습니다."},
        {L"solar\t01-01\t0\t", L"을 읽을 수 없어 건너뜁니다: 이름이 비어 있습니다."},
        {L"solar\t01-01\t0", L"을 읽을 수 없어 건너뜁니다: 칸의 수가 맞지 않습니다."},
        {L"solar\t01-01\t0\t새해\t덤", L"을 읽을 수 없어 건너뜁니다: 칸의 수가 맞지 않습니다."},
        {L"\x01\x02 쓰레기", L"을 읽을 수 없어 건너뜁니다: 칸의 수가 맞지 않습니다."},
        {std::wstring(L"solar\t01-01\t0\t새\0해", 17),
         L"을 읽을 수 없어 건너뜁니다: 항목 안에 NUL 문자가 있습니다."},
        {std::wstring(L"\0", 1), L"을 읽을 수 없어 건너뜁니다: 항목 안에 NUL 문자가 있습니다."},
    };
    // Version 2 asks for a fifth field, so without a reminder the good entry would itself be
    // damaged.
    const std::wstring goodWithReminder = good + L"\t1";
    // The reminder must be written exactly as an offered lead: 2 is not offered, and 01, -1 and an
    // empty field are refused, not read as 1 or as none. Four or six fields fail by their count.
    const struct {
        std::wstring line;
        std::wstring problem;
    } secondVersionCases[] = {
        {L"lunar\t03-15\t0\t생신\t2",
         L"(생신)을 읽을 수 없어 건너뜁니다: 알림 날짜를 읽을 수 없습니다."},
        {L"lunar\t03-15\t0\t생신\t",
         L"(생신)을 읽을 수 없어 건너뜁니다: 알림 날짜를 읽을 수 없습니다."},
        {L"lunar\t03-15\t0\t생신\t01",
         L"(생신)을 읽을 수 없어 건너뜁니다: 알림 날짜를 읽을 수 없습니다."},
        {L"lunar\t03-15\t0\t생신\t-1",
         L"(생신)을 읽을 수 없어 건너뜁니다: 알림 날짜를 읽을 수 없습니다."},
        {L"lunar\t03-15\t0\t생신", L"을 읽을 수 없어 건너뜁니다: 칸의 수가 맞지 않습니다."},
        {L"lunar\t03-15\t0\t생신\t1\t덤", L"을 읽을 수 없어 건너뜁니다: 칸의 수가 맞지 않습니다."},
    };
    // Puts the damaged line between two good ones, after a blank line. Blank lines are not
    // counted, so the damaged one is entry 2, and both good ones must still be read.
    const auto skipsOne = [](const std::wstring& header, int version, const std::wstring& goodLine,
                             const std::wstring& line, const std::wstring& problem) {
        MemoryHive hive;
        hive.Put(kOwnDaysKey, kOwnDaysValue,
                 RegString(header + L"\n" + goodLine + L"\n\n" + line + L"\n" + goodLine + L"\n"));
        const OwnDaysLoad loaded = LoadOwnDays(hive);
        EXPECT_EQ(loaded.days.size(), 2u) << problem;
        // Inside a lambda ASSERT returns from the lambda alone. That keeps problems[0] from being
        // read when there is none, and the loop goes on with the next row.
        ASSERT_EQ(loaded.problems.size(), 1u) << problem;
        EXPECT_EQ(loaded.problems[0], L"기념일 목록의 2번째 항목" + problem);
        EXPECT_EQ(loaded.unreadLines, (std::vector<UnreadOwnDay>{{line, version}})) << problem;
        EXPECT_EQ(loaded.problemKeys, (std::vector<std::wstring>{UnreadKey({line, version})}));
    };
    for (const auto& c : cases)
        skipsOne(L"TulmaCalendar days 1", 1, good, c.line, c.problem);
    for (const auto& c : secondVersionCases)
        skipsOne(L"TulmaCalendar days 2", 2, goodWithReminder, c.line, c.problem);
}

// What cannot be read survives a save, byte for byte and in order, after
// the days: damaged entries (one with a NUL, which no longer hides the
// entries after it), line ends as stored, and a value of no known format.
// Each is written as a kept entry with the version it was read under.
TEST(OwnDaysStore, UnreadEntriesSurviveASave) {
    const std::wstring nul(L"solar\t01-01\t0\t새\0해", 17);
    const std::vector<OwnDay> edited{kSample[0], kSample[2]};
    // In the first case two days are read and three entries are not, and the \r stays part of its
    // entry. Text with no known header is kept line by line as version 0, without its blank line.
    const struct {
        std::wstring stored;
        std::vector<UnreadOwnDay> unread;
    } cases[] = {
        {L"TulmaCalendar days 1\nlunar\t08-15\t0\t어머니 생신\n" + nul +
             L"\nsolar\t02-30\t0\t없는 날\r\nsolar\t02-29\t0\t생일\nyearly\t08-15\t0\t추석\n",
         {{nul, 1}, {L"solar\t02-30\t0\t없는 날\r", 1}, {L"yearly\t08-15\t0\t추석", 1}}},
        {L"오래된 목록\n\n" + nul, {{L"오래된 목록", 0}, {nul, 0}}},
    };
    for (const auto& c : cases) {
        MemoryHive hive;
        hive.Put(kOwnDaysKey, kOwnDaysValue, RegString(c.stored));
        const OwnDaysLoad loaded = LoadOwnDays(hive);
        EXPECT_EQ(loaded.unreadLines, c.unread);
        ASSERT_EQ(SaveOwnDays(hive, edited, loaded.unreadLines), L"");
        const auto v = hive.Get(kOwnDaysKey, kOwnDaysValue);
        ASSERT_TRUE(v);
        EXPECT_EQ(*RegValueWholeText(*v), EncodeOwnDays(edited, c.unread));
        const OwnDaysLoad again = LoadOwnDays(hive);
        EXPECT_EQ(again.days, edited);
        // The header now says 2, but the entries must still carry 1 and 0, the versions they were
        // first read under.
        EXPECT_EQ(again.unreadLines, c.unread);
    }
    // A kept entry is one line of three fields: unread, the version, and the text with its tabs
    // and \r escaped so that it cannot split into more fields. Version 0 is written as a dash.
    EXPECT_EQ(EncodeOwnDays({}, {{L"solar\t02-30\t0\t없는 날\r", 1}, {L"오래된 목록", 0}}),
              L"TulmaCalendar days 2\n"
              L"unread\t1\tsolar\\t02-30\\t0\\t없는 날\\r\n"
              L"unread\t-\t오래된 목록");
}

// A kept entry means what it meant where it was read: however often the
// list is saved, it is not read as a day under the version-2 header above
// it, nor changed by the NULs a value may end with.
TEST(OwnDaysStore, KeptEntriesStayUnreadAfterAnySave) {
    const std::wstring mother = L"lunar\t08-15\t0\t어머니 생신\t1";
    // The first three hold a line that would be a good day under version 2, so losing its version
    // would turn it into one. In the fourth the length 20 counts the written NUL and the literal's
    // own terminator, so the entry ends in two NULs.
    const struct {
        const char* name;
        std::wstring stored;
        std::vector<UnreadOwnDay> unread;
    } cases[] = {
        {"five fields under version 1",
         L"TulmaCalendar days 1\nsolar\t01-01\t0\t새해\t1",
         {{L"solar\t01-01\t0\t새해\t1", 1}}},
        {"a list of no known format",
         L"오래된 목록\nsolar\t01-01\t0\t새해\t-",
         {{L"오래된 목록", 0}, {L"solar\t01-01\t0\t새해\t-", 0}}},
        {"a list of version 0",
         L"TulmaCalendar days 0\nsolar\t01-01\t0\t새해\t-",
         {{L"TulmaCalendar days 0", 0}, {L"solar\t01-01\t0\t새해\t-", 0}}},
        {"an entry ending in NUL",
         L"TulmaCalendar days 2\n" + std::wstring(L"solar\t01-01\t0\t새해\t-\0", 20) + L"\n" +
             mother,
         {{std::wstring(L"solar\t01-01\t0\t새해\t-\0", 20), 2}}},
        {"an entry of NULs only",
         L"TulmaCalendar days 2\n" + std::wstring(L"\0\0", 2) + L"\n" + mother,
         {{std::wstring(L"\0\0", 2), 2}}},
        {"a kept entry's own line, damaged",
         L"TulmaCalendar days 2\nunread\t2\t잘못\\q",
         {{L"unread\t2\t잘못\\q", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryHive hive;
        hive.Put(kOwnDaysKey, kOwnDaysValue, RegString(c.stored));
        const OwnDaysLoad first = LoadOwnDays(hive);
        EXPECT_EQ(first.unreadLines, c.unread);
        // The first save turns the raw line into a kept entry; the later ones read that form and
        // write it again, so an entry wrapped twice or a lost character would show there.
        for (int save = 1; save <= 3; ++save) {
            SCOPED_TRACE(save);
            const OwnDaysLoad before = LoadOwnDays(hive);
            ASSERT_EQ(SaveOwnDays(hive, before.days, before.unreadLines), L"");
            const OwnDaysLoad after = LoadOwnDays(hive);
            EXPECT_EQ(after.days, first.days);
            EXPECT_EQ(after.unreadLines, c.unread);
            // Compared with the number of entries and not with first.problems: a value of no known
            // format is reported once as a whole, but after a save its lines are reported one by
            // one.
            EXPECT_EQ(after.problems.size(), c.unread.size());
        }
    }
}

// A NUL ends a registry string for most readers; here it damages only its
// entry, and the stored length decides where the list ends.
TEST(OwnDaysStore, TheValueIsReadByItsStoredLength) {
    // The tail is given in bytes, two to a UTF-16 unit, low byte first. The fourth row spells line
    // break, NUL, line break, x: the NUL damages one entry and x has too few fields, hence 2
    // problems.
    const struct {
        std::vector<std::uint8_t> tail; // after "...\n" + a good entry
        std::size_t days;
        std::size_t problems;
    } cases[] = {
        {{}, 1, 0},                               // no terminating NUL at all
        {{0, 0}, 1, 0},                           // the usual one
        {{0, 0, 0, 0, 0, 0}, 1, 0},               // padding
        {{'\n', 0, 0, 0, '\n', 0, 'x', 0}, 1, 2}, // a NUL entry and one after it
        {{'\n', 0, 0}, 1, 0},                     // an odd last byte is no unit
    };
    const RegValue head = RegString(L"TulmaCalendar days 1\nsolar\t02-29\t0\t생일");
    for (const auto& c : cases) {
        RegValue v = head;
        // Takes off the two bytes of the terminating NUL, so that the tail alone decides how the
        // value ends.
        v.data.resize(v.data.size() - 2);
        v.data.insert(v.data.end(), c.tail.begin(), c.tail.end());
        MemoryHive hive;
        hive.Put(kOwnDaysKey, kOwnDaysValue, v);
        const OwnDaysLoad loaded = LoadOwnDays(hive);
        EXPECT_EQ(loaded.days.size(), c.days) << (&c - cases);
        EXPECT_EQ(loaded.problems.size(), c.problems) << (&c - cases);
    }
}

// The start-up box stays short however much is damaged.
TEST(OwnDaysStore, TheMessageNamesAFewAndCountsTheRest) {
    const std::wstring kept = L"읽지 못한 항목은 지우지 않고 저장된 그대로 보관합니다. 환경 설정의 "
                              L"기념일 목록 끝에서 지울 수 있습니다.";
    // 5 and 6 sit on either side of the limit: five problems are all named, and a sixth is counted
    // as 외 1개. With 3000 damaged entries the message names 5 and counts 2995.
    for (const int damaged : {1, 5, 6, 60, 3000}) {
        std::wstring stored = L"TulmaCalendar days 1";
        for (int i = 0; i < damaged; ++i)
            stored += L"\nsolar\t02-30\t0\t없는 날";
        const OwnDaysLoad loaded = DecodeOwnDays(stored);
        ASSERT_EQ(loaded.problems.size(), static_cast<std::size_t>(damaged));
        std::wstring expected;
        for (int i = 0; i < std::min(damaged, 5); ++i)
            expected += (i ? L"\r\n" : L"") + loaded.problems[static_cast<std::size_t>(i)];
        if (damaged > 5) expected += L"\r\n외 " + std::to_wstring(damaged - 5) + L"개";
        EXPECT_EQ(ProblemsMessage(loaded), expected + L"\r\n\r\n" + kept) << damaged;
    }
}

TEST(OwnDaysStore, ALongOrControlFilledNameIsShownShort) {
    // The escaped tab in the name is decoded and then shown as a space. The name is cut to 30
    // characters: 가, the space and 13 more make 15, the next 14 make 29, and 끝 is the 30th; an
    // ellipsis stands for the rest.
    MemoryHive hive;
    hive.Put(kOwnDaysKey, kOwnDaysValue,
             RegString(L"TulmaCalendar days 1\nsolar\t02-30\t0\t가\\t나다라마바사아자차카타파하"
                       L"가나다라마바사아자차카타파하끝과 꼬리"));
    const OwnDaysLoad loaded = LoadOwnDays(hive);
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(
        loaded.problems[0],
        L"기념일 목록의 1번째 항목(가 나다라마바사아자차카타파하가나다라마바사아자차카타파하끝…)을 "
        L"읽을 수 없어 건너뜁니다: 양력 2월은 1일부터 29일까지입니다.");
}

TEST(OwnDaysStore, ValuesItCannotReadAreNamedAndKeptAway) {
    // Each value is refused as a whole with one problem, even where a line in it looks like a good
    // entry. Version 0 and a version that is no number count as an unknown format.
    const struct {
        RegValue value;
        std::wstring problem;
    } cases[] = {
        {RegDword(1), L"기념일 목록의 값이 문자열이 아니어서 읽지 않았습니다."},
        {RegString(L""), L"기념일 목록의 형식을 알 수 없어 읽지 않았습니다."},
        {RegString(L"solar\t01-01\t0\t새해"), L"기념일 목록의 형식을 알 수 없어 읽지 않았습니다."},
        {RegString(L"TulmaCalendar days 0\nsolar\t01-01\t0\t새해"),
         L"기념일 목록의 형식을 알 수 없어 읽지 않았습니다."},
        {RegString(L"TulmaCalendar days one\nsolar\t01-01\t0\t새해"),
         L"기념일 목록의 형식을 알 수 없어 읽지 않았습니다."},
    };
    for (const auto& c : cases) {
        MemoryHive hive;
        hive.Put(kOwnDaysKey, kOwnDaysValue, c.value);
        const OwnDaysLoad loaded = LoadOwnDays(hive);
        EXPECT_TRUE(loaded.days.empty()) << c.problem;
        EXPECT_EQ(loaded.problems, std::vector<std::wstring>{c.problem});
    }
    // The stored list is good, but its key cannot be opened for reading. This must be reported and
    // not pass for the empty list of a missing key.
    MemoryHive unreadable;
    unreadable.Put(kOwnDaysKey, kOwnDaysValue, RegString(EncodeOwnDays(kSample)));
    unreadable.FailOpenForRead(kOwnDaysKey);
    EXPECT_EQ(LoadOwnDays(unreadable).problems,
              std::vector<std::wstring>{L"기념일 목록을 레지스트리에서 읽지 못했습니다."});
}

TEST(OwnDaysStore, NewerFormatKeepsWhatItCanReadAndSaysSo) {
    MemoryHive hive;
    // Under a newer version extra fields are passed over. The first entry has colour= in the
    // reminder's place and is read without one; the last has 3 there and keeps it. The entry of
    // four fields is taken too, and the \r before each line break does not end up in a name.
    hive.Put(kOwnDaysKey, kOwnDaysValue,
             RegString(L"TulmaCalendar days 7\r\n"
                       L"lunar\t08-15\t0\t어머니 생신\tcolour=#ff0000\r\n"
                       L"weekly\tMO\t0\t운동\r\n"
                       L"solar\t02-29\t0\t생일\r\n"
                       L"solar\t12-25\t0\t성탄\t3\tcolour=#00ff00\r\n"));
    const OwnDaysLoad loaded = LoadOwnDays(hive);
    EXPECT_EQ(loaded.days,
              (std::vector<OwnDay>{kSample[0], kSample[2],
                                   Day(L"성탄", OwnDayKind::Solar, 0, 12, 25, false, false, 3)}));
    ASSERT_EQ(loaded.problems.size(), 2u);
    EXPECT_EQ(ProblemsMessage(loaded), loaded.problems[0] + L"\r\n" + loaded.problems[1] +
                                           L"\r\n\r\n" +
                                           L"읽지 못한 항목은 지우지 않고 저장된 그대로 "
                                           L"보관합니다. 환경 설정의 기념일 목록 끝에서 지울 수 "
                                           L"있습니다.");
    MemoryHive empty;
    // Without problems the message is empty; the closing note about kept entries must not appear
    // alone.
    EXPECT_EQ(ProblemsMessage(LoadOwnDays(empty)), L"");
    EXPECT_EQ(loaded.problems,
              (std::vector<std::wstring>{
                  L"기념일 목록을 이 프로그램보다 새 버전이 저장해서, 읽을 수 있는 내용만 "
                  L"읽었습니다. 여기서 저장하면 나머지는 사라집니다.",
                  L"기념일 목록의 2번째 항목(운동)을 읽을 수 없어 건너뜁니다: 날짜의 종류를 알 수 "
                  L"없습니다."}));
}

TEST(OwnDaysStore, AFailedSaveLeavesThePreviousListWhole) {
    const std::vector<OwnDay> changed{Day(L"새 목록", OwnDayKind::Solar, 0, 1, 1)};
    // Two ways for a save to fail: the value cannot be written, or the key cannot be opened for
    // writing. Reading still works in both, so the old list can be checked afterwards.
    const std::vector<void (*)(MemoryHive&)> failures{
        [](MemoryHive& h) { h.FailValue(kOwnDaysKey, kOwnDaysValue); },
        [](MemoryHive& h) { h.FailOpenForWrite(kOwnDaysKey); },
    };
    for (auto fail : failures) {
        MemoryHive hive;
        ASSERT_EQ(SaveOwnDays(hive, kSample), L"");
        const std::wstring before = Stored(hive);
        fail(hive);
        EXPECT_EQ(SaveOwnDays(hive, changed),
                  L"기념일 목록을 저장하지 못했습니다. 저장되어 있던 목록은 그대로입니다.");
        EXPECT_EQ(Stored(hive), before);
        EXPECT_EQ(DecodeOwnDays(before).days, kSample);
    }
    MemoryHive hive;
    ASSERT_EQ(SaveOwnDays(hive, kSample), L"");
    std::vector<OwnDay> invalid = kSample;
    // One invalid day after four good ones. The whole save is refused with a message naming that
    // day, and the hive must keep the old list, not a part of the new one.
    invalid.push_back(Day(L"없는 날", OwnDayKind::Solar, 0, 2, 30));
    EXPECT_EQ(SaveOwnDays(hive, invalid),
              L"기념일(없는 날)을 저장할 수 없습니다: 양력 2월은 1일부터 29일까지입니다.");
    EXPECT_EQ(LoadOwnDays(hive).days, kSample);

    MemoryHive fresh;
    // With no key yet, a failed creation must be reported and leave no key behind.
    fresh.FailCreate(kOwnDaysKey);
    EXPECT_NE(SaveOwnDays(fresh, changed), L"");
    EXPECT_FALSE(fresh.KeyExists(kOwnDaysKey));
}

} // namespace
} // namespace tulma
