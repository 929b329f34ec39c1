/*
 * Makes GDI fonts from point sizes and finds a face that can show a given text. Glyph checks look
 * at the font selected into a DC, and MakeUiFont turns to a Hangul face, looked up among the
 * installed fonts, when its first choice fails the check. Fonts are returned in handles that
 * delete them, so a font must be out of its DC before its handle goes.
 */
#include "wallpaper/WinFonts.h"

#include <vector>

namespace tulma::wallpaper_fonts {

int ScreenPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const int ppi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return ppi > 0 ? ppi : 96;
}

// A negative height asks for the character height without internal leading: 9 points at 96 pixels
// per inch give -12.
int FontHeightForPoints(int points) { return -MulDiv(points, ScreenPixelsPerInch(), 72); }

bool HasNonAscii(std::wstring_view text) {
    for (wchar_t c : text)
        if (c > 0x7E) return true;
    return false;
}

bool FontHasGlyphs(HDC dc, std::wstring_view text) {
    if (text.empty()) return true;
    std::vector<WORD> glyphs(text.size());
    const DWORD n = GetGlyphIndicesW(dc, text.data(), static_cast<int>(text.size()), glyphs.data(),
                                     GGI_MARK_NONEXISTING_GLYPHS);
    if (n == GDI_ERROR) return false;
    // 0xFFFF is the index GetGlyphIndicesW stores, with the flag above, for a character the font
    // lacks.
    for (WORD g : glyphs)
        if (g == 0xFFFF) return false;
    return true;
}

namespace {

int CALLBACK CollectFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM param) {
    auto* faces = reinterpret_cast<std::vector<std::wstring>*>(param);
    // Names starting with '@' are the variants for vertical writing. Returning 1 keeps the
    // enumeration going.
    if (lf->lfFaceName[0] != L'@') faces->emplace_back(lf->lfFaceName);
    return 1;
}

std::wstring FindHangulFace() {
    std::vector<std::wstring> faces;
    HDC screen = GetDC(nullptr);
    LOGFONTW lf{};
    lf.lfCharSet = HANGUL_CHARSET;
    EnumFontFamiliesExW(screen, &lf, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, screen);
    // Gulim is what Korean Windows links to the drawing face; the rest are
    // common Korean faces elsewhere.
    for (const wchar_t* preferred : {L"Gulim", L"굴림", L"NanumGothic", L"나눔고딕", L"Malgun Gothic", L"Dotum"})
        for (const auto& f : faces)
            if (_wcsicmp(f.c_str(), preferred) == 0) return f;
    // With no Hangul face installed a name is still returned, and the font mapper picks a
    // substitute for it.
    return faces.empty() ? std::wstring(L"NanumGothic") : faces.front();
}

} // namespace

const std::wstring& HangulFallbackFace() {
    static const std::wstring face = FindHangulFace();
    return face;
}

FontHandle MakeFont(const std::wstring& face, int points, bool bold, BYTE charset, BYTE quality) {
    return FontHandle(CreateFontW(FontHeightForPoints(points), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                  FALSE, charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality,
                                  DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

FontHandle MakeUiFont(int points, std::wstring_view sample) {
    FontHandle font = MakeFont(L"MS Sans Serif", points, false, DEFAULT_CHARSET, DEFAULT_QUALITY);
    HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font.Get());
    const bool ok = FontHasGlyphs(screen, sample);
    // Deselected before either return, since the fallback path deletes this font on leaving.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    if (ok) return font;
    return MakeFont(HangulFallbackFace(), points, false, HANGUL_CHARSET, DEFAULT_QUALITY);
}

} // namespace tulma::wallpaper_fonts
