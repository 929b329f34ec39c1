// The calendar's bar popup menu opened on a real window: the strip's pixels,
// the caption, a second popup, a hover redraw and commands chosen with the
// keyboard.
#include "win32/widget/CalendarPopupMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace tulma {
namespace {

// Opens the real popup menu on a plain owner window and checks, while it is open, what is on the
// screen and which command comes back. Popup does not return until the menu closes, so the checks
// run from timers: the menu's own message loop delivers them to OwnerProc, which calls the
// callback a test left in a global. The callbacks measure captured screen pixels, post keys or end
// the menu, and PopupAndThen hands the chosen command back to the test. The command numbers are
// distinct and nonzero, because 0 means that nothing was chosen.
constexpr int kWallpaper = 201, kOptions = 202, kHelp = 203, kCommunity = 204, kAbout = 205,
              kExit = 206, kToday = 207, kChooseMonth = 208;

// Null outside a test's SetUp and TearDown, since OwnerProc also receives messages while the owner
// window is being created and destroyed.
WinBarPopupMenu* g_menu = nullptr;
std::function<void(HWND menuWindow)> g_whileOpen;
std::function<void(HWND menuWindow)> g_later; // run by timer 3, which g_whileOpen may set

// Offers each message to the menu first, so that its drawing requests are answered, and keeps only
// the timers for the test. Timer 1 runs the test's callback, timer 2 ends a forgotten menu and
// timer 3 runs the follow-up step.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (g_menu && g_menu->HandleMenuMessage(msg, wp, lp, result)) return result;
    if (msg == WM_TIMER) {
        // Window timers repeat until killed; killing each one first makes it fire once.
        KillTimer(hwnd, wp);
        if (wp == 1) {
            // The system's window class for menus. The search covers the whole desktop, so no
            // other program may have a menu open meanwhile.
            if (g_whileOpen) g_whileOpen(FindWindowW(L"#32768", nullptr));
            SetTimer(hwnd, 2, 1500, nullptr); // closes a menu the test left open
        } else if (wp == 3) {
            if (g_later) g_later(FindWindowW(L"#32768", nullptr));
        } else {
            EndMenu();
        }
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// The screen's pixels in a rectangle, 0x00RRGGBB.
struct Shot {
    RECT area{};
    std::vector<std::uint32_t> pixels;
    // Takes screen coordinates, as GetMenuItemRect gives them, and does no range check: the point
    // must lie inside `area`. With an area 150 wide starting at (300, 200), the point (302, 201)
    // is pixel 1 * 150 + 2 = 152.
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<size_t>(y - area.top) * (area.right - area.left) +
                      (x - area.left)];
    }
};

Shot Capture(const RECT& area) {
    Shot shot{area, {}};
    const int w = area.right - area.left, h = area.bottom - area.top;
    shot.pixels.resize(static_cast<size_t>(w) * h);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height puts the top row first, so the bitmap's rows run in the same order as the
    // shot's. At 32 bits a pixel the rows have no padding either, and one index serves both.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    // GDI may batch the copy; the bits must not be read before it is flushed.
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    // The fourth byte carries no colour and is cleared, so that pixels compare equal by colour
    // alone.
    for (size_t i = 0; i < shot.pixels.size(); ++i)
        shot.pixels[i] = p[i] & 0xFFFFFF;
    // The bitmap must be out of the device context before it can be deleted, and its bits are gone
    // after that, so the pixels are copied out first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(dib);
    ReleaseDC(nullptr, screen);
    return shot;
}

// For the README: a 24-bit bitmap of the shot.
void SaveBmp(const Shot& shot, const char* path) {
    const int w = shot.area.right - shot.area.left, h = shot.area.bottom - shot.area.top;
    // Bitmap rows are padded to a multiple of four bytes: 150 pixels take 450 bytes, and (450 + 3)
    // & ~3 gives 452.
    const int stride = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = w;
    info.biHeight = h;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + stride * h;
    FILE* f = std::fopen(path, "wb");
    // On failure this leaves SaveBmp only; the caller's own checks still go on.
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(&file, sizeof file, 1, f);
    std::fwrite(&info, sizeof info, 1, f);
    std::vector<unsigned char> row(stride);
    // A positive height in the header means that the bottom row is stored first, with each pixel
    // as blue, green, red.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = shot.pixels[static_cast<size_t>(y) * w + x];
            row[x * 3] = p & 0xFF;
            row[x * 3 + 1] = (p >> 8) & 0xFF;
            row[x * 3 + 2] = (p >> 16) & 0xFF;
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    std::fclose(f);
}

