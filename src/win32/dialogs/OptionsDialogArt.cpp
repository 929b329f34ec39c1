/*
 * Paints the parts of the options dialog that are not standard controls: the frames, the header
 * band, the two kinds of owner-drawn button and the colour swatch. The functions keep no state
 * between calls; the device context, pictures, fonts and scale come from the caller. Layout
 * lengths are written in 96-dpi units and scaled on use, while the pictures are placed by the size
 * they already have. Fonts, pens and brushes are selected through guards tied to a scope, so the
 * order and nesting of those scopes matter.
 */
#include "win32/dialogs/OptionsDialogArt.h"

#include "core/Dpi.h"
#include "core/Texts.h"
#include "widget/TextLines.h"
#include "win32/base/Gdi.h"
#include "win32/base/WinRect.h"

#include <cwchar>
#include <string>
#include <vector>

namespace tulma {

namespace {

// A COLORREF holds blue, green and red from the high byte down, so 0x0080FF is red 255, green 128,
// blue 0: an orange.
constexpr COLORREF kColourAccent = 0x0080FF;    // the colour page's header strip
constexpr COLORREF kOwnDaysAccent = 0x3C28D2;   // the own days page's
constexpr COLORREF kCalendarsAccent = 0xD26E28; // the calendars page's

RECT Scaled(const Rect& design, int dpi) {
    return ToWinRect(ScaleRect(design, dpi));
}

// An outline `width` pixels wide inside the rectangle, in the pen colour, the
// inside filled with the selected brush.
void OutlinedRectangle(HDC dc, const RECT& r, COLORREF pen, int width) {
    // PS_INSIDEFRAME keeps a wide line within the rectangle instead of centring it on the edge.
    // The guard is declared after the pen and so ends first, taking the pen out of the device
    // context before it is deleted.
    GdiPen p(CreatePen(PS_INSIDEFRAME, width, pen));
    SelectGuard selected(dc, p.Get());
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

// The basic page follows the user's system highlight colour; the others have fixed ones.
COLORREF AccentOf(OptionsPage page) {
    switch (page) {
    case OptionsPage::Basic:
        return GetSysColor(COLOR_HIGHLIGHT);
    case OptionsPage::Colours:
        return kColourAccent;
    case OptionsPage::OwnDays:
        return kOwnDaysAccent;
    case OptionsPage::Calendars:
        break;
    }
    return kCalendarsAccent;
}

} // namespace

void PaintOptionsFrames(HDC dc, int dpi) {
    RECT strip = Scaled({0, 0, kPageStripWidth, kPagesHeight}, dpi),
         pages = Scaled({kPageX, 0, kOptionsClientWidth, kPagesHeight}, dpi),
         bottom = Scaled({0, kPagesHeight, kOptionsClientWidth, kOptionsClientHeight}, dpi);
    for (RECT* r : {&strip, &pages, &bottom})
        DrawEdge(dc, r, BDR_RAISEDINNER, BF_RECT);
    // Without the empty brush, Rectangle would fill the inside of the outline and cover what is
    // there.
    SelectGuard selectedBrush(dc, GetStockObject(NULL_BRUSH));
    // Surrounds the column of page buttons: they span x 16 to 81 and the outline 8 to 89, which
    // leaves 8 units on both sides.
    OutlinedRectangle(dc, Scaled({8, 7, 8 + 81, kPagesHeight - 10}, dpi), RGB(255, 255, 255),
                      ScaleLineWidth(1, dpi));
}

void PaintOptionsHeader(HDC dc, const OptionsHeaderArt& art, int dpi) {
    const texts::OptionsPageTexts& text = PageTexts(art.page);
    const auto scale = [dpi](int length) { return ScaleLength(length, dpi); };
    // Starts one unit inside the pages' frame, so filling the band leaves the frame's edge
    // standing.
    const RECT band = Scaled({kPageX + 1, 1, kPageX + 1 + 379, 1 + 72}, dpi);
    FillSolid(dc, band, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const int titleTop = band.top + scale(8);
    RECT title{band.left + scale(20), titleTop, band.right - scale(60), titleTop + scale(16)};
    {
        SelectGuard bold(dc, art.boldFont);
        DrawTextW(dc, text.title, -1, &title, DT_SINGLELINE | DT_NOPREFIX);
    }
    const int stripHeight = scale(4), lineHeight = scale(2);
    // The room above the coloured strip and the etched line. At 96 dpi the band runs from 1 to 73,
    // so the content ends at 67.
    const int contentBottom = band.bottom - stripHeight - lineHeight;
    {
        SelectGuard regular(dc, art.font);
        const WinPicture& picture = art.picture;
        // The space above the picture is used on its right as well. A picture 32 pixels high in
        // the 66 pixels of content gets a margin of 17 on both sides.
        const int margin = (contentBottom - band.top - picture.Height()) / 2;
        const int pictureX = band.right - margin - picture.Width();
        picture.Draw(dc, pictureX, band.top + margin);
        // The description in lines broken between words only, centred in the
        // room under the title.
        const RECT desc{band.left + scale(40), title.bottom, pictureX - scale(8), contentBottom};
        // Measures with the font selected at the time of the call, so the lines must be broken
        // while the regular font's guard is alive.
        const TextMeasure measure = [dc](std::wstring_view s) {
            SIZE size{};
            GetTextExtentPoint32W(dc, s.data(), static_cast<int>(s.size()), &size);
            return static_cast<int>(size.cx);
        };
        const std::vector<std::wstring> lines =
            BreakAtBlanks(text.description, desc.right - desc.left, measure);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        const int lineStep = tm.tmHeight;
        // Centres the block of lines: with room from 25 to 67 and two lines of 12, the first
        // starts at 34. If the lines need more than the room, the offset turns negative and they
        // spill evenly above and below, which DT_NOCLIP lets show.
        int y = desc.top + (desc.bottom - desc.top - lineStep * static_cast<int>(lines.size())) / 2;
        for (const std::wstring& l : lines) {
            RECT r{desc.left, y, desc.right, y + lineStep};
            DrawTextW(dc, l.c_str(), static_cast<int>(l.size()), &r,
                      DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            y += lineStep;
        }
    }

    const COLORREF accent = AccentOf(art.page);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Vertex colours have 16 bits a channel, hence the shift: 0xFF becomes 0xFF00. The first
    // vertex is the upper left corner in the accent, the second the lower right in the button face
    // colour, so the strip fades out to the right.
    TRIVERTEX v[2] = {{band.left, contentBottom, static_cast<COLOR16>(GetRValue(accent) << 8),
                       static_cast<COLOR16>(GetGValue(accent) << 8),
                       static_cast<COLOR16>(GetBValue(accent) << 8), 0},
                      {band.right, contentBottom + stripHeight,
                       static_cast<COLOR16>(GetRValue(face) << 8),
                       static_cast<COLOR16>(GetGValue(face) << 8),
                       static_cast<COLOR16>(GetBValue(face) << 8), 0}};
    GRADIENT_RECT g{0, 1};
    GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H);
    RECT line{band.left, band.bottom - lineHeight, band.right, band.bottom};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
}

void DrawPageButton(const DRAWITEMSTRUCT& item, bool current, const WinPicture& picture, HFONT font,
                    int dpi) {
    HDC dc = item.hDC;
    const RECT r = item.rcItem;
    wchar_t caption[32] = {};
    GetWindowTextW(item.hwndItem, caption, 32);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SelectGuard selected(dc, font);
    // The shown page's button looks pressed for as long as its page is up, not just while the
    // mouse holds it.
    const bool down = (item.itemState & ODS_SELECTED) != 0 || current;
    FillSolid(dc, r, GetSysColor(down ? COLOR_3DHILIGHT : COLOR_BTNFACE));
    RECT edge = r;
    DrawEdge(dc, &edge, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // Picture and caption move right and down together, so the content seems to sink with the
    // button.
    const int shift = down ? ScaleLength(1, dpi) : 0;
    picture.Draw(dc, (r.right - picture.Width()) / 2 + shift, r.top + ScaleLength(9, dpi) + shift);
    RECT text{r.left + shift, r.top + ScaleLength(45, dpi) + shift, r.right + shift,
              r.bottom - ScaleLength(2, dpi)};
    DrawTextW(dc, caption, -1, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Reached by the keyboard, the button says so.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = r;
        InflateRect(&focus, -ScaleLength(4, dpi), -ScaleLength(4, dpi));
        // DrawFocusRect inverts what lies beneath, and a second call would erase it; filling the
        // whole button above gives it a fresh ground each time.
        DrawFocusRect(dc, &focus);
    }
}

void DrawGlyphButton(const DRAWITEMSTRUCT& item, bool isDefault, const WinPicture& glyph,
                     HFONT font, int dpi) {
    HDC dc = item.hDC;
    const RECT r = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    wchar_t caption[32] = {};
    GetWindowTextW(item.hwndItem, caption, 32);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SelectGuard selected(dc, font);
    RECT face = r;
    if (isDefault) {
        // FrameRect draws a border one unit thick, so a thicker one is built from nested rings.
        // For a width of 2 they lie at insets 0 and 1, and the button face then starts at inset 2.
        for (int i = ScaleLineWidth(1, dpi); i > 0; --i) {
            FrameRect(dc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            InflateRect(&face, -1, -1);
        }
    }
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption, static_cast<int>(std::wcslen(caption)), &extent);
    const int gap = ScaleLength(4, dpi);
    const int shift = pressed ? ScaleLength(1, dpi) : 0;
    // Picture, gap and caption are centred as one block. In a button 75 wide, a 16-pixel picture,
    // a gap of 4 and a caption of 24 make 44, so the picture starts at 15 and the caption at 35.
    const int total = glyph.Width() + gap + extent.cx;
    const int x = (r.left + r.right - total) / 2 + shift;
    glyph.Draw(dc, x, (r.top + r.bottom - glyph.Height()) / 2 + shift);
    RECT text{x + glyph.Width() + gap, r.top + shift, r.right, r.bottom + shift};
    DrawTextW(dc, caption, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) {
        // Measured from the face, not the whole item, so it keeps its distance from the default
        // button's black frame.
        RECT focus = face;
        const int inset = ScaleLength(4, dpi);
        InflateRect(&focus, -inset, -inset);
        DrawFocusRect(dc, &focus);
    }
}

void PaintSwatch(HDC dc, const RECT& place, Colour colour, int dpi) {
    // The stock DC_BRUSH takes its colour from the device context, so no brush has to be created
    // or deleted for a swatch.
    SelectGuard selectedBrush(dc, GetStockObject(DC_BRUSH));
    // Clears the top byte, which a plain RGB COLORREF must have as zero.
    SetDCBrushColor(dc, colour & 0xFFFFFF);
    OutlinedRectangle(dc, place, RGB(0, 0, 0), ScaleLineWidth(1, dpi));
}

} // namespace tulma
