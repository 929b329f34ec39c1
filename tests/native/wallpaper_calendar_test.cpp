// The calendar drawn for the wallpaper: outline passes, the draw list of a
// whole month and the keyed preview image.
#include "support/MemoryHive.h"
#include "support/NoWindow.h"
#include "settings/SettingsStore.h"
#include "widget/CalendarImage.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tulma {
namespace {

using Kind = RecordingCanvas::Kind;
using Op = RecordingCanvas::Op;

class Store {
  public:
    Store() : store(hive, window, [](const std::wstring&) {}) {
        // Distinct colours, so every text's setting can be told apart.
        store.Set(&UserSettings::yearColour, 0x000001);
        store.Set(&UserSettings::monthColour, 0x000002);
        store.Set(&UserSettings::sundayColour, 0x000003);
        store.Set(&UserSettings::weekdayColour, 0x000004);
        store.Set(&UserSettings::saturdayColour, 0x000005);
    }
    MemoryHive hive;
    NoWindow window;
    SettingsStore store;
};

Op Text(std::wstring s, int x, int y, int points, Colour c) {
    return {Kind::Text, {}, x, y, std::move(s), Font{L"MS Sans Serif", points, true}, c, 0};
}

// One text as the composer draws it: the eight outline passes first.
void Outlined(std::vector<Op>& ops, const std::wstring& s, int x, int y, int points, Colour c,
              bool outline) {
    if (outline) {
        const int d[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
        for (const auto& o : d)
            ops.push_back(Text(s, x + o[0], y + o[1], points, 0x0000000F));
    }
    ops.push_back(Text(s, x, y, points, c));
}

TEST(WallpaperOutlinedText, PassOrderAndColours) {
    struct Case {
        bool outline;
        std::vector<std::pair<int, int>> places; // in drawing order
    } cases[] = {
        {false, {{40, 30}}},
        {true,
         {{39, 29},
          {40, 29},
          {41, 29},
          {41, 30},
          {41, 31},
          {40, 31},
          {39, 31},
          {39, 30},
          {40, 30}}},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        const Font font{L"MS Sans Serif", 10, true};
        OutlinedTextOut(canvas, 40, 30, L"31", font, 0x123456, c.outline);
        ASSERT_EQ(canvas.ops.size(), c.places.size());
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            const bool last = i + 1 == c.places.size();
            EXPECT_EQ(canvas.ops[i].x, c.places[i].first) << i;
            EXPECT_EQ(canvas.ops[i].y, c.places[i].second) << i;
            EXPECT_EQ(canvas.ops[i].color, last ? 0x123456u : 0x0000000Fu) << i;
            EXPECT_EQ(canvas.ops[i].text, L"31");
            EXPECT_EQ(canvas.ops[i].font, font);
        }
    }
}

TEST(WallpaperDrawCalendar, DrawListOfAMonth) {
    struct Case {
        const char* name;
        CivilDate date;
        bool english;
        int isShadow;
        int x, y;
        const wchar_t* month;
        int firstColumn; // of day 1, Sunday = 1
        int days;
    } cases[] = {
        // February 2015 starts on a Sunday: rows 1 to 4 exactly.
        {"Feb 2015 Korean", {2015, 2, 14}, false, 1, 0, 0, L"2월", 1, 28},
        // August 2026 starts on a Saturday: day 31 in row 6, column 2.
        {"Aug 2026 English", {2026, 8, 31}, true, 0, 217, 20, L"Aug", 7, 31},
        {"Mar 2024 outline 2", {2024, 3, 5}, false, 2, -30, 500, L"3월", 6, 31},
        {"Dec 2026 English", {2026, 12, 1}, true, 1, 5, 7, L"Dec", 3, 31},
    };
    const wchar_t* ko[7] = {L"일", L"월", L"화", L"수", L"목", L"금", L"토"};
    const int koX[7] = {10, 30, 50, 70, 90, 110, 130};
    const wchar_t* en[7] = {L"Su", L"Mo", L"Tu", L"We", L"Th", L"Fr", L"Sa"};
    const int enX[7] = {9, 28, 49, 68, 89, 111, 129};
    const Colour column[7] = {3, 4, 4, 4, 4, 4, 5};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store s;
        s.store.Set(&UserSettings::english, c.english);
        s.store.SetStoredValue(L"isShadow", SettingValue::Int(c.isShadow));
        const bool outline = c.isShadow != 0;

        std::vector<Op> want;
        Outlined(want, std::to_wstring(c.date.year), c.x + 20, c.y + 5, 24, 1, outline);
        Outlined(want, c.month, c.x + 99, c.y + 19, 12, 2, outline);
        for (int i = 0; i < 7; ++i)
            Outlined(want, c.english ? en[i] : ko[i], c.x + (c.english ? enX[i] : koX[i]), c.y + 45,
                     c.english ? 9 : 10, column[i], outline);
        for (int d = 1; d <= c.days; ++d) {
            const int cell = c.firstColumn - 1 + d - 1;
            const int col = cell % 7 + 1, row = cell / 7 + 1;
            Outlined(want, d < 10 ? L" " + std::to_wstring(d) : std::to_wstring(d),
                     c.x + 20 * col - 11, c.y + 17 * row + 45, 10, column[col - 1], outline);
        }

        RecordingCanvas canvas;
        DrawCalendar(canvas, c.x, c.y, c.date, {}, s.store.Current());
        ASSERT_EQ(canvas.ops.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            const Op& got = canvas.ops[i];
            EXPECT_EQ(got.kind, Kind::Text) << i;
            EXPECT_EQ(got.text, want[i].text) << i;
            EXPECT_EQ(got.x, want[i].x) << i;
            EXPECT_EQ(got.y, want[i].y) << i;
            EXPECT_EQ(got.font, want[i].font) << i;
            EXPECT_EQ(got.color, want[i].color) << i;
        }
    }
}

