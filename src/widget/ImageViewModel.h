// The image view of the composer without its window: a picture at scale 1
// with a scroll position, or shrunk to fit the view; paint stages, one bitmap
// layer placed in picture coordinates and a selection frame that moves and
// resizes it.
#pragma once
#include <functional>

#include "widget/ArgbBitmap.h"

namespace tulma {

struct FloatRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    friend bool operator==(const FloatRect&, const FloatRect&) = default;
};

struct FloatPoint {
    double x = 0, y = 0;
    friend bool operator==(const FloatPoint&, const FloatPoint&) = default;
};

// Where a point meets the selection frame.
enum class FrameHit {
    None,
    Inside,
    Left,
    Top,
    Right,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

class ImageViewModel {
  public:
    // Paints the first stage into the back buffer (the view's size); without
    // one the stage clears to the background colour.
    using PaintStage = std::function<void(ArgbBitmap& buffer)>;

    static constexpr int kHandleSize = 3; // half-width of a frame handle, at 96 dpi
    // The half-width in the view's pixels; the view sets it for its scale.
    int handleSize = kHandleSize;

    ArgbBitmap& Picture() { return picture_; }
    const ArgbBitmap& Picture() const { return picture_; }
    // Call after the picture changed (its size or its pixels); keeps the
    // scroll position in range.
    void PictureChanged();

    // Shown whole: shrunk to the view, never enlarged, so nothing needs
    // scrolling; the layer shrinks with it and a drag moves it by the
    // picture's pixels under the pointer.
    void SetFitToView(bool on);
    bool FitToView() const { return fit_; }
    // View pixels per picture pixel: 1, or less when fitted.
    double Scale() const;
    // The picture's size in the view.
    int ShownWidth() const;
    int ShownHeight() const;

    void SetViewSize(int width, int height);
    int ViewWidth() const { return viewW_; }
    int ViewHeight() const { return viewH_; }

    // Where picture pixel (0, 0) lies in the view: centred when the shown
    // picture is smaller than the view, else moved by the scroll position.
    int OriginX() const;
    int OriginY() const;
    int ScrollX() const { return scrollX_; }
    int ScrollY() const { return scrollY_; }
    int MaxScrollX() const;
    int MaxScrollY() const;
    void ScrollBy(int dx, int dy);
    void ScrollTo(int x, int y);

    FloatPoint ViewToPicture(double x, double y) const;
    FloatPoint PictureToView(double x, double y) const;

    // The bitmap layer and its frame.
    bool HasLayer() const { return hasLayer_; }
    bool HasFrame() const { return hasFrame_; }
    ArgbBitmap& CreateBitmapLayer(); // empty bitmap, location at the origin
    // Call LayerChanged() after drawing into it.
    ArgbBitmap& LayerBitmap() { return layer_; }
    void LayerChanged() { shownLayer_ = ArgbBitmap(); }
    FloatRect LayerLocation() const { return location_; }
    void SetLayerLocation(const FloatRect& r) { location_ = r; }
    bool layerScaled = false; // location follows scroll
    // A frame bound to the layer: it takes the layer's location.
    void CreateFrame(double minWidth, double minHeight);
    FloatRect FrameLocation() const { return location_; }
    void RemoveAllLayers();

    // The layer's rectangle in view pixels (edges truncated, as composed).
    void LayerViewRect(int& left, int& top, int& right, int& bottom) const;
    FrameHit HitTest(int x, int y) const;
    // Any layer under this view point.
    bool LayerAt(int x, int y) const { return HitTest(x, y) != FrameHit::None; }

    // Dragging the frame: begun where the pointer went down on it.
    bool BeginFrameDrag(int x, int y);
    bool Dragging() const { return drag_ != FrameHit::None; }
    void DragFrameTo(int x, int y);
    void EndFrameDrag() { drag_ = FrameHit::None; }

    // Stages in order: first stage, picture, layers (bitmap layer, frame).
    void Paint(ArgbBitmap& buffer, const PaintStage& firstStage,
               Argb background = 0xFF808080u) const;

  private:
    void ClampScroll();
    // The picture and the layer at the view's scale, made when first painted.
    const ArgbBitmap& ShownPicture() const;
    const ArgbBitmap& ShownLayer(int width, int height) const;

    ArgbBitmap picture_;
    bool fit_ = false;
    mutable ArgbBitmap shownPicture_, shownLayer_;
    int viewW_ = 0, viewH_ = 0;
    int scrollX_ = 0, scrollY_ = 0;
    bool hasLayer_ = false, hasFrame_ = false;
    ArgbBitmap layer_;
    FloatRect location_;
    double minW_ = 10, minH_ = 10;
    FrameHit drag_ = FrameHit::None;
    int dragX_ = 0, dragY_ = 0;
    FloatRect dragStart_;
};

} // namespace tulma
