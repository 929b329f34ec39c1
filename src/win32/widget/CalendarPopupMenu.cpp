/*
 * Gives the calendar's popup menu its icons: the list is drawn at the design scale at first, then
 * thrown away and redrawn whenever the menu's scale changes.
 */
#include "win32/widget/CalendarPopupMenu.h"

#include "win32/base/Gdi.h"

namespace tulma {

HIMAGELIST CreateCalendarMenuImages(int dpi) {
    const int size = ScaleLength(kMenuIconSize, dpi);
    HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR32, kMenuIconCount, 0);
    if (!images) return nullptr;
    for (int i = 0; i < kMenuIconCount; ++i) {
        void* bits = nullptr;
        GdiBitmap dib(CreateTopDownDib(nullptr, size, size, &bits));
        if (!dib) continue;
        const std::vector<std::uint32_t> pixels = DrawMenuIcon(static_cast<MenuIcon>(i), size);
        std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
        // The list copies the bitmap, so `dib` may be freed at the end of each turn.
        ImageList_Add(images, dib.Get(), nullptr);
    }
    return images;
}

CalendarPopupMenu::CalendarPopupMenu(HWND owner, const CalendarMenuCommands& commands)
    : WinBarPopupMenu(owner) {
    ConfigureCalendarMenu(*this, commands);
    SetImages(CreateCalendarMenuImages());
}

// The menu owns its image list, so it is destroyed here and before each replacement.
CalendarPopupMenu::~CalendarPopupMenu() {
    if (Images()) ImageList_Destroy(Images());
}

void CalendarPopupMenu::DpiChanged() {
    if (Images()) ImageList_Destroy(Images());
    SetImages(CreateCalendarMenuImages(Dpi()));
}

} // namespace tulma
