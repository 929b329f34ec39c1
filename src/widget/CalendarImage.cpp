/*
 * Draws the month's face in pixels by way of a recording canvas. DrawCalendar builds the grid and
 * gives DrawCalendarFace a MovedCanvas, which scales and shifts what is drawn and keeps it as
 * parts; Finish then replays them onto the real canvas. PrepareCalendarImage runs this on an
 * opaque black bitmap and afterwards turns the black that is left into transparency.
 */
#include "widget/CalendarImage.h"

#include <string>

#include "core/Dpi.h"
#include "widget/CalendarLayout.h"

namespace tulma {

namespace {

// The outline passes of a text: ring by ring outwards, each clockwise from
// its top-left corner.
void TextOutline(Canvas& canvas, int x, int y, std::wstring_view text, const Font& font,
                 int thickness) {
    // Each side starts one step past the corner the side before it drew, so no place is drawn
    // twice: ring 2 takes 5 + 4 + 4 + 3 = 16 passes.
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

Rect Grown(const Rect& r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

Rect Moved(const Rect& r, Point by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

} // namespace

void OutlinedTextOut(Canvas& canvas, int x, int y, std::wstring_view text, const Font& font,
                     Colour color, bool outline, int thickness) {
    if (outline) TextOutline(canvas, x, y, text, font, thickness);
    canvas.DrawTextAt(x, y, text, font, color);
}

MovedCanvas::MovedCanvas(Canvas& target, Point origin, int dpi, int outline)
    : target_(target), origin_(origin), dpi_(dpi), outline_(outline) {}

Font MovedCanvas::AtDpi(const Font& font) const {
    Font f = font;
    f.dpi = ScaleLength(font.dpi, dpi_);
    return f;
}

void MovedCanvas::FillRect(const Rect& r, Colour c) {
    // Scaled first and moved after, because the origin is already in pixels.
    parts_.push_back({Kind::Fill, Moved(ScaleRect(r, dpi_), origin_), {}, {}, {}, c, c});
}

void MovedCanvas::Ellipse(const Rect& box, Colour pen, Colour brush) {
    parts_.push_back({Kind::Ellipse, Moved(ScaleRect(box, dpi_), origin_), {}, {}, {}, brush, pen});
}

void MovedCanvas::DrawTextAt(int x, int y, std::wstring_view text, const Font& font, Colour color) {
    const Point at{origin_.x + ScaleLength(x, dpi_), origin_.y + ScaleLength(y, dpi_)};
    // The text is copied because the view may point at a temporary, such as the year's caption,
    // that is gone before Finish draws.
    parts_.push_back({Kind::Text, {}, at, std::wstring(text), AtDpi(font), color, color});
}

Size MovedCanvas::TextExtent(std::wstring_view text, const Font& font) {
    // Measured at the size it will be drawn, then turned back into design lengths, rounded to the
    // nearest: at 144 dpi, 31 pixels give (31 * 96 + 72) / 144 = 21.
    const Size s = target_.TextExtent(text, AtDpi(font));
    auto unscale = [this](int v) { return (v * kDesignDpi + dpi_ / 2) / dpi_; };
    return {unscale(s.cx), unscale(s.cy)};
}

void MovedCanvas::Finish() {
    // A separate pass for the outlines, since a grown part can reach over its neighbour and would
    // cover it if the two were drawn in turn.
    if (outline_ > 0)
        for (const Part& p : parts_) {
            if (p.kind == Kind::Text)
                TextOutline(target_, p.at.x, p.at.y, p.text, p.font, outline_);
            else if (p.kind == Kind::Fill)
                target_.FillRect(Grown(p.rect, outline_), kOutlineColour);
            else
                target_.Ellipse(Grown(p.rect, outline_), kOutlineColour, kOutlineColour);
        }
    for (const Part& p : parts_) {
        if (p.kind == Kind::Text)
            target_.DrawTextAt(p.at.x, p.at.y, p.text, p.font, p.colour);
        else if (p.kind == Kind::Fill)
            target_.FillRect(p.rect, p.colour);
        else
            target_.Ellipse(p.rect, p.pen, p.colour);
    }
    // Emptied so that a second Finish does not draw the same parts again.
    parts_.clear();
}

void DrawCalendar(Canvas& canvas, int x, int y, const CivilDate& date, const MonthItems& marks,
                  const UserSettings& settings, int dpi) {
    const DayGrid grid = BuildMonthGrid(date.year, date.month, settings.weekFromMonday);
    // The window grows its shape by this much around its drawing.
    const int outline = ScaleLineWidth(settings.OutlineWidth(), dpi);
    MovedCanvas moved(canvas, {x, y - ScaleLength(kWallpaperCalendarTop, dpi)}, dpi, outline);
    // The face has no marked day, so only the year and month of `date` matter here.
    DrawCalendarFace(moved, date, grid, marks, settings);
    moved.Finish();
}

Size CalendarImageSize(int dpi, bool weekNumbers) {
    return {ScaleLength(kPreviewWidth + (weekNumbers ? kWeekColumnWidth : 0), dpi),
            ScaleLength(kPreviewHeight, dpi)};
}

void PrepareCalendarImage(ArgbBitmap& bitmap, const BitmapCanvasMaker& makeCanvas,
                          const CivilDate& date, const MonthItems& marks,
                          const UserSettings& settings, int dpi) {
    const Size size = CalendarImageSize(dpi, settings.weekNumbers);
    bitmap.SetSize(size.cx, size.cy, kOpaqueBlack);
    bitmap.drawMode = ArgbBitmap::DrawMode::Blend;
    {
        // The inner block destroys the canvas, which completes the drawing in the bitmap, before
        // the alpha is changed.
        const auto canvas = makeCanvas(bitmap);
        DrawCalendar(*canvas, 0, 0, date, marks, settings, dpi);
    }
    // Alpha first, keying second: the other way round, the background would become opaque again.
    SetAlpha(bitmap, 0xFF);
    MakeColourTransparent(bitmap, kOpaqueBlack);
}

} // namespace tulma
