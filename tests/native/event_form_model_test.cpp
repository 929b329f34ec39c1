// The event form's model: its defaults for a new event and for one being
// changed, the dates and times as users type them, the end moving with the
// start, and what it says, in both languages, when the form cannot be saved.
#include "core/Texts.h"
#include "widget/EventFormModel.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

// The order matters: a draft names its calendar by its index in this list, 0 or 1, while callers
// pass and get back the key. Reordering the entries would break the calendar numbers in the tables
// below.
const std::vector<WritableCalendar> kCalendars = {
    {"icloud/home", L"집", 0x3366CC},
    {"nextcloud/work", L"회사", 0x00AA00},
};

// The start takes the current hour plus one, even on the hour itself: 13:00 gives 14:00. At 23:10
// that would be hour 24, so the start stays at 23:00 of the same day and the one-hour end rolls
// over to 00:00 on the next date, here into 2028.
TEST(EventFormModel, ANewEventStartsAtTheNextWholeHourOfTheClickedDayForAnHour) {
    const struct {
        const char* name;
        CivilDate day;
        // Only the hour of now reaches the draft; the dates come from the clicked day, which need
        // not be today.
        LocalDateTime now;
        // A key, looked up among the calendars: an empty or unknown one gives index 0.
        const char* lastCalendar;
        EventFormDraft draft;
    } cases[] = {
        {"today, mid-morning",
         {2027, 1, 5},
         {{2027, 1, 5}, 9, 41, 7, 0},
         "",
         {L"", false, L"2027-01-05", L"10:00", L"2027-01-05", L"11:00", 0, EventReminder::None}},
        {"another day: the same hour there",
         {2027, 2, 14},
         {{2027, 1, 5}, 13, 0, 0, 0},
         "nextcloud/work",
         {L"", false, L"2027-02-14", L"14:00", L"2027-02-14", L"15:00", 1, EventReminder::None}},
        {"late at night: the last hour, to midnight",
         {2027, 12, 31},
         {{2027, 12, 31}, 23, 10, 0, 0},
         "icloud/home",
         {L"", false, L"2027-12-31", L"23:00", L"2028-01-01", L"00:00", 0, EventReminder::None}},
        {"a calendar no longer writable: the first",
         {2027, 1, 5},
         {{2027, 1, 5}, 8, 0, 0, 0},
         "gone/away",
         {L"", false, L"2027-01-05", L"09:00", L"2027-01-05", L"10:00", 0, EventReminder::None}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EventFormModel model(kCalendars, c.day, c.now, c.lastCalendar);
        EXPECT_FALSE(model.Editing());
        EXPECT_EQ(model.Draft(), c.draft);
        // The key is found back from the draft's index, so a saved event goes to the calendar the
        // form shows.
        EXPECT_EQ(model.CalendarKey(), kCalendars[static_cast<std::size_t>(c.draft.calendar)].key);
    }
}

// Built from an event's fields instead of a clicked day, the model counts as editing. The end date
// of an all-day event is its last day, not the day after: January 30 to February 1 is three days.
// Its midnight times are not shown; the draft holds 09:00 and 10:00 instead, and reading it gives
// midnight again.
TEST(EventFormModel, AnEventBeingChangedShowsItsFields) {
    const struct {
        const char* name;
        EventFields event;
        const char* calendar;
        EventFormDraft draft;
    } cases[] = {
        {"timed across midnight",
         {L"야간 작업",
          false,
          {{2027, 1, 6}, 22, 0, 0, 0},
          {{2027, 1, 7}, 2, 30, 0, 0},
          EventReminder::Hour1},
         "nextcloud/work",
         {L"야간 작업", false, L"2027-01-06", L"22:00", L"2027-01-07", L"02:30", 1,
          EventReminder::Hour1}},
        {"all day, three days",
         {L"여행",
          true,
          {{2027, 1, 30}, 0, 0, 0, 0},
          {{2027, 2, 1}, 0, 0, 0, 0},
          EventReminder::Day1},
         "icloud/home",
         {L"여행", true, L"2027-01-30", L"09:00", L"2027-02-01", L"10:00", 0, EventReminder::Day1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EventFormModel model(kCalendars, c.event, c.calendar);
        EXPECT_TRUE(model.Editing());
        EXPECT_EQ(model.Draft(), c.draft);
        std::wstring problem;
        EXPECT_EQ(model.Read(problem), c.event); // unchanged, it saves what it was
        EXPECT_EQ(problem, L"");
    }
}

// The two separators of a date must be the same one, so 2027-01.05 is refused, while single
// digits, spaces around and a dot at the end are accepted. The day must exist: February 29 is read
// for 2028 but not for 2027.
TEST(EventFormModel, ReadsDatesAndTimesAsTheyAreTyped) {
    const struct {
        const wchar_t* text;
        std::optional<CivilDate> date;
    } dates[] = {
        {L"2027-01-05", CivilDate{2027, 1, 5}},
        {L" 2027-1-5 ", CivilDate{2027, 1, 5}},
        {L"2027.1.5", CivilDate{2027, 1, 5}},
        {L"2027. 1. 5.", CivilDate{2027, 1, 5}},
        {L"2027.1.5.", CivilDate{2027, 1, 5}},
        {L"2027/12/31", CivilDate{2027, 12, 31}},
        {L"2028-02-29", CivilDate{2028, 2, 29}},
        {L"2027-02-29", std::nullopt},
        {L"2027-13-01", std::nullopt},
        {L"2027-01", std::nullopt},
        {L"2027-01-05x", std::nullopt},
        {L"2027-01.05", std::nullopt},
        {L"", std::nullopt},
        {L"내일", std::nullopt},
    };
    for (const auto& c : dates) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(ParseFormDate(c.text), c.date);
    }
    // Times become minutes since midnight: 21.15 is 21 * 60 + 15 = 1275. An hour may stand alone,
    // and four digits need no separator, but three digits or a one-digit minute are refused. 24:00
    // is refused too; an end at midnight is 00:00 on the next date.
    const struct {
        const wchar_t* text;
        std::optional<int> minute;
    } times[] = {
        {L"09:30", 570},
        {L"9:30", 570},
        {L"9", 540},
        {L"0930", 570},
        {L"21.15", 1275},
        {L" 23:59 ", 1439},
        {L"00:00", 0},
        {L"24:00", std::nullopt},
        {L"12:60", std::nullopt},
        {L"9:5", std::nullopt},
        {L"930", std::nullopt},
        {L"", std::nullopt},
        {L"오후 3시", std::nullopt},
    };
    for (const auto& c : times) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(ParseFormTime(c.text), c.minute);
    }
    // Half-hour steps through the day: entry 19 is minute 19 * 30 = 570, or 09:30.
    EXPECT_EQ(FormTimeChoices().size(), 48u);
    EXPECT_EQ(FormTimeChoices()[19], L"09:30");
    // Each choice must already be in the form that FormTimeText writes; an entry such as 9:30
    // would come back as 09:30 and fail.
    for (const std::wstring& t : FormTimeChoices())
        EXPECT_EQ(FormTimeText(*ParseFormTime(t)), t);
}

// A timed event keeps its length in minutes: 10:00 to 11:00 moved to 23:30 ends at 00:30 the next
// day. An all-day one keeps its span in days: January 5 to 7 moved to January 30 ends on February
// 1, and its end time stays untouched.
TEST(EventFormModel, TheEndMovesWithTheStart) {
    const struct {
        const char* name;
        bool allDay;
        const wchar_t *endDate, *endTime;   // before
        const wchar_t *newDate, *newTime;   // the start typed
        const wchar_t *wantDate, *wantTime; // the end after
    } cases[] = {
        {"an hour later", false, L"2027-01-05", L"11:00", L"2027-01-05", L"11:00", L"2027-01-05",
         L"12:00"},
        {"into the next day", false, L"2027-01-05", L"11:00", L"2027-01-05", L"23:30",
         L"2027-01-06", L"00:30"},
        {"to another day", false, L"2027-01-05", L"11:00", L"2027-03-01", L"10:00", L"2027-03-01",
         L"11:00"},
        {"an unreadable start leaves the end", false, L"2027-01-05", L"11:00", L"2027-01-05",
         L"25:00", L"2027-01-05", L"11:00"},
        {"whole days keep their count", true, L"2027-01-07", L"11:00", L"2027-01-30", L"10:00",
         L"2027-02-01", L"11:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Now at 09:00 makes the old start 10:00 on January 5. Every expected end is measured from
        // it, so another hour here would change the lengths in the table.
        EventFormModel model(kCalendars, CivilDate{2027, 1, 5}, {{2027, 1, 5}, 9, 0, 0, 0}, "");
        // These go straight into the draft and move nothing else; they must be set before
        // MoveStart, which takes the length from the draft as it stands.
        model.Draft().allDay = c.allDay;
        model.Draft().endDate = c.endDate;
        model.Draft().endTime = c.endTime;
        model.MoveStart(c.newDate, c.newTime);
        // The start is kept as typed even when it can't be read, as with 25:00, so the user's text
        // is not lost.
        EXPECT_EQ(model.Draft().startDate, c.newDate);
        EXPECT_EQ(model.Draft().startTime, c.newTime);
        EXPECT_EQ(model.Draft().endDate, c.wantDate);
        EXPECT_EQ(model.Draft().endTime, c.wantTime);
    }
}

// Read gives either the fields and an empty problem, or no fields and one message. Each failing
// row breaks a single rule, so the table does not settle which message wins when several apply.
TEST(EventFormModel, SaysWhatKeepsTheFormFromBeingSavedInBothLanguages) {
    const struct {
        const char* name;
        EventFormDraft draft;
        bool noCalendars;
        const wchar_t *korean, *english; // empty: it saves
        // Compared only when the form saves; the failing rows leave it empty.
        EventFields fields;
    } cases[] = {
        {"a timed event, the title trimmed",
         {L"  치과  ", false, L"2027-01-05", L"08:30", L"2027-01-05", L"9:30", 1,
          EventReminder::Minutes10},
         false,
         L"",
         L"",
         {L"치과",
          false,
          {{2027, 1, 5}, 8, 30, 0, 0},
          {{2027, 1, 5}, 9, 30, 0, 0},
          EventReminder::Minutes10}},
        {"days apart",
         {L"출장", false, L"2027-01-05", L"22:00", L"2027-01-07", L"06:00", 0, EventReminder::None},
         false,
         L"",
         L"",
         {L"출장",
          false,
          {{2027, 1, 5}, 22, 0, 0, 0},
          {{2027, 1, 7}, 6, 0, 0, 0},
          EventReminder::None}},
        {"all day: the times are not read",
         {L"여행", true, L"2027-01-30", L"??", L"2027-02-02", L"", 0, EventReminder::Day1},
         false,
         L"",
         L"",
         {L"여행",
          true,
          {{2027, 1, 30}, 0, 0, 0, 0},
          {{2027, 2, 2}, 0, 0, 0, 0},
          EventReminder::Day1}},
        {"no title",
         {L" \t ", false, L"2027-01-05", L"08:30", L"2027-01-05", L"09:30", 0, {}},
         false,
         L"제목을 입력하십시오.",
         L"Enter a title.",
         {}},
        {"a bad date",
         {L"a", false, L"2027-02-30", L"08:30", L"2027-01-05", L"09:30", 0, {}},
         false,
         L"날짜는 2027-01-05처럼 씁니다.",
         L"Write a date like 2027-01-05.",
         {}},
        {"a bad time",
         {L"a", false, L"2027-01-05", L"8:3", L"2027-01-05", L"09:30", 0, {}},
         false,
         L"시각은 09:30처럼 씁니다.",
         L"Write a time like 09:30.",
         {}},
        {"the end at the start",
         {L"a", false, L"2027-01-05", L"09:30", L"2027-01-05", L"09:30", 0, {}},
         false,
         L"끝은 시작보다 뒤여야 합니다.",
         L"The end must come after the start.",
         {}},
        {"the end on the day before",
         {L"a", false, L"2027-01-05", L"09:30", L"2027-01-04", L"10:30", 0, {}},
         false,
         L"끝은 시작보다 뒤여야 합니다.",
         L"The end must come after the start.",
         {}},
        {"the last day before the first",
         {L"a", true, L"2027-01-05", L"", L"2027-01-04", L"", 0, {}},
         false,
         L"마지막 날이 첫날보다 앞섭니다.",
         L"The last day comes before the first.",
         {}},
        {"no writable calendar",
         {L"a", false, L"2027-01-05", L"09:30", L"2027-01-05", L"10:30", 0, {}},
         true,
         L"일정을 넣을 수 있는 달력이 없습니다.",
         L"No calendar can take events.",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventFormModel model(c.noCalendars ? std::vector<WritableCalendar>{} : kCalendars,
                             CivilDate{2027, 1, 5}, {{2027, 1, 5}, 9, 0, 0, 0}, "");
        // The whole draft is replaced, calendar index included; without calendars, index 0 then
        // points at nothing and Read must refuse.
        model.Draft() = c.draft;
        for (const auto language : {texts::Language::Korean, texts::Language::English}) {
            // The language is a global setting that Read uses when it words the problem, so it has
            // to be set first. The same model is read twice, which also shows that reading leaves
            // the draft usable.
            texts::SetLanguage(language);
            // Starting from old text shows that a successful Read clears the problem rather than
            // leaving it alone.
            std::wstring problem = L"left over";
            const auto fields = model.Read(problem);
            EXPECT_EQ(problem, language == texts::Language::Korean ? c.korean : c.english);
            EXPECT_EQ(fields.has_value(), problem.empty());
            if (fields) {
                EXPECT_EQ(*fields, c.fields);
            }
        }
    }
    // The setting outlives the test, so Korean is put back for whatever runs next.
    texts::SetLanguage(texts::Language::Korean);
}

// Comparing the whole list fixes the order and the number of choices as well as their texts.
TEST(EventFormModel, TheRemindersListInTheirOrderWithTheirTexts) {
    texts::SetLanguage(texts::Language::English);
    std::vector<std::wstring> shown;
    for (EventReminder r : kEventReminderChoices)
        shown.push_back(EventReminderText(r));
    EXPECT_EQ(shown,
              (std::vector<std::wstring>{L"None", L"At the start", L"10 minutes before",
                                         L"30 minutes before", L"1 hour before", L"1 day before"}));
    // The text is looked up at each call, so a switch of language shows at once; it also leaves
    // Korean set at the end.
    texts::SetLanguage(texts::Language::Korean);
    EXPECT_EQ(EventReminderText(EventReminder::Minutes30), L"30분 전");
}

} // namespace
} // namespace tulma