// December 2026 starts on a Tuesday; 기독탄신일 on the 25th (a Friday) as the
// government's list of 2026 public holidays has it. The own day on the 31st
// (row 5, column 5) gets the window's mark, 15 pixels higher, outlined like
// the texts.
TEST(WallpaperDrawCalendar, HolidaysAndOwnDaysMarkedAsInTheWindow) {
    const std::vector<OwnDay> ownDays{{L"송년회", OwnDayKind::Solar, 0, 12, 31, false, false}};
    const MonthMarks marks = MarksOfMonth(2026, 12, ownDays);
    const struct {
        bool holidaysRed;
        int isShadow;
        int x, y;
    } cases[] = {{true, 1, 0, 0}, {true, 0, 217, 20}, {false, 1, -3, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "red " << c.holidaysRed << " outline " << c.isShadow);
        Store s;
        s.store.SetStoredValue(L"isShadow", SettingValue::Int(c.isShadow));
        s.store.Set(&UserSettings::holidaysInSundayColour, c.holidaysRed);
        s.store.Set(&UserSettings::ownDayColour, 0x000008);
        RecordingCanvas canvas;
        DrawCalendar(canvas, c.x, c.y, {2026, 12, 1}, marks, s.store.Current());
        // The 25th in row 4, column 6; the 24th beside it keeps its column's colour.
        EXPECT_EQ(canvas.TextAt(c.x + 20 * 6 - 11, c.y + 17 * 4 + 45)->color,
                  c.holidaysRed ? 3u : 4u);
        EXPECT_EQ(canvas.TextAt(c.x + 20 * 5 - 11, c.y + 17 * 4 + 45)->color, 4u);
        const Rect mark{c.x + 103, c.y + 145, c.x + 108, c.y + 147};
        EXPECT_EQ(canvas.FillsIn(0x000008), std::vector<Rect>{mark});
        const std::vector<Rect> outlined{
            {mark.left - 1, mark.top - 1, mark.right + 1, mark.bottom + 1}};
        EXPECT_EQ(canvas.FillsIn(kOutlineColour), c.isShadow ? outlined : std::vector<Rect>{});
        // The mark follows the outline and the 31st, the last thing drawn.
        ASSERT_GE(canvas.ops.size(), 2u);
        EXPECT_EQ(canvas.ops.back().rect, mark);
        EXPECT_EQ(canvas.ops[canvas.ops.size() - 2].kind, c.isShadow ? Kind::Fill : Kind::Text);
    }
}

