/*
 * Draws a popup menu with a strip along its left side that carries a colour or gradient, a rotated
 * caption and an optional bitmap. Popup resets the state, MeasureBarItem sums the item heights,
 * and DrawBarItem paints the part of the strip beside each item. The item whose bottom equals that
 * sum completes the strip: the bitmap is added and later redraws leave the strip alone. Measuring
 * therefore has to be finished before drawing starts.
 */
#include "widget/BarPopupMenu.h"

namespace tulma {

RotatedFontRecord RotatedFontFields(const MenuFont& font, int angleDegrees) {
    RotatedFontRecord r;
    r.height = font.height;
    // Escapement counts tenths of a degree, so 90 degrees become 900.
    r.escapement = angleDegrees * 10;
    r.weight = font.bold ? 700 : 400;
    r.italic = font.italic;
    r.underline = font.underline;
    r.strikeOut = font.strikeOut;
    r.pitch = font.pitch;
    // A LOGFONT face name has room for 32 characters, the closing null included.
    r.face = font.name.substr(0, 31);
    return r;
}

Colour GradientRowColour(Colour start, Colour end, int y, int menuHeight) {
    // Without a measured height there is nothing to spread the gradient over.
    if (menuHeight == 0) return start & 0xFFFFFF;
    Colour result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Signed values, since e - s is negative where a channel falls. At y = 50 of 200, a
        // channel going from 0 to 255 gives 63, and one going from 255 to 0 gives 255 - 63 = 192.
        const long long s = (start >> shift) & 0xFF;
        const long long e = (end >> shift) & 0xFF;
        const long long channel = s + (e - s) * y / menuHeight; // truncates toward zero
        result |= static_cast<Colour>(channel & 0xFF) << shift;
    }
    return result;
}

int CaptionX0(int barWidth, int textHeight) {
    // (n - 1) / 2 with n = barWidth - textHeight, halves to the even neighbour.
    const int twice = barWidth - textHeight - 1;
    // Integer division truncates toward zero, so negative values need their own form to round
    // down: -3 gives -2.
    const int floorHalf = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);
    if (twice % 2 == 0) return floorHalf;
    // An exact half goes to the even side: a bar of 24 gives 4 for text height 14 (4.5) and 6 for
    // text height 12 (5.5).
    return floorHalf % 2 == 0 ? floorHalf : floorHalf + 1;
}

BarPopupMenu::BarPopupMenu(std::wstring applicationTitle) {
    style_.verticalText = std::move(applicationTitle);
}

void BarPopupMenu::SetCommandEnabled(int command, bool enabled) {
    for (MenuItem& item : items_)
        if (item.command == command) item.enabled = enabled;
}

// The first call creates an empty bitmap and marks it present, even if the caller only reads it;
// from then on DrawBarItem draws it.
BarBitmap& BarPopupMenu::Bitmap() {
    if (!hasBitmap_) {
        bitmap_ = BarBitmap{};
        hasBitmap_ = true;
    }
    return bitmap_;
}

void BarPopupMenu::SetBitmap(const BarBitmap& bitmap) {
    Bitmap() = bitmap;
}

void BarPopupMenu::SetTransparent(bool value) {
    // Without a bitmap this does nothing; going through Bitmap() would create one.
    if (hasBitmap_ && bitmap_.transparent != value) bitmap_.transparent = value;
}

int BarPopupMenu::Popup(int x, int y) {
    // Must precede ShowMenu: the heights are added to this sum, so a total left from the last
    // popup would keep the strip from being completed.
    menuHeight_ = 0;
    barPainted_ = false;
    return ShowMenu(x, y);
}

void BarPopupMenu::MeasureBarItem(const MenuItem& item, int& width, int& height) {
    if (!style_.barVisible) return;
    width += Scaled(style_.barWidth);
    // Blank and invisible items stay out of the sum, which has to match the bottom of the last
    // item drawn.
    if (item.visible && item.caption != MenuItem::kBlank) menuHeight_ += height;
}

