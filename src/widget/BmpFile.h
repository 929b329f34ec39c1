// Uncompressed 32-bit Windows bitmaps: the composed wallpaper is written
// with them, and read back where a test or tool needs it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "widget/ArgbBitmap.h"

namespace tulma {

struct FileResult {
    bool ok = true;
    std::wstring error; // names the file; empty when ok
};

// The file image: BITMAPFILEHEADER, BITMAPINFOHEADER (BI_RGB, 32 bpp),
// rows bottom-up, pixels as stored (B, G, R, A bytes).
std::vector<std::uint8_t> EncodeBmp32(const ArgbBitmap& bitmap);

// Writes the bitmap to a temporary file in the target's folder and replaces
// the target only once that file is complete, so a failed save leaves any
// old file as it was and no temporary file behind. An empty bitmap is
// refused and nothing is written.
FileResult SaveBmp32(const ArgbBitmap& bitmap, const std::filesystem::path& target);

// Reads an uncompressed 24- or 32-bit BMP (bottom-up or top-down). Pixels
// of a 24-bit file come out opaque.
FileResult LoadBmp(const std::filesystem::path& file, ArgbBitmap& out);

} // namespace tulma
