// The one dialog runner: a captioned window over its owner, shown modally
// (the owner disabled meanwhile, the dialog's keyboard interface in the
// loop) or left to the caller's loop, and closed with a result. Its client
// size and its controls' places are design lengths, scaled to the window's
// DPI when it is made and again when that changes.
#pragma once
#include "win32/base/Window.h"

#include <functional>
#include <utility>
#include <vector>

namespace tulma {

// What a dialog window is: its class, caption, client size (at 96 dpi) and styles.
struct DialogFrame {
    const wchar_t* className;
    const wchar_t* caption;
    int clientWidth, clientHeight;
    DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    int windowExtra = 0;
};

// Runs the messages of the thread until `closed` is set or the dialog is
// gone, each first offered to `keyboard` (the dialog's keyboard interface;
// true when it took the message). False when the loop met WM_QUIT, which it
// posts again for the caller's loop.
bool RunModalLoop(HWND dialog, const bool& closed, const std::function<bool(MSG&)>& keyboard);

// The base of a dialog type T, which provides
//     static DialogFrame Frame();
//     void CreateControls();      // the window exists; creation order is the keyboard order
//     HWND InitialFocus();        // the control that has the focus when shown
//     void ApplyDpi();            // fonts and pictures again at Dpi(), handed to the controls
// and WindowBase's HandleMessage. It may provide
//     SIZE ClientSize();          // the client size in pixels, Frame()'s scaled by default
//     void Layout();              // places controls PlaceChild does not keep
//     bool TranslateKey(const MSG&); // keys of its own before the dialog manager's
template <class T> class DialogBase : public WindowBase<T> {
  public:
    // The window, created hidden with its controls; the existing one when
    // there is one.
    HWND Create(HWND owner) {
        if (this->hwnd_) return this->hwnd_;
        owner_ = owner;
        closed_ = false;
        result_ = 0;
        placed_.clear();
        const DialogFrame f = T::Frame();
        const RECT r = CentredWindowRect(kStyle, f.exStyle, f.clientWidth, f.clientHeight);
        const WindowClass cls{f.className, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                              LoadCursorW(nullptr, IDC_ARROW), f.windowExtra};
        if (!this->CreateOwnWindow(cls, f.exStyle, f.caption, kStyle, r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, owner))
            return nullptr;
        // Made on a monitor, the window now knows its scale.
        FitFrame(true);
        static_cast<T*>(this)->CreateControls();
        return this->hwnd_;
    }

    // Without a modal loop: the caller's loop drives it; it closes itself,
    // and ModalResult() then says how.
    HWND Show(HWND owner) {
        if (!Create(owner)) return nullptr;
        ShowWindow(this->hwnd_, SW_SHOW);
        UpdateWindow(this->hwnd_);
        SetForegroundWindow(this->hwnd_);
        if (HWND focus = static_cast<T*>(this)->InitialFocus()) SetFocus(focus);
        return this->hwnd_;
    }

    // IDOK or IDCANCEL (the close box, Escape and a WM_QUIT give IDCANCEL).
    int ShowModal(HWND owner) {
        if (!Show(owner)) return IDCANCEL;
        if (owner && IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            ownerDisabled_ = true;
        }
        if (!RunModalLoop(this->hwnd_, closed_,
                          [this](MSG& msg) { return TranslateDialogMessage(msg); }) &&
            !closed_)
            Close(IDCANCEL);
        return result_ == 0 ? IDCANCEL : result_;
    }

    // The dialog's keyboard interface for one message of the thread: T's
    // own keys, then the system's (Tab, arrows, Enter, Esc). True when taken;
    // a caller's loop that drives the dialog passes its messages here.
    bool TranslateDialogMessage(MSG& msg) {
        if (!this->hwnd_) return false;
        if (static_cast<T*>(this)->TranslateKey(msg)) return true;
        return IsDialogMessageW(this->hwnd_, &msg) != FALSE;
    }

    int ModalResult() const { return result_; }

  protected:
    DialogBase() = default;
    ~DialogBase() { GiveOwnerBack(); }

    static constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

    SIZE ClientSize() const {
        const DialogFrame f = T::Frame();
        return {this->Scale(f.clientWidth), this->Scale(f.clientHeight)};
    }
    void Layout() {}
    bool TranslateKey(const MSG&) { return false; }

    // The caption and borders around the client area, at the scale the
    // system draws them at for this window.
    SIZE FrameSize() const {
        const RECT frame = AdjustWindowRectForDpi({0, 0, 0, 0}, kStyle, T::Frame().exStyle,
                                                  WindowDpi(this->hwnd_));
        return {frame.right - frame.left, frame.bottom - frame.top};
    }

    // Puts a control at a design rectangle of the client area, now and
    // after every change of scale.
    HWND PlaceChild(HWND child, const Rect& design) {
        placed_.emplace_back(child, design);
        Move(child, design);
        return child;
    }

    // At another DPI: the frame around the scaled client size, T's fonts and
    // pictures, the controls at their places.
    void OnDpiChanged() {
        FitFrame(false);
        T& self = *static_cast<T*>(this);
        self.ApplyDpi();
        for (const auto& [child, design] : placed_)
            Move(child, design);
        self.Layout();
    }

    // The owner is enabled again before the window goes, so it, not another
    // program, becomes the active window.
    void Close(int result) {
        result_ = result;
        closed_ = true;
        GiveOwnerBack();
        this->DestroyOwnWindow();
    }

  private:
    friend class WindowBase<T>;

    HWND owner_ = nullptr;

    void Move(HWND child, const Rect& design) const {
        const Rect r = this->Scale(design);
        SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The window around T's client size at its DPI: centred on the primary
    // screen when new, else where it is.
    void FitFrame(bool centre) {
        const SIZE client = static_cast<T*>(this)->ClientSize();
        const SIZE frame = this->FrameSize();
        RECT now{};
        GetWindowRect(this->hwnd_, &now);
        const int width = client.cx + frame.cx, height = client.cy + frame.cy;
        POINT at{now.left, now.top};
        if (centre) at = ScreenCentre(width, height);
        if (at.x != now.left || at.y != now.top || width != now.right - now.left ||
            height != now.bottom - now.top)
            SetWindowPos(this->hwnd_, nullptr, at.x, at.y, width, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void GiveOwnerBack() {
        if (!ownerDisabled_) return;
        EnableWindow(owner_, TRUE);
        ownerDisabled_ = false;
    }

    bool ownerDisabled_ = false;
    bool closed_ = false;
    int result_ = 0;
    std::vector<std::pair<HWND, Rect>> placed_;
};

} // namespace tulma
