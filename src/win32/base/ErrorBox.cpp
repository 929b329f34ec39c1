#include "win32/base/ErrorBox.h"
#include "core/Texts.h"

#include "core/Utf8.h"
#include "win32/base/Program.h"

namespace tulma {

void ShowErrorBox(HWND owner, const std::wstring& text) {
    MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), ApplicationTitle().c_str(),
                MB_OK | MB_ICONERROR);
}

void ShowInfoBox(HWND owner, const std::wstring& text) {
    MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), ApplicationTitle().c_str(),
                MB_OK | MB_ICONINFORMATION);
}

bool AskYesNo(HWND owner, const std::wstring& text) {
    return MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), ApplicationTitle().c_str(),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

std::wstring ExceptionText(const std::exception& e) {
    return FromUtf8(e.what());
}

void ReportCurrentException(HWND owner) noexcept {
    try {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            ShowErrorBox(owner, texts::kOutOfMemory);
        } catch (const std::exception& e) {
            ShowErrorBox(owner, ExceptionText(e));
        } catch (...) {
            ShowErrorBox(owner, texts::kUnknownError);
        }
    } catch (...) {
        // Nothing more can be shown; the program runs on.
    }
}

} // namespace tulma
