// The one font fallback of the program. A face is used as asked unless it
// lacks a glyph the text needs: "MS Sans Serif" and "굴림" have no Hangul on
// English Windows or under Wine, so Korean text is drawn in an installed
// face that has it (the one Windows itself links to its UI fonts, "Gulim",
// where there is one).
#pragma once
#include <windows.h>

#include "win32/base/Gdi.h"

#include <string>
#include <string_view>

namespace tulma {

struct FontSpec {
    std::wstring face = L"MS Sans Serif";
    // Character height in pixels, as a form designer states it; negative for
    // the cell height (a font record's positive height).
    int height = 11;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    BYTE charset = DEFAULT_CHARSET;
    bool strikeOut = false;
    BYTE pitch = DEFAULT_PITCH; // or VARIABLE_PITCH, FIXED_PITCH
    int width = 0;              // average character width; 0 for the face's own
    // In tenths of a degree, counter-clockwise: the line of text, and each character.
    int escapement = 0;
    int orientation = 0;
};

// The character height in pixels of a size in points at 96 dpi.
int PointsToPixels(int points);

// The one place a font record is filled, and read back.
LOGFONTW LogFontOf(const FontSpec& wanted);
FontSpec FontSpecOf(const LOGFONTW& font);

// Whether the font selected in `dc` (or `font`) has a glyph for every
// character of the text that needs one (blanks and control characters need none).
bool FontHasGlyphs(HDC dc, std::wstring_view text);
bool FontHasGlyphs(HFONT font, std::wstring_view text);

// An installed face with Hangul glyphs, searched once ("Gulim", "Dotum",
// "Malgun Gothic", "NanumGothic" first); empty when there is none.
const std::wstring& HangulFallbackFace();

// The font asked for, or in the Hangul fallback face when the asked one
// cannot show `text` (all the texts the font will draw).
GdiFont CreateFontFor(const FontSpec& wanted, std::wstring_view text);

// The face GDI actually selected for the font.
std::wstring FaceNameOf(HFONT font);

} // namespace tulma
