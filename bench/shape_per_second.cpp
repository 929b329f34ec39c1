// A window whose shape changes every second, shown one of two ways, for
// bench/shape-idle-cpu: "region" sets a new window region each second (as the
// clock does); "key" is a colour-keyed layered window (the key colour shows
// nothing and lets clicks through) that is only repainted.
#include <windows.h>

#include <cwchar>

namespace {

bool keyed = false;
int second = 0;

// Six bars of changing width, like digits changing under a fixed layout.
RECT Bar(int i) {
    return {10 + i * 22, 8, 10 + i * 22 + 8 + (second + i) % 10, 30};
}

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

LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT all;
        GetClientRect(hwnd, &all);
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        for (int i = 0; i < 6; ++i) {
            const RECT r = Bar(i);
            FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_TIMER:
        ++second;
        if (!keyed) SetWindowRgn(hwnd, Shape(), TRUE);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    keyed = argc > 1 && std::wcscmp(argv[1], L"key") == 0;
    WNDCLASSW c{};
    c.lpfnWndProc = Procedure;
    c.lpszClassName = L"ShapePerSecond";
    RegisterClassW(&c);
    HWND hwnd = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, c.lpszClassName, L"shape",
                                WS_POPUP, 100, 100, 150, 35, nullptr, nullptr, nullptr, nullptr);
    SetLayeredWindowAttributes(hwnd, RGB(0, 0, 0), 255,
                               keyed ? LWA_COLORKEY | LWA_ALPHA : LWA_ALPHA);
    if (!keyed) SetWindowRgn(hwnd, Shape(), FALSE);
    ShowWindow(hwnd, SW_SHOWNA);
    SetTimer(hwnd, 1, 1000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0))
        DispatchMessageW(&msg);
    return 0;
}
