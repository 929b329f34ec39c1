/*
 * Lets GDI draw on an ARGB bitmap by way of a surface of its own. The constructor copies the
 * pixels in, the drawing calls change that copy, and the destructor compares it with the bitmap
 * and writes back what differs. The bitmap must therefore outlive the canvas and stay unchanged
 * meanwhile.
 */
#include "win32/base/ArgbCanvas.h"

#include <cstring>

namespace tulma {

WinBitmapCanvas::WinBitmapCanvas(ArgbBitmap& target) : target_(target) {
    if (target.Empty()) return;
    gdi_ = std::make_unique<WinGdiCanvas>(target.Width(), target.Height());
    std::memcpy(gdi_->Pixels(), target.Data(),
                static_cast<std::size_t>(target.Width()) * target.Height() * sizeof(Argb));
}

WinBitmapCanvas::~WinBitmapCanvas() {
    if (!gdi_) return;
    const PixelView drawn = gdi_->View();
    // GDI leaves alpha undefined where it draws: what changed becomes opaque.
    Argb* dst = target_.Data();
    const std::size_t n = static_cast<std::size_t>(target_.Width()) * target_.Height();
    // The mask leaves alpha out of the comparison: 0x80102030 against a drawn 0x00102030 counts as
    // unchanged and keeps its 0x80.
    for (std::size_t i = 0; i < n; ++i)
        if ((drawn.pixels[i] ^ dst[i]) & 0x00FFFFFFu) dst[i] = drawn.pixels[i] | 0xFF000000u;
}

void WinBitmapCanvas::FillRect(const Rect& r, Colour c) {
    if (gdi_) gdi_->FillRect(r, c & 0x00FFFFFFu);
}

void WinBitmapCanvas::Ellipse(const Rect& box, Colour pen, Colour brush) {
    if (gdi_) gdi_->Ellipse(box, pen & 0x00FFFFFFu, brush & 0x00FFFFFFu);
}

void WinBitmapCanvas::DrawTextAt(int x, int y, std::wstring_view text, const Font& font,
                                 Colour color) {
    if (gdi_) gdi_->DrawTextAt(x, y, text, font, color & 0x00FFFFFFu);
}

Size WinBitmapCanvas::TextExtent(std::wstring_view text, const Font& font) {
    return gdi_ ? gdi_->TextExtent(text, font) : Size{};
}

std::unique_ptr<Canvas> MakeWinBitmapCanvas(ArgbBitmap& target) {
    return std::make_unique<WinBitmapCanvas>(target);
}

} // namespace tulma
