// A 32-bit picture with alpha for the Win32 controls: a top-down DIB section
// holding premultiplied ARGB, drawn with AlphaBlend.
#pragma once
#include <windows.h>

#include "win32/base/Gdi.h"

#include <cstdint>
#include <functional>

namespace tulma {

class WinPicture {
  public:
    WinPicture() = default;
    WinPicture(int width, int height); // fully transparent
    ~WinPicture();
    WinPicture(WinPicture&& other) noexcept;
    WinPicture& operator=(WinPicture&& other) noexcept;
    WinPicture(const WinPicture&) = delete;
    WinPicture& operator=(const WinPicture&) = delete;

    // From straight (not premultiplied) 0xAARRGGBB pixels, row by row from the top.
    static WinPicture FromPixels(int width, int height, const std::uint32_t* argb);
    // Draws with GDI on a background of `key`; pixels still in the key colour
    // afterwards become transparent, every other pixel opaque.
    static WinPicture Paint(int width, int height, const std::function<void(HDC)>& painter,
                            COLORREF key = RGB(255, 0, 255));
    // The same for a picture designed at 96 dpi, drawn at `dpi`: the painter
    // draws in design units, and GDI draws its lines, shapes and text at the
    // picture's real size (not a stretched copy).
    static WinPicture Paint(int designWidth, int designHeight, int dpi,
                            const std::function<void(HDC)>& painter,
                            COLORREF key = RGB(255, 0, 255));
    WinPicture Copy() const;

    bool Empty() const { return bitmap_ == nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    HBITMAP Handle() const { return bitmap_; }
    // Premultiplied 0xAARRGGBB, row by row from the top.
    std::uint32_t* Pixels() const { return bits_; }

    // Blends the picture into the box (stretched when the sizes differ).
    void Draw(HDC dc, int x, int y, int width, int height) const;
    void Draw(HDC dc, int x, int y) const { Draw(dc, x, y, width_, height_); }

  private:
    HBITMAP bitmap_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    int width_ = 0, height_ = 0;
};

} // namespace tulma
