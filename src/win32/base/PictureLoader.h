// Pictures for the composer, decoded by the system imaging component (WIC):
// BMP, JPEG, PNG and GIF, chosen by the file's extension.
#pragma once
#include <string>

#include "widget/ArgbBitmap.h"
#include "widget/BmpFile.h"

namespace tulma {

// Loads the first frame of the picture into `out` as 32-bit ARGB. On any
// failure `out` is left as it was and the error names the file. Pictures
// over 100 megapixels are refused before their pixels are allocated.
FileResult LoadPicture(const std::wstring& path, ArgbBitmap& out);

} // namespace tulma
