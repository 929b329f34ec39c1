// The widget at other display scales. Under Wine the system scale is
// HKCU\Control Panel\Desktop LogPixels, read by every new process: the test
// runs its AtSystemScale cases in a process of its own at 120, 144 and 192
// dpi, and the real program at each of them. A move to a monitor of another
// scale cannot happen under Wine; it is driven through WM_DPICHANGED.
#include "support/StoredDays.h"
#include "core/Texts.h"
#include "core/Utf8.h"
#include "settings/OwnDaysStore.h"
#include "settings/SettingsStore.h"
#include "support/MemoryHive.h"
#include "support/NoWindow.h"
#include "win/RunningProgram.h"
#include "win/Screenshot.h"
#include "win/SystemScale.h"
#include "win/TestWindows.h"
#include "win/WidgetWindows.h"
#include "win32/base/Region.h"
#include "win32/base/WinRect.h"
#include "win32/dialogs/AboutBox.h"
#include "win32/dialogs/EventForm.h"
#include "win32/dialogs/OptionsDialog.h"
#include "win32/dialogs/WallpaperComposerDialog.h"
#include "win32/widget/CalendarWindow.h"
#include "win32/widget/ClockWindow.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace tulma {
namespace {

using test::WindowText;

constexpr wchar_t kScaleVariable[] = L"TULMA_SCALE_UNDER_TEST";

struct Windows : test::WidgetWindows {
    Windows() {
        calendar.ShowDay({2024, 2, 10});
        calendar.RefreshDisplay();
        clock.PaintClock(state.Current(), {13, 0, 0});
    }
};

SIZE ClientSize(HWND w) {
    RECT r{};
    GetClientRect(w, &r);
    return {r.right, r.bottom};
}

RECT InParent(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

GdiRegion WindowRegion(HWND hwnd) {
    GdiRegion r(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(hwnd, r.Get()) == ERROR) r.Reset();
    return r;
}

// The shape the window must have: its drawn pixels widened by the outline
// (one pixel per 96 dpi, rounded), and the given rectangles.
bool ShapeIsTheDrawing(HWND hwnd, WinGdiCanvas& surface, int dpi,
                       const std::vector<Rect>& buttons = {}) {
    GdiRegion actual = WindowRegion(hwnd);
    GdiRegion expected = BitmapToRegion(surface.Bitmap(), 0, 0, ScaleLineWidth(1, dpi));
    if (!actual || !expected) return false;
    AddRectsToRegion(expected.Get(), buttons);
    return EqualRgn(actual.Get(), expected.Get()) != FALSE;
}

std::vector<Rect> ScaledShapeButtons(int dpi) {
    std::vector<Rect> buttons = CalendarShapeButtons(true);
    for (Rect& b : buttons)
        b = ScaleRect(b, dpi);
    return buttons;
}

// The box around the pixels of one colour (a COLORREF) in a picture.
Rect InkBox(const PixelView& v, Colour colour) {
    const std::uint32_t px = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    Rect box{v.width, v.height, -1, -1};
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
            if ((v.pixels[y * v.stride + x] & 0xFFFFFF) == px) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// How many drawn pixels differ from the 96-dpi picture stretched to the
// same size: a stretched picture would differ in none.
int DifferencesFromStretched(const PixelView& scaled, const PixelView& design, int& drawn) {
    int differences = 0;
    drawn = 0;
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x) {
            const std::uint32_t s = scaled.pixels[y * scaled.stride + x] & 0xFFFFFF;
            const int dx = x * design.width / scaled.width, dy = y * design.height / scaled.height;
            const std::uint32_t d = design.pixels[dy * design.stride + dx] & 0xFFFFFF;
            drawn += s != 0;
            differences += s != d;
        }
    return differences;
}

// The calendar and the clock at `dpi`, whether the system said it or a
// WM_DPICHANGED did: sizes, the clock above, the buttons, the shapes, and
// glyphs drawn at their size there.
void ExpectWindowsAtScale(Windows& w, int dpi) {
    EXPECT_EQ(w.calendar.Dpi(), dpi);
    EXPECT_EQ(w.clock.Dpi(), dpi);
    const SIZE calendar = ClientSize(w.calendar.Handle()), clock = ClientSize(w.clock.Handle());
    EXPECT_EQ(calendar.cx, ScaleLength(150, dpi));
    EXPECT_EQ(calendar.cy, ScaleLength(200, dpi));
    // The clock as wide as its widest time needs, at least its design width.
    EXPECT_GE(clock.cx, ScaleLength(150, dpi));
    EXPECT_EQ(clock.cx, w.clock.Surface().Width());
    EXPECT_EQ(clock.cy, ScaleLength(35, dpi));
    EXPECT_EQ(w.calendar.Surface().Width(), calendar.cx);
    EXPECT_EQ(w.clock.Surface().Height(), clock.cy);
    for (int i = 0; i < kCalendarButtonCount; ++i) {
        SCOPED_TRACE(i);
        const Rect expected = ScaleRect(CalendarButtonRects()[static_cast<size_t>(i)], dpi);
        HWND button = w.calendar.Button(static_cast<CalendarButton>(i)).Handle();
        EXPECT_EQ(ToRect(InParent(button)), expected);
        // The whole button takes the pointer.
        EXPECT_EQ(ChildWindowFromPoint(w.calendar.Handle(), {expected.right - 1, expected.top}),
                  button);
    }
    EXPECT_TRUE(
        ShapeIsTheDrawing(w.calendar.Handle(), w.calendar.Surface(), dpi, ScaledShapeButtons(dpi)));
    int clockDrawn = 0, clockOutside = 0;
    EXPECT_EQ(test::ClockShapeMismatches(w.clock, ScaleLineWidth(1, dpi), clockDrawn, clockOutside),
              0);
    EXPECT_GT(clockDrawn, 100);

    // The year's glyphs at their size here, not the 96-dpi picture stretched.
    WinGdiCanvas design(kCalendarWidth, kCalendarHeight);
    const UserSettings& s = w.state.Current();
    PaintCalendar(design, w.calendar.ShownDate().date, LocalNow().date, w.calendar.Grid(),
                  w.calendar.Marks(), s, LunarLineDate);
    const Rect small = InkBox(design.View(), s.yearColour);
    const Rect big = InkBox(w.calendar.Surface().View(), s.yearColour);
    const double ratio = dpi / 96.0;
    EXPECT_NEAR(big.right - big.left, (small.right - small.left) * ratio, 3 + ratio);
    EXPECT_NEAR(big.bottom - big.top, (small.bottom - small.top) * ratio, 3 + ratio);
    if (dpi != kDesignDpi) {
        int drawn = 0;
        const int differences =
            DifferencesFromStretched(w.calendar.Surface().View(), design.View(), drawn);
        EXPECT_GT(differences, drawn / 10) << "of " << drawn << " drawn pixels";
    }
}

// --- at the system scale, in a process of its own

int ScaleUnderTest() {
    return test::ScaleOfThisRun(kScaleVariable);
}

class AtSystemScale : public ::testing::Test {
  protected:
    void SetUp() override {
        dpi = ScaleUnderTest();
        if (!dpi) GTEST_SKIP() << "run by DisplayScale.EveryScaleInAProcessOfItsOwn";
        ASSERT_EQ(SystemDpi(), dpi) << "Wine's LogPixels reaches the program";
    }
    int dpi = 0;
};

TEST_F(AtSystemScale, CalendarAndClock) {
    Windows w;
    ExpectWindowsAtScale(w, dpi);
    // A fixed day and time, so two builds' pictures can be compared pixel for pixel.
    SavePicture(w.calendar.Surface().View(), "calendar-" + std::to_string(dpi));
    SavePicture(w.clock.Surface().View(), "clock-" + std::to_string(dpi));
}

// Only a window location (NormPos) saved at `dpi` in the settings.
void StoreLocation(const std::wstring& norm, int dpi) {
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    const DWORD zero = 0, ppi = static_cast<DWORD>(dpi);
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"FormVersion", REG_DWORD, &zero, 4);
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"PixelsPerInch", REG_DWORD, &ppi, 4);
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"NormPos", REG_SZ, norm.c_str(),
                    static_cast<DWORD>((norm.size() + 1) * sizeof(wchar_t)));
}

