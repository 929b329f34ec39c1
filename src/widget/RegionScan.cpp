/*
 * Turns a 32-bit image into the rectangles covering its opaque part, packs those as region data,
 * and finds where two pictures differ. ScanOpaqueRuns gives plain runs, which BatchRegionRuns
 * widens and splits and RegionDataBytes then writes out one batch at a time; ScanRegionRects gives
 * the widened rectangles without batches. The loops over pixels run only after ReadableImage has
 * accepted the view, so they rely on a non-null pointer and a stride no shorter than the width.
 */
#include "widget/RegionScan.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tulma {

namespace {

// The tolerance reaches upward only: low 250 with tolerance 10 accepts 250 to 255, and 249 is
// already outside.
bool ChannelInRange(unsigned value, unsigned low, unsigned tolerance) {
    const unsigned high = std::min(255u, low + tolerance);
    return value >= low && value <= high;
}

// The caller must have sized `out` to hold four bytes from `at`. Going through unsigned keeps
// negative coordinates in two's complement, so -1 becomes four 0xFF bytes.
void PutInt32(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

} // namespace

bool IsTransparentPixel(std::uint32_t pixel, Colour transparent, Colour tolerance) {
    // Pixel: 0x00RRGGBB; colours: 0x00BBGGRR.
    const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    // Red is the lowest byte of a colour but the third byte of a pixel, hence the crossed shifts.
    // The pixel's top byte plays no part.
    return ChannelInRange(r, transparent & 0xFF, tolerance & 0xFF) &&
           ChannelInRange(g, (transparent >> 8) & 0xFF, (tolerance >> 8) & 0xFF) &&
           ChannelInRange(b, (transparent >> 16) & 0xFF, (tolerance >> 16) & 0xFF);
}

bool ReadableImage(const PixelView& image, const char* who) {
    if (image.width < 0 || image.height < 0)
        throw std::invalid_argument(std::string(who) + ": negative image size");
    // Tested before the pointer, so a default PixelView, or the view of a snapshot holding no
    // copy, is an empty image and not an error.
    if (image.width == 0 || image.height == 0) return false;
    if (!image.pixels) throw std::invalid_argument(std::string(who) + ": no pixels");
    if (image.stride < image.width)
        throw std::invalid_argument(std::string(who) + ": row stride shorter than the width");
    return true;
}

std::vector<Rect> ScanOpaqueRuns(const PixelView& image, Colour transparent, Colour tolerance) {
    if (!ReadableImage(image, "ScanOpaqueRuns")) return {};

    std::vector<Rect> runs;
    for (int y = 0; y < image.height; ++y) {
        // Widened before multiplying, so that the offset of a late row in a large image does not
        // overflow int.
        const std::uint32_t* row = image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride;
        int x = 0;
        while (x < image.width) {
            const int x0 = x;
            while (x < image.width && !IsTransparentPixel(row[x], transparent, tolerance))
                ++x;
            // Right and bottom are exclusive: opaque pixels 1 and 2 of row 3 give {1, 3, 3, 4}.
            if (x > x0) runs.push_back({x0, y, x, y + 1});
            ++x; // the transparent pixel that ended the run
        }
    }
    return runs;
}

Rect GrowRect(const Rect& run, int grow) {
    return {run.left - grow, run.top - grow, run.right + grow, run.bottom + grow};
}

std::vector<Rect> ScanRegionRects(const PixelView& image, Colour transparent, Colour tolerance,
                                  int grow) {
    std::vector<Rect> rects = ScanOpaqueRuns(image, transparent, tolerance);
    for (Rect& r : rects)
        r = GrowRect(r, grow);
    return rects;
}

std::vector<RegionBatch> BatchRegionRuns(const std::vector<Rect>& runs, int grow) {
    std::vector<RegionBatch> batches;
    RegionBatch current;
    current.bound = kEmptyRegionBound;
    for (const Rect& run : runs) {
        // Capacity grows before the push, so the 101st rectangle raises it from 100 to 200 and it
        // never falls below the count, as RegionDataBytes requires.
        if (static_cast<int>(current.rects.size()) == current.capacity)
            current.capacity += kRegionBufferStep;
        current.rects.push_back(GrowRect(run, grow));
        // The bound takes the run as scanned, while the rectangle stored above is the widened one.
        current.bound.left = std::min(current.bound.left, run.left);
        current.bound.top = std::min(current.bound.top, run.top);
        current.bound.right = std::max(current.bound.right, run.right);
        current.bound.bottom = std::max(current.bound.bottom, run.bottom);
        // Exactly 2000 runs give a full batch and then an empty one, because the last batch is
        // pushed whatever it holds.
        if (static_cast<int>(current.rects.size()) == kRegionBatchLimit) {
            const int capacity = current.capacity;
            batches.push_back(std::move(current));
            current = RegionBatch{};
            current.capacity = capacity;
            current.bound = kEmptyRegionBound;
        }
    }
    batches.push_back(std::move(current));
    return batches;
}

std::vector<std::uint8_t> RegionDataBytes(const RegionBatch& batch) {
    if (batch.capacity < static_cast<int>(batch.rects.size()))
        throw std::invalid_argument("RegionDataBytes: more rectangles than capacity");
    // Sized by capacity, not count: 3 rectangles at capacity 100 take 32 + 1600 bytes, and the
    // unfilled places stay zero.
    std::vector<std::uint8_t> out(
        kRegionHeaderBytes + 16 * static_cast<std::size_t>(batch.capacity), 0);
    PutInt32(out, 0, kRegionHeaderBytes);
    PutInt32(out, 4, 1); // RDH_RECTANGLES
    PutInt32(out, 8, static_cast<std::int32_t>(batch.rects.size()));
    PutInt32(out, 12, 0);
    PutInt32(out, 16, batch.bound.left);
    PutInt32(out, 20, batch.bound.top);
    PutInt32(out, 24, batch.bound.right);
    PutInt32(out, 28, batch.bound.bottom);
    std::size_t at = kRegionHeaderBytes;
    for (const Rect& r : batch.rects) {
        PutInt32(out, at, r.left);
        PutInt32(out, at + 4, r.top);
        PutInt32(out, at + 8, r.right);
        PutInt32(out, at + 12, r.bottom);
        at += 16;
    }
    return out;
}

std::optional<Rect> ChangedBounds(const PixelView& before, const PixelView& after) {
    // Both views are checked before either result is used, so an unreadable second one throws even
    // when the first is empty.
    const bool a = ReadableImage(before, "ChangedBounds"),
               b = ReadableImage(after, "ChangedBounds");
    // With one image empty the other counts as wholly changed; with both empty nothing has. Sizes
    // 10 by 50 and 40 by 20 give {0, 0, 40, 50}, which covers both.
    if (!a || !b || before.width != after.width || before.height != after.height)
        return a || b ? std::optional<Rect>(Rect{0, 0, std::max(before.width, after.width),
                                                 std::max(before.height, after.height)})
                      : std::nullopt;
    // Starts inside out, so the first differing pixel sets all four edges. It also makes right at
    // least 1, which is why 0 there means no difference at the end.
    Rect r{after.width, after.height, 0, 0};
    for (int y = 0; y < after.height; ++y) {
        const std::uint32_t* p = before.pixels + static_cast<std::ptrdiff_t>(y) * before.stride;
        const std::uint32_t* q = after.pixels + static_cast<std::ptrdiff_t>(y) * after.stride;
        for (int x = 0; x < after.width; ++x)
            if ((p[x] ^ q[x]) & 0xFFFFFF) {
                r.left = std::min(r.left, x);
                r.right = std::max(r.right, x + 1);
                r.top = std::min(r.top, y);
                r.bottom = y + 1;
            }
    }
    if (r.right == 0) return std::nullopt;
    return r;
}

void PixelSnapshot::Keep(const PixelView& now) {
    // An unreadable view throws here, before the old copy is touched; an empty one drops the copy.
    if (!ReadableImage(now, "PixelSnapshot")) {
        Forget();
        return;
    }
    // Rows are stored without padding, since View() reports the width as the stride.
    pixels_.resize(static_cast<std::size_t>(now.width) * static_cast<std::size_t>(now.height));
    for (int y = 0; y < now.height; ++y) {
        const std::uint32_t* row = now.pixels + static_cast<std::ptrdiff_t>(y) * now.stride;
        std::copy(row, row + now.width,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y) * now.width);
    }
    width_ = now.width;
    height_ = now.height;
}

} // namespace tulma
