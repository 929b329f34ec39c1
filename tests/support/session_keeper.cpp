// Keeps a Wine session's desktop process alive while the tests run: Wine
// ends explorer.exe about ten seconds after the last top-level window goes
// and starts it again for the next window, which costs every later test
// program seconds. One hidden top-level window is enough; it is never shown,
// so it takes no focus and stays out of screenshots.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = L"TulmaTestSessionKeeper";
    RegisterClassW(&wc);
    if (!CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                         nullptr, instance, nullptr))
        return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}
