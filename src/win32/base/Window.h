// The one window base: every window of the program (the forms, the dialogs,
// the controls) is an object whose messages reach its HandleMessage. The
// window procedure is noexcept: an exception out of a handler is reported
// once, in the error box, and the message gets the default handling, so
// nothing unwinds through the system's code. The base also keeps the
// window's DPI and answers WM_DPICHANGED for every window, in one place.
#pragma once
#include <windows.h>

#include "win32/base/Dpi.h"
#include "win32/base/ErrorBox.h"

#include <optional>
#include <utility>

namespace tulma {

// How a window class looks; registered once, the first time a window of it
// is made.
struct WindowClass {
    const wchar_t* name;
    HBRUSH background = nullptr;
    HCURSOR cursor = LoadCursorW(nullptr, IDC_ARROW);
    int windowExtra = 0;
    UINT style = 0;
};

// Registers the class with `procedure` unless a class of that name exists.
void RegisterWindowClass(const WindowClass& cls, WNDPROC procedure);

// The client size of a captioned popup as a window rectangle, centred on
// the primary screen, with the frame at `dpi`.
RECT CentredWindowRect(DWORD style, DWORD exStyle, int clientWidth, int clientHeight,
                       int dpi = kDesignDpi);

// The top-left corner that centres a window of this size on the primary screen.
POINT ScreenCentre(int width, int height);

// The work area of a monitor (the screen without the taskbar); none when
// the monitor is gone.
std::optional<RECT> WorkArea(HMONITOR monitor);

// Gives the window this size, centred on the primary screen or where it
// stands; a window that already fits is not moved, so no move is sent.
void SizeWindow(HWND window, int width, int height, bool centre);

// Whether this WM_ACTIVATE is the window's first activation; `activated`
// remembers it.
inline bool FirstActivation(WPARAM wp, bool& activated) {
    if (LOWORD(wp) == WA_INACTIVE || activated) return false;
    activated = true;
    return true;
}

// The base of a window type T, which provides
//     LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
// and ends it with DefaultHandling(msg, wp, lp), and may provide
//     void OnDpiChanged();   // lay out, draw and reshape at Dpi()
// hwnd_ is set from WM_NCCREATE to WM_NCDESTROY; the window goes with the
// object. Lengths are 96-dpi design lengths, in pixels through Scale().
template <class T> class WindowBase {
  public:
    HWND Handle() const { return hwnd_; }

    // The DPI the window draws at: its monitor's, as Windows said last,
    // times its size (SetSizePercent).
    int Dpi() const { return dpi_; }
    int MonitorDpi() const { return monitorDpi_; }
    int Scale(int designLength) const { return ScaleLength(designLength, dpi_); }
    Rect Scale(const Rect& design) const { return ScaleRect(design, dpi_); }

    // A scale the system does not tell this window itself: a child window
    // after its parent's change, the clock following the calendar.
    void AdoptDpi(int dpi) { TakeDpi(dpi, nullptr); }

    // Drawn larger than its monitor's scale, `percent` of it (100 for the
    // scale itself): at that DPI, so nothing is stretched.
    void SetSizePercent(int percent) {
        sizePercent_ = percent;
        TakeDpi(SizedDpi(monitorDpi_, sizePercent_), nullptr);
    }

    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

  protected:
    WindowBase() = default;
    // By now T is gone: its window goes without reaching it.
    ~WindowBase() {
        if (!hwnd_) return;
        HWND h = std::exchange(hwnd_, nullptr);
        SetWindowLongPtrW(h, GWLP_USERDATA, 0);
        DestroyWindow(h);
    }

    // Creates the window of class `cls` for this object.
    HWND CreateOwnWindow(const WindowClass& cls, DWORD exStyle, const wchar_t* caption, DWORD style,
                         int x, int y, int width, int height, HWND parent, int id = 0) {
        RegisterWindowClass(cls, &WindowBase::Procedure);
        CreateWindowExW(exStyle, cls.name, caption, style, x, y, width, height, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                        GetModuleHandleW(nullptr), static_cast<T*>(this));
        return hwnd_;
    }

    // A borderless layered popup centred on the screen, black where nothing
    // is drawn, opaque until an opacity is applied: a window shaped to its
    // picture, such as the clock and the calendar.
    HWND CreateShapedWindow(const wchar_t* className, const wchar_t* caption, int width, int height,
                            HWND owner, UINT classStyle = 0) {
        const POINT at = ScreenCentre(width, height);
        WindowClass cls{className, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))};
        cls.style = classStyle;
        CreateOwnWindow(cls, WS_EX_LAYERED, caption, WS_POPUP | WS_CLIPCHILDREN, at.x, at.y, width,
                        height, owner);
        SetLayeredWindowAttributes(hwnd_, 0, 255, LWA_ALPHA);
        return hwnd_;
    }

    // Destroys the window while T still sees its last messages (WM_DESTROY).
    void DestroyOwnWindow() {
        if (hwnd_) DestroyWindow(hwnd_);
    }

    LRESULT DefaultHandling(UINT msg, WPARAM wp, LPARAM lp) {
        return DefWindowProcW(hwnd_, msg, wp, lp);
    }

    // Nothing to redo unless T has something drawn at a scale.
    void OnDpiChanged() {}

    HWND hwnd_ = nullptr;

  private:
    // Moved to a monitor of another scale, or the system scale changed: the
    // window takes the rectangle Windows suggests, then T redoes its layout
    // and drawing at the new DPI.
    void TakeDpi(int dpi, const RECT* suggested) {
        if (dpi <= 0 || dpi == dpi_) return;
        dpi_ = dpi;
        if (!hwnd_) return;
        if (suggested)
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        static_cast<T*>(this)->OnDpiChanged();
        RedrawWindow(hwnd_, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }

    int dpi_ = kDesignDpi;
    int monitorDpi_ = kDesignDpi;
    int sizePercent_ = 100;

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
        T* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (msg == WM_NCCREATE) {
            self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            if (self) {
                self->WindowBase::hwnd_ = hwnd;
                self->WindowBase::monitorDpi_ = WindowDpi(hwnd);
                self->WindowBase::dpi_ =
                    SizedDpi(self->WindowBase::monitorDpi_, self->WindowBase::sizePercent_);
            }
        }
        if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            self->WindowBase::hwnd_ = nullptr;
            return DefWindowProcW(hwnd, msg, wp, lp);
        }
        try {
            if (msg == WM_DPICHANGED) {
                if (LOWORD(wp) > 0) self->WindowBase::monitorDpi_ = LOWORD(wp);
                self->WindowBase::TakeDpi(
                    SizedDpi(self->WindowBase::monitorDpi_, self->WindowBase::sizePercent_),
                    reinterpret_cast<const RECT*>(lp));
                return 0;
            }
            return self->HandleMessage(msg, wp, lp);
        } catch (...) {
            ReportCurrentException(hwnd);
            return DefWindowProcW(hwnd, msg, wp, lp);
        }
    }
};

} // namespace tulma
