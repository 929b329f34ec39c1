/*
 * Draws shapes and text given in design units into a 32-bit bitmap whose pixels can also be read
 * directly. Drawing goes through DC(), which selects the bitmap on demand; Bitmap() takes it out
 * again so that it can be replaced or lent. A change of DPI or design size therefore runs
 * Bitmap(), MakeBitmap() and DC() in that order. Fonts are created on first use and cached.
 */
#include "win32/base/GdiCanvas.h"

#include "win32/base/Font.h"
#include "win32/base/WinRect.h"

#include <stdexcept>
#include <vector>

namespace tulma {

WinGdiCanvas::WinGdiCanvas(int width, int height, int dpi)
    : designWidth_(width), designHeight_(height), dpi_(dpi > 0 ? dpi : kDesignDpi) {
    if (width <= 0 || height <= 0) throw std::runtime_error("WinGdiCanvas: empty size");
    if (!dc_) throw std::runtime_error("WinGdiCanvas: no memory context");
    MakeBitmap();
    SetBkMode(dc_.Get(), TRANSPARENT);
    SetTextAlign(dc_.Get(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
    DC();
}

// Finishes the new bitmap before touching any member, so a throw leaves the old bitmap, pointer
// and sizes in place. The move replaces the previous bitmap, which must already be out of the
// context. At 144 dpi a 200 by 100 design gives 300 by 150 pixels.
void WinGdiCanvas::MakeBitmap() {
    const int width = Scale(designWidth_), height = Scale(designHeight_);
    void* bits = nullptr;
    GdiBitmap bitmap(CreateTopDownDib(dc_.Get(), width, height, &bits));
    if (!bitmap || !bits) throw std::runtime_error("WinGdiCanvas: no DIB section");
    bitmap_ = std::move(bitmap);
    bits_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
}

void WinGdiCanvas::SetDpi(int dpi) {
    if (dpi <= 0 || dpi == dpi_) return;
    const int before = dpi_;
    Bitmap(); // out of the context, so it can go
    // MakeBitmap() scales by dpi_, so the new value is set first and put back on failure to match
    // the bitmap still held.
    dpi_ = dpi;
    try {
        MakeBitmap();
    } catch (...) {
        dpi_ = before;
        throw;
    }
    // Fonts are cached by design size; their pixel height was the old scale's.
    SelectObject(dc_.Get(), GetStockObject(SYSTEM_FONT));
    fonts_.clear();
    DC();
}

void WinGdiCanvas::SetDesignSize(int width, int height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("WinGdiCanvas: empty size");
    if (width == designWidth_ && height == designHeight_) return;
    const int beforeWidth = designWidth_, beforeHeight = designHeight_;
    Bitmap(); // out of the context, so it can go
    designWidth_ = width;
    designHeight_ = height;
    try {
        MakeBitmap();
    } catch (...) {
        designWidth_ = beforeWidth;
        designHeight_ = beforeHeight;
        throw;
    }
    DC();
}

WinGdiCanvas::~WinGdiCanvas() {
    Bitmap();
    // The fonts go with fonts_; none is selected once the stock font is back.
    SelectObject(dc_.Get(), GetStockObject(SYSTEM_FONT));
}

HDC WinGdiCanvas::DC() {
    if (!selected_) {
        HGDIOBJ old = SelectObject(dc_.Get(), bitmap_.Get());
        if (!old || old == HGDI_ERROR) throw std::runtime_error("WinGdiCanvas: bitmap in use");
        // Only the first selection hands back the context's own bitmap, which Bitmap() needs to
        // put back later.
        if (!initialBitmap_) initialBitmap_ = old;
        selected_ = true;
    }
    return dc_.Get();
}

HBITMAP WinGdiCanvas::Bitmap() {
    if (selected_) {
        GdiFlush();
        SelectObject(dc_.Get(), initialBitmap_);
        selected_ = false;
    }
    return bitmap_.Get();
}

PixelView WinGdiCanvas::View() const {
    // GDI may batch its calls, so the pixels are current only after the flush; drawing done later
    // needs another one.
    GdiFlush();
    return {bits_, width_, height_, width_};
}

void WinGdiCanvas::CopyTo(HDC target, int x, int y) {
    BitBlt(target, x, y, width_, height_, DC(), 0, 0, SRCCOPY);
}

void WinGdiCanvas::FillRect(const Rect& r, Colour c) {
    HDC dc = DC();
    // The stock DC brush takes its colour from the context, so no brush is created or deleted per
    // call.
    SetDCBrushColor(dc, c);
    const RECT rc = ToWinRect(ScaleRect(r, dpi_));
    ::FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void WinGdiCanvas::Ellipse(const Rect& box, Colour pen, Colour brush) {
    HDC dc = DC();
    SelectGuard p(dc, GetStockObject(DC_PEN));
    SelectGuard b(dc, GetStockObject(DC_BRUSH));
    SetDCPenColor(dc, pen);
    SetDCBrushColor(dc, brush);
    const Rect d = ScaleRect(box, dpi_);
    ::Ellipse(dc, d.left, d.top, d.right, d.bottom);
}

HFONT WinGdiCanvas::FontHandle(const std::wstring& face, int pointSize, int fontDpi, bool bold,
                               BYTE charset) {
    auto key = std::make_tuple(face, pointSize, fontDpi, bold, charset);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.Get();
    FontSpec wanted;
    wanted.face = face;
    // Scaled twice: by the font's own DPI to a design height, then by the canvas DPI to pixels.
    wanted.height = Scale(ScaleLength(PointsToPixels(pointSize), fontDpi));
    wanted.bold = bold;
    wanted.charset = charset;
    const LOGFONTW lf = LogFontOf(wanted);
    GdiFont font(CreateFontIndirectW(&lf));
    if (!font) throw std::runtime_error("WinGdiCanvas: no font");
    HFONT h = font.Get();
    fonts_.emplace(std::move(key), std::move(font));
    return h;
}

namespace {

// A font already in the context is not selected again: under Wine every
// selection reads the X resources anew, and the clock draws every second.
void SelectFont(HDC dc, HFONT font) {
    if (GetCurrentObject(dc, OBJ_FONT) != font) SelectObject(dc, font);
}

} // namespace

// Returns with the chosen font selected, which the drawing and measuring methods rely on. The
// asked font is selected before FontHasGlyphs(), which is given only the context and the text.
// Without a Hangul face the asked font stays, even if it lacks glyphs.
HFONT WinGdiCanvas::FontFor(std::wstring_view text, const Font& font) {
    HDC dc = DC();
    HFONT asked = FontHandle(font.face, font.pointSize, font.dpi, font.bold, DEFAULT_CHARSET);
    SelectFont(dc, asked);
    if (FontHasGlyphs(dc, text)) return asked;
    const std::wstring& hangul = HangulFallbackFace();
    if (hangul.empty()) return asked;
    HFONT fallback = FontHandle(hangul, font.pointSize, font.dpi, font.bold, HANGUL_CHARSET);
    SelectFont(dc, fallback);
    return fallback;
}

void WinGdiCanvas::DrawTextAt(int x, int y, std::wstring_view text, const Font& font,
                              Colour color) {
    FontFor(text, font); // selected; the cache keeps it alive
    HDC dc = DC();
    SetTextColor(dc, color);
    ExtTextOutW(dc, Scale(x), Scale(y), 0, nullptr, text.data(), static_cast<UINT>(text.size()),
                nullptr);
}

Size WinGdiCanvas::TextExtent(std::wstring_view text, const Font& font) {
    FontFor(text, font);
    SIZE s{};
    GetTextExtentPoint32W(DC(), text.data(), static_cast<int>(text.size()), &s);
    // Converts pixels back to design units, rounded to the nearest: 150 pixels at 144 dpi become
    // 150 * 96 / 144 = 100.
    return {MulDiv(s.cx, kDesignDpi, dpi_), MulDiv(s.cy, kDesignDpi, dpi_)};
}

std::wstring WinGdiCanvas::FaceFor(std::wstring_view text, const Font& font) {
    FontFor(text, font);
    wchar_t face[LF_FACESIZE] = {};
    // Asks the context rather than the Font, so the result is the face GDI matched, which may
    // differ from the name requested.
    GetTextFaceW(DC(), LF_FACESIZE, face);
    return face;
}

} // namespace tulma
