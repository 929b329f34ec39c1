// A window whose shape changes every second, shown one of several ways, for
// bench/shape-idle-cpu:
//   idle      the one-second timer alone, nothing shown changes (the floor)
//   region    a new window region each second, the window painted again
//   key-paint a colour-keyed layered window (the key shows nothing and lets
//             clicks through), the change painted through WM_PAINT
//   key       the same, the change painted through the window's own context
//             (the clock's way)
//   alpha     a per-pixel-alpha layered window (UpdateLayeredWindow)
#include <windows.h>

#include <cstdint>
#include <cwchar>

namespace {

enum class Way { Idle, Region, KeyPaint, Key, Alpha };
Way way = Way::Idle;
int second = 0;

constexpr int kWidth = 150, kHeight = 35;
constexpr COLORREF kKey = RGB(255, 0, 255);

// Six bars like the digits of a clock: the last changes every second, the
// one before every ten.
RECT Bar(int i) {
    int width = 8;
    if (i == 5) width += second % 10;
    if (i == 4) width += second / 10 % 6;
    return {10 + i * 22, 8, 10 + i * 22 + width, 30};
}
constexpr RECT kChanging{10 + 4 * 22, 0, kWidth, kHeight};

HRGN Shape() {
    HRGN all = CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < 6; ++i) {
        const RECT r = Bar(i);
        HRGN bar = CreateRectRgnIndirect(&r);
        CombineRgn(all, all, bar, RGN_OR);
        DeleteObject(bar);
    }
    return all;
}

void Draw(HDC dc, const RECT& area, COLORREF background) {
    HBRUSH back = CreateSolidBrush(background);
    FillRect(dc, &area, back);
    DeleteObject(back);
    for (int i = 0; i < 6; ++i) {
        const RECT r = Bar(i);
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
}

// The per-pixel-alpha picture: white bars, nothing (alpha 0) elsewhere.
HDC alphaDc = nullptr;
std::uint32_t* alphaBits = nullptr;

void PushAlpha(HWND hwnd) {
    for (int i = 0; i < kWidth * kHeight; ++i)
        alphaBits[i] = 0;
    for (int b = 0; b < 6; ++b) {
        const RECT r = Bar(b);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                alphaBits[y * kWidth + x] = 0xFFFFFFFF;
    }
    POINT origin{0, 0};
    SIZE size{kWidth, kHeight};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(hwnd, nullptr, nullptr, &size, alphaDc, &origin, 0, &blend, ULW_ALPHA);
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Draw(dc, {0, 0, kWidth, kHeight}, way == Way::Region ? RGB(0, 0, 0) : kKey);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_TIMER:
        ++second;
        switch (way) {
        case Way::Idle:
            break;
        case Way::Region:
            SetWindowRgn(hwnd, Shape(), TRUE);
            break;
        case Way::KeyPaint:
            InvalidateRect(hwnd, &kChanging, FALSE);
            break;
        case Way::Key: {
            HDC dc = GetDC(hwnd);
            Draw(dc, kChanging, kKey);
            ReleaseDC(hwnd, dc);
            break;
        }
        case Way::Alpha:
            PushAlpha(hwnd);
            break;
        }
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const wchar_t* const names[] = {L"idle", L"region", L"key-paint", L"key", L"alpha"};
    for (int i = 0; i < 5; ++i)
        if (argc > 1 && std::wcscmp(argv[1], names[i]) == 0) way = static_cast<Way>(i);
    WNDCLASSW c{};
    c.style = way == Way::Key ? CS_OWNDC : 0;
    c.lpfnWndProc = Procedure;
    c.lpszClassName = L"ShapePerSecond";
    RegisterClassW(&c);
    HWND hwnd =
        CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, c.lpszClassName, L"shape", WS_POPUP, 100,
                        100, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    switch (way) {
    case Way::Idle:
    case Way::Region:
        SetLayeredWindowAttributes(hwnd, 0, 255, LWA_ALPHA);
        SetWindowRgn(hwnd, Shape(), FALSE);
        break;
    case Way::KeyPaint:
    case Way::Key:
        SetLayeredWindowAttributes(hwnd, kKey, 255, LWA_COLORKEY | LWA_ALPHA);
        break;
    case Way::Alpha: {
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof bi.bmiHeader, kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        alphaDc = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        SelectObject(alphaDc, CreateDIBSection(alphaDc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        alphaBits = static_cast<std::uint32_t*>(bits);
        PushAlpha(hwnd);
        break;
    }
    }
    ShowWindow(hwnd, SW_SHOWNA);
    SetTimer(hwnd, 1, 1000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0))
        DispatchMessageW(&msg);
    return 0;
}
