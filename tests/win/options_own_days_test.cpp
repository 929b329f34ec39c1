// The options dialog's page of the user's own days ("기념일"), driven as a
// user drives it: add, change and remove, the form by kind, refused forms,
// OK into the real registry, Cancel, a save the registry refuses, the export
// and the calendar marking the days it is handed back; "삭제" and closing
// with unsaved edits ask first, and the export says what it wrote.
#include "support/StoredDays.h"
#include "core/Texts.h"
#include "lunar/OwnDaysICalendar.h"
#include "settings/OwnDaysStore.h"
#include "settings/RegistryReader.h"
#include "settings/ReminderStore.h"
#include "settings/RunValue.h"
#include "win/RunningProgram.h"
#include "win/TestWindows.h"
#include "win/Screenshot.h"
#include "win32/base/Program.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/base/WinWindowPort.h"
#include "win32/dialogs/OptionsDialog.h"
#include "win32/app/WidgetHost.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace tulma {
namespace {

using test::Checked;
using test::Click;
using test::PressKey;
using test::Pump;
using test::WindowText;

// The text of a message box: its static text control.
std::wstring BoxText(HWND box) {
    // The buffer starts zeroed, so a box without this control gives an empty string; a text of
    // more than 1023 characters comes back cut, because the call leaves room for the terminator.
    wchar_t text[1024] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 1024);
    return text;
}

// Reads the rows back from the control itself, top to bottom, so the tests compare what the list
// box holds and not what the page believes it put there.
std::vector<std::wstring> ListItems(HWND list) {
    std::vector<std::wstring> items;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXTLEN counts without the terminator, but LB_GETTEXT writes one as well. It lands
        // on the string's own closing NUL, so a string of exactly that length is large enough.
        std::wstring item(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        items.push_back(item);
    }
    return items;
}

// The real registry, except that the own days' list cannot be written while
// `refuse` is set, as a full or locked hive refuses it.
class ListRefusingHive : public WinRegistryHive {
  public:
    // Set from the start, so a dialog opened over this hive fails its first save; a test clears it
    // to let the next one through. Reads go to the real registry either way.
    bool refuse = true;
    HiveStatus WriteString(std::wstring_view key, std::wstring_view name,
                           std::wstring_view text) override {
        // Only the key is compared, so any value under the own days' key is refused and other keys
        // are written as usual. The fixture's settings store works on the plain hive and is not
        // held back by this at all.
        if (refuse && key == kOwnDaysKey) return HiveStatus::AccessValueFailed;
        return WinRegistryHive::WriteString(key, name, text);
    }
};

// Gives the value as it stands in the registry, read through a hive of its own. Comparing it
// before and after catches a rewrite that comparing decoded days could miss.
RegValue StoredList() {
    WinRegistryHive hive;
    RegValue v;
    hive.ReadValue(kOwnDaysKey, kOwnDaysValue, v);
    return v;
}

// The dialog's clock is pinned here, so expected dates can be written out: from 1 March 2026 the
// next lunar 3/15 is 1 May and the next solar 5/20 is 20 May, both in the same year.
const LocalDateTime kNow{{2026, 3, 1}, 10, 0, 0, 0};
// The same moment as kNow, nine hours behind it as Korean time is ahead of UTC: 10:00 there is
// 01:00 here. Change both together.
const LocalDateTime kNowUtc{{2026, 3, 1}, 1, 0, 0, 0};

// After the name and kind come year, month, day, leap month and day off. The year is 0 for days
// that come back every year; only the one-time day below has one. The reminder is left out, which
// the page shows as its first choice, none.
const OwnDay kMother{L"어머니 생신", OwnDayKind::Lunar, 0, 3, 15, false, false};
const OwnDay kGrandfather{L"할아버지 제사", OwnDayKind::Lunar, 0, 6, 1, true, false};
const OwnDay kCompany{L"회사 창립일", OwnDayKind::Solar, 0, 5, 20, false, true};
const OwnDay kOnce{L"임시공휴일", OwnDayKind::Once, 2026, 10, 10, false, true};

// Each test gets a fresh fixture and a cleared registry. Clearing before as well as after means
// that what an aborted run left behind cannot reach the next test. Most tests save a list, call
// Open, drive the page with Fill, Choose and Click, then close the dialog and read the registry
// back.
class OwnDaysPageTest : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() { test::ForgetProgramRegistry(); }

    // The store below is built from the hive and the window, so both have to be declared before
    // it: members are constructed in this order and destroyed in the reverse one.
    WinRegistryHive hive;
    WinWindowPort window;
    SettingsStore store{hive, window, [](const std::wstring&) {}};
    std::optional<std::filesystem::path> exportTo; // none: the user cancels
    std::vector<std::wstring> offeredNames;

    // Shows the dialog without a modal loop, so the test keeps control and pumps messages itself,
    // and leaves it on the own days' page. The file chooser and both clocks are replaced. The
    // chooser captures the fixture, so the dialog must not outlive the test. `over` carries the
    // days, while the settings still go through `store`.
    std::unique_ptr<OptionsDialog> Open(RegistryHive& over) {
        OwnDaysServices services;
        services.chooseExportFile = [this](HWND, const std::wstring& name) {
            offeredNames.push_back(name);
            return exportTo;
        };
        services.localNow = [] { return kNow; };
        services.utcNow = [] { return kNowUtc; };
        auto options =
            std::make_unique<OptionsDialog>(store, over, test::StoredDaysIn(over), ExecutablePath(),
                                            OptionsDialog::ColourChooser{}, services);
        // An EXPECT and not an ASSERT, because the fatal kind returns without a value and so
        // cannot be used in a function that returns the dialog.
        EXPECT_NE(options->Show(nullptr), nullptr);
        Pump();
        Click(options->PageButton(OptionsPage::OwnDays));
        return options;
    }
    std::unique_ptr<OptionsDialog> Open() { return Open(hive); }

    // Types a day into the form without adding it; the caller presses the button. The kind goes
    // first, since it decides whether the leap month box and the year field are enabled.
    static void Fill(OptionsDialog& options, const OwnDay& day) {
        SetWindowTextW(options.DaysPage().DayNameEdit(), day.name.c_str());
        Click(day.kind == OwnDayKind::Solar   ? options.DaysPage().SolarButton()
              : day.kind == OwnDayKind::Lunar ? options.DaysPage().LunarButton()
                                              : options.DaysPage().OnceButton());
        // A click flips the box, so it is made only when the box differs from the wanted state.
        // The form may still hold an earlier day, so its state cannot be assumed.
        if (Checked(options.DaysPage().LeapMonthBox()) != day.leapMonth)
            Click(options.DaysPage().LeapMonthBox());
        // Written for every kind, 0 included. For a yearly day the field is disabled and the
        // number has no effect; for a one-time day a 0 is what gets the form refused for its year.
        SetWindowTextW(options.DaysPage().YearEdit(), std::to_wstring(day.year).c_str());
        SetWindowTextW(options.DaysPage().MonthEdit(), std::to_wstring(day.month).c_str());
        SetWindowTextW(options.DaysPage().DayEdit(), std::to_wstring(day.day).c_str());
        if (Checked(options.DaysPage().DayOffBox()) != day.dayOff)
            Click(options.DaysPage().DayOffBox());
        // The entry's index is not the number of days: a reminder one day before is entry 2, none
        // is entry 0. CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so the page has to read the
        // box when the day is added or changed.
        SendMessageW(options.DaysPage().ReminderChoice(), CB_SETCURSEL,
                     static_cast<WPARAM>(ReminderChoiceIndex(day.reminder)), 0);
    }
    // LB_SETCURSEL moves the selection without telling the parent, so the LBN_SELCHANGE a mouse
    // click would cause is sent by hand; without it the form would keep its old contents. An index
    // of -1 clears the selection, which brings back the form for a new day.
    static void Choose(OptionsDialog& options, int index) {
        SendMessageW(options.DaysPage().OwnDayList(), LB_SETCURSEL, index, 0);
        SendMessageW(options.Handle(), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(options.DaysPage().OwnDayList()), LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(options.DaysPage().OwnDayList()));
        Pump();
    }
    // Expected rows come from the product's own formatter, so comparisons with them check which
    // days are listed and in what order. The wording itself is pinned by the literal in
    // PageShowsTheStoredListAndItsHeader.
    static std::vector<std::wstring> Lines(const std::vector<OwnDay>& days) {
        std::vector<std::wstring> lines;
        for (const OwnDay& d : days)
            lines.push_back(OwnDayListLine(d));
        return lines;
    }
};

