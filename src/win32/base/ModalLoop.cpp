#include "win32/base/ModalLoop.h"

namespace tulma {

void RunModalLoop(HWND dialog) {
    MSG msg;
    while (IsWindow(dialog)) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // WM_QUIT ends the dialog and goes on to the caller's loop.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            if (IsWindow(dialog)) SendMessageW(dialog, WM_CLOSE, 0, 0);
            return;
        }
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

} // namespace tulma
