// The composer's image view as a child window: the picture at scale 1 with
// scroll bars, paint stages, the calendar layer and its selection frame.
#pragma once
#include "win32/base/Window.h"
#include <windows.h>

#include <functional>

#include "widget/ImageViewModel.h"

namespace tulma {

struct ViewMouseEvent {
    int button = 0;       // VK_LBUTTON, VK_RBUTTON or VK_MBUTTON; 0 for a move
    WPARAM keys = 0;      // MK_* flags of the message
    bool alt = false;     // Alt held
    int x = 0, y = 0;     // view coordinates
    bool onLayer = false; // a layer is under the pointer (or holds it)
    // Only the left button held: no key, no other button.
    bool OnlyLeftButton() const { return keys == MK_LBUTTON && !alt; }
};

class WinImageView : public WindowBase<WinImageView> {
  public:
    WinImageView() = default;

    HWND Create(HWND parent, int id, int x, int y, int width, int height);

    ImageViewModel& Model() { return model_; }
    // After the picture changed: scroll bars and a repaint.
    void PictureChanged();
    // The viewport: the client area inside the scroll bars.
    RECT Viewport() const;
    void ScrollBy(int dx, int dy);
    void Repaint(); // at once
    void Invalidate();

    // The first paint stage: clearing the background, or this handler.
    std::function<void(ArgbBitmap& buffer)> onPaintStage;
    bool customFirstStage = false;
    std::function<void(const ViewMouseEvent&)> onMouseDown, onMouseMove, onMouseUp;
    // The view's pointer, and the frame's own.
    HCURSOR cursor = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR frameCursor = LoadCursorW(nullptr, IDC_SIZEALL);

    // What the window shows now, as painted last (for checks and tests).
    const ArgbBitmap& BackBuffer() const { return buffer_; }

  private:
    friend class WindowBase<WinImageView>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    // The frame's handles and the scroll bars at the new scale.
    void OnDpiChanged();
    void UpdateScrollBars();
    void Paint(HDC dc);
    void OnScroll(int bar, WPARAM wp);
    ViewMouseEvent EventOf(int button, WPARAM wp, LPARAM lp) const;

    ImageViewModel model_;
    ArgbBitmap buffer_;
    bool updatingBars_ = false;
};

} // namespace tulma