// A stored location that put the clock and the move button above the screen
// is brought onto it, with the clock's height at this scale.
TEST_F(AtSystemScale, RestoredLocationKeepsTheClockOnTheScreen) {
    StoreLocation(L"100,-50,250,150", dpi);
    {
        Windows w;
        w.host.Show();
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        GetMonitorInfoW(MonitorFromWindow(w.calendar.Handle(), MONITOR_DEFAULTTONEAREST), &mi);
        ASSERT_TRUE(test::WaitUntil(
            [&] {
                RECT clk{};
                GetWindowRect(w.clock.Handle(), &clk);
                return clk.top == mi.rcWork.top;
            },
            5000))
            << "the clock at the top of the work area";
        RECT cal{}, clk{};
        GetWindowRect(w.calendar.Handle(), &cal);
        GetWindowRect(w.clock.Handle(), &clk);
        EXPECT_EQ(cal.left, 100);
        EXPECT_EQ(cal.top, mi.rcWork.top + ScaleLength(35, dpi));
        EXPECT_EQ(clk.bottom, cal.top);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
}

// A location saved at 96 dpi is not dropped at another scale: the calendar,
// now its size at this scale, has its middle where the saved one had it.
TEST_F(AtSystemScale, LocationSavedAtAnotherScaleKeepsItsPlace) {
    StoreLocation(L"400,300,550,500", 96);
    {
        Windows w;
        w.host.Show();
        RECT cal{};
        GetWindowRect(w.calendar.Handle(), &cal);
        EXPECT_EQ(cal.right - cal.left, ScaleLength(150, dpi));
        EXPECT_NEAR((cal.left + cal.right) / 2.0, 475, 1.0);
        EXPECT_NEAR((cal.top + cal.bottom) / 2.0, 400, 1.0);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
}

int TextWidth(HWND control, const std::wstring& text) {
    WindowDC dc(control);
    SelectGuard font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// Every caption of the dialog's labels, boxes and buttons within its control.
void ExpectTextsFit(HWND dialog, int dpi) {
    struct Visit {
        HWND dialog;
        int dpi;
        int checked = 0;
    } visit{dialog, dpi};
    EnumChildWindows(
        dialog,
        [](HWND c, LPARAM lp) -> BOOL {
            auto& v = *reinterpret_cast<Visit*>(lp);
            wchar_t cls[32] = {};
            GetClassNameW(c, cls, 32);
            const std::wstring text = WindowText(c);
            const LONG style = GetWindowLongW(c, GWL_STYLE);
            if (text.empty() || GetParent(c) != v.dialog) return TRUE;
            const bool label = _wcsicmp(cls, L"Static") == 0;
            const bool button = _wcsicmp(cls, L"Button") == 0;
            if (!label && !button) return TRUE;
            const int type = style & BS_TYPEMASK;
            if (button && type == BS_OWNERDRAW) return TRUE; // their glyphs are checked below
            const int width = ClientSize(c).cx;
            // A check box's text follows its box and a gap.
            const bool hasBox = type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON;
            const int box = hasBox ? ScaleLength(13 + 6, v.dpi) : 0;
            EXPECT_LE(TextWidth(c, text) + box, width) << ToUtf8(text);
            ++v.checked;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&visit));
    EXPECT_GT(visit.checked, 0);
}

// Every control within the client area, none over another one shown.
void ExpectControlsWithinAndApart(HWND d) {
    struct Within {
        HWND dialog;
        SIZE client;
        std::vector<RECT> shown;
    } within{d, ClientSize(d), {}};
    EnumChildWindows(
        d,
        [](HWND ch, LPARAM lp) -> BOOL {
            Within& w = *reinterpret_cast<Within*>(lp);
            if (GetParent(ch) != w.dialog) return TRUE;
            const RECT r = InParent(ch);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= w.client.cx &&
                        r.bottom <= w.client.cy)
                << r.left << "," << r.top << "," << r.right << "," << r.bottom;
            if (GetWindowLongW(ch, GWL_STYLE) & WS_VISIBLE) {
                for (const RECT& other : w.shown) {
                    RECT both{};
                    EXPECT_FALSE(IntersectRect(&both, &r, &other))
                        << r.left << "," << r.top << " over " << other.left << "," << other.top;
                }
                w.shown.push_back(r);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&within));
}

// A list's items (`items`, asked with `message`) taller than its font's characters.
void ExpectItemsTallerThanTheFont(HWND list, HFONT font, UINT message,
                                  std::initializer_list<WPARAM> items) {
    WindowDC dc(list);
    SelectGuard selected(dc.Get(), font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.Get(), &tm);
    for (WPARAM item : items)
        EXPECT_GT(SendMessageW(list, message, item, 0), tm.tmHeight) << item;
}

// Wine draws into a window's own surface and hands it to the X server
// later: the screen shows the window once a few of its pixels there are
// the ones the window drew (its frame's corner is never black).
bool ScreenShowsWindow(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    const POINT points[] = {{2, 2}, {r.right / 2, r.bottom / 2}, {r.right - 3, r.bottom - 3}};
    HDC own = GetDC(window);
    HDC screen = GetDC(nullptr);
    bool same = true;
    for (POINT p : points) {
        POINT at = p;
        ClientToScreen(window, &at);
        const COLORREF drawn = GetPixel(own, p.x, p.y);
        same = same && drawn == GetPixel(screen, at.x, at.y);
    }
    same = same && GetPixel(screen, 0, 0) != CLR_INVALID &&
           GetPixel(own, points[0].x, points[0].y) != RGB(0, 0, 0);
    ReleaseDC(nullptr, screen);
    ReleaseDC(window, own);
    return same;
}

// The dialog as drawn at this scale, shown above the others for the moment
// of the picture, so a change of code can be checked to draw the same pixels.
void SaveDialogScreenshot(HWND dialog, const std::string& name, int dpi) {
    if (!std::getenv("TULMA_SCREENSHOT_DIR")) return;
    const bool shown = IsWindowVisible(dialog) != FALSE;
    const bool topmost = (GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    constexpr UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (!shown) ShowWindow(dialog, SW_SHOWNOACTIVATE);
    SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, keep);
    UpdateWindow(dialog);
    EXPECT_TRUE(test::WaitUntil([dialog] { return ScreenShowsWindow(dialog); }, 5000)) << name;
    SaveScreenshot(dialog, ("scale-" + std::to_string(dpi) + "-" + name).c_str());
    if (!topmost) SetWindowPos(dialog, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    if (!shown) ShowWindow(dialog, SW_HIDE);
}

// In both languages: the English captions are longer.
TEST_F(AtSystemScale, DialogsAreTheirScaledSizeAndTheirTextsFit) {
    for (const texts::Language language : {texts::Language::Korean, texts::Language::English}) {
        const std::string languageName = language == texts::Language::English ? "en" : "ko";
        SCOPED_TRACE(languageName);
        texts::SetLanguage(language);
        MemoryHive hive;
        NoWindow window;
        SettingsStore store{hive, window, {}};
        // The own days' page with a day in each form, the longest date first.
        const std::vector<OwnDay> days = {
            {L"할아버지 제사", OwnDayKind::Lunar, 0, 12, 30, true, true},
            {L"회사 창립일", OwnDayKind::Solar, 0, 11, 25, false, false},
            {L"임시공휴일", OwnDayKind::Once, 2026, 10, 10, false, true},
        };
        ASSERT_EQ(SaveOwnDays(hive, days), L"");
        class NoShell : public AddressOpener {
            void Open(std::wstring_view) override {}
        } shell;
        // The calendars' page with a long feed name and one switched off.
        CalendarsServices calendars;
        calendars.calendars = {
            {L"00000000000000AA", L"https://calendar.google.com/calendar/ical/secret/basic.ics",
             L"", L"대한민국 공휴일 (Public holidays in South Korea)", 0x000000FF, true, true,
             kNoEventReminder, L"", L""},
            {L"00000000000000BB", L"https://outlook.office365.com/owa/calendar/secret/cal.ics",
             L"회사 (Work)", L"", 0x00D77800, false, false, 1440, L"", L""},
        };
        calendars.refresh = [](const CalendarSubscription&) {};
        auto options = std::make_unique<OptionsDialog>(
            store, hive, test::StoredDaysIn(hive), L"C:\\TulmaCalendar.exe",
            OptionsDialog::ColourChooser{}, OwnDaysServices{}, std::move(calendars));
        auto about = std::make_unique<AboutBox>(shell);
        WallpaperComposerServices services;
        services.messageBox = [](HWND, const std::wstring&, const std::wstring&, UINT) {
            return IDOK;
        };
        auto composer = std::make_unique<WallpaperComposerDialog>(store, services);
        // The event form with a long calendar name, new and being changed.
        const std::vector<WritableCalendar> writable = {
            {"a", L"Nextcloud · 회사 일정 (Work calendar)", 0x00AA00},
            {"b", L"iCloud · 집", 0x3366CC}};
        auto eventForm = std::make_unique<EventForm>(
            EventFormModel(writable, CivilDate{2027, 1, 5}, {{2027, 1, 5}, 9, 0, 0, 0}, "a"));
        auto changeForm =
            std::make_unique<EventForm>(EventFormModel(writable,
                                                       EventFields{L"주간 회의",
                                                                   false,
                                                                   {{2027, 1, 5}, 9, 0, 0, 0},
                                                                   {{2027, 1, 5}, 10, 0, 0, 0},
                                                                   EventReminder::Minutes30},
                                                       "a"));
        auto scope = std::make_unique<EventScopeQuestion>();
        struct Case {
            const char* name;
            std::function<HWND()> create;
            SIZE design;
        };
        const std::vector<Case> cases = {
            {"options", [&] { return options->Create(nullptr); }, {478, 459}},
            {"about", [&] { return about->Create(nullptr); }, {509, 286}},
            {"composer", [&] { return composer->Create(nullptr); }, {816, 649}},
            {"event form", [&] { return eventForm->Create(nullptr); }, {344, 236}},
            {"event form, changing", [&] { return changeForm->Create(nullptr); }, {344, 236}},
            {"repeating event", [&] { return scope->Create(nullptr); }, {360, 96}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            HWND d = c.create();
            ASSERT_NE(d, nullptr);
            const SIZE client = ClientSize(d);
            MONITORINFO mi{};
            mi.cbSize = sizeof mi;
            GetMonitorInfoW(MonitorFromWindow(d, MONITOR_DEFAULTTONEAREST), &mi);
            RECT frame{};
            GetWindowRect(d, &frame);
            if (ScaleLength(c.design.cy, dpi) + 40 < mi.rcWork.bottom - mi.rcWork.top) {
                EXPECT_EQ(client.cx, ScaleLength(c.design.cx, dpi));
                EXPECT_EQ(client.cy, ScaleLength(c.design.cy, dpi));
            } else {
                // Larger than the screen: within the work area, the view smaller.
                EXPECT_LE(frame.right - frame.left, mi.rcWork.right - mi.rcWork.left);
                EXPECT_LE(frame.bottom - frame.top, mi.rcWork.bottom - mi.rcWork.top);
            }
            ExpectControlsWithinAndApart(d);
            ExpectTextsFit(d, dpi);
            SaveDialogScreenshot(d, languageName + "-" + c.name, dpi);
        }
        // The options' other pages, the own days' with a day chosen, so its next
        // date is shown too, and the calendars' with one chosen and its state line.
        SendMessageW(options->DaysPage().OwnDayList(), LB_SETCURSEL, 0, 0);
        options->DaysPage().OnOwnDayChosen();
        SendMessageW(options->CalendarsPage().CalendarList(), LB_SETCURSEL, 0, 0);
        options->CalendarsPage().OnCalendarChosen();
        options->CalendarsPage().SetStatusText(L"00000000000000AA",
                                               L"오늘 14:05에 새로 고침 · 일정 132개");
        struct Page {
            const char* name;
            const char* shot;
            void (OptionsDialog::*show)();
        } pages[] = {{"colours", "colours", &OptionsDialog::ShowColourPage},
                     {"own days", "own-days", &OptionsDialog::ShowOwnDaysPage},
                     {"calendars", "calendars", &OptionsDialog::ShowCalendarsPage}};
        for (const Page& p : pages) {
            SCOPED_TRACE(p.name);
            ((*options).*p.show)();
            ExpectControlsWithinAndApart(options->Handle());
            ExpectTextsFit(options->Handle(), dpi);
            SaveDialogScreenshot(options->Handle(), languageName + "-options-" + p.shot, dpi);
        }
        EXPECT_NE(WindowText(options->DaysPage().NextOccurrenceLabel()), L"");
        ExpectItemsTallerThanTheFont(options->DaysPage().OwnDayList(), options->DialogFont(),
                                     LB_GETITEMHEIGHT, {0});
        ExpectItemsTallerThanTheFont(options->CalendarsPage().CalendarList(), options->DialogFont(),
                                     LB_GETITEMHEIGHT, {0});

        // The options' own buttons: glyph, gap and caption within each.
        for (HWND b : {options->OkButton(), options->CancelButton(), options->DefaultsButton()}) {
            EXPECT_LE(TextWidth(b, WindowText(b)) + ScaleLength(18 + 4, dpi) + ScaleLength(8, dpi),
                      ClientSize(b).cx)
                << ToUtf8(WindowText(b));
        }
        ExpectItemsTallerThanTheFont(options->ColourPage().TemplateList(), options->DialogFont(),
                                     CB_GETITEMHEIGHT, {static_cast<WPARAM>(-1), 0});
        // Every line of the notice within its box.
        {
            HWND notice = about->NoticeBox();
            const LRESULT margins = SendMessageW(notice, EM_GETMARGINS, 0, 0);
            const int room = ClientSize(notice).cx - LOWORD(margins) - HIWORD(margins);
            const int lines = static_cast<int>(SendMessageW(notice, EM_GETLINECOUNT, 0, 0));
            EXPECT_EQ(lines, 12);
            for (int i = 0; i < lines; ++i) {
                wchar_t buf[256] = {};
                *reinterpret_cast<WORD*>(buf) = 255;
                const LRESULT n =
                    SendMessageW(notice, EM_GETLINE, i, reinterpret_cast<LPARAM>(buf));
                EXPECT_LE(TextWidth(notice, std::wstring(buf, static_cast<size_t>(n))), room) << i;
            }
        }
    }
    texts::SetLanguage(texts::Language::Korean);
}

// --- the scales, each in a process of its own

// The real program at the system scale: per-monitor aware, its windows at
// their scaled sizes, the clock directly above the calendar, the shape
// within the window and holding the buttons.
void ExpectProgramAtScale(int dpi) {
    test::RunningProgram program(test::ProgramUnderTest());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitForWindows(20000));
    HWND calendar = program.Window(test::RunningProgram::kCalendarClass);
    HWND clock = program.Window(test::RunningProgram::kClockClass);
    ASSERT_TRUE(test::WaitUntil(
        [&] { return WindowRegion(calendar) && test::ShapedByTheKey(clock); }, 10000));
    const SIZE c = ClientSize(calendar), k = ClientSize(clock);
    EXPECT_EQ(c.cx, ScaleLength(150, dpi));
    EXPECT_EQ(c.cy, ScaleLength(200, dpi));
    EXPECT_GE(k.cx, ScaleLength(150, dpi));
    EXPECT_EQ(k.cy, ScaleLength(35, dpi));
    RECT cal{}, clk{};
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            GetWindowRect(calendar, &cal);
            GetWindowRect(clock, &clk);
            return clk.bottom == cal.top;
        },
        10000))
        << "the clock sits on the calendar";
    EXPECT_EQ(clk.left, cal.left);
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(calendar)),
              DPI_AWARENESS_PER_MONITOR_AWARE);
    GdiRegion shape = WindowRegion(calendar);
    RECT box{};
    GetRgnBox(shape.Get(), &box);
    EXPECT_GE(box.left, -2);
    EXPECT_LE(box.right, c.cx + 2);
    for (const Rect& b : ScaledShapeButtons(dpi)) {
        EXPECT_TRUE(PtInRegion(shape.Get(), b.left, b.top));
        EXPECT_TRUE(PtInRegion(shape.Get(), b.right - 1, b.bottom - 1));
    }
}

