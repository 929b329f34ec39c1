#include "widget/HoverControls.h"

#include <utility>

namespace tulma {

void MouseControl::ButtonPressed(MouseButton button, int x, int y) {
    if (!Enabled) return;
    if (button == MouseButton::Left) clicked_ = true;
    MouseDown(button, x, y);
}

void MouseControl::ButtonReleased(MouseButton button, int x, int y) {
    if (!Enabled) return;
    if (button == MouseButton::Left && clicked_) {
        clicked_ = false;
        if (x >= 0 && y >= 0 && x < Width && y < Height) Click();
    }
    MouseUp(button, x, y);
}

void MouseControl::MouseDown(MouseButton button, int x, int y) {
    if (OnMouseDown) OnMouseDown(*this, button, x, y);
}

void MouseControl::MouseUp(MouseButton button, int x, int y) {
    if (OnMouseUp) OnMouseUp(*this, button, x, y);
}

void MouseControl::Click() {
    if (OnClick) OnClick(*this);
}

// --- hover image, image button, link image

void HoverImage::MouseEnterNotify() {
    inside_ = true;
    DoMouseEnter();
}

void HoverImage::MouseLeaveNotify() {
    inside_ = false;
    DoMouseLeave();
}

void HoverImage::DoMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(*this);
}

void HoverImage::DoMouseLeave() {
    if (OnMouseLeave) OnMouseLeave(*this);
}

void ImageButton::SetMouseEnterPicture(PictureId picture) {
    if (picture != kNoPicture) mouseEnterPicture_ = picture;
}

void ImageButton::SetMouseDownPicture(PictureId picture) {
    if (picture != kNoPicture) mouseDownPicture_ = picture;
}

void ImageButton::Loaded() {
    if (Picture != kNoPicture) restPicture_ = Picture;
}

void ImageButton::DoMouseEnter() {
    HoverImage::DoMouseEnter();
    if (Enabled && !pressed_ && mouseEnterPicture_ != kNoPicture) Picture = mouseEnterPicture_;
}

void ImageButton::DoMouseLeave() {
    HoverImage::DoMouseLeave();
    // The test is on the hover picture: without one the rest picture never left.
    if (Enabled && !pressed_ && mouseEnterPicture_ != kNoPicture) Picture = restPicture_;
}

void ImageButton::MouseDown(MouseButton button, int x, int y) {
    HoverImage::MouseDown(button, x, y);
    if (Enabled && button == MouseButton::Left) {
        pressed_ = true;
        if (mouseDownPicture_ != kNoPicture) Picture = mouseDownPicture_;
    }
}

void ImageButton::MouseUp(MouseButton button, int x, int y) {
    HoverImage::MouseUp(button, x, y);
    if (Enabled && button == MouseButton::Left) {
        if (mouseDownPicture_ != kNoPicture)
            Picture =
                inside_ && mouseEnterPicture_ != kNoPicture ? mouseEnterPicture_ : restPicture_;
        pressed_ = false;
    }
}

void LinkImage::SetURL(std::wstring url) {
    url_ = std::move(url);
    cursor_ = url_.empty() ? Cursor::Default : Cursor::HandPoint;
}

void LinkImage::Click() {
    ImageButton::Click();
    if (!url_.empty()) shell_.Open(url_);
}

// --- hover label, hot label, link label

void HoverLabel::DoMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(*this);
}

void HoverLabel::DoMouseLeave() {
    if (OnMouseLeave) OnMouseLeave(*this);
}

HotLabel::HotLabel(Colour fontColour) : normalColour_(fontColour) {
    FontColour = fontColour;
}

void HotLabel::SetNormalColour(Colour c) {
    normalColour_ = c;
    FontColour = c;
}

void HotLabel::DoMouseEnter() {
    inside_ = true;
    FontColour = pressed_ ? mouseDownColour_ : mouseEnterColour_;
    HoverLabel::DoMouseEnter();
}

void HotLabel::DoMouseLeave() {
    inside_ = false;
    FontColour = pressed_ ? mouseDownColour_ : normalColour_;
    HoverLabel::DoMouseLeave();
}

void HotLabel::MouseDown(MouseButton button, int x, int y) {
    if (button == MouseButton::Left) {
        pressed_ = true;
        FontColour = mouseDownColour_;
    }
    HoverLabel::MouseDown(button, x, y);
}

void HotLabel::MouseUp(MouseButton button, int x, int y) {
    if (button == MouseButton::Left) {
        pressed_ = false;
        FontColour = inside_ ? mouseEnterColour_ : normalColour_;
    }
    HoverLabel::MouseUp(button, x, y);
}

void LinkLabel::SetURL(std::wstring url) {
    url_ = std::move(url);
    cursor_ = url_.empty() ? Cursor::Default : Cursor::HandPoint;
}

void LinkLabel::Click() {
    HotLabel::Click();
    if (!url_.empty()) shell_.Open(url_);
}

} // namespace tulma
