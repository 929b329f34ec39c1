// The Canvas over an ARGB bitmap's pixels: the calendar window's GDI canvas
// draws into a copy of them, and what it changed goes back into the bitmap,
// opaque, when this canvas is destroyed.
#pragma once
#include <memory>

#include "widget/ArgbBitmap.h"
#include "win32/base/GdiCanvas.h"

namespace tulma {

class WinBitmapCanvas : public Canvas {
  public:
    // Throws std::runtime_error when GDI refuses a surface of this size.
    explicit WinBitmapCanvas(ArgbBitmap& target);
    ~WinBitmapCanvas() override;
    WinBitmapCanvas(const WinBitmapCanvas&) = delete;
    WinBitmapCanvas& operator=(const WinBitmapCanvas&) = delete;

    void FillRect(const Rect& r, Colour c) override;
    void Ellipse(const Rect& box, Colour pen, Colour brush) override;
    void DrawTextAt(int x, int y, std::wstring_view text, const Font& font, Colour color) override;
    Size TextExtent(std::wstring_view text, const Font& font) override;

  private:
    ArgbBitmap& target_;
    std::unique_ptr<WinGdiCanvas> gdi_; // null for an empty bitmap
};

// For PrepareCalendarImage and the composition.
std::unique_ptr<Canvas> MakeWinBitmapCanvas(ArgbBitmap& target);

} // namespace tulma
