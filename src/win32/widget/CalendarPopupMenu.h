// The calendar window's bar popup menu with its own image list of the six
// icons. The window creates it once, forwards its menu messages to
// HandleMenuMessage and calls Popup at the cursor.
#pragma once
#include "win32/controls/WinBarPopupMenu.h"
#include "widget/CalendarMenu.h"

namespace tulma {

// A 32-bit image list of the six menu icons drawn at `dpi`; the caller
// destroys it.
HIMAGELIST CreateCalendarMenuImages(int dpi = kDesignDpi);

class CalendarPopupMenu : public WinBarPopupMenu {
  public:
    CalendarPopupMenu(HWND owner, const CalendarMenuCommands& commands);
    ~CalendarPopupMenu() override;

  protected:
    void DpiChanged() override;
};

} // namespace tulma
