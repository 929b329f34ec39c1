/*
 * Shows an ImageViewModel in a child window with standard scroll bars. Messages become calls on
 * the model, which holds the scroll position and the selection frame. After a change,
 * UpdateScrollBars passes the client size to the model and the model's position to the bars, and
 * Invalidate asks for WM_PAINT, where the model draws into buffer_ and the result is copied to the
 * screen. The model has to change first, since the bars are set from what it reports at that
 * moment.
 */
#include "win32/controls/WinImageView.h"

#include "win32/base/Gdi.h"

#include <windowsx.h>

#include <algorithm>

namespace tulma {

namespace {

constexpr wchar_t kClassName[] = L"TulmaImageView";

// Opposite handles share a double arrow. None and Inside give null, and the WM_SETCURSOR case
// picks the cursor for those itself.
HCURSOR HandleCursor(FrameHit hit) {
    switch (hit) {
    case FrameHit::Left:
    case FrameHit::Right:
        return LoadCursorW(nullptr, IDC_SIZEWE);
    case FrameHit::Top:
    case FrameHit::Bottom:
        return LoadCursorW(nullptr, IDC_SIZENS);
    case FrameHit::TopLeft:
    case FrameHit::BottomRight:
        return LoadCursorW(nullptr, IDC_SIZENWSE);
    case FrameHit::TopRight:
    case FrameHit::BottomLeft:
        return LoadCursorW(nullptr, IDC_SIZENESW);
    default:
        return nullptr;
    }
}

} // namespace

HWND WinImageView::Create(HWND parent, int id, int x, int y, int width, int height) {
    // No class cursor: WM_SETCURSOR decides.
    CreateOwnWindow({kClassName, nullptr, nullptr, 0, CS_DBLCLKS}, WS_EX_CLIENTEDGE, L"",
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, x, y, width, height,
                    parent, id);
    model_.handleSize = Scale(ImageViewModel::kHandleSize);
    UpdateScrollBars();
    return hwnd_;
}

void WinImageView::OnDpiChanged() {
    model_.handleSize = Scale(ImageViewModel::kHandleSize);
    UpdateScrollBars();
    Invalidate();
}

RECT WinImageView::Viewport() const {
    RECT r{};
    if (hwnd_) GetClientRect(hwnd_, &r);
    return r;
}

void WinImageView::UpdateScrollBars() {
    // Showing or hiding a bar changes the client area, so WM_SIZE comes back here in the middle of
    // the work; updatingBars_ turns that inner call away.
    if (!hwnd_ || updatingBars_) return;
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(updatingBars_);
    // Which bars the picture needs depends on the room the other one leaves.
    RECT client{};
    GetClientRect(hwnd_, &client);
    const bool hadH = GetWindowLongW(hwnd_, GWL_STYLE) & WS_HSCROLL,
               hadV = GetWindowLongW(hwnd_, GWL_STYLE) & WS_VSCROLL;
    const int barW = SystemMetricForDpi(SM_CXVSCROLL, Dpi()),
              barH = SystemMetricForDpi(SM_CYHSCROLL, Dpi());
    // The room with no bars at all: a client 483 wide beside a 17-pixel vertical bar gives 500.
    // Judging by the client alone would let the current bars influence the answer.
    const int fullW = client.right + (hadV ? barW : 0);
    const int fullH = client.bottom + (hadH ? barH : 0);
    // A picture fitted to the view needs none.
    const int pw = model_.FitToView() ? 0 : model_.Picture().Width(),
              ph = model_.FitToView() ? 0 : model_.Picture().Height();
    bool needH = pw > fullW, needV = ph > fullH;
    // With a 500 by 500 view, 17-pixel bars and a 490 by 600 picture, the height needs a bar; that
    // leaves 483 columns, fewer than 490, so the other bar follows.
    if (needH && !needV) needV = ph > fullH - barH;
    if (needV && !needH) needH = pw > fullW - barW;
    ShowScrollBar(hwnd_, SB_HORZ, needH);
    ShowScrollBar(hwnd_, SB_VERT, needV);
    // Read again because the bars may have just taken or given back room.
    GetClientRect(hwnd_, &client);
    model_.SetViewSize(client.right, client.bottom);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (needH) {
        // The range ends at the last pixel, and the system stops the thumb one page earlier: 800
        // pixels in a 500-pixel client give nMax 799 and a last position of 799 - 500 + 1 = 300.
        si.nMax = pw - 1;
        si.nPage = static_cast<UINT>(client.right);
        si.nPos = model_.ScrollX();
        SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
    }
    if (needV) {
        si.nMax = ph - 1;
        si.nPage = static_cast<UINT>(client.bottom);
        si.nPos = model_.ScrollY();
        SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
    }
}

void WinImageView::PictureChanged() {
    model_.PictureChanged();
    UpdateScrollBars();
    Invalidate();
}

void WinImageView::ScrollBy(int dx, int dy) {
    model_.ScrollBy(dx, dy);
    UpdateScrollBars();
    Invalidate();
}

void WinImageView::Invalidate() {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void WinImageView::Repaint() {
    Invalidate();
    if (hwnd_) UpdateWindow(hwnd_);
}

void WinImageView::Paint(HDC dc) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    model_.SetViewSize(client.right, client.bottom);
    const ImageViewModel::PaintStage stage = customFirstStage_ && onPaintStage_
                                                 ? ImageViewModel::PaintStage(onPaintStage_)
                                                 : ImageViewModel::PaintStage();
    model_.Paint(buffer_, stage, 0xFF000000u | GetSysColor(COLOR_BTNFACE));
    if (buffer_.Empty()) return;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = buffer_.Width();
    // A negative height marks the rows as running from the top down; a positive one would show the
    // picture upside down.
    bi.bmiHeader.biHeight = -buffer_.Height();
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, buffer_.Width(), buffer_.Height(), 0, 0, 0, buffer_.Height(),
                      buffer_.Data(), &bi, DIB_RGB_COLORS);
}

