#include "widget/CalendarImage.h"

#include <string>

#include "widget/CalendarLayout.h"

namespace tulma {

namespace {

Font BoldFont(int points) {
    return Font{L"MS Sans Serif", points, true};
}

} // namespace

void OutlinedTextOut(Canvas& canvas, int x, int y, std::wstring_view text, const Font& font,
                     Colour color, bool outline) {
    if (outline) {
        static constexpr int offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                              {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
        for (const auto& o : offsets)
            canvas.DrawTextAt(x + o[0], y + o[1], text, font, kOutlineColour);
    }
    canvas.DrawTextAt(x, y, text, font, color);
}

void OutlinedFillRect(Canvas& canvas, const Rect& r, Colour color, bool outline) {
    if (outline)
        canvas.FillRect({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, kOutlineColour);
    canvas.FillRect(r, color);
}

void DrawCalendar(Canvas& canvas, int x, int y, const CivilDate& date, const MonthMarks& marks,
                  const UserSettings& settings) {
    const DayGrid grid = BuildMonthGrid(date.year, date.month);
    auto text = [&](int tx, int ty, std::wstring_view s, int points, Colour colour) {
        OutlinedTextOut(canvas, tx, ty, s, BoldFont(points), colour, settings.outline);
    };

    text(x + 20, y + 5, YearCaption(date.year), 24, settings.yearColour);
    text(x + 99, y + 19, MonthCaption(date.month, settings.english), 12, settings.monthColour);

    const auto& headers = WeekdayHeaders(settings.english);
    for (int c = 1; c <= 7; ++c)
        text(x + headers[c - 1].x, y + 45, headers[c - 1].text, settings.english ? 9 : 10,
             DayColour(settings, c));

    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const int d = grid[c - 1][r - 1];
            if (d <= 0) continue;
            const std::wstring s = d >= 10 ? std::to_wstring(d) : L" " + std::to_wstring(d);
            const DayMarks& day = marks.Of({date.year, date.month, d});
            text(x + 20 * c - 11, y + 17 * r + 45, s, 10, DayNumberColour(settings, c, day));
            // The window's mark, 15 pixels higher like every row here.
            if (day.HasOwnDay()) {
                const Rect m = OwnDayMarkRect(c, r);
                OutlinedFillRect(canvas,
                                 {x + m.left, y + m.top - 15, x + m.right, y + m.bottom - 15},
                                 settings.ownDayColour, settings.outline);
            }
        }
    }
}

void PrepareCalendarImage(ArgbBitmap& bitmap, const BitmapCanvasMaker& makeCanvas,
                          const CivilDate& date, const MonthMarks& marks,
                          const UserSettings& settings) {
    bitmap.SetSize(kPreviewWidth, kPreviewHeight, kOpaqueBlack);
    bitmap.drawMode = ArgbBitmap::DrawMode::Blend;
    {
        const auto canvas = makeCanvas(bitmap);
        DrawCalendar(*canvas, 0, 0, date, marks, settings);
    }
    SetAlpha(bitmap, 0xFF);
    MakeColourTransparent(bitmap, kOpaqueBlack);
}

} // namespace tulma
