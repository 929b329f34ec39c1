#include "win32/controls/WinHoverControls.h"

#include "core/Texts.h"
#include "win32/base/ErrorBox.h"
#include "win32/base/Font.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <utility>

namespace tulma {

void WinShellOpener::Open(std::wstring_view address) {
    std::wstring file(address);
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        owner_ ? owner_ : GetActiveWindow(), L"open", file.c_str(), nullptr, nullptr, SW_SHOW));
    if (result > 32) return;
    // Over the window the link was in (the about box), else the owner; the
    // address is given, so the user can still reach the page.
    HWND active = GetActiveWindow();
    ShowWarningBox(active ? active : owner_, texts::Format(texts::kAddressNotOpened, address));
}

namespace {

constexpr wchar_t kHintProp[] = L"TulmaHint";
constexpr wchar_t kHintFontProp[] = L"TulmaHintFont";
constexpr wchar_t kClassName[] = L"TulmaMouseControl";

struct ButtonMessage {
    UINT msg;
    MouseButton button;
    bool pressed;
};

constexpr ButtonMessage kButtonMessages[] = {
    {WM_LBUTTONDOWN, MouseButton::Left, true},   {WM_LBUTTONUP, MouseButton::Left, false},
    {WM_RBUTTONDOWN, MouseButton::Right, true},  {WM_RBUTTONUP, MouseButton::Right, false},
    {WM_MBUTTONDOWN, MouseButton::Middle, true}, {WM_MBUTTONUP, MouseButton::Middle, false},
};

const ButtonMessage* ButtonMessageOf(UINT msg) {
    for (const ButtonMessage& b : kButtonMessages)
        if (b.msg == msg) return &b;
    return nullptr;
}

// A tooltip finds its tool by the pair hwnd and uId, so adding, updating and reading a text all
// build the pair here. TTF_IDISHWND makes uId the tool's window handle, and TTF_SUBCLASS lets the
// tooltip watch the tool's mouse messages by itself. A tool without a parent stands as its own
// hwnd.
TOOLINFOW ToolInfo(HWND tool, wchar_t* text) {
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = GetParent(tool) ? GetParent(tool) : tool;
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    ti.lpszText = text;
    return ti;
}

} // namespace

namespace {

// The tooltip and its font go with the tool.
LRESULT CALLBACK HintOwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                               DWORD_PTR) noexcept {
    if (msg == WM_NCDESTROY) {
        // The tooltip goes before its font, which `font` deletes at the end of this block.
        // RemovePropW clears each property as it hands the handle over, so neither is destroyed
        // twice.
        auto tip = static_cast<HWND>(RemovePropW(hwnd, kHintProp));
        if (tip && IsWindow(tip)) DestroyWindow(tip);
        GdiFont font(static_cast<HFONT>(RemovePropW(hwnd, kHintFontProp)));
        RemoveWindowSubclass(hwnd, HintOwnerProc, id);
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

void SetHintFont(HWND tool, HWND tip, std::wstring_view hint, int dpi) {
    GdiFont font = HintFont(hint, dpi);
    // Without a new font, the tooltip and the property both keep the previous one.
    if (!font) return;
    SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    // The old font is deleted when `previous` leaves scope, after the tooltip has switched to the
    // new one; the other way round it would draw with a deleted handle. The property then holds
    // the new font until the next call or the tool's end.
    GdiFont previous(static_cast<HFONT>(RemovePropW(tool, kHintFontProp)));
    SetPropW(tool, kHintFontProp, font.Release());
}

} // namespace

GdiFont HintFont(std::wstring_view text, int dpi) {
    NONCLIENTMETRICSW metrics{};
    FontSpec wanted;
    wanted.height = ScaleLength(12, dpi);
    wanted.face = L"Tahoma";
    if (NonClientMetricsForDpi(metrics, dpi)) wanted = FontSpecOf(metrics.lfStatusFont);
    return CreateFontFor(wanted, text);
}

HWND AddHint(HWND tool, std::wstring_view hint, int dpi) {
    if (dpi <= 0) dpi = WindowDpi(tool);
    // The static's initialiser runs once, on the first hint, so the tooltip class is registered
    // before the first tooltip window is created.
    static const bool initialised = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)initialised;
    std::wstring text(hint);
    auto tip = static_cast<HWND>(GetPropW(tool, kHintProp));
    // Reusing the tooltip keeps one per tool. IsWindow catches a handle that stayed in the
    // property after the tooltip itself was destroyed; a new one is then made below.
    if (tip && IsWindow(tip)) {
        TOOLINFOW ti = ToolInfo(tool, text.data());
        SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
        SetHintFont(tool, tip, text, dpi);
        return tip;
    }
    // Not owned by its window: under Wine a window that owns a (topmost)
    // tooltip cannot be made topmost itself.
    tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tip) return nullptr;
    // A maximum width makes the tooltip break its text at '\n'.
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 1000);
    TOOLINFOW ti = ToolInfo(tool, text.data());
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    SetPropW(tool, kHintProp, tip);
    // Procedure and id 1 identify the subclass, so setting it again after a lost tooltip updates
    // the entry instead of stacking a second one.
    SetWindowSubclass(tool, HintOwnerProc, 1, 0);
    SetHintFont(tool, tip, text, dpi);
    return tip;
}

