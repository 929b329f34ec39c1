#include "win32/base/ErrorBox.h"

#include "core/Utf8.h"
#include "win32/base/Program.h"

namespace tulma {

void ShowErrorBox(HWND owner, const std::wstring& text) {
    MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), ApplicationTitle().c_str(),
                MB_OK | MB_ICONERROR);
}

std::wstring ExceptionText(const std::exception& e) {
    return FromUtf8(e.what());
}

void ReportCurrentException(HWND owner) noexcept {
    try {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            ShowErrorBox(owner, L"메모리가 부족합니다.");
        } catch (const std::exception& e) {
            ShowErrorBox(owner, ExceptionText(e));
        } catch (...) {
            ShowErrorBox(owner, L"알 수 없는 오류가 발생했습니다.");
        }
    } catch (...) {
        // Nothing more can be shown; the program runs on.
    }
}

} // namespace tulma
