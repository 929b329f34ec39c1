// The forms' window classes: each form type registers its class once, and
// its window procedure hands every message to the form object.
#pragma once
#include <windows.h>

#include <exception>
#include <string>

namespace tulma {

// The application's last resort for an exception out of a handler: the
// message in a box, then the program runs on.
inline void ShowExceptionBox(const char* what) {
    std::wstring text;
    for (const char* p = what; *p; ++p) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
    MessageBoxW(GetActiveWindow(), text.c_str(), nullptr, MB_OK | MB_ICONERROR);
}

// Form::HandleMessage(hwnd, msg, wParam, lParam) sees every message, from
// WM_NCCREATE on; the form comes with CreateWindowExW's last argument.
template <class Form>
LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    if (!form) return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    try {
        return form->HandleMessage(hwnd, msg, wp, lp);
    } catch (const std::exception& e) {
        ShowExceptionBox(e.what());
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// A borderless popup form owned by `owner` (the application window).
template <class Form>
HWND CreateFormWindow(Form* form, const wchar_t* className, const wchar_t* caption, DWORD exStyle, int x, int y,
                      int width, int height, HWND owner) {
    static const ATOM registered = [className] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = FormWindowProc<Form>;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = className;
        return RegisterClassExW(&wc);
    }();
    (void)registered;
    return CreateWindowExW(exStyle, className, caption, WS_POPUP | WS_CLIPCHILDREN, x, y, width, height, owner,
                           nullptr, GetModuleHandleW(nullptr), form);
}

// The top-left corner that centres a window of this size on the primary screen.
inline POINT ScreenCentre(int width, int height) {
    return {(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

} // namespace tulma
