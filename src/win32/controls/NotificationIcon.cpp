#include "win32/controls/NotificationIcon.h"

#include <shellapi.h>

#include <algorithm>
#include <cwchar>

namespace tulma {

namespace {

// Keeps at most N - 1 characters and ends them with a null: 200 characters into an array of 128
// leave 127.
template <size_t N> void CopyCut(wchar_t (&to)[N], std::wstring_view text) {
    const size_t n = std::min(text.size(), N - 1);
    std::wmemcpy(to, text.data(), n);
    to[n] = L'\0';
}

} // namespace

NotificationIcon::NotificationIcon(HWND owner, UINT id, UINT callbackMessage)
    : owner_(owner), id_(id), callbackMessage_(callbackMessage),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {}

NotificationIcon::~NotificationIcon() {
    Remove();
}

NOTIFYICONDATAW NotificationIcon::Data(UINT flags) const {
    // The owner window and the id together name the icon to the shell, so each request carries
    // both.
    NOTIFYICONDATAW d{};
    d.cbSize = sizeof d;
    d.hWnd = owner_;
    d.uID = id_;
    d.uFlags = flags;
    d.uCallbackMessage = callbackMessage_;
    d.hIcon = icon_;
    CopyCut(d.szTip, tip_);
    return d;
}

bool NotificationIcon::Show(HICON icon, std::wstring_view tip) {
    icon_ = icon;
    tip_ = tip;
    NOTIFYICONDATAW d = Data(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    // When the shell refuses the change, the icon is added anew instead.
    if (shown_ && Shell_NotifyIconW(NIM_MODIFY, &d)) return true;
    shown_ = Shell_NotifyIconW(NIM_ADD, &d) != FALSE;
    if (shown_) {
        // The classic events (a click's button-up), with the keyboard's
        // (NIN_KEYSELECT, WM_CONTEXTMENU) and the notification's click.
        d.uVersion = NOTIFYICON_VERSION;
        // Needed after each add, as a newly added icon starts without it.
        Shell_NotifyIconW(NIM_SETVERSION, &d);
    }
    return shown_;
}

void NotificationIcon::SetTip(std::wstring_view tip) {
    if (tip == tip_) return;
    tip_ = tip;
    if (!shown_) return;
    NOTIFYICONDATAW d = Data(NIF_TIP);
    Shell_NotifyIconW(NIM_MODIFY, &d);
}

void NotificationIcon::SetIcon(HICON icon) {
    if (icon == icon_) return;
    icon_ = icon;
    if (!shown_) return;
    NOTIFYICONDATAW d = Data(NIF_ICON);
    Shell_NotifyIconW(NIM_MODIFY, &d);
}

void NotificationIcon::Remove() {
    if (!shown_) return;
    NOTIFYICONDATAW d = Data(0);
    Shell_NotifyIconW(NIM_DELETE, &d);
    // Cleared whatever the shell answers, so a second Remove does nothing.
    shown_ = false;
}

bool NotificationIcon::Notify(std::wstring_view title, std::wstring_view text) {
    if (!shown_) return false;
    NOTIFYICONDATAW d = Data(NIF_INFO);
    CopyCut(d.szInfoTitle, title);
    CopyCut(d.szInfo, text);
    d.dwInfoFlags = NIIF_INFO;
    return Shell_NotifyIconW(NIM_MODIFY, &d) != FALSE;
}

std::optional<NotificationIcon::Event> NotificationIcon::HandleMessage(UINT msg, WPARAM wp,
                                                                       LPARAM lp) {
    if (msg != 0 && msg == taskbarCreated_) {
        // A new Explorer knows no icon: added again as it was.
        if (shown_) {
            shown_ = false;
            Show(icon_, tip_);
        }
        return std::nullopt;
    }
    if (msg != callbackMessage_ || static_cast<UINT>(wp) != id_) return std::nullopt;
    switch (static_cast<UINT>(lp)) {
    case WM_LBUTTONUP:
    case NIN_KEYSELECT:
        return Event::Select;
    // After a right click's button-up and for the menu key or Shift+F10 on
    // the icon alike: the menu opens once either way.
    case WM_CONTEXTMENU:
        return Event::Menu;
    case NIN_BALLOONUSERCLICK:
        return Event::NotificationClicked;
    }
    return std::nullopt;
}

} // namespace tulma
