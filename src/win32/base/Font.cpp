/*
 * Builds GDI fonts from a FontSpec and swaps the face when the text needs glyphs the asked one
 * lacks. CreateFontFor makes the font as asked, tests it on a screen context with FontHasGlyphs,
 * and on a miss builds it again in HangulFallbackFace. That face comes from one enumeration of the
 * installed Hangul fonts, kept for the life of the process.
 */
#include "win32/base/Font.h"

#include <vector>

namespace tulma {

namespace {

// The result must be nonzero, or GDI stops the enumeration at this face.
int CALLBACK CollectFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM param) {
    auto* faces = reinterpret_cast<std::vector<std::wstring>*>(param);
    // '@' faces are the vertical-writing variants.
    if (lf->lfFaceName[0] != L'@') faces->push_back(lf->lfFaceName);
    return 1;
}

std::wstring FindHangulFace() {
    std::vector<std::wstring> faces;
    {
        WindowDC screen;
        // Every family (no face) of the Hangul character set.
        FontSpec hangul;
        // FontSpec starts with a face name, which would limit the enumeration to that family.
        hangul.face.clear();
        hangul.charset = HANGUL_CHARSET;
        LOGFONTW lf = LogFontOf(hangul);
        EnumFontFamiliesExW(screen.Get(), &lf, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    }
    static const wchar_t* const preferred[] = {L"Gulim",       L"굴림",          L"Dotum",
                                               L"돋움",        L"Malgun Gothic", L"맑은 고딕",
                                               L"NanumGothic", L"나눔고딕"};
    // The outer loop runs over the preferences, so the earliest listed name wins whatever order
    // GDI reported the faces in.
    for (const wchar_t* p : preferred)
        for (const auto& f : faces)
            if (_wcsicmp(f.c_str(), p) == 0) return f;
    return faces.empty() ? std::wstring() : faces.front();
}

// The characters that need a glyph of their own.
std::wstring Visible(std::wstring_view text) {
    std::wstring v;
    for (wchar_t c : text)
        if (c > L' ' && c != 0x3000) v.push_back(c);
    return v;
}

bool OutsideLatin1(std::wstring_view text) {
    for (wchar_t c : text)
        if (c > 0xFF) return true;
    return false;
}

} // namespace

int PointsToPixels(int points) {
    // MulDiv rounds to the nearest: 9 points give 12 pixels, 10 points give 13.
    return MulDiv(points, 96, 72);
}

LOGFONTW LogFontOf(const FontSpec& wanted) {
    LOGFONTW lf{};
    // GDI reads a negative lfHeight as character height and a positive one as cell height, so 11
    // becomes -11 and a FontSpec height of -13 asks for a 13-pixel cell.
    lf.lfHeight = -wanted.height;
    lf.lfWidth = wanted.width;
    lf.lfEscapement = wanted.escapement;
    lf.lfOrientation = wanted.orientation;
    lf.lfWeight = wanted.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = wanted.italic;
    lf.lfUnderline = wanted.underline;
    lf.lfStrikeOut = wanted.strikeOut;
    lf.lfCharSet = wanted.charset;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = wanted.pitch | FF_DONTCARE;
    // Cuts a long name to 31 characters and the terminator, so the record's fixed array cannot
    // overflow.
    lstrcpynW(lf.lfFaceName, wanted.face.c_str(), LF_FACESIZE);
    return lf;
}

// The system's fonts (menu, status bar) as the face, size and style to ask
// again, in another face where they lack glyphs.
FontSpec FontSpecOf(const LOGFONTW& font) {
    FontSpec wanted;
    wanted.face = font.lfFaceName;
    wanted.height = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    wanted.bold = font.lfWeight >= FW_BOLD;
    wanted.italic = font.lfItalic != 0;
    wanted.underline = font.lfUnderline != 0;
    wanted.strikeOut = font.lfStrikeOut != 0;
    wanted.charset = font.lfCharSet;
    return wanted;
}

bool FontHasGlyphs(HDC dc, std::wstring_view text) {
    const std::wstring wanted = Visible(text);
    if (wanted.empty()) return true;
    std::vector<WORD> glyphs(wanted.size());
    const DWORD n = GetGlyphIndicesW(dc, wanted.c_str(), static_cast<int>(wanted.size()),
                                     glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    // Without an answer from GDI, text within Latin-1 is assumed to be covered and anything beyond
    // it is not, which sends Korean to the fallback.
    if (n == GDI_ERROR) return !OutsideLatin1(wanted);
    for (WORD g : glyphs)
        if (g == 0xFFFF) return false;
    // A raster face maps through its code page, where a missing character
    // becomes the default one instead of a missing glyph.
    TEXTMETRICW tm{};
    if (GetTextMetricsW(dc, &tm) && !(tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE))) {
        CHARSETINFO cs{};
        // With TCI_SRCCHARSET the first argument is the character set value itself, passed in the
        // pointer's place, not an address.
        if (TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<DWORD_PTR>(tm.tmCharSet)),
                                 &cs, TCI_SRCCHARSET)) {
            BOOL usedDefault = FALSE;
            // Room for two bytes per character, as the double-byte Korean code page needs.
            std::vector<char> bytes(wanted.size() * 2 + 2);
            WideCharToMultiByte(cs.ciACP, 0, wanted.data(), static_cast<int>(wanted.size()),
                                bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                &usedDefault);
            if (usedDefault) return false;
        }
    }
    return true;
}

bool FontHasGlyphs(HFONT font, std::wstring_view text) {
    WindowDC screen;
    // Declared after the context, so the old font is selected back before the context is released.
    SelectGuard selected(screen.Get(), font);
    return FontHasGlyphs(screen.Get(), text);
}

const std::wstring& HangulFallbackFace() {
    static const std::wstring face = FindHangulFace();
    return face;
}

GdiFont CreateFontFor(const FontSpec& wanted, std::wstring_view text) {
    const LOGFONTW asked = LogFontOf(wanted);
    GdiFont font(CreateFontIndirectW(&asked));
    // The face search runs on the first miss, not before; with no Hangul face installed, the font
    // goes out as asked.
    if (FontHasGlyphs(font.Get(), text) || HangulFallbackFace().empty()) return font;
    FontSpec korean = wanted;
    korean.face = HangulFallbackFace();
    // The character set changes along with the face, since GDI's font mapper weighs it and could
    // otherwise settle on another face; size, weight and style stay as asked.
    korean.charset = HANGUL_CHARSET;
    const LOGFONTW fallback = LogFontOf(korean);
    return GdiFont(CreateFontIndirectW(&fallback));
}

std::wstring FaceNameOf(HFONT font) {
    wchar_t name[LF_FACESIZE] = {};
    WindowDC screen;
    SelectGuard selected(screen.Get(), font);
    GetTextFaceW(screen.Get(), LF_FACESIZE, name);
    return name;
}

} // namespace tulma
