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

void THoverImage::MouseEnterNotify() {
    FInside = true;
    DoMouseEnter();
}

void THoverImage::MouseLeaveNotify() {
    FInside = false;
    DoMouseLeave();
}

void THoverImage::DoMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(*this);
}

void THoverImage::DoMouseLeave() {
    if (OnMouseLeave) OnMouseLeave(*this);
}

void TImageButton::SetMouseEnterPicture(PictureId picture) {
    if (picture != kNoPicture) mouseEnterPicture_ = picture;
}

void TImageButton::SetMouseDownPicture(PictureId picture) {
    if (picture != kNoPicture) mouseDownPicture_ = picture;
}

void TImageButton::Loaded() {
    if (Picture != kNoPicture) FNormalPicture = Picture;
}

void TImageButton::DoMouseEnter() {
    THoverImage::DoMouseEnter();
    if (Enabled && !FPressed && mouseEnterPicture_ != kNoPicture) Picture = mouseEnterPicture_;
}

void TImageButton::DoMouseLeave() {
    THoverImage::DoMouseLeave();
    // The test is on the hover picture: without one the rest picture never left.
    if (Enabled && !FPressed && mouseEnterPicture_ != kNoPicture) Picture = FNormalPicture;
}

void TImageButton::MouseDown(MouseButton button, int x, int y) {
    THoverImage::MouseDown(button, x, y);
    if (Enabled && button == MouseButton::Left) {
        FPressed = true;
        if (mouseDownPicture_ != kNoPicture) Picture = mouseDownPicture_;
    }
}

void TImageButton::MouseUp(MouseButton button, int x, int y) {
    THoverImage::MouseUp(button, x, y);
    if (Enabled && button == MouseButton::Left) {
        if (mouseDownPicture_ != kNoPicture)
            Picture = FInside && mouseEnterPicture_ != kNoPicture ? mouseEnterPicture_ : FNormalPicture;
        FPressed = false;
    }
}

void TLinkImage::SetURL(std::wstring url) {
    url_ = std::move(url);
    cursor_ = url_.empty() ? Cursor::Default : Cursor::HandPoint;
}

void TLinkImage::Click() {
    TImageButton::Click();
    if (!url_.empty()) shell_.Open(url_);
}

// --- hover label, hot label, link label

void THoverLabel::DoMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(*this);
}

void THoverLabel::DoMouseLeave() {
    if (OnMouseLeave) OnMouseLeave(*this);
}

THotLabel::THotLabel(Color fontColor) : normalColor_(fontColor) { FontColor = fontColor; }

void THotLabel::SetNormalColor(Color c) {
    normalColor_ = c;
    FontColor = c;
}

void THotLabel::DoMouseEnter() {
    FInside = true;
    FontColor = FPressed ? mouseDownColor_ : mouseEnterColor_;
    THoverLabel::DoMouseEnter();
}

void THotLabel::DoMouseLeave() {
    FInside = false;
    FontColor = FPressed ? mouseDownColor_ : normalColor_;
    THoverLabel::DoMouseLeave();
}

void THotLabel::MouseDown(MouseButton button, int x, int y) {
    if (button == MouseButton::Left) {
        FPressed = true;
        FontColor = mouseDownColor_;
    }
    THoverLabel::MouseDown(button, x, y);
}

void THotLabel::MouseUp(MouseButton button, int x, int y) {
    if (button == MouseButton::Left) {
        FPressed = false;
        FontColor = FInside ? mouseEnterColor_ : normalColor_;
    }
    THoverLabel::MouseUp(button, x, y);
}

void TLinkLabel::SetURL(std::wstring url) {
    url_ = std::move(url);
    cursor_ = url_.empty() ? Cursor::Default : Cursor::HandPoint;
}

void TLinkLabel::Click() {
    THotLabel::Click();
    if (!url_.empty()) shell_.Open(url_);
}

} // namespace tulma
