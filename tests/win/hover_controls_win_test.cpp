// The Win32 hover controls driven by the window messages a user's mouse
// produces: pictures and colours shown, clicks, addresses and hints.
#include "win32/base/Font.h"
#include "win32/controls/WinHoverControls.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace tulma {
namespace {

// The tests here create real Win32 controls as children of a throwaway host window, send them
// mouse messages directly and then check what can be seen from outside: painted pixels, label
// colour, cursor, click counts and opened addresses. Play turns each letter of a short script into
// one message, and SendMessageW returns only once the control has handled it, so results can be
// read without waiting. PaintedAt has the control paint into a bitmap in memory, so the host is
// never shown. RecordingOpener takes the place of the opener that link controls are given, so a
// click leaves a record to compare.
class RecordingOpener : public AddressOpener {
  public:
    // The view is copied into a string of its own, so the record stays valid after the caller's
    // buffer is gone.
    void Open(std::wstring_view address) override { opened.emplace_back(address); }
    std::vector<std::wstring> opened;
};

// FillRect leaves out the right and bottom edges, so a rectangle of 0, 0, w, h fills exactly w by
// h pixels.
WinPicture Solid(COLORREF c, int w = 10, int h = 10) {
    return WinPicture::Paint(w, h, [c, w, h](HDC dc) {
        HBRUSH b = CreateSolidBrush(c);
        RECT r{0, 0, w, h};
        FillRect(dc, &r, b);
        DeleteObject(b);
    });
}

// Destroying a window also destroys its children, so each test declares its Host before the
// control: locals go in reverse order, and the control is gone before its parent.
struct Host {
    Host() {
        hwnd = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 50, 50, 200, 100, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }
    ~Host() { DestroyWindow(hwnd); }
    HWND hwnd;
};

// The colour the control paints at (x, y), through its own paint code.
COLORREF PaintedAt(HWND w, int x, int y) {
    RECT rc;
    GetClientRect(w, &rc);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made to match the screen's DC, not the memory one: a new memory DC holds a
    // one-pixel monochrome bitmap, and a bitmap compatible with that would lose the colours.
    HBITMAP bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    HGDIOBJ old = SelectObject(dc, bmp);
    SendMessageW(w, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    COLORREF c = GetPixel(dc, x, y);
    // The old bitmap goes back first, since one still selected into a DC cannot be deleted. The
    // pixel has to be read before this.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return c;
}

// E enter, L leave (pointer outside), D/U left press/release inside,
// M move outside while pressed, O left release outside, R/r right press/release.
void Play(HWND w, char step) {
    // Client coordinates: (4, 4) lies within even the 10 by 10 pictures, while x = 300 is past the
    // widest control played on, the label of 137.
    const LPARAM inside = MAKELPARAM(4, 4), outside = MAKELPARAM(300, 4);
    switch (step) {
    case 'E':
        SendMessageW(w, WM_MOUSEMOVE, 0, inside);
        break;
    case 'L':
        // The real pointer is moved as well, to the screen's corner and off the host at (50, 50),
        // so a control that asks for the cursor's position gets an answer that agrees with the
        // message.
        SetCursorPos(0, 0);
        SendMessageW(w, WM_MOUSELEAVE, 0, 0);
        break;
    case 'M':
        SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, outside);
        break;
    case 'D':
        SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, inside);
        break;
    case 'U':
        SendMessageW(w, WM_LBUTTONUP, 0, inside);
        break;
    case 'O':
        SendMessageW(w, WM_LBUTTONUP, 0, outside);
        break;
    case 'R':
        SendMessageW(w, WM_RBUTTONDOWN, MK_RBUTTON, inside);
        break;
    case 'r':
        SendMessageW(w, WM_RBUTTONUP, 0, inside);
        break;
    default:
        // FAIL returns from Play only; the calling test runs on, marked as failed.
        FAIL() << step;
    }
}

