// The options page of the own days, without its windows: the form, the list
// edited step by step with the editor's messages, the next occurrence as the
// page shows it, the export and the saving. Lunar dates from the official
// tables in tests/data/korean_lunar_months.tsv: 8/1 on 2026-09-11 and on
// 2027-09-01; the leap sixth month of 2025 from 2025-07-25, and 6/1 of 2026
// (no leap month) on 2026-07-14.
#include "support/MemoryHive.h"
#include "core/Texts.h"
#include "settings/OwnDaysStore.h"
#include "settings/ReminderStore.h"
#include "widget/OwnDaysPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace tulma {
namespace {

// Yearly kinds keep year 0, and the reminder is left at its default, which a later test expects to
// be kNoReminder. Lunar 8/15 comes 14 days after 8/1, so it falls on 2026-09-25 and 2027-09-15,
// the dates expected below.
const OwnDay kMother{L"어머니 생신", OwnDayKind::Lunar, 0, 8, 15, false, false};
const OwnDay kWedding{L"결혼기념일", OwnDayKind::Solar, 0, 9, 3, false, false};

// Each row gives a form, the day it must be kept as, and the optional fields that count for its
// kind. The lunar row keeps the leap month but turns the typed 2024 into year 0; the once row
// keeps 2026 but drops the leap mark.
TEST(OwnDaysPage, FormFieldsByKind) {
    const struct {
        OwnDayForm form;
        OwnDay day; // as kept
        bool leapChoice, year;
    } cases[] = {
        {{L"제사", OwnDayKind::Lunar, true, 2024, 6, 1, false},
         {L"제사", OwnDayKind::Lunar, 0, 6, 1, true, false},
         true,
         false},
        // A leap month left checked and a year left typed count no longer
        // once the kind is changed.
        {{L"생일", OwnDayKind::Solar, true, 2024, 2, 29, false},
         {L"생일", OwnDayKind::Solar, 0, 2, 29, false, false},
         false,
         false},
        {{L"창립 기념일", OwnDayKind::Once, true, 2026, 5, 1, true},
         {L"창립 기념일", OwnDayKind::Once, 2026, 5, 1, false, true},
         false,
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayOf(c.form), c.day);
        EXPECT_EQ(DayOf(FormOf(c.day)), c.day);
        EXPECT_EQ(LeapChoiceApplies(c.form), c.leapChoice);
        EXPECT_EQ(YearApplies(c.form), c.year);
    }
    // A day the user adds is reminded of the day before.
    EXPECT_EQ(NewForm({2026, 9, 25}),
              (OwnDayForm{L"", OwnDayKind::Solar, false, 2026, 9, 25, false, kNewDayReminder}));
}

// Follows a reminder from the form through the page into the registry. The later parts share one
// page, so the reminder of 3 and the last accepted time are what the save at the end must store.
TEST(OwnDaysPage, ReminderChoiceAndTimeOfDay) {
    const struct {
        int reminder;
        const wchar_t* item;
    } choices[] = {
        {kNoReminder, L"없음"}, {0, L"당일"}, {1, L"1일 전"}, {3, L"3일 전"}, {7, L"7일 전"}};
    for (const auto& c : choices) {
        EXPECT_EQ(ReminderChoiceText(c.reminder), c.item);
        // The index found for a lead must point back to that lead in kReminderLeads. If the two
        // got out of step, picking one item would store another.
        EXPECT_EQ(kReminderLeads[static_cast<std::size_t>(ReminderChoiceIndex(c.reminder))],
                  c.reminder);
    }
    OwnDaysPage page({kMother});
    page.Select(0);
    OwnDayForm form = page.SelectedForm({2026, 9, 25});
    EXPECT_EQ(form.reminder, kNoReminder); // a day kept from before stays quiet
    form.reminder = 3;
    ASSERT_EQ(page.Change(form), L"");
    EXPECT_EQ(page.Days()[0].reminder, 3);
    // 2 is not among the choices, so it is refused, and the 3 set before must survive the refusal.
    form.reminder = 2;
    EXPECT_EQ(page.Change(form), texts::kReminderLeadRange);
    EXPECT_EQ(page.Days()[0].reminder, 3);

    EXPECT_EQ(page.ReminderTimeText(), L"09:00");
    // The rows run in order on one page, so the time shown is the last one accepted: after 23:59
    // is taken, 24:00, 7:30 without its leading zero and the empty text are refused and leave
    // 23:59.
    const struct {
        const wchar_t* typed;
        bool taken;
        const wchar_t* shown;
    } times[] = {{L"07:30", true, L"07:30"},  {L"23:59", true, L"23:59"},
                 {L"24:00", false, L"23:59"}, {L"7:30", false, L"23:59"},
                 {L"", false, L"23:59"},      {L"00:00", true, L"00:00"}};
    for (const auto& t : times) {
        EXPECT_EQ(page.SetReminderTime(t.typed).empty(), t.taken) << t.typed;
        EXPECT_EQ(page.ReminderTimeText(), t.shown);
    }

    MemoryHive hive;
    // Save writes the reminder time along with the list, as a string under the same key. 00:00
    // comes from the last row above and shows that midnight is not taken for an unset time.
    ASSERT_EQ(page.Save(hive), L"");
    EXPECT_EQ(hive.Get(kOwnDaysKey, kReminderTimeValue), RegString(L"00:00"));
    EXPECT_EQ(LoadOwnDays(hive).days[0].reminder, 3);
}

// One page goes through the steps in order, so each row expects the outcome of the rows before it
// as well. Inserting or moving a row changes what the later ones must list and select.
TEST(OwnDaysPage, EditingTheList) {
    OwnDaysPage page({kMother, kWedding});
    using Step = std::function<std::wstring(OwnDaysPage&)>;
    const OwnDayForm company{L"창립 기념일", OwnDayKind::Once, false, 2026, 5, 1, true};
    const struct {
        const char* name;
        Step act;
        std::wstring message;
        std::vector<std::wstring> lines;
        // Index of the selected day after the step, or -1 for none. A change with none selected is
        // ignored without a message, while an added day becomes the selected one.
        int selected;
    } steps[] = {
        {"loaded",
         [](OwnDaysPage&) { return std::wstring(); },
         L"",
         {L"어머니 생신 - 음력 8월 15일", L"결혼기념일 - 양력 9월 3일"},
         -1},
        {"change without a selection",
         [&](OwnDaysPage& p) { return p.Change(company); },
         L"",
         {L"어머니 생신 - 음력 8월 15일", L"결혼기념일 - 양력 9월 3일"},
         -1},
        {"add",
         [&](OwnDaysPage& p) { return p.Add(company); },
         L"",
         {L"어머니 생신 - 음력 8월 15일", L"결혼기념일 - 양력 9월 3일",
          L"창립 기념일 - 2026년 5월 1일 (쉬는 날)"},
         2},
        {"add without a name",
         [](OwnDaysPage& p) {
             return p.Add({L" ", OwnDayKind::Solar, false, 0, 1, 1});
         },
         L"이름을 입력하세요.",
         {L"어머니 생신 - 음력 8월 15일", L"결혼기념일 - 양력 9월 3일",
          L"창립 기념일 - 2026년 5월 1일 (쉬는 날)"},
         2},
        {"select the first",
         [](OwnDaysPage& p) {
             p.Select(0);
             return std::wstring();
         },
         L"",
         {L"어머니 생신 - 음력 8월 15일", L"결혼기념일 - 양력 9월 3일",
          L"창립 기념일 - 2026년 5월 1일 (쉬는 날)"},
         0},
        {"change to a day no lunar month has",
         [](OwnDaysPage& p) {
             OwnDayForm f = p.SelectedForm({2026, 1, 1});
             f.day = 31;
             return p.Change(f);
         },
         L"음력 날짜는 1일부터 30일까지입니다.",
         {L"어머니 생신 - 음력 8월 15일", L"결혼기념일 - 양력 9월 3일",
          L"창립 기념일 - 2026년 5월 1일 (쉬는 날)"},
         0},
        {"change to a leap month, a day off, a name with a line break",
         [](OwnDaysPage& p) {
             OwnDayForm f = p.SelectedForm({2026, 1, 1});
             // The list line shows the line break as a space, so that one day stays one row.
             f.name = L"할아버지\n제사";
             f.month = 6;
             f.day = 1;
             f.leapMonth = true;
             f.dayOff = true;
             return p.Change(f);
         },
         L"",
         {L"할아버지 제사 - 음력 윤6월 1일 (쉬는 날)", L"결혼기념일 - 양력 9월 3일",
          L"창립 기념일 - 2026년 5월 1일 (쉬는 날)"},
         0},
        {"remove the first: the next is selected",
         [](OwnDaysPage& p) {
             p.Remove();
             return std::wstring();
         },
         L"",
         {L"결혼기념일 - 양력 9월 3일", L"창립 기념일 - 2026년 5월 1일 (쉬는 날)"},
         0},
        {"remove the last: the new last is selected",
         [](OwnDaysPage& p) {
             // Once the second of two days is removed, index 1 no longer exists, so the selection
             // moves back to 0.
             p.Select(1);
             p.Remove();
             return std::wstring();
         },
         L"",
         {L"결혼기념일 - 양력 9월 3일"},
         0},
        {"remove all",
         [](OwnDaysPage& p) {
             p.Remove();
             p.Remove(); // none selected: nothing
             return std::wstring();
         },
         L"",
         {},
         -1},
        {"select out of the list",
         [](OwnDaysPage& p) {
             p.Select(0);
             return std::wstring();
         },
         L"",
         {},
         -1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.act(page), s.message);
        EXPECT_EQ(page.ListLines(), s.lines);
        EXPECT_EQ(page.Selected(), s.selected);
    }
    // Nothing was saved, so Saved still gives the two days the page was made with, and the emptied
    // list counts as an edit. There is nothing to export, and without a selection the form is that
    // of a new day.
    EXPECT_TRUE(page.Edited());
    EXPECT_FALSE(page.CanExport());
    EXPECT_EQ(page.Saved(), (std::vector<OwnDay>{kMother, kWedding}));
    EXPECT_EQ(page.SelectedForm({2026, 9, 25}), NewForm({2026, 9, 25}));
}

// Each row pairs a day with a date taken as today. Leap 6/1 fell on 2025-07-25, so from 07-26 the
// search goes on to the ordinary 6/1 of 2026. A yearly 2/29 falls on 2/28 in 2027, which has no
// 29th.
TEST(OwnDaysPage, NextOccurrenceOfTheSelectedDay) {
    const struct {
        OwnDay day;
        CivilDate today;
        const wchar_t* text;
    } cases[] = {
        {kMother, {2026, 9, 25}, L"다음 날짜: 2026년 9월 25일 금요일"}, // today counts
        {kMother, {2026, 9, 26}, L"다음 날짜: 2027년 9월 15일 수요일"},
        // A leap-month day in a year without that leap month: the ordinary month.
        {{L"제사", OwnDayKind::Lunar, 0, 6, 1, true, false},
         {2025, 7, 26},
         L"다음 날짜: 2026년 7월 14일 화요일"},
        {{L"생일", OwnDayKind::Solar, 0, 2, 29, false, false},
         {2026, 3, 1},
         L"다음 날짜: 2027년 2월 28일 일요일"},
        {{L"창립 기념일", OwnDayKind::Once, 2026, 5, 1, false, true},
         {2026, 5, 2},
         L"다음 날짜: 없음"},
        {kMother, {3000, 1, 1}, L"다음 날짜: 없음"}, // beyond the lunar engine's years
    };
    for (const auto& c : cases) {
        OwnDaysPage page({c.day});
        // With none selected the text is empty, while a selected day that has no further
        // occurrence says 없음. The two must stay distinct.
        EXPECT_EQ(page.NextOccurrenceText(c.today), L"");
        page.Select(0);
        EXPECT_EQ(page.NextOccurrenceText(c.today), c.text);
    }
}

// The line under the form follows what the form shows, not the selected
// day: a date typed over the selected one, a new day being typed in, a
// form whose fields are no date yet.
TEST(OwnDaysPage, NextOccurrenceFollowsTheForm) {
    // Lunar 8/15 falls on this very date, so the selected day's own text names today. Lunar 8/1
    // was on 2026-09-11 and has passed, which leads to 2027-09-01.
    const CivilDate today{2026, 9, 25};
    OwnDayForm solarSep3 = FormOf(kWedding);
    OwnDayForm lunarAug15 = FormOf(kMother);
    OwnDayForm lunarAug1 = lunarAug15;
    lunarAug1.day = 1;
    OwnDayForm noDate = lunarAug15;
    noDate.day = 31;
    // The date is typed while the name is still empty. That is enough to show the next occurrence,
    // though such a form could not be added yet.
    OwnDayForm unnamed = NewForm(today);
    unnamed.month = 9;
    unnamed.day = 3;
    // Here the name alone differs from the new form, and the date fields still hold today, so the
    // text names today.
    OwnDayForm named = NewForm(today);
    named.name = L"결혼기념일";
    const struct {
        const char* name;
        int selected;
        OwnDayForm form;
        const wchar_t* text;
    } cases[] = {
        {"the selected day as it is", 0, lunarAug15, L"다음 날짜: 2026년 9월 25일 금요일"},
        {"another day typed over it", 0, solarSep3, L"다음 날짜: 2027년 9월 3일 금요일"},
        {"a lunar day typed over it", 0, lunarAug1, L"다음 날짜: 2027년 9월 1일 수요일"},
        {"no date in the fields", 0, noDate, L""},
        {"a new day, its date typed", -1, unnamed, L"다음 날짜: 2027년 9월 3일 금요일"},
        {"a new day, its name typed", -1, named, L"다음 날짜: 2026년 9월 25일 금요일"},
        {"the untouched form of a new day", -1, NewForm(today), L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnDaysPage page({kMother});
        page.Select(c.selected);
        EXPECT_EQ(page.NextOccurrenceText(c.form, today), c.text);
    }
}

// What the form holds that the list does not, and what Enter does with it:
// with none selected a named form is a day to add, with one selected a form
// other than the day is a change to make.
TEST(OwnDaysPage, FormNotYetInTheList) {
    const CivilDate today{2026, 9, 25};
    OwnDayForm typed = FormOf(kWedding);
    OwnDayForm changed = FormOf(kMother);
    changed.dayOff = true;
    OwnDayForm sameWithYearShown = FormOf(kMother);
    sameWithYearShown.year = 2026; // the field offers this year for a yearly day
    // The changed month does not make this a day to add: a name of spaces counts as blank, so
    // nothing is pending, and applying the form asks for a name.
    OwnDayForm blankName = NewForm(today);
    blankName.name = L"  ";
    blankName.month = 12;
    // Month 13 differs from the selected day, so it is a change waiting to be made even though the
    // editor refuses it.
    OwnDayForm refused = FormOf(kMother);
    refused.month = 13;
    const struct {
        const char* name;
        int selected;
        OwnDayForm form;
        // Asked before the form is applied. None does not promise that Enter succeeds: the two
        // forms without a name give None and are still refused.
        UnappliedForm unapplied;
        std::wstring message; // of Enter
        std::vector<OwnDay> after;
    } cases[] = {
        {"untouched new form",
         -1,
         NewForm(today),
         UnappliedForm::None,
         L"이름을 입력하세요.",
         {kMother}},
        {"blank name", -1, blankName, UnappliedForm::None, L"이름을 입력하세요.", {kMother}},
        {"a day typed in", -1, typed, UnappliedForm::Add, L"", {kMother, kWedding}},
        {"the selected day unchanged", 0, sameWithYearShown, UnappliedForm::None, L"", {kMother}},
        {"the selected day changed", 0, changed, UnappliedForm::Change, L"", {DayOf(changed)}},
        {"a change the editor refuses",
         0,
         refused,
         UnappliedForm::Change,
         L"달은 1월부터 12월까지입니다.",
         {kMother}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnDaysPage page({kMother});
        page.Select(c.selected);
        EXPECT_EQ(page.Unapplied(c.form), c.unapplied);
        EXPECT_EQ(page.ApplyForm(c.form), c.message);
        EXPECT_EQ(page.Days(), c.after);
        // An added day becomes the selected one, so the same form now equals the selection and is
        // no longer pending. Rows with a message are left out because nothing was applied there.
        if (c.message.empty()) {
            EXPECT_EQ(page.Unapplied(c.form), UnappliedForm::None) << "once applied";
        }
    }
}

// A failed save keeps the stored list whole and says so; the edits stay for
// another try.
TEST(OwnDaysPage, SavingThroughTheRegistry) {
    const std::wstring before = EncodeOwnDays({kMother, kWedding});
    const OwnDayForm added{L"창립 기념일", OwnDayKind::Once, false, 2026, 5, 1, true};

    MemoryHive hive;
    hive.Put(kOwnDaysKey, kOwnDaysValue, RegString(before));
    OwnDaysPage page(LoadOwnDays(hive).days);
    ASSERT_EQ(page.Saved(), (std::vector<OwnDay>{kMother, kWedding}));
    ASSERT_EQ(page.Add(added), L"");
    const std::vector<OwnDay> edited = page.Days();

    MemoryHive failing;
    failing.Put(kOwnDaysKey, kOwnDaysValue, RegString(before));
    failing.FailValue(kOwnDaysKey, kOwnDaysValue);
    EXPECT_EQ(page.Save(failing), texts::kOwnDaysNotSaved);
    EXPECT_EQ(failing.Get(kOwnDaysKey, kOwnDaysValue), RegString(before));
    // Saved must not move on when the write failed; otherwise the page would look unedited and the
    // new day could be lost without notice.
    EXPECT_EQ(page.Saved(), (std::vector<OwnDay>{kMother, kWedding}));
    EXPECT_EQ(page.Days(), edited);
    EXPECT_TRUE(page.Edited());

    EXPECT_EQ(page.Save(hive), L"");
    EXPECT_FALSE(page.Edited());
    EXPECT_EQ(page.Saved(), edited);
    EXPECT_EQ(LoadOwnDays(hive).days, edited);
    EXPECT_EQ(edited.back(), DayOf(added));
}

// The entries that could not be read follow the days in the list, marked
// as such; one can be selected and removed like a day, which is an edit to
// save, but never changed or exported. Those left are saved back as kept.
TEST(OwnDaysPage, UnreadEntriesAreListedAndCanBeRemoved) {
    // Each entry pairs the stored text with the version of the list it was read under. The length
    // 4 counts x, NUL, tab and y; without it the string would end at the NUL. The list shows both
    // the NUL and the tab as spaces.
    const std::vector<UnreadOwnDay> unread{{L"solar\t02-30\t0\t없는 날\t-", 2},
                                           {std::wstring(L"x\0\ty", 4), 1}};
    OwnDaysPage page({kMother, kWedding}, unread);
    EXPECT_EQ(page.ListLines(),
              (std::vector<std::wstring>{OwnDayListLine(kMother), OwnDayListLine(kWedding),
                                         L"읽을 수 없는 항목: solar 02-30 0 없는 날 -",
                                         L"읽을 수 없는 항목: x  y"}));
    const struct {
        int line;
        bool unreadLine;
        int day;
    } lines[] = {{-1, false, -1}, {0, false, 0}, {1, false, 1},
                 {2, true, -1},   {3, true, -1}, {4, false, -1}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        page.Select(l.line);
        EXPECT_EQ(page.IsUnreadLine(l.line), l.unreadLine);
        EXPECT_EQ(page.Selected(), l.day);
        EXPECT_EQ(page.SelectedLine(), l.day >= 0 || l.unreadLine ? l.line : -1);
        EXPECT_EQ(page.CanRemove(), l.day >= 0 || l.unreadLine);
    }
    const std::wstring longLine(50, L'가');
    EXPECT_EQ(UnreadListLine({longLine, 2}),
              L"읽을 수 없는 항목: " + std::wstring(40, L'가') + L"…");

    page.Select(2);
    // The empty message does not mean that a change was made: on an unread line Change does
    // nothing, as with no selection.
    EXPECT_EQ(page.Change(FormOf(kMother)), L"");
    EXPECT_EQ(page.Days(), (std::vector<OwnDay>{kMother, kWedding}));
    EXPECT_FALSE(page.Edited());
    page.Remove();
    EXPECT_TRUE(page.Edited());
    EXPECT_EQ(page.Unread(), std::vector<UnreadOwnDay>{unread[1]});
    EXPECT_EQ(page.Days(), (std::vector<OwnDay>{kMother, kWedding}));
    EXPECT_EQ(page.SelectedLine(), 2); // the next entry, now in its place

    MemoryHive hive;
    ASSERT_EQ(page.Save(hive), L"");
    EXPECT_FALSE(page.Edited());
    const OwnDaysLoad stored = LoadOwnDays(hive);
    EXPECT_EQ(stored.days, (std::vector<OwnDay>{kMother, kWedding}));
    EXPECT_EQ(stored.unreadLines, std::vector<UnreadOwnDay>{unread[1]});

    page.Remove();
    EXPECT_TRUE(page.Unread().empty());
    // With the last unread entry gone the selection is cleared, not moved up to the last day, so
    // pressing Remove again cannot take a day unasked.
    EXPECT_EQ(page.SelectedLine(), -1);
    EXPECT_FALSE(page.CanRemove());
}

TEST(OwnDaysPage, ExportOfTheEditedList) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "tulma-own-days-page";
    // Clears what an earlier run may have left, since a failed ASSERT below returns before the
    // clean-up at the end.
    fs::remove_all(dir);
    fs::create_directories(dir);
    OwnDaysPage page({kMother});
    EXPECT_TRUE(page.CanExport());
    EXPECT_EQ(DefaultExportFileName(), L"TulmaCalendar 기념일.ics");
    const fs::path file = dir / fs::path(u8"TulmaCalendar 기념일.ics");
    ASSERT_EQ(page.Export(file, {2026, 9, 25}, {{2026, 9, 25}, 3, 0, 0}), L"");
    // Binary mode keeps the CR LF line ends that the searches below include; text mode on Windows
    // would turn them into LF.
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // A lunar day moves in the solar calendar from year to year, so the file must hold a date for
    // each: 8/15 is 2026-09-25 and then 2027-09-15.
    EXPECT_NE(text.find("DTSTART;VALUE=DATE:20260925\r\n"), std::string::npos);
    EXPECT_NE(text.find("DTSTART;VALUE=DATE:20270915\r\n"), std::string::npos);
    // Windows normally refuses to delete a file that is still open, so the stream is closed before
    // the folder is removed.
    in.close();
    fs::remove_all(dir);
}

} // namespace
} // namespace tulma
