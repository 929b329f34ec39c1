#include "win32/base/ErrorBox.h"
#include "core/Texts.h"

#include "core/Utf8.h"

namespace tulma {

void ShowErrorBox(HWND owner, const std::wstring& text) {
    MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), texts::kProgramName,
                MB_OK | MB_ICONERROR);
}

void ShowInfoBox(HWND owner, const std::wstring& text) {
    MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), texts::kProgramName,
                MB_OK | MB_ICONINFORMATION);
}

bool AskYesNo(HWND owner, const std::wstring& text) {
    return MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), texts::kProgramName,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

int AskYesNoCancel(HWND owner, const std::wstring& text) {
    return MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), texts::kProgramName,
                       MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1);
}

void ShowWarningBox(HWND owner, const std::wstring& text) {
    MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), texts::kProgramName,
                MB_OK | MB_ICONWARNING);
}

std::wstring ExceptionText(const std::exception& e) {
    return FromUtf8(e.what());
}

void ReportCurrentException(HWND owner) noexcept {
    try {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            ShowErrorBox(owner, texts::kOutOfMemory.Get());
        } catch (const std::exception& e) {
            ShowErrorBox(owner, ExceptionText(e));
        } catch (...) {
            ShowErrorBox(owner, texts::kUnknownError.Get());
        }
    } catch (...) {
        // Nothing more can be shown; the program runs on.
    }
}

} // namespace tulma
