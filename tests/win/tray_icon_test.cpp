// The notification area icon under Wine, where explorer shows it in its
// "Wine System Tray" window: there with the day's solar and lunar date as
// its tip; a left click shows the hidden widget and brings a widget that is
// off every screen back to the middle of the work area; a right click opens
// the menu with "위젯 숨기기" or "위젯 보이기". Gone when the program's main window goes.
#include "win/RunningProgram.h"
#include "win/TestWindows.h"
#include "win/WidgetWindows.h"
#include "core/Texts.h"
#include "lunar/DayHint.h"
#include "win32/app/MainWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tulma {
namespace {

using test::WaitUntil;

HWND TrayWindow() {
    HWND tray = FindWindowW(nullptr, L"Wine System Tray");
    return tray && IsWindowVisible(tray) ? tray : nullptr;
}

// A real click of the mouse on the icon: Wine's tray window holds each icon
// as a child window, and the widget's is the only one.
void ClickTray(HWND tray, bool right) {
    RECT r{};
    GetWindowRect(GetWindow(tray, GW_CHILD), &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

// Closes this thread's popup menu when it shows, noting its first item.
struct MenuCloser {
    static inline CalendarPopupMenu* menu = nullptr;
    static inline std::wstring firstItem;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND shown = FindWindowW(L"#32768", nullptr);
        if (!shown || !IsWindowVisible(shown) || !menu || menu->Items().empty()) return;
        firstItem = menu->Items().front().caption;
        EndMenu();
    });
    explicit MenuCloser(CalendarPopupMenu& m) {
        menu = &m;
        firstItem.clear();
    }
    ~MenuCloser() { KillTimer(nullptr, timer); }
};

// Presses keys through the system's input in each popup menu of this thread
// as it shows, as a user with the keyboard does, and counts the menus.
struct MenuKeys {
    static inline std::vector<WORD> keys;
    static inline int menus = 0;
    static inline HWND last = nullptr;
    UINT_PTR timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND shown = FindWindowW(L"#32768", nullptr);
        if (!shown || !IsWindowVisible(shown)) {
            last = nullptr;
            return;
        }
        if (shown == last) return;
        last = shown;
        ++menus;
        std::vector<INPUT> in;
        for (WORD key : keys)
            for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
                INPUT i{};
                i.type = INPUT_KEYBOARD;
                i.ki.wVk = key;
                i.ki.dwFlags = up;
                in.push_back(i);
            }
        SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    });
    explicit MenuKeys(std::vector<WORD> k) {
        keys = std::move(k);
        menus = 0;
        last = nullptr;
    }
    ~MenuKeys() { KillTimer(nullptr, timer); }
};

class TrayIconTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ForgetProgramRegistry();
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"isAutoStartUp", REG_SZ, L"FALSE",
                        6 * sizeof(wchar_t));
        // A Korean user, whatever the language of the test's Windows.
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"isEnglish", REG_SZ, L"FALSE",
                        6 * sizeof(wchar_t));
        main_.SetProgram(&windows_.host);
        main_.Show();
        ASSERT_TRUE(WaitUntil([this] { return main_.TrayIcon() && TrayWindow(); }, 10000));
    }
    // Last to go: the calendar saves its settings as it is destroyed.
    struct RegistryCleaner {
        ~RegistryCleaner() { test::ForgetProgramRegistry(); }
    } cleaner_;
    test::WidgetWindows windows_;
    MainWindow main_{windows_.app, L"main"};
};

TEST_F(TrayIconTest, ShownWithTheDaysDatesAsItsTip) {
    ASSERT_TRUE(main_.TrayIcon()->Shown());
    EXPECT_EQ(main_.TrayIcon()->Tip(), DateTip(LocalNow().date));
}

// The icon's picture at the system's small-icon size for each scale.
TEST_F(TrayIconTest, IconFollowsTheScale) {
    for (const int dpi : {144, 192, 96}) {
        SCOPED_TRACE(dpi);
        RECT r{};
        GetWindowRect(main_.Handle(), &r);
        SendMessageW(main_.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&r));
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(main_.TrayIcon()->Icon(), &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof colour, &colour);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        EXPECT_EQ(colour.bmWidth, SystemMetricForDpi(SM_CXSMICON, dpi));
    }
}

