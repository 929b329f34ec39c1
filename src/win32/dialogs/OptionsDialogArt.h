// The options dialog's hand-drawn parts: its frames, the wizard header of a
// page, its owner-drawn buttons and the colour swatches. Lengths are at 96
// dpi, drawn at `dpi`.
#pragma once
#include "core/Geometry.h"
#include "win32/base/Picture.h"
#include "win32/dialogs/OptionsPage.h"

#include <windows.h>

namespace tulma {

// The raised edges of the page strip, the page and the bottom strip, and the
// white frame around the page buttons.
void PaintOptionsFrames(HDC dc, int dpi);

struct OptionsHeaderArt {
    OptionsPage page;
    const WinPicture& picture;
    HFONT font, boldFont;
};
// Title, description, picture and the page's accent strip.
void PaintOptionsHeader(HDC dc, const OptionsHeaderArt& art, int dpi);

// A page button: its picture over its caption, pressed while its page is shown.
void DrawPageButton(const DRAWITEMSTRUCT& item, bool current, const WinPicture& picture, HFONT font,
                    int dpi);
// A push button with a glyph before its caption; the default one framed in black.
void DrawGlyphButton(const DRAWITEMSTRUCT& item, bool isDefault, const WinPicture& glyph,
                     HFONT font, int dpi);

// A colour's swatch, outlined in black.
void PaintSwatch(HDC dc, const RECT& place, Colour colour, int dpi);

} // namespace tulma