void WinImageView::OnScroll(int bar, WPARAM wp) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // SIF_ALL also brings nTrackPos, the full 32-bit thumb position; the message itself carries
    // only 16 bits of it.
    si.fMask = SIF_ALL;
    GetScrollInfo(hwnd_, bar, &si);
    int pos = si.nPos;
    const int page = static_cast<int>(si.nPage);
    switch (LOWORD(wp)) {
    case SB_LINEUP:
        pos -= Scale(16);
        break;
    case SB_LINEDOWN:
        pos += Scale(16);
        break;
    case SB_PAGEUP:
        pos -= page;
        break;
    case SB_PAGEDOWN:
        pos += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = si.nTrackPos;
        break;
    case SB_TOP:
        pos = si.nMin;
        break;
    case SB_BOTTOM:
        pos = si.nMax;
        break;
    default:
        return;
    }
    if (bar == SB_HORZ)
        model_.ScrollTo(pos, model_.ScrollY());
    else
        model_.ScrollTo(model_.ScrollX(), pos);
    UpdateScrollBars();
    Invalidate();
}

ViewMouseEvent WinImageView::EventOf(int button, WPARAM wp, LPARAM lp) const {
    ViewMouseEvent e;
    e.button = button;
    e.keys = wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL | MK_XBUTTON1 |
                   MK_XBUTTON2);
    e.alt = GetKeyState(VK_MENU) < 0;
    // Signed, as a captured pointer can be left of or above the view: -5 stays -5 where LOWORD
    // would give 65531.
    e.x = GET_X_LPARAM(lp);
    e.y = GET_Y_LPARAM(lp);
    e.onLayer = model_.Dragging() || model_.LayerAt(e.x, e.y);
    return e;
}

LRESULT WinImageView::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    const HWND hwnd = hwnd_;
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PaintDC dc(hwnd);
        Paint(dc.Get());
        return 0;
    }
    case WM_SIZE:
        UpdateScrollBars();
        Invalidate();
        return 0;
    case WM_HSCROLL:
        OnScroll(SB_HORZ, wp);
        return 0;
    case WM_VSCROLL:
        OnScroll(SB_VERT, wp);
        return 0;
    case WM_MOUSEWHEEL:
        // One notch away from the user is +120 and gives -1 * 48, so the view goes up 48 pixels at
        // 96 DPI.
        ScrollBy(0, -GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * Scale(48));
        return 0;
    case WM_GETDLGCODE:
        // Without this a dialog's keyboard handling would use the arrows to move the focus, and
        // WM_KEYDOWN would not see them.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        const int step = Scale(16);
        if (wp == VK_LEFT)
            ScrollBy(-step, 0);
        else if (wp == VK_RIGHT)
            ScrollBy(step, 0);
        else if (wp == VK_UP)
            ScrollBy(0, -step);
        else if (wp == VK_DOWN)
            ScrollBy(0, step);
        else
            break;
        return 0;
    }
    case WM_SETCURSOR:
        // Over the scroll bars the default handling picks the cursor. The message holds no
        // coordinates, so the pointer's place is asked for.
        if (LOWORD(lp) == HTCLIENT) {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(hwnd, &p);
            const FrameHit hit = model_.HitTest(p.x, p.y);
            HCURSOR c = hit == FrameHit::None     ? cursor_
                        : hit == FrameHit::Inside ? frameCursor_
                                                  : HandleCursor(hit);
            SetCursor(c ? c : LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        SetFocus(hwnd);
        SetCapture(hwnd);
        const int button = msg == WM_LBUTTONDOWN   ? VK_LBUTTON
                           : msg == WM_RBUTTONDOWN ? VK_RBUTTON
                                                   : VK_MBUTTON;
        if (button == VK_LBUTTON && model_.BeginFrameDrag(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)))
            Invalidate();
        if (onMouseDown_) onMouseDown_(EventOf(button, wp, lp));
        return 0;
    }
    case WM_MOUSEMOVE:
        if (model_.Dragging()) {
            model_.DragFrameTo(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
            Invalidate();
        }
        if (onMouseMove_) onMouseMove_(EventOf(0, wp, lp));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        const int button = msg == WM_LBUTTONUP   ? VK_LBUTTON
                           : msg == WM_RBUTTONUP ? VK_RBUTTON
                                                 : VK_MBUTTON;
        // Built before the drag ends: afterwards Dragging() would no longer hold, and a release
        // off the layer would lose its onLayer.
        const ViewMouseEvent e = EventOf(button, wp, lp);
        if (button == VK_LBUTTON) model_.EndFrameDrag();
        // On a button-up message wp no longer has the released button, so capture goes only with
        // the last one held.
        if (!(wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) ReleaseCapture();
        if (onMouseUp_) onMouseUp_(e);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Capture can go to another window with no button-up message; the frame must not keep
        // following the pointer then.
        model_.EndFrameDrag();
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace tulma