TEST(WallpaperDrawCalendar, LastDayPlaces) {
    struct Case {
        CivilDate date;
        int lastX, lastY; // where the last day of the month is drawn, at (0, 0)
    } cases[] = {
        {{2015, 2, 1}, 129, 113}, // Saturday of row 4
        {{2026, 8, 1}, 29, 147},  // Monday of row 6
        {{2024, 2, 10}, 89, 130}, // leap February: Thursday 29th in row 5
        {{2023, 2, 10}, 49, 130}, // common February: Tuesday 28th in row 5
    };
    for (const auto& c : cases) {
        Store s;
        s.store.SetStoredValue(L"isShadow", SettingValue::Int(0));
        RecordingCanvas canvas;
        DrawCalendar(canvas, 0, 0, c.date, {}, s.store.Current());
        const Op& last = canvas.ops.back();
        EXPECT_EQ(last.text, std::to_wstring(DaysInMonth(c.date.year, c.date.month)));
        EXPECT_EQ(last.x, c.lastX) << c.date.year << "-" << c.date.month;
        EXPECT_EQ(last.y, c.lastY) << c.date.year << "-" << c.date.month;
    }
}

// Puts one pixel at each text's place in the text's colour, with alpha 0 as
// GDI leaves it; enough to follow colours through the keying.
class DotCanvas : public Canvas {
  public:
    explicit DotCanvas(ArgbBitmap& b) : bitmap_(b) {}
    void FillRect(const Rect&, Colour) override {}
    void Ellipse(const Rect&, Colour, Colour) override {}
    void DrawTextAt(int x, int y, std::wstring_view, const Font&, Colour color) override {
        if (x >= 0 && y >= 0 && x < bitmap_.Width() && y < bitmap_.Height())
            bitmap_.SetPixel(x, y, ArgbOf(color, 0));
    }
    Size TextExtent(std::wstring_view, const Font&) override { return {}; }

  private:
    ArgbBitmap& bitmap_;
};

TEST(WallpaperPreview, KeyedImage) {
    struct Case {
        const char* name;
        int isShadow;
        Colour colYear;
        Argb atYear;    // pixel at the year's place (20, 5)
        Argb aboveYear; // an outline pass place (20, 4)
    } cases[] = {
        {"outlined", 1, 0x3366CC, 0xFFCC6633, 0xFF0F0000},
        {"plain", 0, 0x3366CC, 0xFFCC6633, 0x00000000},
        // Pure black text is the key colour and vanishes; its outline stays.
        {"black text", 1, 0x000000, 0x00000000, 0xFF0F0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store s;
        s.store.SetStoredValue(L"isShadow", SettingValue::Int(c.isShadow));
        s.store.Set(&UserSettings::yearColour, c.colYear);
        ArgbBitmap bitmap(3, 3, 0x12345678);
        PrepareCalendarImage(
            bitmap, [](ArgbBitmap& b) { return std::make_unique<DotCanvas>(b); }, {2026, 12, 15},
            {}, s.store.Current());
        EXPECT_EQ(bitmap.Width(), kPreviewWidth);
        EXPECT_EQ(bitmap.Height(), kPreviewHeight);
        EXPECT_EQ(bitmap.drawMode, ArgbBitmap::DrawMode::Blend);
        EXPECT_EQ(bitmap.Pixel(20, 5), c.atYear);
        EXPECT_EQ(bitmap.Pixel(20, 4), c.aboveYear);
        EXPECT_EQ(bitmap.Pixel(0, 0), 0x00000000u);
        EXPECT_EQ(bitmap.Pixel(149, 164), 0x00000000u);
    }
}

} // namespace
} // namespace tulma
