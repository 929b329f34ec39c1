#include "win32/base/GdiCanvas.h"

#include "win32/base/Picture.h"

#include <stdexcept>
#include <vector>

namespace tulma {

namespace {

constexpr int kDesignDpi = 96; // the layouts are in pixels at 96 dpi

int CALLBACK CollectFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM param) {
    auto* faces = reinterpret_cast<std::vector<std::wstring>*>(param);
    // '@' faces are the vertical-writing variants.
    if (lf->lfFaceName[0] != L'@') faces->push_back(lf->lfFaceName);
    return 1;
}

std::wstring FindHangulFace() {
    std::vector<std::wstring> faces;
    HDC screen = GetDC(nullptr);
    LOGFONTW lf{};
    lf.lfCharSet = HANGUL_CHARSET;
    EnumFontFamiliesExW(screen, &lf, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, screen);
    static const wchar_t* const preferred[] = {L"Gulim",         L"굴림",         L"Dotum",      L"돋움",
                                               L"Malgun Gothic", L"맑은 고딕", L"NanumGothic", L"나눔고딕"};
    for (const wchar_t* p : preferred)
        for (const auto& f : faces)
            if (_wcsicmp(f.c_str(), p) == 0) return f;
    return faces.empty() ? std::wstring() : faces.front();
}

bool OutsideLatin1(std::wstring_view text) {
    for (wchar_t c : text)
        if (c > 0xFF) return true;
    return false;
}

} // namespace

const std::wstring& HangulFallbackFace() {
    static const std::wstring face = FindHangulFace();
    return face;
}

bool DCHasGlyphs(HDC dc, std::wstring_view text) {
    if (text.empty()) return true;
    std::vector<WORD> glyphs(text.size());
    const DWORD n = GetGlyphIndicesW(dc, text.data(), static_cast<int>(text.size()), glyphs.data(),
                                     GGI_MARK_NONEXISTING_GLYPHS);
    if (n == GDI_ERROR) return !OutsideLatin1(text);
    for (WORD g : glyphs)
        if (g == 0xFFFF) return false;
    // A raster face maps through its code page, where a missing character
    // becomes the default one instead of a missing glyph.
    TEXTMETRICW tm{};
    if (GetTextMetricsW(dc, &tm) && !(tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE))) {
        CHARSETINFO cs{};
        if (TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<DWORD_PTR>(tm.tmCharSet)), &cs,
                                 TCI_SRCCHARSET)) {
            BOOL usedDefault = FALSE;
            std::vector<char> bytes(text.size() * 2 + 2);
            WideCharToMultiByte(cs.ciACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                static_cast<int>(bytes.size()), nullptr, &usedDefault);
            if (usedDefault) return false;
        }
    }
    return true;
}

WinGdiCanvas::WinGdiCanvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("WinGdiCanvas: empty size");
    if (!dc_) throw std::runtime_error("WinGdiCanvas: no memory context");
    void* bits = nullptr;
    bitmap_.Reset(CreateTopDownDib(dc_.Get(), width, height, &bits));
    if (!bitmap_ || !bits) throw std::runtime_error("WinGdiCanvas: no DIB section");
    bits_ = static_cast<std::uint32_t*>(bits);
    SetBkMode(dc_.Get(), TRANSPARENT);
    SetTextAlign(dc_.Get(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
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
    GdiFlush();
    return {bits_, width_, height_, width_};
}

void WinGdiCanvas::CopyTo(HDC target, int x, int y) {
    BitBlt(target, x, y, width_, height_, DC(), 0, 0, SRCCOPY);
}

void WinGdiCanvas::FillRect(const Rect& r, Color c) {
    HDC dc = DC();
    SetDCBrushColor(dc, c);
    const RECT rc{r.left, r.top, r.right, r.bottom};
    ::FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void WinGdiCanvas::Ellipse(const Rect& box, Color pen, Color brush) {
    HDC dc = DC();
    SelectGuard p(dc, GetStockObject(DC_PEN));
    SelectGuard b(dc, GetStockObject(DC_BRUSH));
    SetDCPenColor(dc, pen);
    SetDCBrushColor(dc, brush);
    ::Ellipse(dc, box.left, box.top, box.right, box.bottom);
}

HFONT WinGdiCanvas::FontHandle(const std::wstring& face, int pointSize, bool bold, BYTE charset) {
    auto key = std::make_tuple(face, pointSize, bold, charset);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.Get();
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(pointSize, kDesignDpi, 72);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = charset;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    GdiFont font(CreateFontIndirectW(&lf));
    if (!font) throw std::runtime_error("WinGdiCanvas: no font");
    HFONT h = font.Get();
    fonts_.emplace(std::move(key), std::move(font));
    return h;
}

HFONT WinGdiCanvas::FontFor(std::wstring_view text, const Font& font) {
    HDC dc = DC();
    HFONT asked = FontHandle(font.face, font.pointSize, font.bold, DEFAULT_CHARSET);
    SelectObject(dc, asked);
    if (DCHasGlyphs(dc, text)) return asked;
    const std::wstring& hangul = HangulFallbackFace();
    if (hangul.empty()) return asked;
    HFONT fallback = FontHandle(hangul, font.pointSize, font.bold, HANGUL_CHARSET);
    SelectObject(dc, fallback);
    return fallback;
}

void WinGdiCanvas::TextOut(int x, int y, std::wstring_view text, const Font& font, Color color) {
    FontFor(text, font); // selected; the cache keeps it alive
    HDC dc = DC();
    SetTextColor(dc, color);
    ExtTextOutW(dc, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
}

Size WinGdiCanvas::TextExtent(std::wstring_view text, const Font& font) {
    FontFor(text, font);
    SIZE s{};
    GetTextExtentPoint32W(DC(), text.data(), static_cast<int>(text.size()), &s);
    return {s.cx, s.cy};
}

std::wstring WinGdiCanvas::FaceFor(std::wstring_view text, const Font& font) {
    FontFor(text, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(DC(), LF_FACESIZE, face);
    return face;
}

} // namespace tulma
