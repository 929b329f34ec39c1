// The clock's and the calendar's common ground: a borderless layered popup
// that shows only the picture it draws (the calendar through a window
// region, the clock through a colour key), at its monitor's scale, with no
// taskbar button once it has been activated.
#pragma once
#include "core/Texts.h"
#include "win32/base/GdiCanvas.h"
#include "win32/base/Region.h"
#include "win32/base/Window.h"

#include <windows.h>

#include <functional>

namespace tulma {

// The step from a freshly drawn picture to the window's region: a picture
// like the one the region was made from leaves the window alone.
class PictureShape {
  public:
    // The region of `picture` with its outline `grow` pixels wide.
    using MakeRegion = std::function<GdiRegion(const PixelView& picture, int grow)>;

    // Reshapes `window` to `picture` and paints it again when its pixels,
    // the outline's width `grow` or `variant` (anything else the shape
    // depends on) differ from what the shape shown was made from; true when
    // it did. Throws what `makeRegion` throws, leaving the window as it was.
    bool Follow(HWND window, const PixelView& picture, int grow, int variant,
                const MakeRegion& makeRegion);
    // The next picture reshapes the window, whatever it shows.
    void Forget() { shownPixels_.Forget(); }

  private:
    PixelSnapshot shownPixels_;
    int shownGrow_ = 0;
    int shownVariant_ = 0;
};

// No taskbar button and no place in the task switcher.
void MakeToolWindow(HWND window);

// For a catch block in a paint path: the exception being handled, and the
// step it broke, in the debugger's output. A dropped paint is no reason to
// interrupt the user; the next one draws it all again. Never throws.
void ReportDroppedPaint(const wchar_t* step) noexcept;

// The base of the clock and the calendar (T), which provides
//     void OnFirstActivation();
// and may provide
//     void PaintWindow(HDC dc);   // WM_PAINT: the picture as the window shows it
// and passes its messages through HandlePictureMessage first.
template <class T> class ShapedPictureWindow : public WindowBase<T> {
  public:
    // The picture the window shows, in pixels at Dpi().
    WinGdiCanvas& Surface() { return picture_; }

  protected:
    // `width` and `height` are the design size, at 96 dpi.
    ShapedPictureWindow(int width, int height) : picture_(width, height) {}

    // Created centred on the screen at the design size, opaque until an
    // opacity is applied, then fitted to its monitor's scale.
    void CreatePictureWindow(const wchar_t* className, HWND owner, UINT classStyle = 0) {
        this->CreateShapedWindow(className, texts::kProgramName, picture_.Width(),
                                 picture_.Height(), owner, classStyle);
        FitToDpi(true);
    }

    // The picture and the window at Dpi(); centred on the screen when asked.
    void FitToDpi(bool centre) {
        picture_.SetDpi(this->Dpi());
        SizeWindow(this->hwnd_, picture_.Width(), picture_.Height(), centre);
    }

    // After drawing into the picture: see PictureShape::Follow.
    bool ShowPicture(int grow, int variant, const PictureShape::MakeRegion& makeRegion) {
        return shape_.Follow(this->hwnd_, picture_.View(), grow, variant, makeRegion);
    }
    void ForgetShape() { shape_.Forget(); }

    void PaintWindow(HDC dc) { picture_.CopyTo(dc, 0, 0); }

    // The messages every shaped picture answers alike; true when `result`
    // is the answer.
    bool HandlePictureMessage(UINT msg, WPARAM wp, LRESULT& result) {
        switch (msg) {
        case WM_ACTIVATE:
            // Runs once: until then the window has its taskbar button, so
            // the first activation reaches it at all.
            if (FirstActivation(wp, activated_)) {
                MakeToolWindow(this->hwnd_);
                static_cast<T*>(this)->OnFirstActivation();
            }
            return false;
        case WM_ERASEBKGND:
            result = 1; // the picture covers the client area
            return true;
        case WM_PAINT: {
            PaintDC dc(this->hwnd_);
            static_cast<T*>(this)->PaintWindow(dc.Get());
            result = 0;
            return true;
        }
        }
        return false;
    }

  private:
    WinGdiCanvas picture_;
    PictureShape shape_;
    bool activated_ = false;
};

} // namespace tulma
