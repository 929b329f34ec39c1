// Getting about the months: the keys while the calendar has the focus, a
// click on the year or the month, the menu's "today" and the month chooser.
#include "core/Texts.h"
#include "win/RunningProgram.h"
#include "win/Screenshot.h"
#include "win/TestWindows.h"
#include "win/WidgetWindows.h"
#include "win32/dialogs/MonthChooser.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

namespace tulma {
namespace {

using test::WindowText;

struct Windows : test::WidgetWindows {
    Windows() {
        calendar.ShowDay({2024, 2, 10});
        calendar.RefreshDisplay();
    }
};

CivilDate Shown(Windows& w) {
    return w.calendar.ShownDate().date;
}

std::string Text(const CivilDate& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// The month shown and the day marked: today's day number where the month has it.
void ExpectMonth(Windows& w, int year, int month) {
    const CivilDate today = LocalNow().date;
    const CivilDate shown = Shown(w);
    EXPECT_EQ(shown.year, year) << Text(shown);
    EXPECT_EQ(shown.month, month) << Text(shown);
    if (year == today.year && month == today.month)
        EXPECT_EQ(shown, today) << Text(shown);
    else
        EXPECT_EQ(shown.day, std::min(today.day, DaysInMonth(year, month))) << Text(shown);
}

// A pixel of the year as the screen shows it.
POINT OnTheYear(Windows& w) {
    const PixelView v = w.calendar.Surface().View();
    const Colour c = w.state.Current().yearColour;
    const std::uint32_t px = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
            if ((v.pixels[y * v.stride + x] & 0xFFFFFF) == px) {
                POINT at{x, y};
                ClientToScreen(w.calendar.Handle(), &at);
                return at;
            }
    return {-1, -1};
}

// A user's click on the year gives the calendar the focus (and today's
// month); the keys then move the marked day and page.
TEST(CalendarNavigation, KeysMoveTheMarkedDayWhileTheCalendarHasTheFocus) {
    Windows w;
    HWND calendar = w.calendar.Handle();
    w.host.Show();
    w.calendar.ShowDay({2024, 2, 10});
    w.calendar.RefreshDisplay();
    const CivilDate today = LocalNow().date;
    const POINT year = OnTheYear(w);
    ASSERT_GE(year.x, 0);
    ASSERT_TRUE(test::RealClick(year));
    ASSERT_TRUE(test::WaitUntil([&] { return GetFocus() == calendar && Shown(w) == today; }, 5000))
        << "focus and today after a click on the year: " << Text(Shown(w)) << " "
        << (GetFocus() == calendar);
    w.calendar.ShowDay({2024, 2, 10});
    EXPECT_FALSE(w.calendar.ShowsFocus()) << "no focus rectangle after a click";
    auto press = [](UINT key) {
        HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        PostMessageW(focus, WM_KEYDOWN, key, 1);
        test::Pump();
    };
    // The arrows move the marked day, across a month's edge; PageUp and
    // PageDown page the months keeping its number (the shorter month's last).
    const struct {
        UINT key;
        CivilDate marked; // year 0: today, month 1: a month after today
    } steps[] = {
        {VK_LEFT, {2024, 2, 9}},   {VK_UP, {2024, 2, 2}},     {VK_UP, {2024, 1, 26}},
        {VK_RIGHT, {2024, 1, 27}}, {VK_DOWN, {2024, 2, 3}},   {VK_PRIOR, {2024, 1, 3}},
        {VK_PRIOR, {2023, 12, 3}}, {VK_NEXT, {2024, 1, 3}},   {VK_LEFT, {2024, 1, 2}},
        {VK_LEFT, {2024, 1, 1}},   {VK_LEFT, {2023, 12, 31}}, {VK_NEXT, {2024, 1, 31}},
        {VK_NEXT, {2024, 2, 29}},  {VK_HOME, {0, 0, 0}},      {VK_NEXT, {0, 1, 0}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        press(s.key);
        if (s.marked.year == 0 && s.marked.month == 0) {
            EXPECT_EQ(Shown(w), today);
        } else if (s.marked.year == 0) {
            const CivilDate next = AddMonths(today, 1);
            EXPECT_EQ(Shown(w), next) << Text(Shown(w));
        } else {
            EXPECT_EQ(Shown(w), s.marked) << Text(Shown(w));
        }
        EXPECT_TRUE(w.calendar.RedrawRequested() == false) << "drawn at once";
        // The focus came from a click: no focus rectangle until a key is
        // pressed, then one while the calendar keeps the focus.
        EXPECT_TRUE(w.calendar.ShowsFocus());
    }
    // The focus rectangle round the marked day, for the README's eyes.
    SavePicture(w.calendar.Surface().View(), "calendar-keyboard-focus");
    // With the grid hidden the keys change nothing.
    w.host.ToggleCalendar();
    const CivilDate before = Shown(w);
    press(VK_LEFT);
    press(VK_HOME);
    EXPECT_EQ(Shown(w), before);
    w.host.ToggleCalendar();
}

TEST(CalendarNavigation, AClickOnTheYearOrTheMonthGoesToToday) {
    Windows w;
    HWND calendar = w.calendar.Handle();
    const int dpi = w.calendar.Dpi();
    const CivilDate today = LocalNow().date;
    auto clickAt = [&](int designX, int designY) {
        const LPARAM at = MAKELPARAM(ScaleLength(designX, dpi), ScaleLength(designY, dpi));
        SendMessageW(calendar, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(calendar, WM_LBUTTONUP, 0, at);
    };
    // On a day and on the lunar line: the month stays.
    clickAt(50, 100);
    clickAt(40, 165);
    EXPECT_EQ(Shown(w), (CivilDate{2024, 2, 10}));
    // The year and the month.
    for (Point p : {Point{30, 30}, Point{110, 40}}) {
        SCOPED_TRACE(p.x);
        w.calendar.ShowDay({2024, 2, 10});
        clickAt(p.x, p.y);
        EXPECT_EQ(Shown(w), today);
    }
}

TEST(CalendarNavigation, TheMenuGoesToTodayAndToAChosenMonth) {
    Windows w;
    const CivilDate today = LocalNow().date;
    bool hasToday = false, hasChooser = false;
    for (const MenuItem& item : w.calendar.Menu().Items()) {
        hasToday = hasToday || (item.caption == texts::kMenuToday &&
                                item.command == static_cast<int>(CalendarCommand::Today));
        hasChooser = hasChooser || (item.caption == texts::kMenuChooseMonth &&
                                    item.command == static_cast<int>(CalendarCommand::ChooseMonth));
    }
    EXPECT_TRUE(hasToday);
    EXPECT_TRUE(hasChooser);
    w.host.RunCommand(CalendarCommand::Today);
    EXPECT_EQ(Shown(w), today);
    w.calendar.ShowMonth(1999, 12);
    ExpectMonth(w, 1999, 12);
    w.calendar.ShowMonth(today.year, today.month);
    EXPECT_EQ(Shown(w), today);
}

TEST(MonthChooser, ChoosesAYearAndAMonthAndNamesABadYear) {
    for (const texts::Language language : {texts::Language::Korean, texts::Language::English}) {
        texts::SetLanguage(language);
        SCOPED_TRACE(language == texts::Language::English ? "English" : "Korean");
        MonthChooser chooser(2024, 2);
        HWND d = chooser.Show(nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(WindowText(chooser.YearBox()), L"2024");
        EXPECT_EQ(SendMessageW(chooser.MonthList(), CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(SendMessageW(chooser.MonthList(), CB_GETCOUNT, 0, 0), 12);
        SaveScreenshot(d, language == texts::Language::English ? "month-chooser-en"
                                                               : "month-chooser-ko");
        // A year that is none: named, the dialog open, what was typed kept.
        for (const wchar_t* bad : {L"0", L"", L"10000"}) {
            SetWindowTextW(chooser.YearBox(), bad);
            test::Click(chooser.OkButton());
            ASSERT_TRUE(IsWindow(d)) << bad;
            EXPECT_EQ(WindowText(chooser.Problem()), std::wstring(texts::kChooseMonthBadYear));
            EXPECT_EQ(WindowText(chooser.YearBox()), bad);
        }
        // Mended, and Enter in the year box chooses.
        SetWindowTextW(chooser.YearBox(), L"1999");
        EXPECT_EQ(WindowText(chooser.Problem()), L"");
        SendMessageW(chooser.MonthList(), CB_SETCURSEL, 11, 0);
        SetFocus(chooser.YearBox());
        test::PressKey(d, VK_RETURN);
        EXPECT_FALSE(IsWindow(d));
        EXPECT_EQ(chooser.ModalResult(), IDOK);
        EXPECT_EQ(chooser.Year(), 1999);
        EXPECT_EQ(chooser.Month(), 12);
    }
    // Escape leaves the month as it was.
    MonthChooser chooser(2024, 2);
    HWND d = chooser.Show(nullptr);
    SetWindowTextW(chooser.YearBox(), L"1999");
    SetFocus(chooser.MonthList());
    test::PressKey(d, VK_ESCAPE);
    EXPECT_FALSE(IsWindow(d));
    EXPECT_EQ(chooser.ModalResult(), IDCANCEL);
    EXPECT_EQ(chooser.Year(), 2024);
    texts::SetLanguage(texts::Language::Korean);
}

} // namespace
} // namespace tulma
