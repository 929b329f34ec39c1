/*
 * Reshapes a window to its freshly drawn picture and reports paints that failed. Follow compares
 * pixels, outline width and variant with those of the last reshape and leaves the window alone
 * when all match. It remembers the new ones last, so after a throwing makeRegion the next call
 * still compares against the shape on screen.
 */
#include "win32/widget/ShapedPictureWindow.h"

#include "win32/base/ErrorBox.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

namespace tulma {

bool PictureShape::Follow(HWND window, const PixelView& picture, int grow, int variant,
                          const MakeRegion& makeRegion, ShapeRedraw redraw) {
    const std::optional<Rect> changed = shownPixels_.Changes(picture);
    const bool sameFrame = grow == shownGrow_ && variant == shownVariant_;
    if (!changed && sameFrame) return false;
    GdiRegion region = makeRegion(picture, grow);
    // From here on the region is the window's.
    if (redraw == ShapeRedraw::Whole) {
        SetWindowRgn(window, region.Release(), TRUE);
        InvalidateRect(window, nullptr, FALSE);
    } else {
        // The shape moves only within the outline of the pixels that changed.
        SetWindowRgn(window, region.Release(), FALSE);
        const int reach = std::max(grow, shownGrow_);
        // With grow 2 and an unchanged frame, changed pixels 10,20,30,40 invalidate 8,18,32,42; a
        // new grow or variant can alter the outline anywhere, so everything is invalidated.
        const RECT dirty = changed && sameFrame
                               ? RECT{changed->left - reach, changed->top - reach,
                                      changed->right + reach, changed->bottom + reach}
                               : RECT{0, 0, picture.width, picture.height};
        InvalidateRect(window, &dirty, FALSE);
    }
    shownPixels_.Keep(picture);
    shownGrow_ = grow;
    shownVariant_ = variant;
    return true;
}

void MakeToolWindow(HWND window) {
    SetWindowLongPtrW(window, GWL_EXSTYLE,
                      GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
}

void ReportDroppedPaint(const wchar_t* step) noexcept {
    try {
        std::wstring what;
        try {
            // Rethrows the handled exception to sort it by type; outside a catch block this would
            // terminate the program.
            throw;
        } catch (const std::bad_alloc&) {
            what = L"out of memory";
        } catch (const std::exception& e) {
            what = ExceptionText(e);
        } catch (...) {
            what = L"unknown exception";
        }
        OutputDebugStringW(
            (L"Tulma Calendar: " + std::wstring(step) + L" dropped: " + what + L"\n").c_str());
    } catch (...) {
        // Building the message can itself throw, so this fallback is a plain literal.
        OutputDebugStringW(L"Tulma Calendar: a paint was dropped\n");
    }
}

} // namespace tulma
