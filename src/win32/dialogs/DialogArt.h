// The pictures of the options dialog and the about box, drawn in code.
#pragma once
#include "win32/base/Picture.h"

namespace tulma {

WinPicture BasicSettingsPicture(); // 32 x 32: page button and header of the first page
WinPicture ColoursPicture();       // 32 x 32: the second page
WinPicture OkGlyph();              // 18 x 18
WinPicture CancelGlyph();          // 18 x 18
WinPicture DefaultsGlyph();        // 18 x 18
WinPicture AboutPicture();         // 100 x 200
WinPicture CommunityPicture();     // 161 x 50

} // namespace tulma
