/*
 * Places a picture, and one bitmap layer with an optional frame, in a view and paints them into a
 * buffer. Scale and origin are worked out afresh from the picture, the view size and the scroll
 * position, so painting and coordinate conversion agree on where things lie. Shrunk copies are
 * made while painting and kept until their size no longer fits or a change empties them.
 * SetViewSize, PictureChanged and ScrollTo all end by clamping the scroll position. A drag starts
 * in BeginFrameDrag, which records the state that each DragFrameTo works from.
 */
#include "widget/ImageViewModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "widget/WallpaperComposer.h"

namespace tulma {

void ImageViewModel::SetViewSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Only a fitted view has a scale that depends on its size, so at scale 1 there are no copies
    // to drop here.
    if (fit_ && (width != viewW_ || height != viewH_)) {
        shownPicture_ = ArgbBitmap();
        shownLayer_ = ArgbBitmap();
    }
    viewW_ = width;
    viewH_ = height;
    // Must follow the new size, which the scroll limits read: over a picture 800 wide at scale 1,
    // a view growing from 300 to 500 lowers the limit from 500 to 300.
    ClampScroll();
}

void ImageViewModel::PictureChanged() {
    // The copies are checked by size alone, so new pixels in a picture of the same size would go
    // on showing the old ones if these were kept.
    shownPicture_ = ArgbBitmap();
    shownLayer_ = ArgbBitmap();
    ClampScroll();
}

void ImageViewModel::SetFitToView(bool on) {
    fit_ = on;
    PictureChanged();
}

double ImageViewModel::Scale() const {
    if (!fit_ || picture_.Empty() || viewW_ <= 0 || viewH_ <= 0) return 1.0;
    // The tighter side decides: a 2000 x 1000 picture in a 500 x 400 view gives min(1, 0.25, 0.4)
    // = 0.25 and is shown as 500 x 250.
    return std::min({1.0, static_cast<double>(viewW_) / picture_.Width(),
                     static_cast<double>(viewH_) / picture_.Height()});
}

namespace {

// A picture length in the view: at least a pixel, never past the view.
int ShownLength(int length, double scale, int view) {
    if (length <= 0) return 0;
    if (scale >= 1.0) return length;
    // A very flat picture would round away: a height of 2 at scale 0.1 gives 0 and is raised to 1.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    return std::clamp(static_cast<int>(std::lround(length * scale)), 1, std::max(view, 1));
}

} // namespace

int ImageViewModel::ShownWidth() const {
    return ShownLength(picture_.Width(), Scale(), viewW_);
}
int ImageViewModel::ShownHeight() const {
    return ShownLength(picture_.Height(), Scale(), viewH_);
}

int ImageViewModel::MaxScrollX() const {
    return std::max(ShownWidth() - viewW_, 0);
}
int ImageViewModel::MaxScrollY() const {
    return std::max(ShownHeight() - viewH_, 0);
}

int ImageViewModel::OriginX() const {
    // A view of 500 puts a shown width of 250 at 125; a shown width of 800 scrolled by 100 starts
    // at -100, left of the view.
    return ShownWidth() < viewW_ ? (viewW_ - ShownWidth()) / 2 : -scrollX_;
}
int ImageViewModel::OriginY() const {
    return ShownHeight() < viewH_ ? (viewH_ - ShownHeight()) / 2 : -scrollY_;
}

void ImageViewModel::ClampScroll() {
    scrollX_ = std::clamp(scrollX_, 0, MaxScrollX());
    scrollY_ = std::clamp(scrollY_, 0, MaxScrollY());
}

void ImageViewModel::ScrollBy(int dx, int dy) {
    ScrollTo(scrollX_ + dx, scrollY_ + dy);
}

void ImageViewModel::ScrollTo(int x, int y) {
    scrollX_ = x;
    scrollY_ = y;
    ClampScroll();
}

FloatPoint ImageViewModel::ViewToPicture(double x, double y) const {
    // Never zero: Scale() gives 1 for an empty picture or view, so the division holds.
    const double s = Scale();
    return {(x - OriginX()) / s, (y - OriginY()) / s};
}
FloatPoint ImageViewModel::PictureToView(double x, double y) const {
    const double s = Scale();
    return {x * s + OriginX(), y * s + OriginY()};
}