TEST(WinImageButton, PicturesFollowThePointerAndClicksOpenTheAddress) {
    const COLORREF rest = RGB(200, 0, 0), hover = RGB(0, 200, 0), down = RGB(0, 0, 200);
    struct Case {
        const char* script;
        bool withHover;
        COLORREF shown; // painted after the script
        // Counted over the whole script, and also the number of addresses expected to open. In
        // "EDUL" the release makes the one click, and the leave after it only brings back the rest
        // picture.
        int clicks;
    } cases[] = {
        {"E", true, hover, 0},
        {"EL", true, rest, 0},
        {"ED", true, down, 0},
        {"EDU", true, hover, 1},
        {"EDUL", true, rest, 0 + 1},
        {"EDMO", true, rest, 0}, // dragged out before the release: no click
        {"EDM", true, down, 0},  // the press picture stays until the release
        {"ERr", true, hover, 0}, // the right button changes nothing
        {"E", false, rest, 0},   // without a hover picture nothing changes on hover
        {"EDU", false, rest, 1}, // and a release inside returns to rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + (c.withHover ? " with hover" : " without hover"));
        Host host;
        // Declared before the button that is given it, so it outlives the button.
        RecordingOpener shell;
        WinLinkImage button(shell);
        ASSERT_TRUE(button.Create(host.hwnd, 5, 5, Solid(rest),
                                  c.withHover ? Solid(hover) : WinPicture{}, Solid(down)));
        button.Link().SetURL(L"https://example.org/");
        int clicks = 0;
        button.Control().SetOnClick([&clicks](MouseControl&) { ++clicks; });
        for (char step : std::string(c.script))
            Play(button.Handle(), step);
        EXPECT_EQ(PaintedAt(button.Handle(), 5, 5), c.shown);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(shell.opened.size(), static_cast<size_t>(c.clicks));
        RECT rc;
        GetClientRect(button.Handle(), &rc);
        EXPECT_EQ(rc.right, 10); // sized to its picture
    }
}

