#include "win32/base/Dialog.h"

namespace tulma {

bool RunModalLoop(HWND dialog, const bool& closed, const std::function<bool(MSG&)>& keyboard) {
    MSG msg;
    while (!closed && IsWindow(dialog)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // WM_QUIT ends the dialog and goes on to the caller's loop.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (!keyboard(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

} // namespace tulma
