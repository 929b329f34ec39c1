// The Canvas over an ARGB bitmap's pixels: GDI draws into a 32-bit DIB
// section holding a copy of them, and what it changed goes back into the
// bitmap, opaque, when the canvas is destroyed.
#pragma once
#include <windows.h>
#undef TextOut

#include <map>
#include <memory>
#include <tuple>

#include "wallpaper/ArgbBitmap.h"
#include "wallpaper/WinFonts.h"
#include "windows/Canvas.h"

namespace tulma {

class WinBitmapCanvas : public Canvas {
public:
    explicit WinBitmapCanvas(ArgbBitmap& target);
    ~WinBitmapCanvas() override;
    WinBitmapCanvas(const WinBitmapCanvas&) = delete;
    WinBitmapCanvas& operator=(const WinBitmapCanvas&) = delete;

    void FillRect(const Rect& r, Color c) override;
    void Ellipse(const Rect& box, Color pen, Color brush) override;
    void TextOut(int x, int y, std::wstring_view text, const Font& font, Color color) override;
    Size TextExtent(std::wstring_view text, const Font& font) override;

private:
    HFONT Select(std::wstring_view text, const Font& font);
    HFONT FontFor(const std::wstring& face, int points, bool bold, BYTE charset);

    ArgbBitmap& target_;
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    Argb* bits_ = nullptr;
    std::map<std::tuple<std::wstring, int, bool>, wallpaper_fonts::FontHandle> fonts_;
};

// For PrepareCalendarImage and the composition.
std::unique_ptr<Canvas> MakeWinBitmapCanvas(ArgbBitmap& target);

} // namespace tulma
