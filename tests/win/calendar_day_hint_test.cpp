// The calendar's hover hint over its days, on a real calendar window under
// Wine: the day's text with its holidays and own days, in a face that shows
// it, following the pointer from day to day, none over empty cells, at 96
// dpi and after a move to a monitor of 144; and the return to today, which
// waits while the pointer rests on the calendar or its hint or menu is open.
#include "core/Utf8.h"
#include "win/RunningProgram.h"
#include "win/Screenshot.h"
#include "win/WidgetWindows.h"
#include "win32/base/Font.h"
#include "win32/widget/CalendarWindow.h"
#include "win32/widget/ClockWindow.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace tulma {
namespace {

struct Windows : test::WidgetWindows {
    Windows() {
        calendar.ShowDay({2026, 9, 1});
        state.SetOwnDays({{L"결혼기념일", OwnDayKind::Solar, 0, 9, 10, false, false},
                          {L"할머니 제사", OwnDayKind::Lunar, 0, 8, 20, false, true}});
        calendar.RefreshDisplay();
        clock.PaintClock(state.Current(), {13, 0, 0});
        SetWindowPos(calendar.Handle(), nullptr, 200, 200, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(calendar.Handle(), SW_SHOWNA);
    }
    ~Windows() { SetCursorPos(0, 0); }
};

// The middle of a day's cell in the window's pixels, or of a cell by place.
POINT CellMiddle(const CalendarWindow& w, int column, int row) {
    const Rect r = ScaleRect(CellRect(column, row), w.Dpi());
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT DayMiddle(const CalendarWindow& w, int day) {
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 6; ++r)
            if (w.Grid()[c - 1][r - 1] == day) return CellMiddle(w, c, r);
    ADD_FAILURE() << "day " << day << " not in the grid";
    return {};
}

// The pointer at a point of the window; `message` also as the window gets
// it over its drawn pixels, otherwise only as the pointer's place.
void PointAt(CalendarWindow& w, POINT client, bool message = true) {
    POINT screen = client;
    ClientToScreen(w.Handle(), &screen);
    SetCursorPos(screen.x, screen.y);
    if (message) SendMessageW(w.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
}

std::wstring TipText(HWND tip) {
    wchar_t text[512] = {};
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uId = 1;
    ti.lpszText = text;
    // The tool's window is the calendar's: any tool of the tip will do.
    if (SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti))) {
        ti.lpszText = text;
        SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&ti));
    }
    return text;
}

// Until the hint shows this text, or none shows when it is empty.
bool HintShows(const CalendarWindow& w, const std::wstring& text) {
    return test::WaitUntil(
        [&] {
            if (text.empty()) return !w.DayHint().Shown() && !w.HoveredDay();
            return w.DayHint().Shown() && TipText(w.DayHint().Window()) == text;
        },
        5000);
}

HFONT TipFont(const CalendarWindow& w) {
    return reinterpret_cast<HFONT>(SendMessageW(w.DayHint().Window(), WM_GETFONT, 0, 0));
}

const std::wstring kChuseok = L"2026년 9월 25일 금요일\n음력 8월 15일\n임인(壬寅)일\n추석";
const std::wstring kDayAfter = L"2026년 9월 26일 토요일\n음력 8월 16일\n계묘(癸卯)일\n추석 다음 날";
const std::wstring kOwnSolar = L"2026년 9월 10일 목요일\n음력 7월 29일\n정해(丁亥)일\n결혼기념일";
const std::wstring kOwnLunar =
    L"2026년 9월 30일 수요일\n음력 8월 20일\n정미(丁未)일\n할머니 제사 (쉬는 날)";
const std::wstring kTerm = L"2026년 9월 23일 수요일\n음력 8월 13일\n경자(庚子)일\n추분 09:05";

