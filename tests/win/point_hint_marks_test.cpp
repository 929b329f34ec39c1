// The day hint's colour marks on a real tooltip under Wine: each event line
// shows a square in its calendar's colour in the blanks it begins with, at
// 96, 120, 144 and 192 dpi, as large as a capital letter of that scale and
// clear of the line's text; lines without a mark (the date, holidays, own
// days) show none.
#include "lunar/DayHint.h"
#include "win/RunningProgram.h"
#include "win/Screenshot.h"
#include "win32/controls/WinPointHint.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace tulma {
namespace {

constexpr Colour kRed = 0x0000FF, kGreen = 0x00A000; // 0x00BBGGRR

COLORREF ScreenPixel(HWND w, int x, int y) {
    POINT p{x, y};
    ClientToScreen(w, &p);
    HDC screen = GetDC(nullptr);
    const COLORREF pixel = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return pixel;
}

TEST(PointHintMarks, EachMarkedLineShowsItsColourAtEveryScale) {
    // A window of this process owns the tool.
    HWND owner = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    const std::wstring room = kEventMarkRoom;
    const std::wstring text = L"2027년 1월 3일 일요일\n음력 11월 26일\n신정\n" + room +
                              L"09:30–10:00 치과\n" + room + L"종일 · 가족 여행\n" + room +
                              L"외 2개";
    const std::vector<std::optional<Colour>> marks = {std::nullopt, std::nullopt, std::nullopt,
                                                      kRed,         kGreen,       std::nullopt};
    int sideAt96 = 0;
    for (const int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        WinPointHint hint;
        hint.Show(owner, text, {200, 200}, dpi, marks);
        HWND tip = hint.Window();
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(test::WaitUntil([&] { return hint.Shown(); }, 5000));
        const std::vector<RECT> rects = hint.MarkRects();
        ASSERT_EQ(rects.size(), 2u) << "one for each marked line";
        RECT client{};
        GetClientRect(tip, &client);
        const int side = rects[0].right - rects[0].left;
        // A capital letter's height of the hint font: about 5 px at 96 dpi.
        EXPECT_GE(side, 4 * dpi / 96);
        if (dpi == 96) sideAt96 = side;
        if (dpi == 192) {
            EXPECT_GE(side, sideAt96 * 17 / 10);
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const RECT& r = rects[i];
            EXPECT_EQ(r.right - r.left, r.bottom - r.top) << "a square";
            EXPECT_GE(r.left, client.left);
            EXPECT_LE(r.right, client.right);
            EXPECT_GE(r.top, client.top);
            EXPECT_LE(r.bottom, client.bottom);
            if (i > 0) {
                EXPECT_GE(r.top, rects[i - 1].bottom) << "one line below the other";
            }
        }
        // Drawn in its colour once the tooltip painted; the pixel right of
        // it is the background, not the line's first letter.
        const Colour wanted[] = {kRed, kGreen};
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const RECT& r = rects[i];
            const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            EXPECT_TRUE(test::WaitUntil([&] { return ScreenPixel(tip, x, y) == wanted[i]; }, 5000))
                << std::hex << ScreenPixel(tip, x, y);
            EXPECT_EQ(ScreenPixel(tip, r.right, y), GetSysColor(COLOR_INFOBK))
                << "no gap after the mark";
        }
        // Nothing of either colour at the start of the unmarked lines.
        const int lineHeight = rects[1].top - rects[0].top;
        for (int y = rects[0].top - 3 * lineHeight; y < rects[0].top; ++y)
            for (int x = rects[0].left; x < rects[0].right; ++x) {
                const COLORREF p = ScreenPixel(tip, x, y);
                EXPECT_TRUE(p != kRed && p != kGreen) << x << "," << y;
            }
        if (dpi == 144) SaveScreenshot(tip, "screenshot-hint-marks-144");
        hint.Hide();
    }
    DestroyWindow(owner);
}

} // namespace
} // namespace tulma
