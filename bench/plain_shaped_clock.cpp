// The plainest shaped clock a Windows program can be, the yardstick of
// bench/clock-idle-cpu and bench/tick-requests: a colour-keyed layered
// window (the key shows the desktop and lets clicks through) that draws
// HH:MM:SS through its own context each wall-clock second, white on the key,
// in the widget's face and size for its time (24 point bold MS Sans Serif):
// under Wine each second's new shape costs one exposure per band of pixels
// it adds, so a smaller face would be a cheaper clock, not a plainer one.
// `small` draws it in the system's small GUI font instead.
#include <windows.h>

namespace {

constexpr int kWidth = 200, kHeight = 35;
constexpr COLORREF kKey = RGB(255, 0, 255);

// Armed for the next wall-clock second, as a clock ticks.
void ArmTick(HWND hwnd) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    SetTimer(hwnd, 1, 1000 - now.wMilliseconds, nullptr);
}

void DrawTime(HDC dc) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[9];
    const wchar_t digits[] = L"0123456789";
    const int parts[] = {now.wHour, now.wMinute, now.wSecond};
    for (int i = 0; i < 3; ++i) {
        text[i * 3] = digits[parts[i] / 10];
        text[i * 3 + 1] = digits[parts[i] % 10];
        if (i < 2) text[i * 3 + 2] = L':';
    }
    text[8] = 0;
    RECT all{0, 0, kWidth, kHeight};
    SetBkColor(dc, kKey);
    SetTextColor(dc, RGB(255, 255, 255));
    ExtTextOutW(dc, 4, 0, ETO_OPAQUE, &all, text, 8, nullptr);
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        DrawTime(BeginPaint(hwnd, &ps));
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_TIMER: {
        DrawTime(GetDC(hwnd)); // the class's own context: nothing to release
        ArmTick(hwnd);
        return 0;
    }
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const bool small = argc > 1 && lstrcmpW(argv[1], L"small") == 0;
    WNDCLASSW c{};
    c.style = CS_OWNDC;
    c.lpfnWndProc = Procedure;
    c.lpszClassName = L"PlainShapedClock";
    RegisterClassW(&c);
    HWND hwnd =
        CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, c.lpszClassName, L"Plain shaped clock",
                        WS_POPUP, 100, 100, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    SetLayeredWindowAttributes(hwnd, kKey, 255, LWA_COLORKEY);
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    if (!small)
        font = CreateFontW(-MulDiv(24, 96, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, FF_DONTCARE, L"MS Sans Serif");
    SelectObject(GetDC(hwnd), font);
    ShowWindow(hwnd, SW_SHOWNA);
    ArmTick(hwnd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0))
        DispatchMessageW(&msg);
    return 0;
}
