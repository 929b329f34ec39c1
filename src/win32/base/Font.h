// Fonts for forms and controls. A face is used as asked unless it lacks a
// glyph the text needs: "MS Sans Serif" and "굴림" have no Hangul on English
// Windows or under Wine, so Korean text falls back to a face that has it.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace tulma {

struct FontSpec {
    std::wstring face = L"MS Sans Serif";
    int height = 11; // character height in pixels, as a form designer states it
    bool bold = false;
    bool italic = false;
    bool underline = false;
    BYTE charset = DEFAULT_CHARSET;
};

class WinFont {
public:
    WinFont() = default;
    explicit WinFont(HFONT font) : font_(font) {}
    ~WinFont() { if (font_) DeleteObject(font_); }
    WinFont(WinFont&& o) noexcept : font_(o.font_) { o.font_ = nullptr; }
    WinFont& operator=(WinFont&& o) noexcept;
    WinFont(const WinFont&) = delete;
    WinFont& operator=(const WinFont&) = delete;

    HFONT Handle() const { return font_; }
    std::wstring FaceName() const; // the face GDI actually selected

private:
    HFONT font_ = nullptr;
};

// Whether the font has a glyph for every character of the text.
bool FontHasGlyphs(HFONT font, std::wstring_view text);

// The font asked for, or of the first fallback face that can show `text`
// (all the texts the font will draw); the asked face when none can.
WinFont CreateFontFor(const FontSpec& wanted, std::wstring_view text);

} // namespace tulma
