// Window classes whose messages go to a C++ object: the object comes with
// CreateWindowExW's last argument and stays in GWLP_USERDATA from WM_NCCREATE
// until WM_NCDESTROY. Header-only, so any library can use it whatever the
// link order.
#pragma once
#include <windows.h>

#include <cstddef>
#include <exception>
#include <string>
#include <type_traits>

namespace tulma {

// The application's last resort for an exception out of a handler: the
// message in a box, then the program runs on.
inline void ShowExceptionBox(const char* what) {
    std::wstring text;
    for (const char* p = what; *p; ++p) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
    MessageBoxW(GetActiveWindow(), text.c_str(), nullptr, MB_OK | MB_ICONERROR);
}

// Handler: a member of T taking (HWND, UINT, WPARAM, LPARAM) or (UINT, WPARAM, LPARAM).
// Handle: nullptr, or T's HWND member, set at WM_NCCREATE and cleared at
//   WM_NCDESTROY; such an object never sees WM_NCDESTROY, its handle being gone.
// ShowErrors: an exception out of the handler is shown instead of passed on.
template <class T, auto Handler, auto Handle = nullptr, bool ShowErrors = false>
LRESULT CALLBACK MemberWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    constexpr bool keepsHandle = !std::is_same_v<decltype(Handle), std::nullptr_t>;
    T* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if constexpr (keepsHandle) {
            if (self) self->*Handle = hwnd;
        }
    }
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if constexpr (keepsHandle) {
            self->*Handle = nullptr;
            return DefWindowProcW(hwnd, msg, wp, lp);
        }
    }
    auto handle = [&] {
        if constexpr (std::is_invocable_v<decltype(Handler), T*, HWND, UINT, WPARAM, LPARAM>)
            return (self->*Handler)(hwnd, msg, wp, lp);
        else
            return (self->*Handler)(msg, wp, lp);
    };
    if constexpr (ShowErrors) {
        try {
            return handle();
        } catch (const std::exception& e) {
            ShowExceptionBox(e.what());
            return DefWindowProcW(hwnd, msg, wp, lp);
        }
    } else {
        return handle();
    }
}

// A dialog-like window class: arrow cursor, button-face background.
inline ATOM RegisterDialogClass(const wchar_t* className, WNDPROC proc, int wndExtra = 0) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = wndExtra;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    return RegisterClassExW(&wc);
}

// A captioned popup with a close box, its client area of the given size,
// centred on the primary screen; `param` comes with WM_NCCREATE.
inline HWND CreateCentredDialog(DWORD exStyle, const wchar_t* className, const wchar_t* caption, int clientWidth,
                                int clientHeight, HWND owner, void* param) {
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT r{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    return CreateWindowExW(exStyle, className, caption, style, x, y, w, h, owner, nullptr, GetModuleHandleW(nullptr),
                           param);
}

} // namespace tulma
