// The pictures of the options dialog and the about box, drawn in code at a
// display's DPI; the sizes are at 96 dpi.
#pragma once
#include "core/Dpi.h"
#include "win32/base/Picture.h"

namespace tulma {

WinPicture
BasicSettingsPicture(int dpi = kDesignDpi);        // 32 x 32: the first page's button and header
WinPicture ColoursPicture(int dpi = kDesignDpi);   // 32 x 32: the second page
WinPicture OwnDaysPicture(int dpi = kDesignDpi);   // 32 x 32: the third page
WinPicture CalendarsPicture(int dpi = kDesignDpi); // 32 x 32: the fourth page
WinPicture OkGlyph(int dpi = kDesignDpi);          // 18 x 18
WinPicture CancelGlyph(int dpi = kDesignDpi);      // 18 x 18
WinPicture DefaultsGlyph(int dpi = kDesignDpi);    // 18 x 18
WinPicture AboutPicture(int dpi = kDesignDpi);     // 100 x 200
WinPicture CommunityPicture(int dpi = kDesignDpi); // 161 x 50

} // namespace tulma