// Turns a captured pixel into the form that GetSysColor and GradientRowColour are compared in:
// 0xFF8000 becomes Rgb(255, 128, 0).
Colour ToColourRef(std::uint32_t rgb) {
    return Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Gives each test a fresh owner window and menu, so disabled commands or another scale do not
// carry over to the next test.
class BarPopupMenuOnScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TulmaMenuOwnerTest";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
        // The class is not unregistered. When several tests share a process, later calls fail and
        // the window is made from the class already there, so the result is not checked here but
        // through the window.
        RegisterClassW(&wc);
        owner_ = CreateWindowExW(0, wc.lpszClassName, L"owner", WS_POPUP | WS_VISIBLE, 80, 80, 400,
                                 300, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(owner_, nullptr);
        UpdateWindow(owner_);
        menu_ = std::make_unique<CalendarPopupMenu>(
            owner_, CalendarMenuCommands{kWallpaper, kOptions, kHelp, kCommunity, kAbout, kExit,
                                         kToday, kChooseMonth});
        g_menu = menu_.get();
    }
    void TearDown() override {
        // Cleared before the menu is destroyed, because DestroyWindow below still sends messages
        // to OwnerProc. The callbacks refer to locals of the test body, which has ended by now.
        g_menu = nullptr;
        g_whileOpen = nullptr;
        g_later = nullptr;
        menu_.reset();
        DestroyWindow(owner_);
    }

    // Opens the menu at (x, y); `whileOpen` runs once it has been painted.
    int PopupAndThen(int x, int y, std::function<void(HWND)> whileOpen) {
        g_whileOpen = std::move(whileOpen);
        SetTimer(owner_, 1, 700, nullptr);
        // Blocks until the menu is closed by a choice, by EndMenu or by timer 2.
        const int command = menu_->Popup(x, y);
        // Timer 2 is started even after a callback that ended the menu itself. Left running, it
        // would close the next popup of a looping test.
        for (UINT_PTR id : {1, 2, 3})
            KillTimer(owner_, id);
        return command;
    }

    HWND owner_ = nullptr;
    std::unique_ptr<CalendarPopupMenu> menu_;
};