TEST_F(OwnDaysPageTest, PageShowsTheStoredListAndItsHeader) {
    // SaveOwnDays returns the error message, so an empty string means the list was stored. It is
    // fatal here because the rest of the test would only repeat the failure.
    ASSERT_EQ(SaveOwnDays(hive, {kMother, kCompany}), L"");
    auto options = Open();
    EXPECT_EQ(options->Page(), OptionsPage::OwnDays);
    EXPECT_EQ(WindowText(options->PageButton(OptionsPage::OwnDays)), L"기념일");
    EXPECT_TRUE(IsWindowVisible(options->DaysPage().OwnDayList()));
    EXPECT_FALSE(IsWindowVisible(options->ColourPage().TemplateList()));
    EXPECT_FALSE(IsWindowVisible(options->BasicPage().SwitchBox(&UserSettings::english)));
    EXPECT_EQ(ListItems(options->DaysPage().OwnDayList()), Lines({kMother, kCompany}));
    EXPECT_EQ(ListItems(options->DaysPage().OwnDayList())[0], L"어머니 생신 - 음력 3월 15일");
    // Nothing chosen: an empty form on today, nothing to change or remove.
    EXPECT_EQ(SendMessageW(options->DaysPage().OwnDayList(), LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(WindowText(options->DaysPage().DayNameEdit()), L"");
    // The month of kNow, 1 March, and not of a stored day.
    EXPECT_EQ(WindowText(options->DaysPage().MonthEdit()), L"3");
    EXPECT_EQ(WindowText(options->DaysPage().NextOccurrenceLabel()), L"");
    EXPECT_FALSE(IsWindowEnabled(options->DaysPage().ChangeDayButton()));
    EXPECT_FALSE(IsWindowEnabled(options->DaysPage().RemoveDayButton()));
    // Export works on the whole list, so it needs a day in the list but none chosen.
    EXPECT_TRUE(IsWindowEnabled(options->DaysPage().ExportButton()));
    // A chosen day fills the form and shows its next date.
    Choose(*options, 0);
    EXPECT_EQ(WindowText(options->DaysPage().DayNameEdit()), L"어머니 생신");
    EXPECT_TRUE(Checked(options->DaysPage().LunarButton()));
    EXPECT_EQ(WindowText(options->DaysPage().MonthEdit()), L"3");
    // This is the line that shows the form was filled: the month reads 3 both on the empty form
    // and for lunar 3/15, while the day of the empty form would be today's, the 1st.
    EXPECT_EQ(WindowText(options->DaysPage().DayEdit()), L"15");
    EXPECT_EQ(WindowText(options->DaysPage().NextOccurrenceLabel()),
              L"다음 날짜: 2026년 5월 1일 금요일");
    EXPECT_TRUE(IsWindowEnabled(options->DaysPage().ChangeDayButton()));
    EXPECT_TRUE(IsWindowEnabled(options->DaysPage().RemoveDayButton()));
    Click(options->CancelButton());
}

// The leap choice only for a lunar day, the year only for a one-time day.
TEST_F(OwnDaysPageTest, FormOffersTheFieldsOfItsKind) {
    // The rows run in order on one dialog, so each also checks the step from the kind before it.
    // The last goes from once back to lunar: the leap box must come back and the year go again.
    struct Case {
        const char* kind;
        HWND (OptionsOwnDaysPage::*button)() const;
        bool leap, year;
    } cases[] = {
        {"lunar", &OptionsOwnDaysPage::LunarButton, true, false},
        {"solar", &OptionsOwnDaysPage::SolarButton, false, false},
        {"once", &OptionsOwnDaysPage::OnceButton, false, true},
        {"lunar again", &OptionsOwnDaysPage::LunarButton, true, false},
    };
    auto options = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Click((options->DaysPage().*c.button)());
        EXPECT_TRUE(Checked((options->DaysPage().*c.button)()));
        EXPECT_EQ(IsWindowEnabled(options->DaysPage().LeapMonthBox()) != FALSE, c.leap);
        EXPECT_EQ(IsWindowEnabled(options->DaysPage().YearEdit()) != FALSE, c.year);
    }
    // A chosen day's kind sets them as well.
    ASSERT_EQ(options->OwnDays().Days().size(), 0u);
    // A day in the leap month followed by a solar one: choosing them in turn must first tick and
    // enable the leap box, then clear and disable it.
    Fill(*options, kGrandfather);
    Click(options->DaysPage().AddDayButton());
    Fill(*options, kCompany);
    Click(options->DaysPage().AddDayButton());
    Choose(*options, 0);
    EXPECT_TRUE(Checked(options->DaysPage().LeapMonthBox()));
    EXPECT_TRUE(IsWindowEnabled(options->DaysPage().LeapMonthBox()));
    Choose(*options, 1);
    EXPECT_FALSE(Checked(options->DaysPage().LeapMonthBox()));
    EXPECT_FALSE(IsWindowEnabled(options->DaysPage().LeapMonthBox()));
    // The two added days are unsaved, so closing asks. The message box runs its own loop inside
    // Click, so the answerer has to exist before the click; otherwise the call would wait for a
    // user.
    test::DialogAnswerer discard(IDYES, {});
    Click(options->CancelButton());
}

// The list runs from once to once, mother, company; changing row 1 makes it once, grandfather,
// company; removing row 0 leaves grandfather, company. The registry must keep the one-time day
// alone until OK.
TEST_F(OwnDaysPageTest, AddChangeRemoveThenOkStoresTheList) {
    ASSERT_EQ(SaveOwnDays(hive, {kOnce}), L"");
    auto options = Open();
    Fill(*options, kMother);
    Click(options->DaysPage().AddDayButton());
    Fill(*options, kCompany);
    Click(options->DaysPage().AddDayButton());
    // The added day is the chosen one.
    EXPECT_EQ(SendMessageW(options->DaysPage().OwnDayList(), LB_GETCURSEL, 0, 0), 2);
    // Choosing row 1 fills the form with the mother's day, which Fill then overwrites. The change
    // has to replace that row in place, not append a row.
    Choose(*options, 1);
    Fill(*options, kGrandfather);
    Click(options->DaysPage().ChangeDayButton());
    Choose(*options, 0);
    {
        test::DialogAnswerer yes(IDYES, {});
        Click(options->DaysPage().RemoveDayButton());
    }
    // The one after the removed day is chosen next.
    EXPECT_EQ(SendMessageW(options->DaysPage().OwnDayList(), LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(WindowText(options->DaysPage().DayNameEdit()), kGrandfather.name);
    const std::vector<OwnDay> expected = {kGrandfather, kCompany};
    EXPECT_EQ(ListItems(options->DaysPage().OwnDayList()), Lines(expected));
    // The stored list is read again while the dialog is still open, so a page that wrote each edit
    // through at once would fail here.
    EXPECT_EQ(LoadOwnDays(hive).days, std::vector<OwnDay>{kOnce}) << "nothing saved before OK";
    Click(options->OkButton());
    ASSERT_EQ(options->ModalResult(), IDOK);
    const OwnDaysLoad stored = LoadOwnDays(hive);
    EXPECT_EQ(stored.days, expected);
    EXPECT_TRUE(stored.problems.empty());
    EXPECT_EQ(options->OwnDays().Saved(), expected);
}

// A reminder choice per day (none for a day kept from before, the day
// before for a new one), one time of day and the holidays' switch, all
// stored by OK.
TEST_F(OwnDaysPageTest, RemindersAreChosenOnThePage) {
    ASSERT_EQ(SaveOwnDays(hive, {kMother}), L"");
    auto options = Open();
    EXPECT_EQ(SendMessageW(options->DaysPage().ReminderChoice(), CB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(WindowText(options->DaysPage().ReminderTimeEdit()), L"09:00");
    EXPECT_FALSE(Checked(options->DaysPage().HolidayReminderBox()));
    EXPECT_EQ(WindowText(options->DaysPage().HolidayReminderBox()), L"공휴일 전날 알림");
    Choose(*options, 0);
    EXPECT_EQ(SendMessageW(options->DaysPage().ReminderChoice(), CB_GETCURSEL, 0, 0), 0); // 없음
    // Clears the selection so that the form is for a new day again. The same box then shows entry
    // 2 in place of the stored day's entry 0.
    Choose(*options, -1);
    EXPECT_EQ(SendMessageW(options->DaysPage().ReminderChoice(), CB_GETCURSEL, 0, 0), 2); // 1일 전
    // One reminder is given by adding a day and the other by changing one, so both buttons must
    // take it from the form. They end up different, 3 and 1, which would show a value stored with
    // the wrong day.
    OwnDay company = kCompany;
    company.reminder = 1;
    Fill(*options, company);
    Click(options->DaysPage().AddDayButton());
    Choose(*options, 0);
    SendMessageW(options->DaysPage().ReminderChoice(), CB_SETCURSEL, 3, 0); // 3일 전
    Click(options->DaysPage().ChangeDayButton());
    SetWindowTextW(options->DaysPage().ReminderTimeEdit(), L"07:30");
    Click(options->DaysPage().HolidayReminderBox());
    Click(options->OkButton());

    const std::vector<OwnDay> stored = LoadOwnDays(hive).days;
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].reminder, 3);
    EXPECT_EQ(stored[1].reminder, 1);
    // The time is kept as minutes after midnight: 07:30 is 7 * 60 + 30 = 450.
    EXPECT_EQ(LoadReminderTime(hive), 7 * 60 + 30);
    EXPECT_TRUE(store.Current().holidayReminder);
}

// The page lists what it can read, then, greyed, the entries it cannot (a
// NUL inside one among them), which go back into the registry as they
// were, after the edited list, unless the user removes them ("삭제" asks).
TEST_F(OwnDaysPageTest, DamagedEntriesAreListedGreyAndSurviveAnEditAndOk) {
    // The length is given because a plain literal would end at the NUL. It counts 5 for the word,
    // 1 tab, 5 for the date, a tab, the 0, a tab, then one syllable, the NUL and the other
    // syllable: 17.
    const std::wstring nul(L"solar\t01-01\t0\t새\0해", 17);
    // Each is unreadable for its own reason: a 30 February, a NUL inside the name, and a kind the
    // list does not know. The last also ends in a carriage return, which must come back with the
    // rest of the line.
    const std::vector<UnreadOwnDay> damaged{
        {L"solar\t02-30\t0\t없는 날\t-", 2}, {nul, 2}, {L"weekly\tMO\t0\t운동\t1\r", 2}};
    // The readable day is placed between damaged lines, so the test sees them moved behind it. The
    // header line is 20 characters and a line feed, so substr(21) leaves only the day's own line
    // from the encoded list.
    std::wstring stored = L"TulmaCalendar days 2\n" + damaged[0].line + L"\n" +
                          EncodeOwnDays({kMother}).substr(21) + L"\n" + damaged[1].line + L"\n" +
                          damaged[2].line + L"\n";
    // The rows expected on the page: the days first, then the damaged entries named by their index
    // in `damaged`. The stored order of the two groups does not matter here.
    auto listed = [&damaged](const std::vector<OwnDay>& days, std::vector<std::size_t> kept) {
        std::vector<std::wstring> lines;
        for (const OwnDay& d : days)
            lines.push_back(OwnDayListLine(d));
        for (std::size_t i : kept)
            lines.push_back(UnreadListLine(damaged[i]));
        return lines;
    };
    // Every case starts from the same stored text and a new dialog. `kept` names the damaged
    // entries that should be left at the end, so {0, 2} means the one with the NUL is gone.
    const struct {
        const char* name;
        bool removeOne; // the second damaged entry, after a yes
        std::vector<std::size_t> kept;
    } cases[] = {{"kept", false, {0, 1, 2}}, {"one removed", true, {0, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(hive.WriteString(kOwnDaysKey, kOwnDaysValue, stored), HiveStatus::Ok);
        auto options = Open();
        const HWND list = options->DaysPage().OwnDayList();
        EXPECT_EQ(ListItems(list), listed({kMother}, {0, 1, 2}));
        // Tabs and the NUL become spaces for display. A list box takes NUL-terminated text, so the
        // raw line would be cut after the first syllable of its name.
        EXPECT_EQ(UnreadListLine(damaged[1]), L"읽을 수 없는 항목: solar 01-01 0 새 해");
        // The damaged lines in the system's grey, the day in the window text colour.
        const COLORREF grey = GetSysColor(COLOR_GRAYTEXT), text = GetSysColor(COLOR_WINDOWTEXT);
        // Row 0 is the day and row 1 the first damaged entry, so one row of each sort is enough to
        // compare the two colours.
        for (int line = 0; line < 2; ++line) {
            RECT r{};
            SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line),
                         reinterpret_cast<LPARAM>(&r));
            std::size_t greyPixels = 0, textPixels = 0;
            HDC dc = GetDC(list);
            for (LONG y = r.top; y < r.bottom; ++y)
                for (LONG x = r.left; x < r.right; ++x) {
                    // Only an exact match counts. Smoothed edges of the letters have mixed colours
                    // and fall into neither total, so the checks ask for more than 20 pixels and
                    // not for a share of the row.
                    const COLORREF p = GetPixel(dc, x, y);
                    greyPixels += p == grey;
                    textPixels += p == text;
                }
            ReleaseDC(list, dc);
            SCOPED_TRACE(line);
            if (line == 0) {
                EXPECT_GT(textPixels, 20u);
            } else {
                EXPECT_GT(greyPixels, 20u);
                EXPECT_EQ(textPixels, 0u);
            }
        }
        if (c.removeOne) {
            // The rows are the day, then damaged 0, 1 and 2, so row 2 is damaged[1]. It can be
            // removed but not changed, as there is no readable day behind it to edit.
            Choose(*options, 2);
            EXPECT_TRUE(IsWindowEnabled(options->DaysPage().RemoveDayButton()));
            EXPECT_FALSE(IsWindowEnabled(options->DaysPage().ChangeDayButton()));
            std::vector<std::wstring> asked;
            {
                test::DialogAnswerer answer(IDYES,
                                            [&](HWND box) { asked.push_back(BoxText(box)); });
                Click(options->DaysPage().RemoveDayButton());
            }
            EXPECT_EQ(asked, std::vector<std::wstring>{texts::Format(texts::kOwnDayRemoveQuestion,
                                                                     UnreadListLine(damaged[1]))});
        }
        Fill(*options, kCompany);
        Click(options->DaysPage().AddDayButton());
        // The new day goes behind the readable days and before the damaged ones, not at the end of
        // the list box.
        EXPECT_EQ(ListItems(list), listed({kMother, kCompany}, c.kept));
        Click(options->OkButton());
        ASSERT_EQ(options->ModalResult(), IDOK);
        std::vector<UnreadOwnDay> kept;
        for (std::size_t i : c.kept)
            kept.push_back(damaged[i]);
        // The whole text is compared, the part behind the NUL included. Days now come first and
        // the kept lines follow exactly as they were, although one of them stood before the day
        // when the test began.
        EXPECT_EQ(RegValueWholeText(StoredList()), EncodeOwnDays({kMother, kCompany}, kept));
        const OwnDaysLoad again = LoadOwnDays(hive);
        EXPECT_EQ(again.days, (std::vector<OwnDay>{kMother, kCompany}));
        EXPECT_EQ(again.unreadLines, kept);
    }
}

// "삭제" asks first, naming the day: "아니요" keeps it, "예" removes it.
TEST_F(OwnDaysPageTest, RemoveAsksFirst) {
    ASSERT_EQ(SaveOwnDays(hive, {kMother, kCompany}), L"");
    auto options = Open();
    // Both answers are given in one dialog, so the order matters: after "no" the row must still be
    // there for "yes" to remove. Row 0 is the mother's day both times, so the question is the
    // same.
    const struct {
        int answer;
        std::vector<OwnDay> left;
    } cases[] = {{IDNO, {kMother, kCompany}}, {IDYES, {kCompany}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Choose(*options, 0);
        std::vector<std::wstring> asked;
        {
            // The box's text is read while the box is still open; after Click returns it is gone.
            // The inner block ends the answerer before the checks.
            test::DialogAnswerer answer(c.answer, [&](HWND box) { asked.push_back(BoxText(box)); });
            Click(options->DaysPage().RemoveDayButton());
        }
        EXPECT_EQ(asked, std::vector<std::wstring>{
                             texts::Format(texts::kOwnDayRemoveQuestion, OwnDayListLine(kMother))});
        EXPECT_EQ(ListItems(options->DaysPage().OwnDayList()), Lines(c.left));
        EXPECT_EQ(options->OwnDays().Days(), c.left);
    }
    Click(options->OkButton());
    EXPECT_EQ(LoadOwnDays(hive).days, std::vector<OwnDay>{kCompany});
}

// "취소", Esc and the close box with unsaved edits of the list ask first:
// "아니요" keeps the dialog and its edits, "예" closes it and the stored list
// stays as it was. Without edits they close at once.
TEST_F(OwnDaysPageTest, CancelWithEditsAsksBeforeDiscardingThem) {
    enum class Way { CancelButton, EscapeKey, CloseBox };
    // Takes the three ways through their own messages and not through one shared command, so a way
    // that skipped the question would be noticed.
    auto close = [](OptionsDialog& options, Way way) {
        switch (way) {
        case Way::CancelButton:
            Click(options.CancelButton());
            break;
        case Way::EscapeKey:
            // The focus is put on the list so that Esc is pressed outside the form.
            SetFocus(options.DaysPage().OwnDayList());
            PressKey(options.Handle(), VK_ESCAPE);
            break;
        case Way::CloseBox:
            // The command the title bar's close button gives. SendMessageW returns only after the
            // question, if there is one, has been answered.
            SendMessageW(options.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            Pump();
            break;
        }
    };
    for (Way way : {Way::CancelButton, Way::EscapeKey, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        ASSERT_EQ(SaveOwnDays(hive, {kMother, kCompany}), L"");
        const RegValue before = StoredList();
        auto options = Open();
        Fill(*options, kOnce);
        Click(options->DaysPage().AddDayButton());
        ASSERT_TRUE(options->OwnDays().Edited());
        std::vector<std::wstring> asked;
        // "No" has to come first: it leaves the same dialog open with its three days, and "yes"
        // then closes it. Each answer asks once, so `asked` ends with the same question twice.
        for (int answer : {IDNO, IDYES}) {
            test::DialogAnswerer reply(answer, [&](HWND box) { asked.push_back(BoxText(box)); });
            close(*options, way);
            if (answer == IDNO) {
                EXPECT_EQ(options->ModalResult(), 0) << "the dialog stays";
                EXPECT_EQ(ListItems(options->DaysPage().OwnDayList()),
                          Lines({kMother, kCompany, kOnce}));
            }
        }
        EXPECT_EQ(asked, std::vector<std::wstring>(2, texts::kOwnDaysDiscardQuestion.Get()));
        EXPECT_EQ(options->ModalResult(), IDCANCEL);
        EXPECT_EQ(StoredList(), before);

        // A second dialog without any edit is closed the same way. The boxes are recorded only
        // here, so one question too many shows up as a text in an otherwise empty list.
        auto unedited = Open();
        test::MessageBoxTexts boxes;
        close(*unedited, way);
        EXPECT_EQ(unedited->ModalResult(), IDCANCEL);
        EXPECT_TRUE(boxes.texts.empty());
    }
}

// A form ValidateOwnDay refuses is named in the error box; the list, the
// chosen day and the form as typed stay.
TEST_F(OwnDaysPageTest, ARefusedFormIsNamedAndChangesNothing) {
    // Each row breaks one rule and uses the add or the change button, so both must check the form.
    // A yearly solar day has no year, so February runs to 29; a lunar month has at most 30 days,
    // so 31 is refused.
    struct Case {
        const wchar_t* name;
        OwnDayKind kind;
        int year, month, day;
        HWND (OptionsOwnDaysPage::*button)() const;
        const wchar_t* message;
    } cases[] = {
        {L"", OwnDayKind::Solar, 0, 5, 5, &OptionsOwnDaysPage::AddDayButton, L"이름을 입력하세요."},
        {L"생일", OwnDayKind::Solar, 0, 2, 30, &OptionsOwnDaysPage::AddDayButton,
         L"양력 2월은 1일부터 29일까지입니다."},
        {L"생일", OwnDayKind::Lunar, 0, 13, 1, &OptionsOwnDaysPage::ChangeDayButton,
         L"달은 1월부터 12월까지입니다."},
        {L"제사", OwnDayKind::Lunar, 0, 6, 31, &OptionsOwnDaysPage::ChangeDayButton,
         L"음력 날짜는 1일부터 30일까지입니다."},
        {L"창립일", OwnDayKind::Once, 0, 5, 1, &OptionsOwnDaysPage::AddDayButton,
         L"연도는 1년부터 9999년까지입니다."},
    };
    ASSERT_EQ(SaveOwnDays(hive, {kMother, kCompany}), L"");
    auto options = Open();
    // Row 1 is chosen for the whole loop, so the change button has a day to work on and a refusal
    // can be seen to leave the selection alone.
    Choose(*options, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.message)));
        Fill(*options, {c.name, c.kind, c.year, c.month, c.day, false, false});
        test::MessageBoxTexts boxes;
        Click((options->DaysPage().*c.button)());
        EXPECT_EQ(boxes.texts, std::vector<std::wstring>{c.message});
        EXPECT_EQ(ListItems(options->DaysPage().OwnDayList()), Lines({kMother, kCompany}));
        EXPECT_EQ(options->OwnDays().Selected(), 1);
        EXPECT_EQ(WindowText(options->DaysPage().DayNameEdit()), c.name);
        EXPECT_EQ(WindowText(options->DaysPage().DayEdit()), std::to_wstring(c.day));
    }
    // Refused forms do not count as edits of the list, so the Cancel that follows closes without a
    // question and no answerer is set up for it.
    EXPECT_FALSE(options->OwnDays().Edited());
    Click(options->CancelButton());
}

// The registry refuses the list: the box says so, the dialog stays with its
// edits and the stored list and settings are untouched; once the registry
// takes it, OK saves.
TEST_F(OwnDaysPageTest, AFailedSaveKeepsThePreviousListAndTheDialog) {
    ASSERT_EQ(SaveOwnDays(hive, {kMother}), L"");
    const RegValue before = StoredList();
    // The setting starts off and is switched on in the dialog below, so its stored value tells
    // whether a failed OK saved part of the options: it must still be false afterwards.
    store.Set(&UserSettings::english, false);
    ListRefusingHive refusing;
    auto options = Open(refusing);
    Fill(*options, kCompany);
    Click(options->DaysPage().AddDayButton());
    Click(options->BasicPage().SwitchBox(&UserSettings::english));
    // The same save is tried directly to learn the message the dialog should show. It is refused
    // as well, so it changes nothing, and the check after it makes sure that it did fail.
    const std::wstring expected = SaveOwnDays(refusing, {kMother, kCompany});
    ASSERT_NE(expected, L"");
    {
        test::MessageBoxTexts boxes;
        Click(options->OkButton());
        EXPECT_EQ(boxes.texts, std::vector<std::wstring>{expected});
    }
    EXPECT_NE(options->Handle(), nullptr);
    EXPECT_EQ(options->ModalResult(), 0);
    // The list, the settings, the rows and the ticked switch are checked one by one: the first two
    // must be as before OK, the last two as the user left them.
    EXPECT_EQ(StoredList(), before);
    EXPECT_FALSE(store.Current().english);
    EXPECT_EQ(ListItems(options->DaysPage().OwnDayList()), Lines({kMother, kCompany}));
    EXPECT_TRUE(Checked(options->BasicPage().SwitchBox(&UserSettings::english)));

    // The same dialog is used again without repeating an edit, so the second OK can only save what
    // the first one kept.
    refusing.refuse = false;
    Click(options->OkButton());
    EXPECT_EQ(options->ModalResult(), IDOK);
    EXPECT_EQ(LoadOwnDays(hive).days, (std::vector<OwnDay>{kMother, kCompany}));
    EXPECT_TRUE(store.Current().english);
}

// Enter in the form adds the day typed in, or with a day chosen changes it;
// the dialog stays open.
TEST_F(OwnDaysPageTest, EnterInTheFormAddsOrChanges) {
    ASSERT_EQ(SaveOwnDays(hive, {kMother}), L"");
    auto options = Open();
    // The button type is a number in the low bits and not a flag, so the style is masked and
    // compared. Testing the bit alone would also match other types, such as an automatic check
    // box, whose value 3 contains it.
    auto isDefault = [](HWND button) {
        return (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    EXPECT_EQ(options->DefaultCommand(), IDOK);
    Fill(*options, kCompany);
    // The default button follows the focus, so the focus has to be in the form before Enter is
    // pressed. Pump lets the dialog handle what the move causes.
    SetFocus(options->DaysPage().DayNameEdit());
    Pump();
    // The button Enter presses is drawn as the default one.
    EXPECT_EQ(options->DefaultCommand(), GetDlgCtrlID(options->DaysPage().AddDayButton()));
    EXPECT_TRUE(isDefault(options->DaysPage().AddDayButton()));
    PressKey(options->Handle(), VK_RETURN);
    EXPECT_EQ(options->ModalResult(), 0) << "the dialog stays";
    EXPECT_EQ(ListItems(options->DaysPage().OwnDayList()), Lines({kMother, kCompany}));
    EXPECT_EQ(options->OwnDays().Selected(), 1);

    // The day just added is still the chosen one, so the next Enter in the form changes 5/20 to
    // 5/21 in place. Had the selection been lost, it would add a third row.
    OwnDay changed = kCompany;
    changed.day = 21;
    Fill(*options, changed);
    SetFocus(options->DaysPage().DayEdit());
    PressKey(options->Handle(), VK_RETURN);
    EXPECT_EQ(options->ModalResult(), 0);
    EXPECT_EQ(ListItems(options->DaysPage().OwnDayList()), Lines({kMother, changed}));
    EXPECT_EQ(options->DefaultCommand(), GetDlgCtrlID(options->DaysPage().ChangeDayButton()));
    EXPECT_TRUE(isDefault(options->DaysPage().ChangeDayButton()));
    EXPECT_FALSE(isDefault(options->DaysPage().AddDayButton()));
    // Outside the form Enter is still OK.
    SetFocus(options->DaysPage().OwnDayList());
    Pump();
    EXPECT_EQ(options->DefaultCommand(), IDOK);
    EXPECT_FALSE(isDefault(options->DaysPage().ChangeDayButton()));
    PressKey(options->Handle(), VK_RETURN);
    EXPECT_EQ(options->ModalResult(), IDOK);
    EXPECT_EQ(LoadOwnDays(hive).days, (std::vector<OwnDay>{kMother, changed}));
}

// "확인" with a day typed in but not added asks first, "예" (the default)
// adding it, "아니요" leaving it out and "취소" staying in the dialog; a
// chosen day changed in the form but not with "변경" the same way.
TEST_F(OwnDaysPageTest, OkOffersAFormNotYetInTheList) {
    OwnDay changed = kMother;
    changed.dayOff = true;
    // With a day chosen first the question is about changing it, otherwise about adding one. A
    // result of 0 means the dialog is still open, and then the stored list must be the one from
    // the start.
    const struct {
        const char* name;
        bool chooseFirst;
        OwnDay typed;
        int answer;
        texts::Text question;
        int result;
        std::vector<OwnDay> stored;
    } cases[] = {
        {"added", false, kCompany, IDYES, texts::kOwnDayAddQuestion, IDOK, {kMother, kCompany}},
        {"left out", false, kCompany, IDNO, texts::kOwnDayAddQuestion, IDOK, {kMother}},
        {"stays", false, kCompany, IDCANCEL, texts::kOwnDayAddQuestion, 0, {kMother}},
        {"changed", true, changed, IDYES, texts::kOwnDayChangeQuestion, IDOK, {changed}},
        {"not changed", true, changed, IDNO, texts::kOwnDayChangeQuestion, IDOK, {kMother}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SaveOwnDays(hive, {kMother}), L"");
        auto options = Open();
        if (c.chooseFirst) Choose(*options, 0);
        Fill(*options, c.typed);
        // Leaves the page with the form still filled. OK is then pressed where the form cannot be
        // seen, so the dialog has to return to the own days' page before it asks.
        Click(options->PageButton(OptionsPage::Basic));
        std::vector<std::wstring> asked;
        bool yesIsDefault = false;
        {
            test::DialogAnswerer reply(c.answer, [&](HWND box) {
                asked.push_back(BoxText(box));
                // Read from the button's style while the box is open; masking out the type is
                // needed here for the same reason as in EnterInTheFormAddsOrChanges.
                yesIsDefault = (GetWindowLongW(GetDlgItem(box, IDYES), GWL_STYLE) & BS_TYPEMASK) ==
                               BS_DEFPUSHBUTTON;
            });
            Click(options->OkButton());
        }
        EXPECT_EQ(asked, std::vector<std::wstring>{std::wstring(c.question.Get())});
        EXPECT_TRUE(yesIsDefault);
        EXPECT_EQ(options->ModalResult(), c.result);
        EXPECT_EQ(options->Page(), OptionsPage::OwnDays) << "the form is shown with the question";
        EXPECT_EQ(LoadOwnDays(hive).days, c.stored);
        // The form is still pending after "cancel", so a second OK asks again; "no" now closes the
        // dialog without the day.
        if (c.result == 0) {
            test::DialogAnswerer discard(IDNO, {});
            Click(options->OkButton());
            EXPECT_EQ(options->ModalResult(), IDOK);
        }
    }
}

// The next date under the form is the form's: a date typed over the chosen
// day's shows its own next date, and the chosen day's comes back with it.
TEST_F(OwnDaysPageTest, NextDateFollowsTheForm) {
    ASSERT_EQ(SaveOwnDays(hive, {kMother, kCompany}), L"");
    auto options = Open();
    const HWND next = options->DaysPage().NextOccurrenceLabel();
    Choose(*options, 0);
    EXPECT_EQ(WindowText(next), L"다음 날짜: 2026년 5월 1일 금요일");
    // The steps build on each other in one dialog. The first and third show the same date, 20 May,
    // one typed and one from the chosen company day. The step between empties the label, so the
    // third cannot pass on text left standing.
    const struct {
        const char* name;
        std::function<void(OptionsDialog&)> type;
        const wchar_t* shown;
    } steps[] = {
        {"solar 5/20",
         [](OptionsDialog& o) {
             Click(o.DaysPage().SolarButton());
             SetWindowTextW(o.DaysPage().MonthEdit(), L"5");
             SetWindowTextW(o.DaysPage().DayEdit(), L"20");
         },
         L"다음 날짜: 2026년 5월 20일 수요일"},
        {"no day yet", [](OptionsDialog& o) { SetWindowTextW(o.DaysPage().DayEdit(), L""); }, L""},
        {"the other day chosen", [](OptionsDialog& o) { Choose(o, 1); },
         L"다음 날짜: 2026년 5월 20일 수요일"},
        {"the first chosen again", [](OptionsDialog& o) { Choose(o, 0); },
         L"다음 날짜: 2026년 5월 1일 금요일"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.type(*options);
        Pump();
        EXPECT_EQ(WindowText(next), s.shown);
    }
    Click(options->CancelButton());
}

// Binary mode keeps each CR LF as it is in the file, which the export test checks. A file that
// cannot be opened gives an empty string.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The day is added but never saved with OK, so the export has to take the list as edited in the
// dialog and not the stored one.
TEST_F(OwnDaysPageTest, ExportWritesTheChosenFile) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path folder = std::filesystem::path(temp) / L"tulma-export-test";
    // A file left by an aborted run would make the checks for a written or an empty folder
    // meaningless.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / L"기념일.ics";

    auto options = Open();
    EXPECT_FALSE(IsWindowEnabled(options->DaysPage().ExportButton())) << "nothing to export";
    Fill(*options, kMother);
    Click(options->DaysPage().AddDayButton());
    ASSERT_TRUE(IsWindowEnabled(options->DaysPage().ExportButton()));

    // The order matters: the cancelled case comes first because it expects the folder to be empty,
    // which no longer holds once the second case has written its file.
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> chosen;
        bool written;
        std::wstring message;
    } cases[] = {
        {"cancelled", std::nullopt, false, L""},
        {"written", file, true,
         texts::Format(texts::kOwnDaysExported, ExportedDateCount({kMother}, kNow.date),
                       file.wstring())},
        {"folder missing", folder / L"gone" / L"x.ics", false,
         ExportOwnDays(folder / L"gone" / L"x.ics", {kMother}, kNow.date, kNowUtc)},
    };
    // The expected message of the last row comes from a direct export into the missing folder.
    // This makes sure it really failed, since an empty text would turn the row into one that
    // expects no box.
    ASSERT_NE(cases[2].message, L"");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exportTo = c.chosen;
        offeredNames.clear();
        test::MessageBoxTexts boxes;
        Click(options->DaysPage().ExportButton());
        // The name is offered once in every case, the cancelled one included, because the chooser
        // is asked before anything is written.
        EXPECT_EQ(offeredNames, std::vector<std::wstring>{DefaultExportFileName()});
        EXPECT_EQ(boxes.texts.empty(), c.message.empty());
        if (!c.message.empty()) {
            EXPECT_EQ(boxes.texts, std::vector<std::wstring>{c.message});
        }
        EXPECT_EQ(c.chosen && std::filesystem::exists(*c.chosen), c.written);
        if (!c.chosen) {
            EXPECT_TRUE(std::filesystem::is_empty(folder));
        }
    }
    const std::string ics = FileText(file);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // file begins with the text.
    EXPECT_EQ(ics.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    // The name's UTF-8 bytes are written out, so the check is on the file's encoding and does not
    // depend on how the compiler encodes narrow literals.
    EXPECT_NE(ics.find("SUMMARY:\xEC\x96\xB4\xEB\xA8\xB8\xEB\x8B\x88 \xEC\x83\x9D\xEC\x8B\xA0"),
              std::string::npos)
        << "SUMMARY:어머니 생신";
    EXPECT_NE(ics.find("DTSTART;VALUE=DATE:20260501"), std::string::npos);
    // The file can be compared as a whole only because both clocks are pinned; Open hands the
    // dialog the same two values.
    EXPECT_EQ(ics, OwnDaysToICalendar({kMother}, kNow.date, kNowUtc));
    // The count the message gives is the file's: one event a date, 20 years.
    std::size_t events = 0;
    // Each search starts one character after the last hit, so it moves on and ends when nothing is
    // found.
    for (std::size_t at = ics.find("BEGIN:VEVENT"); at != std::string::npos;
         at = ics.find("BEGIN:VEVENT", at + 1))
        ++events;
    EXPECT_EQ(events, 20u);
    EXPECT_EQ(ExportedDateCount({kMother}, kNow.date), 20);
    test::DialogAnswerer discard(IDYES, {});
    Click(options->CancelButton());
    std::filesystem::remove_all(folder);
}

// The date's words fit where they stand, after the fields in Korean
// ("2026 년"), before them in English ("Year 2026"), and the name field takes
// no more than a name can have.
TEST_F(OwnDaysPageTest, DateWordsFitAndTheNameFieldIsLimited) {
    const struct {
        texts::Language language;
        const wchar_t *year, *month, *day, *dayOff;
        bool wordFirst;
    } cases[] = {
        {texts::Language::Korean, L"년", L"월", L"일", L"쉬는 날", false},
        {texts::Language::English, L"Year", L"Month", L"Day", L"Day off", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        // Set before Open, so that the controls are created with this language's words. The
        // language is shared by the whole program, which is why it is set back to Korean after the
        // loop.
        texts::SetLanguage(c.language);
        auto options = Open();
        const OptionsOwnDaysPage& page = options->DaysPage();
        EXPECT_EQ(WindowText(page.DayOffBox()), c.dayOff);
        const struct {
            const wchar_t* word;
            HWND field;
        } fields[] = {
            {c.year, page.YearEdit()}, {c.month, page.MonthEdit()}, {c.day, page.DayEdit()}};
        RECT previous{};
        for (const auto& f : fields) {
            SCOPED_TRACE(f.word);
            // Finds the label by its exact text among the dialog's direct children, as the page
            // offers no handle for it. Only the first match is returned, so another label with the
            // same text could be measured by mistake.
            HWND word = FindWindowExW(options->Handle(), nullptr, L"STATIC", f.word);
            ASSERT_NE(word, nullptr);
            RECT w{}, e{};
            GetWindowRect(word, &w);
            GetWindowRect(f.field, &e);
            // The word's text within its control, on the side of its field,
            // and clear of the field before it.
            HDC dc = GetDC(word);
            const HGDIOBJ old =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(word, WM_GETFONT, 0, 0)));
            SIZE extent{};
            GetTextExtentPoint32W(dc, f.word, static_cast<int>(wcslen(f.word)), &extent);
            SelectObject(dc, old);
            ReleaseDC(word, dc);
            EXPECT_LE(extent.cx, w.right - w.left);
            if (c.wordFirst) {
                EXPECT_LE(w.right, e.left);
            } else {
                EXPECT_GE(w.left, e.right);
            }
            // A word and its field count as one pair whichever comes first: its left edge is the
            // smaller of the two, its right edge the larger. Each pair must begin where the one
            // before it ended or later; for the first, `previous` is still zero.
            EXPECT_GE(std::min(w.left, e.left), previous.right);
            previous = RECT{0, 0, std::max(w.right, e.right), 0};
        }
        RECT box{};
        GetWindowRect(page.DayOffBox(), &box);
        EXPECT_GE(box.left, previous.right);
        Click(options->CancelButton());
    }
    texts::SetLanguage(texts::Language::Korean);

    auto options = Open();
    HWND name = options->DaysPage().DayNameEdit();
    EXPECT_EQ(SendMessageW(name, EM_GETLIMITTEXT, 0, 0), static_cast<LRESULT>(kOwnDayNameMax));
    SetFocus(name);
    // Typed one character at a time, because an edit control's limit holds for typing but not for
    // SetWindowTextW. The 120 characters are meant to run past the limit, and those beyond it must
    // be dropped.
    for (int i = 0; i < 120; ++i)
        SendMessageW(name, WM_CHAR, L'가', 0);
    EXPECT_EQ(WindowText(name), std::wstring(kOwnDayNameMax, L'가'));
    test::DialogAnswerer discard(IDYES, {});
    Click(options->CancelButton());
}

// Checks little beyond the row count; its product is the picture, with a day chosen so that the
// form and the next date are filled in.
TEST_F(OwnDaysPageTest, ScreenshotOfThePage) {
    ASSERT_EQ(SaveOwnDays(hive, {kMother, kGrandfather, kCompany}), L"");
    auto options = Open();
    Choose(*options, 0);
    EXPECT_EQ(ListItems(options->DaysPage().OwnDayList()).size(), 3u);
    SaveScreenshot(options->Handle(), "screenshot-own-days");
    Click(options->CancelButton());
}

// The calendar's menu command: after OK the calendar marks the saved days.
// The dialog is driven from a timer inside its modal loop.
OwnDay g_added;

// A timer procedure gets no pointer of its own, so the day to add comes in through g_added. It
// runs inside the dialog's modal loop, while the test is still waiting in OpenOptions.
void CALLBACK AddDayAndPressOk(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = FindWindowW(L"OptionsDialog", nullptr);
    // Until the dialog is on the screen this returns and leaves the timer running, so the next
    // tick tries again.
    if (!dialog || !IsWindowVisible(dialog)) return;
    // Stopped before the clicks, so that a message loop started by one of them cannot run this a
    // second time. A timer without a window gets its id from the system, so the id passed in is
    // the one to use.
    KillTimer(nullptr, id);
    // The window base keeps its object with the window.
    auto* options = reinterpret_cast<OptionsDialog*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
    options->ShowOwnDaysPage();
    SetWindowTextW(options->DaysPage().DayNameEdit(), g_added.name.c_str());
    SendMessageW(options->DaysPage().SolarButton(), BM_CLICK, 0, 0);
    SetWindowTextW(options->DaysPage().MonthEdit(), std::to_wstring(g_added.month).c_str());
    SetWindowTextW(options->DaysPage().DayEdit(), std::to_wstring(g_added.day).c_str());
    SendMessageW(options->DaysPage().AddDayButton(), BM_CLICK, 0, 0);
    // This ends the modal loop, so it comes last and nothing touches `options` after it.
    SendMessageW(options->OkButton(), BM_CLICK, 0, 0);
}

// Follows one day through the whole program: typed into the dialog, then found in the program's
// state, in the registry and in the calendar's marks after OpenOptions returns.
TEST_F(OwnDaysPageTest, CalendarMarksTheDaysSavedWithOk) {
    HWND app = CreateWindowExW(0, L"STATIC", L"app", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               nullptr, nullptr);
    {
        // The inner block destroys the widget before its owner window `app` is destroyed.
        WidgetHost widget(app);
        CalendarWindow& calendar = widget.Calendar();
        widget.Show();
        // The calendar stands on May 2026 before the day is added, so the marks of 20 May have to
        // be renewed for a month already shown.
        calendar.ShowDay({2026, 5, 1});
        ASSERT_TRUE(widget.State().OwnDays().empty());
        // Typed in without a reminder chosen: a new day's, the day before.
        g_added = {L"회사 창립일", OwnDayKind::Solar, 0, 5, 20, false, false, kNewDayReminder};
        // Started before OpenOptions, which does not return until the dialog is closed.
        SetTimer(nullptr, 0, 20, AddDayAndPressOk);
        widget.OpenOptions();
        EXPECT_EQ(widget.State().OwnDays(), std::vector<OwnDay>{g_added});
        EXPECT_EQ(LoadOwnDays(hive).days, std::vector<OwnDay>{g_added});
        EXPECT_EQ(calendar.Marks().Month(), 5);
        EXPECT_EQ(calendar.Marks().Of({2026, 5, 20}).Names(DayItemKind::OwnDay),
                  std::vector<std::wstring>{g_added.name});
    }
    DestroyWindow(app);
}

// The options list the days the program loaded at its start, from the one
// read of the registry, not a second read of whatever the list holds now.
std::vector<OwnDay> g_listed;

void CALLBACK ReadListAndCancel(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = FindWindowW(L"OptionsDialog", nullptr);
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, id);
    auto* options = reinterpret_cast<OptionsDialog*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
    // Copied out before Cancel, since the dialog is closed by the time the test can look. Nothing
    // was edited, so Cancel asks no question.
    g_listed = options->OwnDays().Days();
    SendMessageW(options->CancelButton(), BM_CLICK, 0, 0);
}

TEST_F(OwnDaysPageTest, OptionsListTheDaysTheProgramLoaded) {
    const OwnDay loaded{L"어머니 생신", OwnDayKind::Lunar, 0, 8, 15, false, false};
    const OwnDay later{L"창립 기념일", OwnDayKind::Once, 2026, 5, 1, false, true};
    ASSERT_EQ(SaveOwnDays(hive, {loaded}), L"");
    HWND app = CreateWindowExW(0, L"STATIC", L"app", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               nullptr, nullptr);
    {
        WidgetHost widget(app);
        widget.Show();
        ASSERT_EQ(widget.State().OwnDays(), std::vector<OwnDay>{loaded});
        // The registry is changed behind the running program. From here the two sources differ, so
        // the listed day tells which one the dialog took.
        ASSERT_EQ(SaveOwnDays(hive, {later}), L"");
        // Emptied first, so a callback that never reached the dialog fails the comparison and
        // cannot pass on old contents.
        g_listed.clear();
        SetTimer(nullptr, 0, 20, ReadListAndCancel);
        widget.OpenOptions();
        EXPECT_EQ(g_listed, std::vector<OwnDay>{loaded});
        EXPECT_EQ(widget.State().OwnDays(), std::vector<OwnDay>{loaded});
    }
    DestroyWindow(app);
}

} // namespace
} // namespace tulma