TEST(DisplayScale, EveryScaleInAProcessOfItsOwn) {
    if (ScaleUnderTest()) GTEST_SKIP() << "the scale's own process";
    test::SystemScale restore;
    for (int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        test::SystemScale::Set(static_cast<DWORD>(dpi));
        EXPECT_EQ(test::RunSelfAtScale(kScaleVariable, dpi, L"AtSystemScale.*"), 0);
        // At 96 the other tests run the program.
        if (dpi != kDesignDpi) ExpectProgramAtScale(dpi);
    }
}

// --- a move to a monitor of another scale

TEST(DisplayScale, MonitorChangeRedrawsAtTheNewScaleAndBack) {
    if (ScaleUnderTest()) GTEST_SKIP() << "the scale's own process";
    ASSERT_EQ(SystemDpi(), kDesignDpi);
    Windows w;
    auto hintFontHeight = [&w] {
        HWND tip = HintWindow(w.calendar.Button(CalendarButton::Menu).Handle());
        LOGFONTW lf{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    };
    const LONG hintAt96 = hintFontHeight();
    ASSERT_GT(hintAt96, 0);
    const PixelView before = w.calendar.Surface().View();
    const std::vector<std::uint32_t> designPixels(before.pixels,
                                                  before.pixels + before.width * before.height);
    // Windows suggests a rectangle of the new scale's size where the window
    // is to go; the base takes it, the clock follows.
    RECT suggested{310, 320, 310 + 225, 320 + 300};
    SendMessageW(w.calendar.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT cal{}, clk{};
    GetWindowRect(w.calendar.Handle(), &cal);
    GetWindowRect(w.clock.Handle(), &clk);
    EXPECT_TRUE(EqualRect(&cal, &suggested));
    EXPECT_EQ(clk.left, 310);
    EXPECT_EQ(clk.bottom, 320);
    ExpectWindowsAtScale(w, 144);
    EXPECT_NEAR(hintFontHeight(), hintAt96 * 1.5, 1.0) << "the hints' font";

    // Dragging at this scale: the clock's height above, a 15-pixel snap.
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(MonitorFromWindow(w.calendar.Handle(), MONITOR_DEFAULTTONEAREST), &mi);
    for (int gap : {14, 15}) {
        SCOPED_TRACE(gap);
        SetWindowPos(w.calendar.Handle(), nullptr, 400, 400, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        HWND move = w.calendar.Button(CalendarButton::Move).Handle();
        const int toX = mi.rcWork.right - 225 - gap;
        SendMessageW(move, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageW(move, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5 + toX - 400, 5));
        SendMessageW(move, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        GetWindowRect(w.calendar.Handle(), &cal);
        GetWindowRect(w.clock.Handle(), &clk);
        EXPECT_EQ(cal.left, gap < 15 ? mi.rcWork.right - 225 : toX);
        EXPECT_EQ(clk.left, cal.left);
        EXPECT_EQ(clk.top, cal.top - 53);
    }

    // Back on a 96-dpi monitor every pixel is as before.
    RECT back{300, 300, 450, 500};
    SendMessageW(w.calendar.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96),
                 reinterpret_cast<LPARAM>(&back));
    ExpectWindowsAtScale(w, 96);
    const PixelView after = w.calendar.Surface().View();
    ASSERT_EQ(after.width * after.height, before.width * before.height);
    EXPECT_TRUE(std::equal(designPixels.begin(), designPixels.end(), after.pixels));
}

// A dialog moved to a monitor of another scale takes its scaled size and
// lays its controls out again, in fonts of that scale.
TEST(DisplayScale, DialogsFollowAMonitorChange) {
    if (ScaleUnderTest()) GTEST_SKIP() << "the scale's own process";
    MemoryHive hive;
    NoWindow window;
    SettingsStore store{hive, window, {}};
    class NoShell : public AddressOpener {
        void Open(std::wstring_view) override {}
    } shell;
    OptionsDialog options(store, hive, test::StoredDaysIn(hive), L"C:\\TulmaCalendar.exe");
    AboutBox about(shell);
    WallpaperComposerServices services;
    services.messageBox = [](HWND, const std::wstring&, const std::wstring&, UINT) { return IDOK; };
    WallpaperComposerDialog composer(store, services);
    auto fontHeight = [](HWND c) {
        LOGFONTW lf{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    };
    struct Case {
        const char* name;
        HWND dialog;
        std::function<int()> dpi;
        SIZE design;
        HWND control;     // a control and its place at 96 dpi
        Rect designPlace; // (the composer's OK: from the right and bottom edges)
        HWND text;        // a control in the dialog's font and its height at 96 dpi
        int fontHeight;
    };
    const std::vector<Case> cases = {
        {"options",
         options.Create(nullptr),
         [&] { return options.Dpi(); },
         {478, 459},
         options.OkButton(),
         {393, 426, 468, 451},
         options.BasicPage().SwitchBox(&UserSettings::english),
         11},
        {"about",
         about.Create(nullptr),
         [&] { return about.Dpi(); },
         {509, 286},
         about.OkButton(),
         {289, 256, 361, 282},
         about.OkButton(),
         12},
        {"composer",
         composer.Create(nullptr),
         [&] { return composer.Dpi(); },
         {816, 649},
         composer.Control(IDOK),
         {732, 616, 807, 641},
         composer.Control(IDOK),
         11},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.dialog, nullptr) << c.name;
        for (int dpi : {144, 96}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << dpi);
            RECT now{};
            GetWindowRect(c.dialog, &now);
            RECT suggested{now.left, now.top, now.left + 10, now.top + 10};
            SendMessageW(c.dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(&suggested));
            EXPECT_EQ(c.dpi(), dpi);
            const SIZE client = ClientSize(c.dialog);
            EXPECT_EQ(client.cx, ScaleLength(c.design.cx, dpi));
            EXPECT_EQ(client.cy, ScaleLength(c.design.cy, dpi));
            const RECT place = InParent(c.control);
            if (c.dialog == composer.Handle()) {
                EXPECT_EQ(client.cx - place.left, ScaleLength(816 - 732, dpi));
                EXPECT_EQ(client.cy - place.top, ScaleLength(649 - 616, dpi));
                EXPECT_EQ(place.right - place.left, ScaleLength(75, dpi));
            } else {
                EXPECT_EQ(ToRect(place), ScaleRect(c.designPlace, dpi));
            }
            EXPECT_EQ(fontHeight(c.text), ScaleLength(c.fontHeight, dpi));
        }
    }
    EXPECT_EQ(SendMessageW(options.BasicPage().OpacitySlider(), TBM_GETTHUMBLENGTH, 0, 0), 15);
}

} // namespace
} // namespace tulma
