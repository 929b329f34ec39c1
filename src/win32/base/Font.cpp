#include "win32/base/Font.h"

#include <vector>

namespace tulma {

WinFont& WinFont::operator=(WinFont&& o) noexcept {
    if (this != &o) {
        if (font_) DeleteObject(font_);
        font_ = o.font_;
        o.font_ = nullptr;
    }
    return *this;
}

std::wstring WinFont::FaceName() const {
    wchar_t name[LF_FACESIZE] = {};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font_);
    GetTextFaceW(dc, LF_FACESIZE, name);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return name;
}

namespace {

HFONT Make(const FontSpec& wanted, const std::wstring& face) {
    LOGFONTW lf{};
    lf.lfHeight = -wanted.height;
    lf.lfWeight = wanted.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = wanted.italic;
    lf.lfUnderline = wanted.underline;
    lf.lfCharSet = wanted.charset;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

bool NeedsCheck(std::wstring_view text) {
    for (wchar_t c : text)
        if (c > 0x7E) return true;
    return false;
}

} // namespace

bool FontHasGlyphs(HFONT font, std::wstring_view text) {
    std::wstring wanted;
    for (wchar_t c : text)
        if (c > L' ' && c != 0x3000) wanted.push_back(c); // blanks need no glyph
    if (wanted.empty()) return true;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    std::vector<WORD> glyphs(wanted.size());
    DWORD n = GetGlyphIndicesW(dc, wanted.c_str(), static_cast<int>(wanted.size()), glyphs.data(),
                               GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    if (n == GDI_ERROR) return false;
    for (WORD g : glyphs)
        if (g == 0xFFFF) return false;
    return true;
}

WinFont CreateFontFor(const FontSpec& wanted, std::wstring_view text) {
    WinFont asked(Make(wanted, wanted.face));
    if (!NeedsCheck(text) || FontHasGlyphs(asked.Handle(), text)) return asked;
    static const wchar_t* const fallbacks[] = {L"굴림", L"Gulim", L"맑은 고딕", L"Malgun Gothic",
                                               L"돋움", L"Dotum", L"NanumGothic", L"나눔고딕"};
    for (const wchar_t* face : fallbacks) {
        FontSpec korean = wanted;
        korean.charset = HANGUL_CHARSET;
        WinFont f(Make(korean, face));
        if (FontHasGlyphs(f.Handle(), text)) return f;
    }
    return asked;
}

} // namespace tulma