TEST_F(BarPopupMenuOnScreen, PaintsTheGradientStripAndCaptionBesideTheItems) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Shows that the callback got as far as an open menu; without it, a popup that never
        // opened would skip the checks unnoticed. A failed ASSERT inside the callback leaves only
        // the callback, and timer 2 then closes the menu.
        bool seen = false;
        const int command = PopupAndThen(300, 200, [&](HWND menuWindow) {
            ASSERT_NE(menuWindow, nullptr) << "the menu window is open";
            seen = true;
            RECT window{};
            GetWindowRect(menuWindow, &window);
            EXPECT_EQ(window.left, 300);
            EXPECT_EQ(window.top, 200);
            EXPECT_TRUE(menu_->BarPainted());

            RECT first{}, last{};
            ASSERT_TRUE(GetMenuItemRect(nullptr, menu_->Handle(), 0, &first));
            const int count = GetMenuItemCount(menu_->Handle());
            // Eight commands and three separator lines.
            ASSERT_EQ(count, 11);
            ASSERT_TRUE(GetMenuItemRect(nullptr, menu_->Handle(), count - 1, &last));
            const int height = menu_->MenuHeight();
            EXPECT_EQ(last.bottom - first.top, height) << "the sum of this popup's items";

            const Shot shot = Capture(window);
            if (const char* path = std::getenv("TULMA_MENU_SCREENSHOT"); path && round == 1)
                SaveBmp(shot, path);
            if (const char* dir = std::getenv("TULMA_SCREENSHOT_DIR"); dir && round == 1)
                SaveBmp(shot, (std::string(dir) + "/menu-96.bmp").c_str());

            // One gradient spans the whole menu rather than each item, so the expected colour
            // depends on the row's distance from the first item's top. Columns 0 to 28 belong to
            // the strip, 29 and 30 stay unpainted and the content begins at 31.
            for (int y : {0, height / 4, height / 2, height - 1}) {
                SCOPED_TRACE(y);
                const Colour expected = GradientRowColour(0xFF0000, 0, y, height);
                EXPECT_EQ(ToColourRef(shot.At(first.left + 2, first.top + y)), expected);
                EXPECT_EQ(ToColourRef(shot.At(first.left + 28, first.top + y)), expected);
                EXPECT_NE(ToColourRef(shot.At(first.left + 29, first.top + y)), expected)
                    << "two columns unpainted";
            }
            int white = 0;
            for (int y = first.top; y < first.top + height; ++y)
                for (int x = first.left; x < first.left + 29; ++x)
                    if (shot.At(x, y) == 0xFFFFFF) ++white;
            EXPECT_GT(white, 100) << "the white caption in the strip";
            // An item's content starts after the strip, on the menu's own background.
            EXPECT_EQ(ToColourRef(shot.At(first.left + 33, first.top + 1)),
                      GetSysColor(COLOR_MENU));
            // Icons: the power symbol's red in the last item.
            int red = 0;
            for (int y = last.top; y < last.bottom; ++y)
                for (int x = last.left + 31; x < last.left + 31 + 24; ++x) {
                    // Accepts a range of strong reds instead of one exact value.
                    const std::uint32_t p = shot.At(x, y);
                    if (((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90)
                        ++red;
                }
            EXPECT_GT(red, 10);
            EndMenu();
        });
        EXPECT_TRUE(seen);
        EXPECT_EQ(command, 0);
        EXPECT_EQ(menu_->Handle(), nullptr);
    }
}

TEST_F(BarPopupMenuOnScreen, HoverHighlightsTheContentAndLeavesTheStrip) {
    RECT window{}, first{};
    Shot before;
    bool compared = false;
    PopupAndThen(200, 120, [&](HWND menuWindow) {
        ASSERT_NE(menuWindow, nullptr);
        GetWindowRect(menuWindow, &window);
        ASSERT_TRUE(GetMenuItemRect(nullptr, menu_->Handle(), 0, &first));
        before = Capture(window);
        // Posted, so the menu handles the key only after this callback returns. The comparison
        // therefore waits for timer 3, whose 500 ms end before timer 2's 1500 ms.
        PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
        // Runs after the outer callback has returned, so it may refer to the test's variables but
        // not to locals of that callback.
        g_later = [&](HWND) {
            const Shot after = Capture(window);
            const int height = menu_->MenuHeight();
            int changedInStrip = 0;
            for (int y = first.top; y < first.top + height; ++y)
                for (int x = first.left; x < first.left + 31; ++x)
                    if (before.At(x, y) != after.At(x, y)) ++changedInStrip;
            EXPECT_EQ(changedInStrip, 0);
            EXPECT_EQ(ToColourRef(after.At(first.left + 33, first.top + 1)),
                      GetSysColor(COLOR_HIGHLIGHT))
                << "the first item is highlighted";
            EXPECT_TRUE(menu_->BarPainted());
            compared = true;
            EndMenu();
        };
        SetTimer(owner_, 3, 500, nullptr);
    });
    EXPECT_TRUE(compared);
}

TEST_F(BarPopupMenuOnScreen, ChosenCommandReachesTheOwner) {
    const struct {
        const char* name;
        // Presses of the down key, which skips separators: three presses reach the entry at
        // position 3, because position 2 is a line. With eight commands the ninth press is back at
        // the first.
        int downs;
        int command;
    } cases[] = {{"first item", 1, kWallpaper},
                 {"past the first separator", 3, kToday},
                 {"past the second separator", 5, kHelp},
                 {"last item", 8, kExit},
                 {"round past the end", 9, kWallpaper}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int chosen = 0;
        // Set anew each round, as the handler writes to this round's `chosen`. The command must
        // arrive both here and as Popup's result.
        menu_->SetOnCommand([&](int command) { chosen = command; });
        const int command = PopupAndThen(150, 150, [&](HWND menuWindow) {
            ASSERT_NE(menuWindow, nullptr);
            for (int i = 0; i < c.downs; ++i)
                PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
            PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
        });
        EXPECT_EQ(command, c.command);
        EXPECT_EQ(chosen, c.command);
    }
}

