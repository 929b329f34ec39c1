/*
 * Creates the 32-bit bitmaps whose pixels the drawing code can reach directly, and fills
 * rectangles with the stock DC brush, so there is no brush to delete.
 */
#include "win32/base/Gdi.h"

namespace tulma {

HBITMAP CreateTopDownDib(HDC dc, int width, int height, void** bits) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height; // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(dc, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
    const COLORREF old = SetDCBrushColor(dc, colour);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    // The brush colour belongs to the context, so the caller's is put back.
    SetDCBrushColor(dc, old);
}

} // namespace tulma