HWND HintWindow(HWND tool) {
    auto tip = static_cast<HWND>(GetPropW(tool, kHintProp));
    return tip && IsWindow(tip) ? tip : nullptr;
}

std::wstring HintOf(HWND tool) {
    HWND tip = HintWindow(tool);
    if (!tip) return {};
    // Room for 1023 characters and the terminator. It starts zeroed, so a tooltip that writes
    // nothing reads as an empty hint.
    wchar_t buffer[1024] = {};
    TOOLINFOW ti = ToolInfo(tool, buffer);
    SendMessageW(tip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
    return buffer;
}

// --- the shared child window

bool WinMouseWindow::CreateChild(HWND parent, int x, int y, int width, int height, int id) {
    MouseControl& model = Model();
    model.SetSize(width, height);
    // No class cursor: WM_SETCURSOR follows the control's cursor.
    return CreateOwnWindow({kClassName, nullptr, nullptr}, 0, nullptr,
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, width, height, parent,
                           id) != nullptr;
}

void WinMouseWindow::SetHint(std::wstring_view hint) {
    if (hwnd_) AddHint(hwnd_, hint, Dpi());
}

void WinMouseWindow::OnDpiChanged() {
    // The same text takes AddHint's reuse path, which rebuilds the font at the new DPI. A control
    // with no hint gets no tooltip from this.
    if (const std::wstring hint = HintOf(hwnd_); !hint.empty()) AddHint(hwnd_, hint, Dpi());
}

void WinMouseWindow::Place(const RECT& r) {
    MouseControl& model = Model();
    // A rectangle from (10, 20) to (110, 50) gives 100 by 30. The model is sized even without a
    // window, and the window then takes its size from the model.
    model.SetSize(r.right - r.left, r.bottom - r.top);
    if (hwnd_)
        SetWindowPos(hwnd_, nullptr, r.left, r.top, model.Width(), model.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    Refresh();
}

void WinMouseWindow::SetEnabled(bool enabled) {
    Model().SetEnabled(enabled);
    Refresh();
}

void WinMouseWindow::SetBackground(COLORREF colour) {
    background_ = colour;
    Refresh();
}

void WinMouseWindow::Refresh() const {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void WinMouseWindow::Track() {
    // TME_LEAVE is a one-shot request: it ends once WM_MOUSELEAVE is delivered, so it must be made
    // again on every entry.
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd_, 0};
    TrackMouseEvent(&tme);
}

// Runs one step of the state machine and repaints when the look changed.
// The step's events may destroy the window, or the window owning this object.
void WinMouseWindow::Forward(const std::function<void(MouseControl&)>& step) {
    HWND hwnd = hwnd_;
    unsigned long long before = Look();
    step(Model());
    if (!IsWindow(hwnd) ||
        GetWindowLongPtrW(hwnd, GWLP_USERDATA) != reinterpret_cast<LONG_PTR>(this))
        return;
    if (Look() != before) Refresh();
}

LRESULT WinMouseWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    HWND hwnd = hwnd_;
    if (const ButtonMessage* b = ButtonMessageOf(msg)) {
        // The left button holds the pointer from its press to its release, so
        // a release outside reaches the control.
        const bool left = b->button == MouseButton::Left;
        if (left && b->pressed) SetCapture(hwnd);
        const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        Forward([b, x, y](MouseControl& c) {
            if (b->pressed)
                c.ButtonPressed(b->button, x, y);
            else
                c.ButtonReleased(b->button, x, y);
        });
        if (left && !b->pressed && IsWindow(hwnd) && GetCapture() == hwnd) ReleaseCapture();
        return 0;
    }
    switch (msg) {
    case WM_MOUSEMOVE: {
        RECT rc;
        GetClientRect(hwnd, &rc);
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        bool over = PtInRect(&rc, pt) != FALSE;
        Forward([pt](MouseControl& c) { c.PointerMoved(pt.x, pt.y); });
        if (!IsWindow(hwnd)) return 0;
        if (over && !inside_) {
            inside_ = true;
            Track();
            Forward([](MouseControl& c) { c.PointerEntered(); });
        } else if (!over && inside_) { // only while the button holds the capture
            inside_ = false;
            Forward([](MouseControl& c) { c.PointerLeft(); });
        }
        return 0;
    }
    case WM_MOUSELEAVE: {
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(hwnd, &pt);
        RECT rc;
        GetClientRect(hwnd, &rc);
        if (GetCapture() == hwnd && PtInRect(&rc, pt)) {
            Track();
            return 0;
        }
        if (inside_) {
            inside_ = false;
            Forward([](MouseControl& c) { c.PointerLeft(); });
        }
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT) {
            SetCursor(
                LoadCursorW(nullptr, CurrentCursor() == Cursor::HandPoint ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE: // a click counts within the control's size, also after a change of scale
        Model().SetSize(LOWORD(lp), HIWORD(lp));
        return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        PAINTSTRUCT ps{};
        HDC target = msg == WM_PAINT ? BeginPaint(hwnd, &ps) : reinterpret_cast<HDC>(wp);
        RECT rc;
        GetClientRect(hwnd, &rc);
        {
            // Drawn off screen first, so hovering does not flicker.
            MemoryDC dc(target);
            GdiBitmap bmp(CreateCompatibleBitmap(target, rc.right > 0 ? rc.right : 1,
                                                 rc.bottom > 0 ? rc.bottom : 1));
            SelectGuard selected(dc.Get(), bmp.Get());
            FillSolid(dc.Get(), rc, background_);
            Paint(dc.Get(), rc);
            BitBlt(target, 0, 0, rc.right, rc.bottom, dc.Get(), 0, 0, SRCCOPY);
        }
        if (msg == WM_PAINT) EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// --- image button

WinImageButton::WinImageButton() : WinImageButton(std::make_unique<ImageButton>()) {}

WinImageButton::WinImageButton(std::unique_ptr<ImageButton> button) : button_(std::move(button)) {}

bool WinImageButton::Create(HWND parent, int x, int y, WinPicture rest, WinPicture hover,
                            WinPicture down, int id, int width, int height) {
    // Sizes and Empty() are read before the pictures are moved away below.
    if (width <= 0) width = rest.Width();
    if (height <= 0) height = rest.Height();
    ImageButton& b = *button_;
    // The ids are slot numbers: id n is drawn from pictures_[n - 1]. An empty picture leaves its
    // id unset in the model.
    if (!rest.Empty()) b.SetPicture(1);
    if (!hover.Empty()) b.SetMouseEnterPicture(2);
    if (!down.Empty()) b.SetMouseDownPicture(3);
    b.Loaded();
    pictures_[0] = std::move(rest);
    pictures_[1] = std::move(hover);
    pictures_[2] = std::move(down);
    return CreateChild(parent, x, y, width, height, id);
}

// The model's ids stay as Create set them, so these pictures should fill the same slots as before.
void WinImageButton::SetPictures(WinPicture rest, WinPicture hover, WinPicture down) {
    pictures_[0] = std::move(rest);
    pictures_[1] = std::move(hover);
    pictures_[2] = std::move(down);
    Refresh();
}

void WinImageButton::Paint(HDC dc, const RECT& client) {
    const PictureId id = button_->Picture();
    // Id 0 means no picture: only the background shows, and the index below stays within 0 to 2.
    if (id < 1 || id > 3) return;
    pictures_[id - 1].Draw(dc, 0, 0, client.right, client.bottom);
}

// --- hot label

WinHotLabel::WinHotLabel(Colour fontColour) : WinHotLabel(std::make_unique<HotLabel>(fontColour)) {}

// The label must not be null: Model(), Look() and Paint() dereference it unchecked.
WinHotLabel::WinHotLabel(std::unique_ptr<HotLabel> label) : label_(std::move(label)) {}

bool WinHotLabel::Create(HWND parent, int x, int y, int width, int height, std::wstring caption,
                         HFONT font, UINT format, int id) {
    label_->SetCaption(std::move(caption));
    font_ = font;
    format_ = format;
    return CreateChild(parent, x, y, width, height, id);
}

void WinHotLabel::SetFont(HFONT font) {
    font_ = font;
    Refresh();
}

void WinHotLabel::Paint(HDC dc, const RECT& client) {
    // Without a font of its own, the label selects the DC's current font again, which changes
    // nothing.
    SelectGuard selected(dc, font_ ? font_ : GetCurrentObject(dc, OBJ_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, label_->FontColour());
    RECT rc = client;
    const std::wstring& caption = label_->Caption();
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &rc,
              format_ | DT_SINGLELINE | DT_NOPREFIX | DT_TOP);
}

} // namespace tulma