ArgbBitmap& ImageViewModel::CreateBitmapLayer() {
    // A frame that already exists stays and takes the new layer's location. The location is empty
    // and counted in view pixels until the caller sets it and layerScaled.
    hasLayer_ = true;
    layer_ = ArgbBitmap();
    shownLayer_ = ArgbBitmap();
    location_ = {};
    layerScaled = false;
    return layer_;
}

void ImageViewModel::CreateFrame(double minWidth, double minHeight) {
    // Without a layer no frame comes into being, so CreateBitmapLayer has to be called first.
    hasFrame_ = hasLayer_;
    minW_ = minWidth;
    minH_ = minHeight;
}

void ImageViewModel::RemoveAllLayers() {
    hasLayer_ = hasFrame_ = false;
    layer_ = ArgbBitmap();
    shownLayer_ = ArgbBitmap();
    location_ = {};
    drag_ = FrameHit::None;
}

void ImageViewModel::LayerViewRect(int& left, int& top, int& right, int& bottom) const {
    // An unscaled layer is placed in view pixels and ignores both scroll and scale. A scaled one
    // at 10 to 50, with scale 0.5 and origin 20, covers 25 to 45.
    const int ox = layerScaled ? OriginX() : 0, oy = layerScaled ? OriginY() : 0;
    const double s = layerScaled ? Scale() : 1.0;
    left = FramePixel(location_.left * s) + ox;
    top = FramePixel(location_.top * s) + oy;
    // At least one pixel each way, so a layer with an empty location still has a rectangle to draw
    // and hit.
    right = std::max(FramePixel(location_.right * s) + ox, left + 1);
    bottom = std::max(FramePixel(location_.bottom * s) + oy, top + 1);
}

FrameHit ImageViewModel::HitTest(int x, int y) const {
    if (!hasLayer_) return FrameHit::None;
    int l, t, r, b;
    LayerViewRect(l, t, r, b);
    if (hasFrame_) {
        // One pixel more than the painted handle on each side: a half-width of 3 catches 9 x 9
        // pixels.
        const int h = handleSize + 1;
        const int cx = (l + r) / 2, cy = (t + b) / 2;
        auto near = [&](int px, int py) { return std::abs(x - px) <= h && std::abs(y - py) <= h; };
        // Handles come before the inside, and corners before edge middles, so on a small frame
        // where they overlap the corner wins.
        if (near(l, t)) return FrameHit::TopLeft;
        if (near(r, t)) return FrameHit::TopRight;
        if (near(l, b)) return FrameHit::BottomLeft;
        if (near(r, b)) return FrameHit::BottomRight;
        if (near(cx, t)) return FrameHit::Top;
        if (near(cx, b)) return FrameHit::Bottom;
        if (near(l, cy)) return FrameHit::Left;
        if (near(r, cy)) return FrameHit::Right;
    }
    return x >= l && x < r && y >= t && y < b ? FrameHit::Inside : FrameHit::None;
}

bool ImageViewModel::BeginFrameDrag(int x, int y) {
    if (!hasFrame_) return false;
    drag_ = HitTest(x, y);
    dragX_ = x;
    dragY_ = y;
    // Each drag step starts again from this rectangle and pointer position, so rounding and the
    // minimum size do not add up over many moves.
    dragStart_ = location_;
    return drag_ != FrameHit::None;
}

void ImageViewModel::DragFrameTo(int x, int y) {
    if (drag_ == FrameHit::None) return;
    // The pointer's way in picture pixels.
    const double s = layerScaled ? Scale() : 1.0;
    // At scale 0.25, 10 view pixels of pointer travel move the frame by 40 picture pixels.
    const double dx = (x - dragX_) / s, dy = (y - dragY_) / s;
    FloatRect r = dragStart_;
    if (drag_ == FrameHit::Inside) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    } else {
        const bool left =
            drag_ == FrameHit::Left || drag_ == FrameHit::TopLeft || drag_ == FrameHit::BottomLeft;
        const bool right = drag_ == FrameHit::Right || drag_ == FrameHit::TopRight ||
                           drag_ == FrameHit::BottomRight;
        const bool top =
            drag_ == FrameHit::Top || drag_ == FrameHit::TopLeft || drag_ == FrameHit::TopRight;
        const bool bottom = drag_ == FrameHit::Bottom || drag_ == FrameHit::BottomLeft ||
                            drag_ == FrameHit::BottomRight;
        // The opposite edge stays put and the moving one stops at the minimum size: with edges at
        // 100 and 150, a minimum of 10 and dx 60, left becomes min(160, 140) = 140.
        if (left) r.left = std::min(r.left + dx, r.right - minW_);
        if (right) r.right = std::max(r.right + dx, r.left + minW_);
        if (top) r.top = std::min(r.top + dy, r.bottom - minH_);
        if (bottom) r.bottom = std::max(r.bottom + dy, r.top + minH_);
    }
    location_ = r;
}

