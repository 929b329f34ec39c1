// Fonts for the wallpaper composer: the drawing face, and a face with Hangul
// glyphs for texts the drawing face cannot show (English Windows, Wine).
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

// In their own namespace: the calendar window's GDI code has helpers of the
// same purpose, and both end up in one program.
namespace tulma::wallpaper_fonts {

// The screen's logical pixels per inch (vertical).
int ScreenPixelsPerInch();
// Height for CreateFontW of a size in points at the screen's pixels per inch.
int FontHeightForPoints(int points);

// True when every character of `text` has a glyph in the font selected into `dc`.
bool FontHasGlyphs(HDC dc, std::wstring_view text);
bool HasNonAscii(std::wstring_view text);

// An installed face with Hangul glyphs; found once.
const std::wstring& HangulFallbackFace();

// Owns one HFONT.
class FontHandle {
public:
    FontHandle() = default;
    explicit FontHandle(HFONT f) : font_(f) {}
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;
    FontHandle(FontHandle&& o) noexcept : font_(o.font_) { o.font_ = nullptr; }
    FontHandle& operator=(FontHandle&& o) noexcept {
        if (this != &o) {
            Reset();
            font_ = o.font_;
            o.font_ = nullptr;
        }
        return *this;
    }
    ~FontHandle() { Reset(); }
    HFONT Get() const { return font_; }
    void Reset() {
        if (font_) DeleteObject(font_);
        font_ = nullptr;
    }

private:
    HFONT font_ = nullptr;
};

FontHandle MakeFont(const std::wstring& face, int points, bool bold, BYTE charset = DEFAULT_CHARSET,
                    BYTE quality = NONANTIALIASED_QUALITY);
// "MS Sans Serif" at `points`, or the Hangul face when that cannot show `sample`.
FontHandle MakeUiFont(int points, std::wstring_view sample);

} // namespace tulma::wallpaper_fonts
