#include "widget/CalendarImage.h"

#include <string>

#include "core/Dpi.h"
#include "widget/CalendarLayout.h"

namespace tulma {

namespace {

Font BoldFont(int points, int dpi) {
    return Font{L"MS Sans Serif", points, true, dpi};
}

} // namespace

void OutlinedTextOut(Canvas& canvas, int x, int y, std::wstring_view text, const Font& font,
                     Colour color, bool outline, int thickness) {
    if (outline) {
        for (int ring = 1; ring <= thickness; ++ring) {
            // Top edge left to right, right edge down, bottom edge back, left edge up.
            for (int dx = -ring; dx <= ring; ++dx)
                canvas.DrawTextAt(x + dx, y - ring, text, font, kOutlineColour);
            for (int dy = -ring + 1; dy <= ring; ++dy)
                canvas.DrawTextAt(x + ring, y + dy, text, font, kOutlineColour);
            for (int dx = ring - 1; dx >= -ring; --dx)
                canvas.DrawTextAt(x + dx, y + ring, text, font, kOutlineColour);
            for (int dy = ring - 1; dy > -ring; --dy)
                canvas.DrawTextAt(x - ring, y + dy, text, font, kOutlineColour);
        }
    }
    canvas.DrawTextAt(x, y, text, font, color);
}

void OutlinedFillRect(Canvas& canvas, const Rect& r, Colour color, bool outline, int thickness) {
    if (outline)
        canvas.FillRect(
            {r.left - thickness, r.top - thickness, r.right + thickness, r.bottom + thickness},
            kOutlineColour);
    canvas.FillRect(r, color);
}

void DrawCalendar(Canvas& canvas, int x, int y, const CivilDate& date, const MonthItems& marks,
                  const UserSettings& settings, int dpi) {
    const DayGrid grid = BuildMonthGrid(date.year, date.month);
    // One pixel per 96 dpi, as the window's shape grows around its drawing.
    const int outline = ScaleLineWidth(1, dpi);
    // Design places from the reference, each scaled once, as the window's
    // canvas scales them.
    auto text = [&](int designX, int designY, std::wstring_view s, int points, Colour colour) {
        OutlinedTextOut(canvas, x + ScaleLength(designX, dpi), y + ScaleLength(designY, dpi), s,
                        BoldFont(points, dpi), colour, settings.outline, outline);
    };

    text(20, 5, YearCaption(date.year), 24, settings.yearColour);
    text(99, 19, MonthCaption(date.month, settings.english), 12, settings.monthColour);

    const auto& headers = WeekdayHeaders(settings.english);
    for (int c = 1; c <= 7; ++c)
        text(headers[c - 1].x, 45, headers[c - 1].text, settings.english ? 9 : 10,
             DayColour(settings, c));

    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const int d = grid[c - 1][r - 1];
            if (d <= 0) continue;
            const std::wstring s = d >= 10 ? std::to_wstring(d) : L" " + std::to_wstring(d);
            const DayItems& day = marks.Of({date.year, date.month, d});
            text(20 * c - 11, 17 * r + 45, s, 10, DayNumberColour(settings, c, day));
            // The window's mark, 15 pixels higher like every row here.
            if (day.HasOwnDay()) {
                const Rect design = OwnDayMarkRect(c, r);
                const Rect m = ScaleRect(
                    {design.left, design.top - 15, design.right, design.bottom - 15}, dpi);
                OutlinedFillRect(canvas, {x + m.left, y + m.top, x + m.right, y + m.bottom},
                                 settings.ownDayColour, settings.outline, outline);
            }
        }
    }
}

Size CalendarImageSize(int dpi) {
    return {ScaleLength(kPreviewWidth, dpi), ScaleLength(kPreviewHeight, dpi)};
}

void PrepareCalendarImage(ArgbBitmap& bitmap, const BitmapCanvasMaker& makeCanvas,
                          const CivilDate& date, const MonthItems& marks,
                          const UserSettings& settings, int dpi) {
    const Size size = CalendarImageSize(dpi);
    bitmap.SetSize(size.cx, size.cy, kOpaqueBlack);
    bitmap.drawMode = ArgbBitmap::DrawMode::Blend;
    {
        const auto canvas = makeCanvas(bitmap);
        DrawCalendar(*canvas, 0, 0, date, marks, settings, dpi);
    }
    SetAlpha(bitmap, 0xFF);
    MakeColourTransparent(bitmap, kOpaqueBlack);
}

} // namespace tulma
