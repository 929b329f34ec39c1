#include "widget/CalendarImage.h"

#include <string>

#include "widget/CalendarLayout.h"

namespace tulma {

namespace {

Font BoldFont(int points) {
    return Font{L"MS Sans Serif", points, true};
}

Color Setting(const SettingsStore& store, const wchar_t* name) {
    return static_cast<Color>(store.GetInt(name));
}

} // namespace

void OutlinedTextOut(Canvas& canvas, int x, int y, std::wstring_view text, const Font& font,
                     Color color, bool outline) {
    if (outline) {
        static constexpr int offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                              {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
        for (const auto& o : offsets)
            canvas.TextOut(x + o[0], y + o[1], text, font, kOutlineColor);
    }
    canvas.TextOut(x, y, text, font, color);
}

void DrawCalendar(Canvas& canvas, int x, int y, const CivilDate& date, const SettingsStore& store) {
    const DayGrid grid = BuildMonthGrid(date.year, date.month);
    auto text = [&](int tx, int ty, std::wstring_view s, int points, const wchar_t* colour) {
        OutlinedTextOut(canvas, tx, ty, s, BoldFont(points), Setting(store, colour),
                        store.GetBool(L"isShadow"));
    };

    text(x + 20, y + 5, YearCaption(date.year), 24, L"colYear");
    text(x + 99, y + 19, MonthCaption(date.month, store.GetBool(L"isEnglish")), 12, L"colMonth");

    const bool english = store.GetBool(L"isEnglish");
    const auto& headers = WeekdayHeaders(english);
    for (int c = 1; c <= 7; ++c) {
        const wchar_t* colour = c == 1 ? L"colSun" : c == 7 ? L"colSat" : L"colMon";
        text(x + headers[c - 1].x, y + 45, headers[c - 1].text, english ? 9 : 10, colour);
    }

    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const int d = grid[c - 1][r - 1];
            if (d <= 0) continue;
            const wchar_t* colour = c == 1 ? L"colSun" : c == 7 ? L"colSat" : L"colMon";
            const std::wstring s = d >= 10 ? std::to_wstring(d) : L" " + std::to_wstring(d);
            text(x + 20 * c - 11, y + 17 * r + 45, s, 10, colour);
        }
    }
}

void PrepareCalendarImage(ArgbBitmap& bitmap, const BitmapCanvasMaker& makeCanvas,
                          const CivilDate& date, const SettingsStore& store) {
    bitmap.SetSize(kPreviewWidth, kPreviewHeight, kOpaqueBlack);
    bitmap.drawMode = ArgbBitmap::DrawMode::Blend;
    {
        const auto canvas = makeCanvas(bitmap);
        DrawCalendar(*canvas, 0, 0, date, store);
    }
    SetAlpha(bitmap, 0xFF);
    MakeColorTransparent(bitmap, kOpaqueBlack);
}

} // namespace tulma