TEST(CalendarDayHint, ShowsTheDayUnderThePointerAndFollowsIt) {
    Windows w;
    ASSERT_EQ(w.calendar.Dpi(), 96);
    // 2026-09-01 is a Tuesday: the first row's Sunday and Monday are empty.
    struct Step {
        const char* what;
        std::optional<int> day; // or the first row's Sunday cell
        bool message;           // the window is told, not only the pointer moved
        std::wstring shown;     // empty: no hint
    } steps[] = {
        {"추석", 25, true, kChuseok},
        {"to the next day through the gap between them", 26, false, kDayAfter},
        {"an own day by the solar calendar", 10, true, kOwnSolar},
        {"an empty cell", std::nullopt, true, L""},
        {"an own day by the lunar calendar", 30, true, kOwnLunar},
        {"a solar term's day", 23, true, kTerm},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        PointAt(w.calendar, s.day ? DayMiddle(w.calendar, *s.day) : CellMiddle(w.calendar, 1, 1),
                s.message);
        ASSERT_TRUE(HintShows(w.calendar, s.shown))
            << ToUtf8(TipText(w.calendar.DayHint().Window()));
        if (s.shown.empty()) continue;
        if (s.shown == kChuseok) SaveScreenshot(w.calendar.DayHint().Window(), "day-hint-96");
        // In a face that has every character of the day's lines, Hanja included.
        EXPECT_TRUE(FontHasGlyphs(TipFont(w.calendar), s.shown));
        // Below the pointer, on the screen.
        RECT tip{};
        GetWindowRect(w.calendar.DayHint().Window(), &tip);
        POINT pointer{};
        GetCursorPos(&pointer);
        EXPECT_GT(tip.top, pointer.y);
        EXPECT_GE(tip.left, 0);
        EXPECT_LE(tip.right, GetSystemMetrics(SM_CXSCREEN));
    }
    // Off the days, onto a button, the day's hint goes; the button keeps its own.
    PointAt(w.calendar, DayMiddle(w.calendar, 25));
    ASSERT_TRUE(HintShows(w.calendar, kChuseok));
    const Rect menu = ScaleRect(CalendarButtonRects()[0], w.calendar.Dpi());
    PointAt(w.calendar, {menu.left + 2, menu.top + 2}, false);
    EXPECT_TRUE(HintShows(w.calendar, L""));
    EXPECT_EQ(HintOf(w.calendar.Button(CalendarButton::Menu).Handle()), L"메뉴");
    // Another month, or the grid hidden, takes the hint away.
    PointAt(w.calendar, DayMiddle(w.calendar, 25));
    ASSERT_TRUE(HintShows(w.calendar, kChuseok));
    w.calendar.ShowDay({2026, 10, 1});
    EXPECT_FALSE(w.calendar.DayHint().Shown());
    EXPECT_FALSE(w.calendar.HoveredDay());
    w.calendar.ShowDay({2026, 9, 1});
    w.host.ToggleCalendar();
    PointAt(w.calendar, DayMiddle(w.calendar, 25));
    EXPECT_TRUE(HintShows(w.calendar, L"")) << "no days while the grid is hidden";
    w.host.ToggleCalendar();
}

// After a move to a monitor of 144 dpi the window's pixels are unscaled
// before the hit test, and the hint's font is half as large again.
TEST(CalendarDayHint, FollowsTheWindowsScale) {
    Windows w;
    PointAt(w.calendar, DayMiddle(w.calendar, 25));
    ASSERT_TRUE(HintShows(w.calendar, kChuseok));
    LOGFONTW at96{};
    GetObjectW(TipFont(w.calendar), sizeof at96, &at96);
    RECT suggested{200, 200, 200 + 225, 200 + 300};
    SendMessageW(w.calendar.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    ASSERT_EQ(w.calendar.Dpi(), 144);
    EXPECT_FALSE(w.calendar.DayHint().Shown());
    // The cell's edges at this scale: each side of the edge between the
    // 25th and the 26th is its own day.
    const Rect c25 = ScaleRect(CellRect(6, 4), 144);
    ASSERT_EQ(w.calendar.Grid()[5][3], 25);
    const struct {
        int x;
        const std::wstring& shown;
    } sides[] = {{c25.right - 1, kChuseok}, {c25.right, kDayAfter}};
    for (const auto& side : sides) {
        PointAt(w.calendar, {side.x, (c25.top + c25.bottom) / 2});
        ASSERT_TRUE(HintShows(w.calendar, side.shown)) << side.x;
    }
    LOGFONTW at144{};
    GetObjectW(TipFont(w.calendar), sizeof at144, &at144);
    EXPECT_NEAR(std::abs(at144.lfHeight), std::abs(at96.lfHeight) * 1.5, 1.0);
    RECT back{200, 200, 350, 400};
    SendMessageW(w.calendar.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96),
                 reinterpret_cast<LPARAM>(&back));
}