TEST_F(BarPopupMenuOnScreen, DisabledItemsAreGrayed) {
    menu_->SetCommandEnabled(kWallpaper, false);
    menu_->SetCommandEnabled(kAbout, false);
    bool seen = false;
    PopupAndThen(150, 150, [&](HWND) {
        seen = true;
        for (int command : {kWallpaper, kOptions, kHelp, kCommunity, kAbout, kExit}) {
            // GetMenuState returns all bits set for an unknown command, so an enabled command that
            // is absent from the menu fails here too.
            const bool grayed =
                (GetMenuState(menu_->Handle(), command, MF_BYCOMMAND) & MF_GRAYED) != 0;
            EXPECT_EQ(grayed, command == kWallpaper || command == kAbout) << command;
        }
        EndMenu();
    });
    EXPECT_TRUE(seen);
}

// On a monitor of another scale the strip, the caption, the icons and the
// items grow with it: a 44-pixel strip and 24-pixel icons at 150 %.
TEST_F(BarPopupMenuOnScreen, ScalesWithTheOwnersDisplay) {
    struct Scale {
        int dpi, strip, icon;
    };
    // The strip is 29 pixels wide at 96 dpi: 29 * 144 / 96 = 43.5, rounded up to 44, and 58 at
    // 192. The icons grow from 16 to 24 and 32.
    for (const Scale& c : {Scale{144, 44, 24}, Scale{192, 58, 32}}) {
        SCOPED_TRACE(c.dpi);
        menu_->SetDpi(c.dpi);
        bool seen = false;
        PopupAndThen(120, 60, [&](HWND menuWindow) {
            ASSERT_NE(menuWindow, nullptr);
            seen = true;
            int cx = 0, cy = 0;
            ASSERT_TRUE(ImageList_GetIconSize(menu_->Images(), &cx, &cy));
            EXPECT_EQ(cx, c.icon);
            EXPECT_EQ(cy, c.icon);
            RECT window{}, first{}, line{};
            GetWindowRect(menuWindow, &window);
            ASSERT_TRUE(GetMenuItemRect(nullptr, menu_->Handle(), 0, &first));
            // Position 2 is the first separator.
            ASSERT_TRUE(GetMenuItemRect(nullptr, menu_->Handle(), 2, &line));
            EXPECT_GE(first.bottom - first.top, c.icon + ScaleLength(4, c.dpi));
            EXPECT_GE(line.bottom - line.top, ScaleLength(5, c.dpi));
            const int height = menu_->MenuHeight();
            const Shot shot = Capture(window);
            if (const char* dir = std::getenv("TULMA_SCREENSHOT_DIR"))
                SaveBmp(shot,
                        (std::string(dir) + "/menu-" + std::to_string(c.dpi) + ".bmp").c_str());
            for (int y : {0, height / 2, height - 1}) {
                const Colour expected = GradientRowColour(0xFF0000, 0, y, height);
                // The last strip column and the one after it together pin the right edge to the
                // pixel.
                EXPECT_EQ(ToColourRef(shot.At(first.left + c.strip - 1, first.top + y)), expected);
                EXPECT_NE(ToColourRef(shot.At(first.left + c.strip, first.top + y)), expected);
            }
            int white = 0, rightmost = 0;
            for (int y = first.top; y < first.top + height; ++y)
                for (int x = first.left; x < first.left + c.strip; ++x)
                    if (shot.At(x, y) == 0xFFFFFF) {
                        ++white;
                        rightmost = std::max(rightmost, static_cast<int>(x - first.left));
                    }
            // The caption's glyphs are as wide as the font at this scale is high.
            EXPECT_GT(white, 100 * c.dpi / 96);
            EXPECT_GT(rightmost, ScaleLength(17, c.dpi));
            EndMenu();
        });
        EXPECT_TRUE(seen);
    }
}

} // namespace
} // namespace tulma
