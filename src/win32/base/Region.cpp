/*
 * Builds GDI regions from the opaque pixels of a picture. BitmapToRegion copies a bitmap into a
 * 32-bit DIB for PixelsToRegion, which scans pixels into runs and has RegionFromRuns join them
 * batch by batch. SpanRegionCache assembles a shape from column spans instead and keeps their
 * regions for reuse. A failure to create or join a region throws, while a bitmap that cannot be
 * read gives a null region.
 */
#include "win32/base/Region.h"

namespace tulma {

namespace {

HRGN MakeRegion(const std::vector<std::uint8_t>& data) {
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                           reinterpret_cast<const RGNDATA*>(data.data()));
}

} // namespace

// The first batch becomes the result and later ones are merged into it. Without any batch the
// wrapper stays null, which differs from an empty region.
GdiRegion RegionFromRuns(const std::vector<Rect>& runs, int grow, const RegionMaker& make) {
    GdiRegion region;
    for (const RegionBatch& batch : BatchRegionRuns(runs, grow)) {
        const std::vector<std::uint8_t> data = RegionDataBytes(batch);
        GdiRegion part(make ? make(data) : MakeRegion(data));
        if (!part) throw AssertionFailure();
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
    // Declared after the context and the copy, so it is undone first and the copy is free to be
    // deleted.
    SelectGuard copySelected(memory.Get(), copy.Get());
    {
        MemoryDC source(memory.Get());
        if (!source) return {};
        SelectGuard sourceSelected(source.Get(), bitmap);
        // Selection fails for a bitmap that another context holds, and the result is then null.
        if (!sourceSelected.Selected()) return {};
        BitBlt(memory.Get(), 0, 0, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
    }
    // The blit may still be batched, and the scan reads the memory directly.
    GdiFlush();
    const PixelView view{static_cast<const std::uint32_t*>(bits), info.bmWidth, info.bmHeight,
                         info.bmWidth};
    return PixelsToRegion(view, transparentColour, tolerance, grow);
}

GdiRegion PixelsToRegion(const PixelView& pixels, Colour transparentColour, Colour tolerance,
                         int grow) {
    return RegionFromRuns(ScanOpaqueRuns(pixels, transparentColour, tolerance), grow);
}

GdiRegion SpanRegionCache::Shape(const PixelView& pixels, Colour transparentColour,
                                 Colour tolerance, int grow) {
    // The key below does not include grow, so another value makes the cached regions unusable. The
    // span limit is tested only on entry, so one call can take the cache past it.
    if (grow != grow_ || spans_.size() > kMaxSpans) {
        spans_.clear();
        grow_ = grow;
    }
    // CombineRgn needs an existing destination, so the shape starts as an empty region; with no
    // spans, that is what returns.
    GdiRegion shape(CreateRectRgn(0, 0, 0, 0));
    if (!shape) throw AssertionFailure();
    for (const ColumnSpan& span : OpaqueColumnSpans(pixels, transparentColour, tolerance)) {
        std::vector<std::uint32_t> key = SpanShapeKey(pixels, span, transparentColour, tolerance);
        auto found = spans_.find(key);
        if (found == spans_.end()) {
            // The view narrows to the span but keeps the full stride: columns 10 to 25 make a view
            // 15 wide, starting 10 pixels in. Its region therefore starts from column 0, wherever
            // the span lies.
            const PixelView part{pixels.pixels + span.left, span.right - span.left, pixels.height,
                                 pixels.stride};
            GdiRegion made = PixelsToRegion(part, transparentColour, tolerance, grow);
            if (!made) throw AssertionFailure();
            found = spans_.emplace(std::move(key), std::move(made)).first;
        }
        HRGN part = found->second.Get();
        // The cached region itself is moved into place, merged and moved back. The return move
        // comes before the error check, so a throw leaves the cached region at its origin.
        OffsetRgn(part, span.left, 0);
        const int combined = CombineRgn(shape.Get(), shape.Get(), part, RGN_OR);
        OffsetRgn(part, -span.left, 0);
        if (combined == ERROR) throw AssertionFailure();
    }
    return shape;
}

// Merges into the caller's region in place; if it throws, the rectangles before the failing one
// are already in.
void AddRectsToRegion(HRGN region, const std::vector<Rect>& rects) {
    for (const Rect& r : rects) {
        GdiRegion part(CreateRectRgn(r.left, r.top, r.right, r.bottom));
        if (!part || CombineRgn(region, region, part.Get(), RGN_OR) == ERROR)
            throw AssertionFailure();
    }
}

} // namespace tulma