// A point of the window's rectangle that its shape leaves out (between the
// digits): the pointer there is over the desktop.
std::optional<POINT> PointOffTheShape(const CalendarWindow& w) {
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    std::optional<POINT> found;
    if (GetWindowRgn(w.Handle(), shape) != ERROR) {
        const Rect cell = ScaleRect(CellRect(4, 3), w.Dpi());
        for (int y = cell.top; y < cell.bottom && !found; ++y)
            for (int x = cell.left; x < cell.right && !found; ++x)
                if (!PtInRegion(shape, x, y)) found = POINT{x, y};
    }
    DeleteObject(shape);
    return found;
}

int ShownMonth(const CalendarWindow& w) {
    return w.ShownDate().date.month;
}

// How many refreshes (ticks) it takes to return to today, up to `most`;
// `most + 1` when it stays.
int RefreshesUntilToday(CalendarWindow& w, int most) {
    const int paged = ShownMonth(w);
    for (int i = 1; i <= most; ++i) {
        w.RefreshDisplay();
        if (ShownMonth(w) != paged) return i;
    }
    return most + 1;
}

CalendarWindow* menuCalendar = nullptr;
int menuRefreshes = 0;

TEST(CalendarReturnToToday, WaitsWhileTheUserIsAtTheCalendar) {
    Windows w;
    w.state.Store().Set(&UserSettings::autoToday, true);
    const int today = LocalNow().date.month;
    ASSERT_NE(ShownMonth(w.calendar), today) << "the test pages away from today";
    const std::optional<POINT> gap = PointOffTheShape(w.calendar);
    ASSERT_TRUE(gap);
    const Rect menu = ScaleRect(CalendarButtonRects()[0], w.calendar.Dpi());
    struct Step {
        const char* what;
        std::function<void()> point;
        int refreshes; // until today, kStays when it stays for 30
    };
    constexpr int kStays = 31;
    const Step steps[] = {
        {"on a day, its hint shown",
         [&] {
             PointAt(w.calendar, DayMiddle(w.calendar, 25));
             ASSERT_TRUE(HintShows(w.calendar, kChuseok));
         },
         kStays},
        {"on a button, no hint",
         [&] {
             PointAt(w.calendar, {menu.left + 2, menu.top + 2}, false);
             ASSERT_TRUE(HintShows(w.calendar, L""));
         },
         kStays},
        {"between the digits, over the desktop",
         [&] {
             PointAt(w.calendar, *gap, false);
             ASSERT_TRUE(HintShows(w.calendar, L""));
         },
         10},
        {"off the calendar", [&] { SetCursorPos(0, 0); }, 10},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        w.calendar.ShowDay({2026, 9, 1});
        s.point();
        EXPECT_EQ(RefreshesUntilToday(w.calendar, kStays - 1), s.refreshes);
        EXPECT_EQ(ShownMonth(w.calendar), s.refreshes == kStays ? 9 : today);
    }
    // The open menu holds the month; it counts again once the menu closes.
    w.calendar.ShowDay({2026, 9, 1});
    SetCursorPos(0, 0);
    menuCalendar = &w.calendar;
    menuRefreshes = 0;
    const UINT_PTR inMenu = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        if (!menuCalendar || !menuCalendar->Menu().Handle()) return;
        menuRefreshes = RefreshesUntilToday(*menuCalendar, 30);
        menuCalendar = nullptr;
        EndMenu();
    });
    w.calendar.PopupMenu(20, 20);
    KillTimer(nullptr, inMenu);
    EXPECT_EQ(menuRefreshes, 31) << "returned while the menu was open";
    EXPECT_EQ(RefreshesUntilToday(w.calendar, 30), 10);
}

} // namespace
} // namespace tulma
