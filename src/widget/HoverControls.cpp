/*
 * Turns pointer and button notifications into handler calls and into the picture or font colour a
 * control shows. Presses and releases pass the enabled test, then the virtual MouseDown, Click and
 * MouseUp; entering and leaving go through DoMouseEnter and DoMouseLeave without that test.
 * Overrides change the look and call their base class, which runs the stored handler.
 */
#include "widget/HoverControls.h"

#include <utility>

namespace tulma {

void MouseControl::ButtonPressed(MouseButton button, int x, int y) {
    if (!enabled_) return;
    if (button == MouseButton::Left) clicked_ = true;
    MouseDown(button, x, y);
}

void MouseControl::ButtonReleased(MouseButton button, int x, int y) {
    if (!enabled_) return;
    if (button == MouseButton::Left && clicked_) {
        clicked_ = false;
        // Right and bottom edges are outside: a width of 20 accepts x from 0 to 19. Click runs
        // before MouseUp, so a button still counts as pressed in its click handler.
        if (x >= 0 && y >= 0 && x < width_ && y < height_) Click();
    }
    MouseUp(button, x, y);
}

void MouseControl::MouseDown(MouseButton button, int x, int y) {
    if (onMouseDown_) onMouseDown_(*this, button, x, y);
}

void MouseControl::MouseUp(MouseButton button, int x, int y) {
    if (onMouseUp_) onMouseUp_(*this, button, x, y);
}

void MouseControl::Click() {
    if (onClick_) onClick_(*this);
}

// --- hover image, image button

void HoverImage::MouseEnterNotify() {
    inside_ = true;
    DoMouseEnter();
}

void HoverImage::MouseLeaveNotify() {
    inside_ = false;
    DoMouseLeave();
}

void HoverImage::DoMouseEnter() {
    if (onMouseEnter_) onMouseEnter_(*this);
}

void HoverImage::DoMouseLeave() {
    if (onMouseLeave_) onMouseLeave_(*this);
}

void ImageButton::SetMouseEnterPicture(PictureId picture) {
    if (picture != kNoPicture) mouseEnterPicture_ = picture;
}

void ImageButton::SetMouseDownPicture(PictureId picture) {
    if (picture != kNoPicture) mouseDownPicture_ = picture;
}

void ImageButton::Loaded() {
    // SetPicture doesn't touch the rest picture, so this has to run after it and before the first
    // hover, or leaving would restore an old or empty picture.
    if (picture_ != kNoPicture) restPicture_ = picture_;
}

void ImageButton::DoMouseEnter() {
    HoverImage::DoMouseEnter();
    // While pressed, the picture is left as it is; MouseUp picks the right one from inside_.
    if (enabled_ && !pressed_ && mouseEnterPicture_ != kNoPicture) picture_ = mouseEnterPicture_;
}

void ImageButton::DoMouseLeave() {
    HoverImage::DoMouseLeave();
    // The test is on the hover picture: without one the rest picture never left.
    if (enabled_ && !pressed_ && mouseEnterPicture_ != kNoPicture) picture_ = restPicture_;
}

void ImageButton::MouseDown(MouseButton button, int x, int y) {
    HoverImage::MouseDown(button, x, y);
    if (enabled_ && button == MouseButton::Left) {
        pressed_ = true;
        if (mouseDownPicture_ != kNoPicture) picture_ = mouseDownPicture_;
    }
}

void ImageButton::MouseUp(MouseButton button, int x, int y) {
    HoverImage::MouseUp(button, x, y);
    if (enabled_ && button == MouseButton::Left) {
        if (mouseDownPicture_ != kNoPicture)
            picture_ =
                inside_ && mouseEnterPicture_ != kNoPicture ? mouseEnterPicture_ : restPicture_;
        pressed_ = false;
    }
}

// --- hover label, hot label

void HoverLabel::DoMouseEnter() {
    if (onMouseEnter_) onMouseEnter_(*this);
}

void HoverLabel::DoMouseLeave() {
    if (onMouseLeave_) onMouseLeave_(*this);
}

HotLabel::HotLabel(Colour fontColour) : normalColour_(fontColour) {
    fontColour_ = fontColour;
}

void HotLabel::SetNormalColour(Colour c) {
    // The font colour changes even under the pointer; the hover colour returns with the next mouse
    // event.
    normalColour_ = c;
    fontColour_ = c;
}

void HotLabel::DoMouseEnter() {
    // State and colour are set before the handler runs, so it sees the new look; ImageButton calls
    // its handler first.
    inside_ = true;
    fontColour_ = pressed_ ? mouseDownColour_ : mouseEnterColour_;
    HoverLabel::DoMouseEnter();
}

void HotLabel::DoMouseLeave() {
    inside_ = false;
    fontColour_ = pressed_ ? mouseDownColour_ : normalColour_;
    HoverLabel::DoMouseLeave();
}

void HotLabel::MouseDown(MouseButton button, int x, int y) {
    if (button == MouseButton::Left) {
        pressed_ = true;
        fontColour_ = mouseDownColour_;
    }
    HoverLabel::MouseDown(button, x, y);
}

void HotLabel::MouseUp(MouseButton button, int x, int y) {
    if (button == MouseButton::Left) {
        pressed_ = false;
        fontColour_ = inside_ ? mouseEnterColour_ : normalColour_;
    }
    HoverLabel::MouseUp(button, x, y);
}

} // namespace tulma
