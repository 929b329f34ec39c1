/*
 * Turns bitmap pixels or lists of rectangles into GDI regions. BitmapToRegion copies the bitmap
 * into a readable 32-bit section and passes that to PixelsToRegion, which scans it for opaque runs
 * and hands them to RegionFromRuns to be built in batches and merged.
 */
#include "win32/base/Region.h"

namespace tulma {

namespace {

HRGN MakeRegion(const std::vector<std::uint8_t>& data) {
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                           reinterpret_cast<const RGNDATA*>(data.data()));
}

} // namespace

GdiRegion RegionFromRuns(const std::vector<Rect>& runs, int grow, const RegionMaker& make) {
    GdiRegion region;
    for (const RegionBatch& batch : BatchRegionRuns(runs, grow)) {
        const std::vector<std::uint8_t> data = RegionDataBytes(batch);
        GdiRegion part(make ? make(data) : MakeRegion(data));
        if (!part) throw AssertionFailure();
        // The first batch becomes the result and later ones are merged into it; with no batches
        // the returned region is null.
        if (!region) {
            region = std::move(part);
        } else if (CombineRgn(region.Get(), region.Get(), part.Get(), RGN_OR) == ERROR) {
            throw AssertionFailure();
        }
    }
    return region;
}

GdiRegion BitmapToRegion(HBITMAP bitmap, Colour transparentColour, Colour tolerance, int grow) {
    if (!bitmap) return {};
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return {};
    MemoryDC memory;
    if (!memory) return {};

    // A 32-bit copy, so the scan reads one layout whatever the bitmap's.
    void* bits = nullptr;
    GdiBitmap copy(CreateTopDownDib(memory.Get(), info.bmWidth, info.bmHeight, &bits));
    if (!copy || !bits) return {};
    SelectGuard copySelected(memory.Get(), copy.Get());
    {
        MemoryDC source(memory.Get());
        if (!source) return {};
        SelectGuard sourceSelected(source.Get(), bitmap);
        // A bitmap can be selected into only one context at a time, so this fails while another
        // context still holds it.
        if (!sourceSelected.Selected()) return {};
        BitBlt(memory.Get(), 0, 0, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
    }
    // The scan reads the memory directly, so batched GDI output must be written out first.
    GdiFlush();
    const PixelView view{static_cast<const std::uint32_t*>(bits), info.bmWidth, info.bmHeight,
                         info.bmWidth};
    return PixelsToRegion(view, transparentColour, tolerance, grow);
}

GdiRegion PixelsToRegion(const PixelView& pixels, Colour transparentColour, Colour tolerance,
                         int grow) {
    return RegionFromRuns(ScanOpaqueRuns(pixels, transparentColour, tolerance), grow);
}

void AddRectsToRegion(HRGN region, const std::vector<Rect>& rects) {
    for (const Rect& r : rects) {
        // Right and bottom edges are excluded: a rectangle from 0 to 10 covers pixels 0 to 9.
        // After a throw, the rectangles already merged stay in the region.
        GdiRegion part(CreateRectRgn(r.left, r.top, r.right, r.bottom));
        if (!part || CombineRgn(region, region, part.Get(), RGN_OR) == ERROR)
            throw AssertionFailure();
    }
}

} // namespace tulma
