// One window procedure for every window class whose messages go to a C++
// object: the object comes with CreateWindowExW's last argument and stays in
// GWLP_USERDATA from WM_NCCREATE until WM_NCDESTROY. Header-only, so any
// library can use it whatever the link order.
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

} // namespace tulma
