/*
 * Lets GDI draw on an ARGB bitmap by way of a copy. The constructor copies the pixels into a DIB
 * section selected into a memory DC, the drawing methods work on that DC, and the destructor
 * compares the copy with the target and writes back the differences. The target must therefore
 * outlive the canvas and keep its size meanwhile. An empty target leaves the DC null, and the
 * drawing methods then return at once.
 */
#include "wallpaper/WinBitmapCanvas.h"

#include <cstring>
#include <stdexcept>

namespace tulma {

using namespace wallpaper_fonts;

namespace {

// The top byte must be 0 for GDI to read a COLORREF as plain RGB.
COLORREF Ref(Color c) { return static_cast<COLORREF>(c & 0x00FFFFFFu); }

} // namespace

WinBitmapCanvas::WinBitmapCanvas(ArgbBitmap& target) : target_(target) {
    if (target.Empty()) return;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = target.Width();
    bi.bmiHeader.biHeight = -target.Height(); // top-down, rows as in the bitmap
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    dib_ = dc_ ? CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (!dib_) {
        // The destructor does not run when the constructor throws, so the DC is released here.
        if (dc_) DeleteDC(dc_);
        dc_ = nullptr;
        throw std::runtime_error("Not enough memory for a drawing surface of this picture size");
    }
    bits_ = static_cast<Argb*>(bits);
    // One block copy is enough: rows of 32-bit pixels have no padding in a DIB section.
    std::memcpy(bits_, target.Data(), static_cast<std::size_t>(target.Width()) * target.Height() * sizeof(Argb));
    oldBitmap_ = SelectObject(dc_, dib_);
    SetBkMode(dc_, TRANSPARENT);
}

WinBitmapCanvas::~WinBitmapCanvas() {
    if (!dc_) return;
    // GDI may batch its calls; they must be finished before the pixels are read directly.
    GdiFlush();
    // GDI leaves alpha undefined where it draws: what changed becomes opaque.
    Argb* dst = target_.Data();
    const std::size_t n = static_cast<std::size_t>(target_.Width()) * target_.Height();
    // Only red, green and blue are compared, so a pixel redrawn in its old colour keeps its alpha:
    // 0x80102030 stays as it is, while a change to 102031 gives 0xFF102031.
    for (std::size_t i = 0; i < n; ++i)
        if ((bits_[i] ^ dst[i]) & 0x00FFFFFFu) dst[i] = bits_[i] | 0xFF000000u;
    // The members of fonts_ delete their fonts after this body, so the DC must have let go of them
    // by then.
    if (oldFont_) SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldBitmap_);
    DeleteObject(dib_);
    DeleteDC(dc_);
}

void WinBitmapCanvas::FillRect(const Rect& r, Color c) {
    if (!dc_) return;
    HBRUSH brush = CreateSolidBrush(Ref(c));
    const RECT rc{r.left, r.top, r.right, r.bottom};
    ::FillRect(dc_, &rc, brush);
    DeleteObject(brush);
}

void WinBitmapCanvas::Ellipse(const Rect& box, Color pen, Color brush) {
    if (!dc_) return;
    HPEN p = CreatePen(PS_SOLID, 1, Ref(pen));
    HBRUSH b = CreateSolidBrush(Ref(brush));
    const HGDIOBJ op = SelectObject(dc_, p), ob = SelectObject(dc_, b);
    ::Ellipse(dc_, box.left, box.top, box.right, box.bottom);
    SelectObject(dc_, op);
    SelectObject(dc_, ob);
    DeleteObject(p);
    DeleteObject(b);
}

HFONT WinBitmapCanvas::FontFor(const std::wstring& face, int points, bool bold, BYTE charset) {
    auto key = std::make_tuple(face, points, bold);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) it = fonts_.emplace(key, MakeFont(face, points, bold, charset)).first;
    return it->second.Get();
}

HFONT WinBitmapCanvas::Select(std::wstring_view text, const Font& font) {
    HFONT f = FontFor(font.face, font.pointSize, font.bold, DEFAULT_CHARSET);
    HGDIOBJ old = SelectObject(dc_, f);
    // Only the first font replaced is the DC's own; later ones belong to fonts_.
    if (!oldFont_) oldFont_ = old;
    // The glyph check asks the font selected in the DC, so it has to follow SelectObject.
    if (HasNonAscii(text) && !FontHasGlyphs(dc_, text)) {
        f = FontFor(HangulFallbackFace(), font.pointSize, font.bold, HANGUL_CHARSET);
        SelectObject(dc_, f);
    }
    return f;
}

void WinBitmapCanvas::TextOut(int x, int y, std::wstring_view text, const Font& font, Color color) {
    if (!dc_) return;
    Select(text, font);
    SetTextColor(dc_, Ref(color));
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ExtTextOutW(dc_, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
}

Size WinBitmapCanvas::TextExtent(std::wstring_view text, const Font& font) {
    if (!dc_) return {};
    Select(text, font);
    SIZE s{};
    GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &s);
    return {s.cx, s.cy};
}

std::unique_ptr<Canvas> MakeWinBitmapCanvas(ArgbBitmap& target) { return std::make_unique<WinBitmapCanvas>(target); }

} // namespace tulma