// Each button's press and release reach the control with its button and
// place; the left one holds the pointer from its press to its release.
TEST(WinMouseWindow, EveryButtonReachesTheControl) {
    const struct {
        UINT down, up;
        MouseButton button;
        const char* name;
        bool captures;
    } cases[] = {
        {WM_LBUTTONDOWN, WM_LBUTTONUP, MouseButton::Left, "left", true},
        {WM_RBUTTONDOWN, WM_RBUTTONUP, MouseButton::Right, "right", false},
        {WM_MBUTTONDOWN, WM_MBUTTONUP, MouseButton::Middle, "middle", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        WinImageButton button;
        ASSERT_TRUE(button.Create(host.hwnd, 0, 0, Solid(RGB(200, 0, 0))));
        std::vector<std::string> log;
        // The returned handler runs after this call has ended, so it holds `what` by value; the
        // log is held by reference and lasts for the whole case.
        const auto record = [&log](const char* what) {
            return [&log, what](MouseControl&, MouseButton b, int x, int y) {
                const char* name = b == MouseButton::Left    ? "left"
                                   : b == MouseButton::Right ? "right"
                                                             : "middle";
                log.push_back(std::string(what) + " " + name + " " + std::to_string(x) + "," +
                              std::to_string(y));
            };
        };
        button.Control().SetOnMouseDown(record("down"));
        button.Control().SetOnMouseUp(record("up"));
        // Press and release use different places, (3, 5) and (4, 6), so the log shows that each
        // handler gets its own message's coordinates.
        SendMessageW(button.Handle(), c.down, 0, MAKELPARAM(3, 5));
        EXPECT_EQ(GetCapture() == button.Handle(), c.captures);
        SendMessageW(button.Handle(), c.up, 0, MAKELPARAM(4, 6));
        EXPECT_NE(GetCapture(), button.Handle());
        const std::vector<std::string> expected = {std::string("down ") + c.name + " 3,5",
                                                   std::string("up ") + c.name + " 4,6"};
        EXPECT_EQ(log, expected);
    }
}

TEST(WinImageButton, TransparentPartsShowTheBackground) {
    Host host;
    WinImageButton button;
    // Only the pixel at (0, 0) is painted. The others are left untouched and count as transparent,
    // so (5, 5) must show the background colour.
    WinPicture dot = WinPicture::Paint(10, 10, [](HDC dc) { SetPixel(dc, 0, 0, RGB(1, 2, 3)); });
    ASSERT_TRUE(button.Create(host.hwnd, 0, 0, std::move(dot)));
    button.SetBackground(RGB(0, 0, 0));
    EXPECT_EQ(PaintedAt(button.Handle(), 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(PaintedAt(button.Handle(), 5, 5), RGB(0, 0, 0));
}

TEST(WinImageButton, DisabledKeepsItsRestPicture) {
    Host host;
    WinImageButton button;
    ASSERT_TRUE(button.Create(host.hwnd, 0, 0, Solid(RGB(200, 0, 0)), Solid(RGB(0, 200, 0)),
                              Solid(RGB(0, 0, 200))));
    // SendMessageW reaches a disabled window too, so the control itself has to ignore the enter
    // and the press. Hover and press pictures are supplied so that a reaction would show.
    button.SetEnabled(false);
    for (char step : std::string("ED"))
        Play(button.Handle(), step);
    EXPECT_EQ(PaintedAt(button.Handle(), 5, 5), RGB(200, 0, 0));
}

TEST(WinLinkLabel, ColoursFollowThePointerAndClickOpensTheAddress) {
    // Colours hold blue in the high byte and red in the low one, so 0x800000 is a dark blue and
    // 0x0000FF is red.
    const Colour navy = 0x800000, blue = 0xFF0000, red = 0x0000FF;
    struct Case {
        const char* script;
        Colour colour;
        size_t opened;
    } cases[] = {
        {"E", blue, 0},    {"ED", red, 0},  {"EDU", blue, 1}, {"EDUL", navy, 1},
        {"EDMO", navy, 0}, {"ER", blue, 0}, {"EL", navy, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Host host;
        RecordingOpener shell;
        WinLinkLabel label(shell, navy);
        ASSERT_TRUE(label.Create(host.hwnd, 0, 0, 137, 13, L"www.example.org", nullptr, DT_CENTER));
        label.Link().SetURL(L"https://www.example.org/");
        for (char step : std::string(c.script))
            Play(label.Handle(), step);
        EXPECT_EQ(label.Control().FontColour(), c.colour);
        // This must stop the test on a mismatch, because the first entry is read next.
        ASSERT_EQ(shell.opened.size(), c.opened);
        if (c.opened) {
            EXPECT_EQ(shell.opened[0], L"https://www.example.org/");
        }
        EXPECT_TRUE(IsWindow(host.hwnd));
    }
}

TEST(WinLinkLabel, CursorIsTheHandOnlyWithAnAddress) {
    Host host;
    RecordingOpener shell;
    WinLinkLabel label(shell);
    ASSERT_TRUE(label.Create(host.hwnd, 0, 0, 50, 13, L"x", nullptr));
    struct Case {
        const wchar_t* url;
        HCURSOR cursor;
    } cases[] = {{L"https://a.example/", LoadCursorW(nullptr, IDC_HAND)},
                 {L"", LoadCursorW(nullptr, IDC_ARROW)}};
    for (const Case& c : cases) {
        // The same label gets an address and then an empty one, so the cursor has to follow the
        // current address and not the one it had earlier.
        label.Link().SetURL(c.url);
        // Cleared so that a cursor left by the previous case cannot pass for one set by this
        // message.
        SetCursor(nullptr);
        // WM_SETCURSOR carries the hit-test code in the low word and the mouse message that caused
        // it in the high word.
        SendMessageW(label.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label.Handle()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), c.cursor);
    }
}

// Tooltips have no font fallback of their own: each hint's font must show
// its Hangul, also where the system's tooltip face has none (Wine).
TEST(WinHint, HintsKeepTheirLinesInAFaceThatShowsThem) {
    Host host;
    WinImageButton button;
    ASSERT_TRUE(button.Create(host.hwnd, 0, 0, Solid(RGB(1, 1, 1))));
    const wchar_t* hints[] = {L"메뉴", L"첫째 줄\n둘째 줄", L"Tulma Utility"};
    for (const wchar_t* hint : hints) {
        button.SetHint(hint);
        EXPECT_EQ(HintOf(button.Handle()), hint);
        const HWND tip = AddHint(button.Handle(), hint);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0));
        // A null answer to WM_GETFONT means the window uses the system font, so there would be no
        // font of the hint's own to check.
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(FontHasGlyphs(font, hint)) << FaceNameOf(font).size();
    }
}

TEST(WinHint, TheTooltipGoesWithItsToolAndLeavesTheFormFreeToStayOnTop) {
    Host host;
    HWND tip = nullptr;
    {
        WinImageButton button;
        ASSERT_TRUE(button.Create(host.hwnd, 0, 0, Solid(RGB(1, 1, 1))));
        // The handle is kept outside the inner block so it can be tested once the button is gone.
        // The host is still alive then, so the tooltip's end comes from the button and not from
        // the parent window.
        tip = AddHint(button.Handle(), L"종료");
        ASSERT_TRUE(IsWindow(tip));
        SetWindowPos(host.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_TRUE(GetWindowLongW(host.hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    }
    EXPECT_FALSE(IsWindow(tip));
}

} // namespace
} // namespace tulma
