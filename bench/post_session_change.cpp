// Tells the running widget the session was locked or unlocked, as the system
// does: WM_WTSSESSION_CHANGE to its main window. For the idle measurement.
#include <windows.h>
#include <wtsapi32.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    HWND main = FindWindowW(L"TulmaMainWindow", nullptr);
    if (!main || argc < 2) return 1;
    const bool lock = std::wcscmp(argv[1], L"lock") == 0;
    PostMessageW(main, WM_WTSSESSION_CHANGE, lock ? WTS_SESSION_LOCK : WTS_SESSION_UNLOCK, 0);
    return 0;
}
