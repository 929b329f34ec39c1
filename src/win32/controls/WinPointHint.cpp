#include "win32/controls/WinPointHint.h"

#include "core/Dpi.h"
#include "win32/base/Window.h"
#include "win32/controls/WinHoverControls.h"

#include <commctrl.h>

namespace tulma {

namespace {

// The one tool of the tip: placed by the owner, not by the pointer.
TOOLINFOW Tool(HWND owner, wchar_t* text) {
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = owner;
    ti.uId = 1;
    ti.lpszText = text;
    return ti;
}

} // namespace

WinPointHint::~WinPointHint() {
    if (tip_ && IsWindow(tip_)) DestroyWindow(tip_);
}

bool WinPointHint::Create(HWND owner) {
    if (tip_ && IsWindow(tip_) && owner == owner_) return true;
    if (tip_ && IsWindow(tip_)) DestroyWindow(tip_);
    owner_ = owner;
    text_.clear();
    fontDpi_ = 0;
    // Not owned by the window: under Wine a window that owns a (topmost)
    // tooltip cannot be made topmost itself.
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    if (!tip_) return false;
    // A maximum width makes the tooltip break its text at '\n'.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 1000);
    wchar_t empty[] = L"";
    TOOLINFOW ti = Tool(owner_, empty);
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    return true;
}

void WinPointHint::Show(HWND owner, std::wstring_view text, POINT pointer, int dpi) {
    if (!Create(owner)) return;
    if (text != text_ || dpi != fontDpi_) {
        // The face is chosen for this text: a day's line may hold Hanja.
        GdiFont font = HintFont(text, dpi);
        SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
        font_ = std::move(font);
        fontDpi_ = dpi;
        text_ = text;
        TOOLINFOW ti = Tool(owner_, text_.data());
        SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    }
    const int below = ScaleLength(20, dpi), above = ScaleLength(4, dpi);
    SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(pointer.x, pointer.y + below));
    TOOLINFOW ti = Tool(owner_, text_.data());
    SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    // Kept on the work area of the pointer's monitor.
    RECT r{};
    GetWindowRect(tip_, &r);
    const auto area = WorkArea(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST));
    if (!area) return;
    const RECT& work = *area;
    const int width = r.right - r.left, height = r.bottom - r.top;
    POINT at{r.left, r.top};
    if (at.x + width > work.right) at.x = work.right - width;
    if (at.x < work.left) at.x = work.left;
    if (at.y + height > work.bottom) at.y = pointer.y - above - height;
    if (at.y < work.top) at.y = work.top;
    if (at.x != r.left || at.y != r.top)
        SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
}

void WinPointHint::Hide() {
    if (!tip_ || !IsWindow(tip_)) return;
    TOOLINFOW ti = Tool(owner_, text_.data());
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
}

bool WinPointHint::Shown() const {
    return tip_ && IsWindowVisible(tip_);
}

} // namespace tulma
