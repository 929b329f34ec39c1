// The forms' window classes: each form type registers its class once, and
// its window procedure hands every message to the form object.
#pragma once
#include <windows.h>

#include "win32/base/Window.h"

namespace tulma {

// Form::HandleMessage(hwnd, msg, wParam, lParam) sees every message, from
// WM_NCCREATE on; the form comes with CreateWindowExW's last argument.
template <class Form>
inline constexpr WNDPROC FormWindowProc = MemberWindowProc<Form, &Form::HandleMessage, nullptr, true>;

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

// Whether this WM_ACTIVATE is the form's first activation; `activated` remembers it.
inline bool FirstActivation(WPARAM wp, bool& activated) {
    if (LOWORD(wp) == WA_INACTIVE || activated) return false;
    activated = true;
    return true;
}

// The top-left corner that centres a window of this size on the primary screen.
inline POINT ScreenCentre(int width, int height) {
    return {(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

} // namespace tulma
