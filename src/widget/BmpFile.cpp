/*
 * Converts ARGB bitmaps to BMP bytes and back. The in-memory encoder and the file writer share the
 * header and row routines, so both lay out the same bytes. Saving runs in a fixed order of
 * creating, writing, completing and replacing, and a failure at one step stops the later ones.
 * Loading checks the header and the file's length before it allocates pixels, and hands over the
 * result after the last row is read.
 */
#include "widget/BmpFile.h"
#include "core/AtomicFile.h"
#include "core/Texts.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <limits>

namespace tulma {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t Get32(const std::uint8_t* p) {
    // The top byte is widened to unsigned first, since a value of 128 or more shifted by 24 would
    // not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// An ARGB word on a little-endian machine already lies in memory as B, G, R, A, so the row is
// copied whole; elsewhere Put32 produces the same order.
void EncodeRow(const Argb* src, int width, std::uint8_t* dst) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(dst, src, static_cast<std::size_t>(width) * 4);
    } else {
        for (int x = 0; x < width; ++x)
            Put32(dst + 4 * x, src[x]);
    }
}

// `h` must have room for all 54 header bytes. They are zeroed first, so the fields not set below,
// such as the reserved words and the palette counts, stay 0. A 2 x 2 bitmap has 16 image bytes and
// a total of 70.
void Header(const ArgbBitmap& bitmap, std::uint8_t* h) {
    const std::uint64_t image = static_cast<std::uint64_t>(bitmap.Width()) * bitmap.Height() * 4;
    const std::uint64_t total = kFileHeaderSize + kInfoHeaderSize + image;
    std::memset(h, 0, kFileHeaderSize + kInfoHeaderSize);
    h[0] = 'B';
    h[1] = 'M';
    // Sizes past 4 GiB do not fit the fields; readers use width and height.
    Put32(h + 2, total > std::numeric_limits<std::uint32_t>::max()
                     ? 0
                     : static_cast<std::uint32_t>(total));
    Put32(h + 10, kFileHeaderSize + kInfoHeaderSize);
    std::uint8_t* i = h + kFileHeaderSize;
    Put32(i, kInfoHeaderSize);
    Put32(i + 4, static_cast<std::uint32_t>(bitmap.Width()));
    Put32(i + 8, static_cast<std::uint32_t>(bitmap.Height())); // positive: bottom-up
    Put16(i + 12, 1);
    Put16(i + 14, 32);
    Put32(i + 16, 0); // BI_RGB
    Put32(i + 20, image > std::numeric_limits<std::uint32_t>::max()
                      ? 0
                      : static_cast<std::uint32_t>(image));
}

} // namespace

std::vector<std::uint8_t> EncodeBmp32(const ArgbBitmap& bitmap) {
    // Rows at 4 bytes a pixel are already multiples of four, so no padding is needed between them.
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.Width()) * 4;
    std::vector<std::uint8_t> out(kFileHeaderSize + kInfoHeaderSize + rowBytes * bitmap.Height());
    Header(bitmap, out.data());
    std::uint8_t* p = out.data() + kFileHeaderSize + kInfoHeaderSize;
    for (int y = bitmap.Height() - 1; y >= 0; --y, p += rowBytes)
        EncodeRow(bitmap.Row(y), bitmap.Width(), p);
    return out;
}

FileResult SaveBmp32(const ArgbBitmap& bitmap, const std::filesystem::path& target) {
    // A 0 x 0 bitmap file is one no reader takes, not a picture.
    if (bitmap.Empty())
        return {false, texts::Format(texts::kEmptyPictureNotSaved, target.wstring())};
    WholeFileWriter file(target);
    if (!file.Create()) return {false, texts::Format(texts::kFileNotCreated, target.wstring())};
    std::uint8_t header[kFileHeaderSize + kInfoHeaderSize];
    Header(bitmap, header);
    bool written = file.Write(header, sizeof header);
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.Width()) * 4;
    std::vector<std::uint8_t> rows;
    constexpr std::size_t kChunk = 1 << 20;
    // Rows are gathered into writes of about 1 MiB: at 1920 pixels a row takes 7680 bytes, so 136
    // go together. A row longer than the chunk still goes out by itself. The empty check above
    // keeps the divisor from being 0.
    const int perChunk = static_cast<int>(std::max<std::size_t>(1, kChunk / rowBytes));
    for (int y = bitmap.Height() - 1; y >= 0 && written;) {
        // The last chunk takes just the rows left; the inner loop moves y down, ending the outer
        // one at -1.
        const int n = std::min(perChunk, y + 1);
        rows.resize(rowBytes * n);
        for (int k = 0; k < n; ++k, --y)
            EncodeRow(bitmap.Row(y), bitmap.Width(), rows.data() + rowBytes * k);
        written = file.Write(rows.data(), rows.size());
    }
    // Complete is called only when all writes succeeded, and the target is replaced only after
    // that.
    if (!written || !file.Complete())
        return {false, texts::Format(texts::kFileNotWritten, target.wstring())};
    if (!file.ReplaceTarget())
        return {false, texts::Format(texts::kFileNotReplaced, target.wstring())};
    return {};
}

// `out` is assigned at the very end, so a failed load leaves the caller's bitmap unchanged.
FileResult LoadBmp(const std::filesystem::path& path, ArgbBitmap& out) {
    const FileResult bad{false, texts::Format(texts::kFileNotABitmap, path.wstring())};
    std::ifstream file(path, std::ios::binary);
    if (!file) return {false, texts::Format(texts::kFileNotOpened, path.wstring())};
    std::uint8_t h[kFileHeaderSize + kInfoHeaderSize];
    if (!file.read(reinterpret_cast<char*>(h), sizeof h)) return bad;
    const std::uint8_t* i = h + kFileHeaderSize;
    // Info headers longer than 40 bytes are accepted: their first 40 bytes are read the same way,
    // and the pixels are found through the stored offset.
    if (h[0] != 'B' || h[1] != 'M' || Get32(i) < kInfoHeaderSize) return bad;
    const std::uint32_t offset = Get32(h + 10);
    const auto width = static_cast<std::int32_t>(Get32(i + 4));
    const auto rawHeight = static_cast<std::int32_t>(Get32(i + 8));
    const int bpp = Get16(i + 14);
    // The smallest 32-bit height is refused because negating it below would overflow.
    if (width <= 0 || rawHeight == 0 || rawHeight == std::numeric_limits<std::int32_t>::min() ||
        Get32(i + 16) != 0 || (bpp != 24 && bpp != 32))
        return bad;
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    // File rows are padded to four bytes: 5 pixels at 24 bits are 15 bytes, giving (120 + 31) / 32
    // * 4 = 16.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    file.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(file.tellg());
    // Dividing the bytes left by the stride avoids an overflowing product, and a short file is
    // refused before memory is taken for its claimed size.
    if (offset > size || (size - offset) / stride < static_cast<std::uint64_t>(height)) return bad;
    file.seekg(offset);
    ArgbBitmap bitmap(width, height);
    std::vector<std::uint8_t> row(stride);
    for (int r = 0; r < height; ++r) {
        if (!file.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(stride)))
            return bad;
        // A bottom-up file starts with the lowest row, so its row 0 lands at height - 1.
        Argb* dst = bitmap.Row(bottomUp ? height - 1 - r : r);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row.data() + static_cast<std::size_t>(x) * (bpp / 8);
            // A 32-bit pixel keeps its fourth byte as alpha, even when that is 0.
            dst[x] = bpp == 32 ? Get32(p) : (0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0]);
        }
    }
    out = std::move(bitmap);
    return {};
}

} // namespace tulma
