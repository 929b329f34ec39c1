#include "win32/widget/CalendarPopupMenu.h"

namespace tulma {

HIMAGELIST CreateCalendarMenuImages() {
    HIMAGELIST images = ImageList_Create(kMenuIconSize, kMenuIconSize, ILC_COLOR32, kMenuIconCount, 0);
    if (!images) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kMenuIconSize;
    info.bmiHeader.biHeight = -kMenuIconSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    for (int i = 0; i < kMenuIconCount; ++i) {
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!dib) continue;
        const MenuIconPixels pixels = DrawMenuIcon(static_cast<MenuIcon>(i));
        std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
        ImageList_Add(images, dib, nullptr);
        DeleteObject(dib);
    }
    return images;
}

CalendarPopupMenu::CalendarPopupMenu(HWND owner, const CalendarMenuCommands& commands)
    : WinBarPopupMenu(owner) {
    ConfigureCalendarMenu(*this, commands);
    Images = CreateCalendarMenuImages();
}

CalendarPopupMenu::~CalendarPopupMenu() {
    if (Images) ImageList_Destroy(Images);
}

} // namespace tulma
