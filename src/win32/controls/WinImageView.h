// The composer's image view as a child window: the picture at scale 1 with
// scroll bars, or fitted to the view; paint stages, the calendar layer and its
// selection frame.
#pragma once
#include "win32/base/Window.h"
#include <windows.h>

#include <functional>
#include <utility>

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

    using PaintStage = std::function<void(ArgbBitmap& buffer)>;
    using MouseEvent = std::function<void(const ViewMouseEvent&)>;

    // The first paint stage: clearing the background, or this handler once
    // it is switched on.
    void SetOnPaintStage(PaintStage onPaintStage) { onPaintStage_ = std::move(onPaintStage); }
    bool CustomFirstStage() const { return customFirstStage_; }
    void SetCustomFirstStage(bool on) { customFirstStage_ = on; }
    void SetOnMouseDown(MouseEvent onDown) { onMouseDown_ = std::move(onDown); }
    void SetOnMouseMove(MouseEvent onMove) { onMouseMove_ = std::move(onMove); }
    void SetOnMouseUp(MouseEvent onUp) { onMouseUp_ = std::move(onUp); }
    // The view's pointer, and the frame's own.
    HCURSOR ViewCursor() const { return cursor_; }
    void SetViewCursor(HCURSOR cursor) { cursor_ = cursor; }
    void SetFrameCursor(HCURSOR cursor) { frameCursor_ = cursor; }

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

    PaintStage onPaintStage_;
    bool customFirstStage_ = false;
    MouseEvent onMouseDown_, onMouseMove_, onMouseUp_;
    HCURSOR cursor_ = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR frameCursor_ = LoadCursorW(nullptr, IDC_SIZEALL);
    ImageViewModel model_;
    ArgbBitmap buffer_;
    bool updatingBars_ = false;
};

} // namespace tulma
