// The Canvas drawn with GDI into a 32-bit top-down DIB section. Painters
// draw in design units at 96 dpi; the canvas maps every coordinate and font
// size to its DPI, so glyphs are drawn at their real size there rather than
// stretched. A text whose characters the asked face cannot show (Hangul in
// "MS Sans Serif" on English Windows and Wine) is drawn in an installed
// Korean face instead.
#pragma once
#include "core/Canvas.h"
#include "core/Dpi.h"
#include "widget/RegionScan.h"
#include "win32/base/Gdi.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace tulma {

class WinGdiCanvas : public Canvas {
  public:
    // A design size at `dpi`; black. Throws std::runtime_error when GDI
    // refuses the bitmap.
    WinGdiCanvas(int width, int height, int dpi = kDesignDpi);
    ~WinGdiCanvas() override;
    WinGdiCanvas(const WinGdiCanvas&) = delete;
    WinGdiCanvas& operator=(const WinGdiCanvas&) = delete;

    // In pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Dpi() const override { return dpi_; }
    // The same design size at another DPI, black again.
    void SetDpi(int dpi);
    // Another design size at the same DPI, black again.
    void SetDesignSize(int width, int height);
    int DesignWidth() const { return designWidth_; }
    // The context with the bitmap selected, for drawing beside the seam.
    HDC DC();
    // The bitmap out of the canvas's context, so another context may select
    // it (a bitmap lives in one context at a time); drawing selects it again.
    HBITMAP Bitmap();
    // The pixels after every pending GDI call: top row first, blue lowest.
    PixelView View() const;
    std::uint32_t* Pixels() { return bits_; }
    // Copies the whole picture to (x, y) of `target`.
    void CopyTo(HDC target, int x, int y);

    void FillRect(const Rect& r, Colour c) override;
    void Ellipse(const Rect& box, Colour pen, Colour brush) override;
    void DrawTextAt(int x, int y, std::wstring_view text, const Font& font, Colour color) override;
    // In design units.
    Size TextExtent(std::wstring_view text, const Font& font) override;

    // The face `text` is drawn in with `font`.
    std::wstring FaceFor(std::wstring_view text, const Font& font);

    // A design length in pixels of this canvas.
    int Scale(int length) const { return ScaleLength(length, dpi_); }

  private:
    void MakeBitmap();
    HFONT FontHandle(const std::wstring& face, int pointSize, int fontDpi, bool bold, BYTE charset);
    HFONT FontFor(std::wstring_view text, const Font& font);

    int designWidth_, designHeight_, dpi_;
    int width_ = 0, height_ = 0;
    MemoryDC dc_;
    GdiBitmap bitmap_;
    std::uint32_t* bits_ = nullptr;
    HGDIOBJ initialBitmap_ = nullptr;
    bool selected_ = false;
    std::map<std::tuple<std::wstring, int, int, bool, BYTE>, GdiFont> fonts_;
};

} // namespace tulma