namespace {

void FramePixelAt(ArgbBitmap& b, int x, int y, Argb c) {
    // The frame may reach past the buffer, so pixels outside it are dropped here and PaintFrame
    // needs no clipping of its own.
    if (x >= 0 && y >= 0 && x < b.Width() && y < b.Height()) b.SetPixel(x, y, c);
}

// A dashed outline and eight filled handles, visible on any picture.
void PaintFrame(ArgbBitmap& b, int l, int t, int r, int bt, int handle) {
    // r and bt are exclusive; the outline lies on the last pixels inside.
    const int right = r - 1, bottom = bt - 1;
    for (int x = l; x <= right; ++x) {
        // Four black pixels, then four white, counted from the frame's own corner so that the
        // dashes move with it.
        const Argb c = ((x - l) / 4) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
        FramePixelAt(b, x, t, c);
        FramePixelAt(b, x, bottom, c);
    }
    for (int y = t; y <= bottom; ++y) {
        const Argb c = ((y - t) / 4) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
        FramePixelAt(b, l, y, c);
        FramePixelAt(b, right, y, c);
    }
    const int cx = (l + right) / 2, cy = (t + bottom) / 2;
    // Clockwise from the top left corner; both arrays must keep the same order.
    const int hx[8] = {l, cx, right, right, right, cx, l, l};
    const int hy[8] = {t, t, t, cy, bottom, bottom, bottom, cy};
    for (int i = 0; i < 8; ++i)
        for (int y = hy[i] - handle; y <= hy[i] + handle; ++y)
            for (int x = hx[i] - handle; x <= hx[i] + handle; ++x) {
                const bool edge = y == hy[i] - handle || y == hy[i] + handle ||
                                  x == hx[i] - handle || x == hx[i] + handle;
                FramePixelAt(b, x, y, edge ? 0xFF000000u : 0xFFFFFFFFu);
            }
}

} // namespace

const ArgbBitmap& ImageViewModel::ShownPicture() const {
    if (Scale() >= 1.0) return picture_;
    // The copy is mutable, so that the const Paint can make it on first use and again when the
    // shown size differs.
    if (shownPicture_.Width() != ShownWidth() || shownPicture_.Height() != ShownHeight())
        shownPicture_ = ShrunkBitmap(picture_, ShownWidth(), ShownHeight());
    return shownPicture_;
}

// Drawn at its own size where it is not shrunk; a frame resized by its
// handles stretches it as before.
const ArgbBitmap& ImageViewModel::ShownLayer(int width, int height) const {
    const double s = layerScaled ? Scale() : 1.0;
    // Only a reduction in both directions gets a copy; otherwise the layer itself is returned and
    // DrawBitmap is given the target size.
    if (s >= 1.0 || width > layer_.Width() || height > layer_.Height()) return layer_;
    if (shownLayer_.Width() != width || shownLayer_.Height() != height)
        shownLayer_ = ShrunkBitmap(layer_, width, height);
    return shownLayer_;
}

void ImageViewModel::Paint(ArgbBitmap& buffer, const PaintStage& firstStage,
                           Argb background) const {
    // Sized before the first stage runs, so that the stage finds a buffer as large as the view.
    if (buffer.Width() != viewW_ || buffer.Height() != viewH_) buffer.SetSize(viewW_, viewH_);
    if (firstStage)
        firstStage(buffer);
    else
        buffer.Clear(background);
    const ArgbBitmap& shown = ShownPicture();
    DrawBitmap(buffer, OriginX(), OriginY(), shown.Width(), shown.Height(), shown);
    if (hasLayer_) {
        int l, t, r, b;
        LayerViewRect(l, t, r, b);
        const ArgbBitmap& layer = ShownLayer(r - l, b - t);
        DrawBitmap(buffer, l, t, r - l, b - t, layer);
        // Last, so that the handles lie over the layer.
        if (hasFrame_) PaintFrame(buffer, l, t, r, b, handleSize);
    }
}

} // namespace tulma
