// For bench/exit-time: posts WM_CLOSE to the top-level window of a class
// and prints the milliseconds until its process is gone (its process handle
// signalled), or an error and exit code 1.
//
//   close_and_wait.exe CLASS
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: close_and_wait CLASS\n");
        return 2;
    }
    HWND window = FindWindowW(argv[1], nullptr);
    DWORD pid = 0;
    if (window) GetWindowThreadProcessId(window, &pid);
    HANDLE process = pid ? OpenProcess(SYNCHRONIZE, FALSE, pid) : nullptr;
    if (!process) {
        std::fwprintf(stderr, L"close_and_wait: no window of class %ls\n", argv[1]);
        return 1;
    }
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process, 30000) != WAIT_OBJECT_0) {
        std::fwprintf(stderr, L"close_and_wait: still running after 30 s\n");
        return 1;
    }
    QueryPerformanceCounter(&end);
    std::wprintf(L"%.1f\n", (end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart);
    return 0;
}