void BarPopupMenu::DrawBarItem(const MenuItem& item, BarMenuCanvas& canvas, const Rect& rect,
                               unsigned state) {
    if (item.caption == MenuItem::kBlank) return;
    Rect content = rect;
    if (style_.barVisible) content.left = rect.left + Scaled(style_.barWidth);
    canvas.DrawStandardItem(item, content, state);
    // Once the strip is complete, hover redraws touch only the item itself.
    if (!style_.barVisible || barPainted_) return;
    PaintStrip(canvas, rect);
    PaintCaption(canvas, rect);
    // Item rectangles are in menu coordinates from 0 down: with heights 20, 20 and 9 the strip is
    // complete at the bottom 49.
    if (menuHeight_ == rect.bottom) {
        barPainted_ = true;
        if (hasBitmap_) {
            const int offsetX = Scaled(style_.bitmapOffsetX),
                      offsetY = Scaled(style_.bitmapOffsetY);
            const int strip = Scaled(style_.barWidth - 2);
            int bx = offsetX, by = offsetY;
            // For a menu 200 high and a bitmap 50 high, Bottom gives 150 and Middle 75, before the
            // offset is added.
            switch (style_.bitmapVertAlignment) {
            case VerticalAlign::Top:
                by = offsetY;
                break;
            case VerticalAlign::Bottom:
                by = menuHeight_ + offsetY - bitmap_.height;
                break;
            case VerticalAlign::Middle:
                by = (menuHeight_ - bitmap_.height) / 2 + offsetY;
                break;
            }
            switch (style_.bitmapHorzAlignment) {
            case HorizontalAlign::Left:
                bx = offsetX;
                break;
            case HorizontalAlign::Right:
                bx = strip + offsetX - bitmap_.width;
                break;
            case HorizontalAlign::Center:
                bx = (strip - bitmap_.width) / 2 + offsetX;
                break;
            }
            canvas.DrawBitmap(bx, by, bitmap_);
        }
    }
}

void BarPopupMenu::PaintStrip(BarMenuCanvas& canvas, const Rect& r) {
    const int right = Scaled(style_.barWidth - 2);
    if (style_.gradientStart == style_.gradientEnd) {
        canvas.FillRect({0, r.top, right, r.bottom}, canvas.ColourToRGB(style_.gradientStart));
        return;
    }
    const Colour s = canvas.ColourToRGB(style_.gradientStart);
    const Colour e = canvas.ColourToRGB(style_.gradientEnd);
    // Colours depend on y within the whole menu, so the pieces painted per item join into one
    // gradient. The loop includes r.bottom, one row below the item; under the last item y equals
    // menuHeight_ and gives exactly the end colour.
    for (int y = r.top; y <= r.bottom; ++y)
        canvas.FillRect({0, y, right, y + 1}, GradientRowColour(s, e, y, menuHeight_));
}

void BarPopupMenu::PaintCaption(BarMenuCanvas& canvas, const Rect& r) {
    // A copy, so that scaling the height does not alter the style and add up over repeated draws.
    MenuFont font = style_.verticalFont;
    font.height = Scaled(font.height);
    canvas.BeginRotatedFont(font, 90);
    const int th = canvas.TextHeight(L"X");
    const int x0 = CaptionX0(Scaled(style_.barWidth), th);
    // Each item draws the full caption from the same origin, clipped to its own rows, and the
    // slices make up the whole text.
    const Rect clip{r.left, r.top, r.right, r.bottom + 1};
    int y = menuHeight_ + Scaled(style_.verticalTextOffsetY);
    // The text runs upward from the menu's bottom, so a bitmap placed there pushes its start up by
    // the bitmap's height.
    if (hasBitmap_ && style_.bitmapVertAlignment == VerticalAlign::Bottom) y -= bitmap_.height;
    canvas.TextOutClipped(x0 - 1, y, clip, style_.verticalText);
    canvas.EndRotatedFont();
}

} // namespace tulma
