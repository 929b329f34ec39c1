/*
 * Reshapes a window to its newly drawn picture and writes failed paints to the debugger's output.
 * Follow compares the picture, outline width and variant with those it last kept, and makes a
 * region only when one differs.
 */
#include "win32/widget/ShapedPictureWindow.h"

#include "win32/base/ErrorBox.h"

#include <new>
#include <string>

namespace tulma {

bool PictureShape::Follow(HWND window, const PixelView& picture, int grow, int variant,
                          const MakeRegion& makeRegion) {
    const bool changed = shownPixels_.Changes(picture).has_value();
    if (!changed && grow == shownGrow_ && variant == shownVariant_) return false;
    GdiRegion region = makeRegion(picture, grow);
    // From here on the region is the window's.
    SetWindowRgn(window, region.Release(), TRUE);
    InvalidateRect(window, nullptr, FALSE);
    // Kept only after the region is set: if makeRegion throws, the old record stays and the next
    // call tries again.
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
            // Rethrows the exception being handled to sort it by type; outside a catch block this
            // would end the program.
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
        OutputDebugStringW(L"Tulma Calendar: a paint was dropped\n");
    }
}

} // namespace tulma
