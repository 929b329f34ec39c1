/*
 * Converts lengths between 96-dpi design units and display pixels. ScaleLength holds the rounding
 * rule that rectangles, line widths and the way back all build on, so a change there moves both
 * directions together. Products are formed in 64 bits and results clamped before they become int
 * again.
 */
#include "core/Dpi.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tulma {

int SizedDpi(int monitorDpi, int percent) {
    if (monitorDpi <= 0) monitorDpi = kDesignDpi;
    if (percent <= 0) percent = 100;
    const std::int64_t sized = (std::int64_t{monitorDpi} * percent + 50) / 100;
    return static_cast<int>(std::min<std::int64_t>(sized, std::numeric_limits<int>::max()));
}

int ScaleLength(int length, int dpi) {
    if (dpi <= 0) dpi = kDesignDpi;
    const std::int64_t product = std::int64_t{length} * dpi;
    const std::int64_t half = kDesignDpi / 2;
    // Integer division cuts toward zero, so the negative side mirrors the positive: at 144 dpi, 1
    // gives 192 / 96 = 2 and -1 gives -2.
    const std::int64_t scaled =
        product >= 0 ? (product + half) / kDesignDpi : -((-product + half) / kDesignDpi);
    constexpr std::int64_t lowest = std::numeric_limits<int>::min(),
                           highest = std::numeric_limits<int>::max();
    return static_cast<int>(scaled < lowest ? lowest : scaled > highest ? highest : scaled);
}

Rect ScaleRect(const Rect& r, int dpi) {
    return {ScaleLength(r.left, dpi), ScaleLength(r.top, dpi), ScaleLength(r.right, dpi),
            ScaleLength(r.bottom, dpi)};
}

int UnscaleLength(int pixel, int dpi) {
    if (dpi <= 0) dpi = kDesignDpi;
    // An estimate within one of the answer, then the exact span.
    const std::int64_t product = std::int64_t{pixel} * kDesignDpi;
    // Rounds down, for negative pixels as well. At 120 dpi pixel 1 gives 96 / 120 = 0, which the
    // first loop raises to 1 because ScaleLength(1) is still 1.
    std::int64_t d = product / dpi - (product % dpi < 0 ? 1 : 0);
    constexpr std::int64_t lowest = std::numeric_limits<int>::min(),
                           highest = std::numeric_limits<int>::max();
    d = d < lowest ? lowest : d > highest ? highest : d;
    while (d < highest && ScaleLength(static_cast<int>(d + 1), dpi) <= pixel)
        ++d;
    while (d > lowest && ScaleLength(static_cast<int>(d), dpi) > pixel)
        --d;
    return static_cast<int>(d);
}

Point UnscalePoint(const Point& pixel, int dpi) {
    return {UnscaleLength(pixel.x, dpi), UnscaleLength(pixel.y, dpi)};
}

int ScaleLineWidth(int width, int dpi) {
    const int scaled = ScaleLength(width, dpi);
    // At 24 dpi a width of 1 rounds to 0 and comes back as 1; a width of 0 stays 0.
    if (width > 0 && scaled < 1) return 1;
    return scaled;
}

} // namespace tulma