TEST_F(TrayIconTest, LeftClickShowsTheWidgetOnAScreen) {
    HWND calendar = windows_.calendar.Handle();
    const struct {
        const char* name;
        bool hide;
        POINT at; // where the calendar is put first
    } cases[] = {
        {"hidden", true, {200, 200}},
        {"off every screen", false, {-5000, -5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowPos(calendar, nullptr, c.at.x, c.at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        if (c.hide) main_.SetWidgetShown(false);
        ClickTray(TrayWindow(), false);
        ASSERT_TRUE(WaitUntil(
            [&] {
                RECT r{};
                GetWindowRect(calendar, &r);
                return IsWindowVisible(calendar) && MonitorFromRect(&r, MONITOR_DEFAULTTONULL);
            },
            5000));
        EXPECT_TRUE(main_.WidgetShown());
        EXPECT_TRUE(IsWindowVisible(windows_.clock.Handle()));
    }
}

// Its first item says what a click on it does: hide the shown widget, show
// the hidden one.
TEST_F(TrayIconTest, RightClickOpensTheMenu) {
    const struct {
        bool shown;
        const wchar_t* first;
    } cases[] = {{true, L"위젯 숨기기"}, {false, L"위젯 보이기"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        main_.SetWidgetShown(c.shown);
        MenuCloser closer(windows_.calendar.Menu());
        ClickTray(TrayWindow(), true);
        EXPECT_TRUE(WaitUntil([] { return !MenuCloser::firstItem.empty(); }, 5000));
        EXPECT_EQ(MenuCloser::firstItem, c.first);
        // Afterwards the calendar's own menu is as it was.
        EXPECT_EQ(windows_.calendar.Menu().Items().front().caption, texts::kMenuCompose.Get());
    }
}

// The menu key (or Shift+F10) on the icon opens its menu, as the shell
// tells it (WM_CONTEXTMENU); in the menu the arrow keys and Enter choose,
// whether the widget is shown or hidden. A right click, whose release comes
// before the same WM_CONTEXTMENU, opens one menu.
TEST_F(TrayIconTest, TheMenuWorksWithTheKeys) {
    auto post = [this](LPARAM event) {
        PostMessageW(main_.Handle(), MainWindow::kTrayMessage, MainWindow::kTrayIconId, event);
    };
    // Every event posted has been handled and no menu is open.
    auto settled = [this] {
        MSG m;
        HWND menu = FindWindowW(L"#32768", nullptr);
        return !PeekMessageW(&m, main_.Handle(), MainWindow::kTrayMessage, MainWindow::kTrayMessage,
                             PM_NOREMOVE) &&
               !(menu && IsWindowVisible(menu));
    };
    for (const bool shownBefore : {true, false}) {
        SCOPED_TRACE(shownBefore);
        main_.SetWidgetShown(shownBefore);
        MenuKeys keys({VK_DOWN, VK_RETURN}); // the first item: show or hide the widget
        post(WM_CONTEXTMENU);
        EXPECT_TRUE(
            WaitUntil([&] { return main_.WidgetShown() != shownBefore && settled(); }, 5000));
        EXPECT_EQ(MenuKeys::menus, 1);
        EXPECT_EQ(IsWindowVisible(windows_.calendar.Handle()) != FALSE, !shownBefore);
    }
    MenuKeys keys({VK_ESCAPE});
    for (LPARAM event : {LPARAM{WM_RBUTTONDOWN}, LPARAM{WM_RBUTTONUP}, LPARAM{WM_CONTEXTMENU}})
        post(event);
    EXPECT_TRUE(WaitUntil([&] { return MenuKeys::menus > 0 && settled(); }, 5000));
    EXPECT_EQ(MenuKeys::menus, 1);
}

} // namespace
} // namespace tulma
