#include "win32/controls/WinPointHint.h"

#include "core/Dpi.h"
#include "win32/base/Window.h"
#include "win32/controls/WinHoverControls.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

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

// The tooltip's own flags for its text: a maximum width set, no prefixes.
constexpr UINT kTipTextFlags = DT_EXTERNALLEADING | DT_WORDBREAK | DT_NOPREFIX;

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
    // The marks are drawn after the tooltip's own painting.
    SetWindowSubclass(tip_, PaintWithMarks, 1, reinterpret_cast<DWORD_PTR>(this));
    // A maximum width makes the tooltip break its text at '\n'.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 1000);
    wchar_t empty[] = L"";
    TOOLINFOW ti = Tool(owner_, empty);
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    return true;
}

void WinPointHint::Show(HWND owner, std::wstring_view text, POINT pointer, int dpi,
                        std::vector<std::optional<Colour>> marks) {
    if (!Create(owner)) return;
    if (marks != marks_) {
        marks_ = std::move(marks);
        InvalidateRect(tip_, nullptr, TRUE);
    }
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

LRESULT CALLBACK WinPointHint::PaintWithMarks(HWND tip, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                              DWORD_PTR self) {
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(tip, PaintWithMarks, 1);
    const LRESULT result = DefSubclassProc(tip, msg, wp, lp);
    if (msg == WM_PAINT) reinterpret_cast<const WinPointHint*>(self)->PaintMarks();
    return result;
}

std::vector<RECT> WinPointHint::MarkRects() const {
    std::vector<RECT> rects;
    if (!tip_ || std::none_of(marks_.begin(), marks_.end(),
                              [](const std::optional<Colour>& m) { return m.has_value(); }))
        return rects;
    // The text's rectangle as the tooltip lays it out, in its client pixels.
    RECT text{};
    GetWindowRect(tip_, &text);
    if (SendMessageW(tip_, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&text))) {
        MapWindowPoints(nullptr, tip_, reinterpret_cast<POINT*>(&text), 2);
    } else {
        // Wine 8 answers no TTM_ADJUSTRECT: its tooltip draws the text 2
        // pixels and the margins inside the client area.
        RECT margin{};
        SendMessageW(tip_, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
        GetClientRect(tip_, &text);
        text.left += 2 + margin.left;
        text.top += 2 + margin.top;
        text.right -= 2 + margin.right;
        text.bottom -= 2 + margin.bottom;
    }
    HDC dc = GetDC(tip_);
    if (!dc) return rects;
    const HGDIOBJ old = SelectObject(dc, font_.Get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // A square as tall as a capital letter, centred on the letters.
    const int letters = metrics.tmAscent - metrics.tmInternalLeading;
    int top = text.top;
    std::size_t line = 0;
    for (std::size_t from = 0; from <= text_.size(); ++line) {
        std::size_t to = text_.find(L'\n', from);
        if (to == std::wstring::npos) to = text_.size();
        const std::wstring_view part(text_.data() + from, to - from);
        // A line's height as the tooltip draws it, more rows when it wraps.
        RECT extent{0, 0, text.right - text.left, 0};
        std::wstring measured(part.empty() ? std::wstring_view(L" ") : part);
        DrawTextW(dc, measured.data(), static_cast<int>(measured.size()), &extent,
                  kTipTextFlags | DT_CALCRECT);
        if (line < marks_.size() && marks_[line]) {
            const std::size_t blanks = part.find_first_not_of(L' ');
            SIZE room{};
            GetTextExtentPoint32W(
                dc, part.data(),
                static_cast<int>(blanks == std::wstring_view::npos ? part.size() : blanks), &room);
            const int width = static_cast<int>(room.cx);
            const int gap = std::max(1, width / 4);
            // Too little room (a face with narrow blanks): an empty square.
            const int side = std::max(0, std::min<int>(letters, width - gap));
            const int y = top + metrics.tmInternalLeading + (letters - side) / 2;
            const int x = text.left + (width - gap - side) / 2;
            rects.push_back({x, y, x + side, y + side});
        }
        top += extent.bottom - extent.top;
        from = to + 1;
    }
    SelectObject(dc, old);
    ReleaseDC(tip_, dc);
    return rects;
}

void WinPointHint::PaintMarks() const {
    const std::vector<RECT> rects = MarkRects();
    if (rects.empty()) return;
    HDC dc = GetDC(tip_);
    if (!dc) return;
    std::size_t i = 0;
    for (const std::optional<Colour>& mark : marks_) {
        if (!mark) continue;
        if (i >= rects.size()) break;
        FillSolid(dc, rects[i++], *mark);
    }
    ReleaseDC(tip_, dc);
}

} // namespace tulma
