// The calendar drawn for the wallpaper: outline passes, the draw list of a
// whole month (the window's face, moved up to its year's top, every outline
// beneath every text) and the keyed preview image, at 96 dpi and at the
// scales where every place, font, outline and mark is drawn larger.
#include "support/MemoryHive.h"
#include "support/NoWindow.h"
#include "settings/SettingsStore.h"
#include "widget/CalendarImage.h"
#include "widget/CalendarLayout.h"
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

Op Text(std::wstring s, int x, int y, int points, Colour c, int dpi = kDesignDpi) {
    return {Kind::Text, {}, x, y, std::move(s), Font{L"MS Sans Serif", points, true, dpi}, c, 0};
}

// The outline passes' offsets in drawing order: the ring one pixel out,
// clockwise from its top-left, then the ring two pixels out.
constexpr int kRingOne[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
constexpr int kRingTwo[16][2] = {{-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1},
                                 {2, 0},   {2, 1},   {2, 2},  {1, 2},  {0, 2},  {-1, 2},
                                 {-2, 2},  {-2, 1},  {-2, 0}, {-2, -1}};

// The outline passes of one text as the composer draws them: one pixel wide
// at 96 dpi, two at 144 and 192.
void OutlinePasses(std::vector<Op>& ops, const Op& text, int dpi) {
    for (const auto& o : kRingOne)
        ops.push_back(
            Text(text.text, text.x + o[0], text.y + o[1], text.font.pointSize, 0x0000000F, dpi));
    if (dpi > kDesignDpi)
        for (const auto& o : kRingTwo)
            ops.push_back(Text(text.text, text.x + o[0], text.y + o[1], text.font.pointSize,
                               0x0000000F, dpi));
}

TEST(WallpaperOutlinedText, PassOrderAndColours) {
    struct Case {
        bool outline;
        int thickness;
        std::vector<std::pair<int, int>> places; // in drawing order
    } cases[] = {
        {false, 1, {{40, 30}}},
        {false, 2, {{40, 30}}},
        {true,
         1,
         {{39, 29},
          {40, 29},
          {41, 29},
          {41, 30},
          {41, 31},
          {40, 31},
          {39, 31},
          {39, 30},
          {40, 30}}},
        // Two pixels: every place of the 5 x 5 square around the text, once.
        {true, 2, {{39, 29}, {40, 29}, {41, 29}, {41, 30}, {41, 31}, {40, 31}, {39, 31},
                   {39, 30}, {38, 28}, {39, 28}, {40, 28}, {41, 28}, {42, 28}, {42, 29},
                   {42, 30}, {42, 31}, {42, 32}, {41, 32}, {40, 32}, {39, 32}, {38, 32},
                   {38, 31}, {38, 30}, {38, 29}, {40, 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "outline " << c.outline << " thickness " << c.thickness);
        RecordingCanvas canvas;
        const Font font{L"MS Sans Serif", 10, true};
        OutlinedTextOut(canvas, 40, 30, L"31", font, 0x123456, c.outline, c.thickness);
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

// The moved canvas: design places scaled to its DPI and moved to its origin,
// fonts for that DPI, extents back in design lengths; with an outline, every
// part's outline before the first part, in the order the parts came.
TEST(WallpaperMovedCanvas, ScalesMovesAndOutlinesBeneath) {
    const struct {
        int dpi, outline;
        Point origin;
        std::vector<Op> want;
        Size extent; // of L"12" in 10 points
    } cases[] = {
        {96,
         0,
         {5, -15},
         {Text(L"12", 15, 5, 10, 7), {Kind::Fill, {25, 15, 30, 17}, 0, 0, {}, {}, 8, 0}},
         {20, 13}},
        {144,
         0,
         {0, 0},
         {Text(L"12", 15, 30, 10, 7, 144), {Kind::Fill, {30, 45, 38, 48}, 0, 0, {}, {}, 8, 0}},
         {20, 13}},
        {96,
         1,
         {0, 0},
         {Text(L"12", 9, 19, 10, 0x0F),
          Text(L"12", 10, 19, 10, 0x0F),
          Text(L"12", 11, 19, 10, 0x0F),
          Text(L"12", 11, 20, 10, 0x0F),
          Text(L"12", 11, 21, 10, 0x0F),
          Text(L"12", 10, 21, 10, 0x0F),
          Text(L"12", 9, 21, 10, 0x0F),
          Text(L"12", 9, 20, 10, 0x0F),
          {Kind::Fill, {19, 29, 26, 33}, 0, 0, {}, {}, 0x0F, 0},
          Text(L"12", 10, 20, 10, 7),
          {Kind::Fill, {20, 30, 25, 32}, 0, 0, {}, {}, 8, 0}},
         {20, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, outline " << c.outline);
        RecordingCanvas target;
        MovedCanvas moved(target, c.origin, c.dpi, c.outline);
        EXPECT_EQ(moved.Dpi(), c.dpi);
        moved.DrawTextAt(10, 20, L"12", Font{L"MS Sans Serif", 10, true}, 7);
        moved.FillRect({20, 30, 25, 32}, 8);
        EXPECT_TRUE(target.ops.empty()); // until Finish
        // The recording target measures 10 points as 10 pixels a glyph at any
        // DPI; the moved canvas gives that in design lengths.
        const Size extent = moved.TextExtent(L"12", Font{L"MS Sans Serif", 10, true});
        EXPECT_EQ(extent, (Size{(20 * 96 + c.dpi / 2) / c.dpi, (13 * 96 + c.dpi / 2) / c.dpi}));
        moved.Finish();
        ASSERT_EQ(target.ops.size(), c.want.size());
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            const Op& got = target.ops[i];
            EXPECT_EQ(got.kind, c.want[i].kind) << i;
            EXPECT_EQ(got.color, c.want[i].color) << i;
            if (got.kind == Kind::Text) {
                EXPECT_EQ(got.x, c.want[i].x) << i;
                EXPECT_EQ(got.y, c.want[i].y) << i;
                EXPECT_EQ(got.font, c.want[i].font) << i;
            } else {
                EXPECT_EQ(got.rect, c.want[i].rect) << i;
            }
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
        int dpi = kDesignDpi;
    } cases[] = {
        // February 2015 starts on a Sunday: rows 1 to 4 exactly.
        {"Feb 2015 Korean", {2015, 2, 14}, false, 1, 0, 0, L"2월", 1, 28},
        // August 2026 starts on a Saturday: day 31 in row 6, column 2.
        {"Aug 2026 English", {2026, 8, 31}, true, 0, 217, 20, L"Aug", 7, 31},
        {"Mar 2024 outline 2", {2024, 3, 5}, false, 2, -30, 500, L"3월", 6, 31},
        {"Dec 2026 English", {2026, 12, 1}, true, 1, 5, 7, L"Dec", 3, 31},
        // At the scale of the monitor: the reference stays a pixel, every
        // design place from it is scaled, the fonts are for that DPI.
        {"Feb 2015 Korean at 144 dpi", {2015, 2, 14}, false, 1, 0, 0, L"2월", 1, 28, 144},
        {"Aug 2026 English at 144 dpi", {2026, 8, 31}, true, 0, 217, 20, L"Aug", 7, 31, 144},
        {"Dec 2026 English at 192 dpi", {2026, 12, 1}, true, 1, 5, 7, L"Dec", 3, 31, 192},
        {"Mar 2024 plain at 192 dpi", {2024, 3, 5}, false, 0, -30, 500, L"3월", 6, 31, 192},
    };
    const wchar_t* ko[7] = {L"일", L"월", L"화", L"수", L"목", L"금", L"토"};
    const wchar_t* en[7] = {L"Su", L"Mo", L"Tu", L"We", L"Th", L"Fr", L"Sa"};
    const Colour column[7] = {3, 4, 4, 4, 4, 4, 5};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store s;
        s.store.Set(&UserSettings::english, c.english);
        s.store.Set(&UserSettings::outline, c.isShadow != 0);
        const bool outline = c.isShadow != 0;

        // The window's places in pixels at the display's DPI, moved up by the
        // window's year's top: a one-digit day at its cell's left edge, as in
        // the window.
        auto at = [&](int design) { return ScaleLength(design, c.dpi); };
        const int top = at(kWallpaperCalendarTop);
        RecordingCanvas scratch;
        MovedCanvas measure(scratch, {0, 0}, c.dpi, 0);
        const auto headers = FitWeekdayHeaders(measure, c.english);
        std::vector<Op> texts;
        texts.push_back(
            Text(std::to_wstring(c.date.year), c.x + at(20), c.y + at(20) - top, 24, 1, c.dpi));
        texts.push_back(Text(c.month, c.x + at(99), c.y + at(32) - top, 12, 2, c.dpi));
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(std::wstring(headers[i].text), c.english ? en[i] : ko[i]);
            texts.push_back(Text(headers[i].text, c.x + at(headers[i].x), c.y + at(60) - top,
                                 headers[i].points, column[i], c.dpi));
        }
        for (int d = 1; d <= c.days; ++d) {
            const int cell = c.firstColumn - 1 + d - 1;
            const int col = cell % 7 + 1, row = cell / 7 + 1;
            texts.push_back(Text(d < 10 ? L" " + std::to_wstring(d) : std::to_wstring(d),
                                 c.x + at(d < 10 ? 20 * col - 12 : 20 * col - 11),
                                 c.y + at(17 * row + 60) - top, 10, column[col - 1], c.dpi));
        }
        std::vector<Op> want;
        if (outline)
            for (const Op& t : texts)
                OutlinePasses(want, t, c.dpi);
        want.insert(want.end(), texts.begin(), texts.end());

        RecordingCanvas canvas;
        DrawCalendar(canvas, c.x, c.y, c.date, {}, s.store.Current(), c.dpi);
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
// (row 5, column 5) gets the window's mark where the window draws it, moved
// up with everything, outlined like the texts; at 144 and 192 dpi the mark
// and its outline are scaled with it, and rise as the window's do.
TEST(WallpaperDrawCalendar, HolidaysAndOwnDaysMarkedAsInTheWindow) {
    const std::vector<OwnDay> ownDays{{L"송년회", OwnDayKind::Solar, 0, 12, 31, false, false}};
    const MonthItems marks = ItemsOfMonth(2026, 12, ownDays);
    const struct {
        bool holidaysRed;
        int isShadow;
        int x, y;
        int dpi;
        Point the25th, the24th; // from the reference
        Rect mark;              // from the reference
        int outline;            // pixels around the mark
    } cases[] = {
        {true, 1, 0, 0, 96, {109, 113}, {89, 113}, {103, 145, 108, 147}, 1},
        {true, 0, 217, 20, 96, {109, 113}, {89, 113}, {103, 145, 108, 147}, 1},
        {false, 1, -3, 40, 96, {109, 113}, {89, 113}, {103, 145, 108, 147}, 1},
        // The window's pixels less its year's top, 15 * 1.5 = 22.5 rounded to
        // 23: row 4 at 128 * 1.5 = 192; the mark one design pixel higher
        // where the outline widens.
        {true, 1, 0, 0, 144, {164, 169}, {134, 169}, {155, 216, 162, 219}, 2},
        {false, 0, 217, 20, 144, {164, 169}, {134, 169}, {155, 217, 162, 220}, 2},
        {true, 1, -3, 40, 192, {218, 226}, {178, 226}, {206, 288, 216, 292}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "red " << c.holidaysRed << " outline " << c.isShadow << " dpi " << c.dpi);
        Store s;
        s.store.Set(&UserSettings::outline, c.isShadow != 0);
        s.store.Set(&UserSettings::holidaysInSundayColour, c.holidaysRed);
        s.store.Set(&UserSettings::ownDayColour, 0x000008);
        RecordingCanvas canvas;
        DrawCalendar(canvas, c.x, c.y, {2026, 12, 1}, marks, s.store.Current(), c.dpi);
        // The 25th in row 4, column 6; the 24th beside it keeps its column's colour.
        ASSERT_NE(canvas.TextAt(c.x + c.the25th.x, c.y + c.the25th.y), nullptr);
        ASSERT_NE(canvas.TextAt(c.x + c.the24th.x, c.y + c.the24th.y), nullptr);
        EXPECT_EQ(canvas.TextAt(c.x + c.the25th.x, c.y + c.the25th.y)->color,
                  c.holidaysRed ? 3u : 4u);
        EXPECT_EQ(canvas.TextAt(c.x + c.the24th.x, c.y + c.the24th.y)->color, 4u);
        const Rect mark{c.x + c.mark.left, c.y + c.mark.top, c.x + c.mark.right,
                        c.y + c.mark.bottom};
        EXPECT_EQ(canvas.FillsIn(0x000008), std::vector<Rect>{mark});
        const std::vector<Rect> outlined{{mark.left - c.outline, mark.top - c.outline,
                                          mark.right + c.outline, mark.bottom + c.outline}};
        EXPECT_EQ(canvas.FillsIn(kOutlineColour), c.isShadow ? outlined : std::vector<Rect>{});
        // The mark follows the 31st, the last thing drawn; every outline
        // comes before the first text.
        ASSERT_GE(canvas.ops.size(), 2u);
        EXPECT_EQ(canvas.ops.back().rect, mark);
        EXPECT_EQ(canvas.ops[canvas.ops.size() - 2].text, L"31");
        bool textDrawn = false;
        for (const Op& op : canvas.ops) {
            EXPECT_FALSE(op.color == kOutlineColour && textDrawn);
            textDrawn = textDrawn || (op.kind == Kind::Text && op.color != kOutlineColour);
        }
    }
}

TEST(WallpaperDrawCalendar, LastDayPlaces) {
    struct Case {
        CivilDate date;
        int lastX, lastY; // where the last day of the month is drawn, at (0, 0)
        int dpi = kDesignDpi;
        bool mondayFirst = false, weekNumbers = false;
    } cases[] = {
        {{2015, 2, 1}, 129, 113}, // Saturday of row 4
        {{2026, 8, 1}, 29, 147},  // Monday of row 6
        {{2024, 2, 10}, 89, 130}, // leap February: Thursday 29th in row 5
        {{2023, 2, 10}, 49, 130}, // common February: Tuesday 28th in row 5
        // The window's places scaled, less its year's top (23 at 144 dpi):
        // 129 * 1.5 = 193.5 rounds to 194, 128 * 1.5 - 23 = 169.
        {{2015, 2, 1}, 194, 169, 144},
        {{2026, 8, 1}, 44, 220, 144}, // 29 * 1.5 = 43.5, 162 * 1.5 - 23 = 220
        {{2015, 2, 1}, 258, 226, 192},
        {{2024, 2, 10}, 178, 260, 192},
        // Weeks from Monday, as the window has them: the 28th a Saturday of
        // row 5, the 31st alone on the Monday of row 6; the week numbers'
        // column moves no day.
        {{2015, 2, 1}, 109, 130, kDesignDpi, true},
        {{2026, 8, 1}, 9, 147, kDesignDpi, true, true},
        {{2026, 8, 1}, 14, 220, 144, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << " at " << c.dpi
                                        << (c.mondayFirst ? " from Monday" : ""));
        Store s;
        s.store.Set(&UserSettings::outline, false);
        s.store.Set(&UserSettings::weekFromMonday, c.mondayFirst);
        s.store.Set(&UserSettings::weekNumbers, c.weekNumbers);
        RecordingCanvas canvas;
        DrawCalendar(canvas, 0, 0, c.date, {}, s.store.Current(), c.dpi);
        const Op& last = canvas.ops.back();
        EXPECT_EQ(last.text, std::to_wstring(DaysInMonth(c.date.year, c.date.month)));
        EXPECT_EQ(last.x, c.lastX);
        EXPECT_EQ(last.y, c.lastY);
        EXPECT_EQ(last.font, (Font{L"MS Sans Serif", 10, true, c.dpi}));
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
        Argb atYear;    // pixel at the year's place
        Argb aboveYear; // the outermost outline pass above it
        int dpi = kDesignDpi;
        int width = 150, height = 165;
        Point year{20, 5};
        int outline = 1;
    } cases[] = {
        {"outlined", 1, 0x3366CC, 0xFFCC6633, 0xFF0F0000},
        {"plain", 0, 0x3366CC, 0xFFCC6633, 0x00000000},
        // Pure black text is the key colour and vanishes; its outline stays.
        {"black text", 1, 0x000000, 0x00000000, 0xFF0F0000},
        // Drawn larger, not stretched: the year at its scaled place, the
        // outline two pixels out.
        {"outlined at 144 dpi", 1, 0x3366CC, 0xFFCC6633, 0xFF0F0000, 144, 225, 248, {30, 7}, 2},
        {"plain at 192 dpi", 0, 0x3366CC, 0xFFCC6633, 0x00000000, 192, 300, 330, {40, 10}, 2},
        {"outlined at 192 dpi", 1, 0x3366CC, 0xFFCC6633, 0xFF0F0000, 192, 300, 330, {40, 10}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store s;
        s.store.Set(&UserSettings::outline, c.isShadow != 0);
        s.store.Set(&UserSettings::yearColour, c.colYear);
        ArgbBitmap bitmap(3, 3, 0x12345678);
        PrepareCalendarImage(
            bitmap, [](ArgbBitmap& b) { return std::make_unique<DotCanvas>(b); }, {2026, 12, 15},
            {}, s.store.Current(), c.dpi);
        EXPECT_EQ(bitmap.Width(), c.width);
        EXPECT_EQ(bitmap.Height(), c.height);
        EXPECT_EQ(CalendarImageSize(c.dpi), (Size{c.width, c.height}));
        // The week numbers' column makes it 20 wider, at the scale.
        EXPECT_EQ(CalendarImageSize(c.dpi, true),
                  (Size{c.width + ScaleLength(20, c.dpi), c.height}));
        EXPECT_EQ(bitmap.drawMode, ArgbBitmap::DrawMode::Blend);
        EXPECT_EQ(bitmap.Pixel(c.year.x, c.year.y), c.atYear);
        EXPECT_EQ(bitmap.Pixel(c.year.x, c.year.y - c.outline), c.aboveYear);
        // Nothing further out.
        EXPECT_EQ(bitmap.Pixel(c.year.x, c.year.y - c.outline - 1), 0x00000000u);
        EXPECT_EQ(bitmap.Pixel(0, 0), 0x00000000u);
        EXPECT_EQ(bitmap.Pixel(c.width - 1, c.height - 1), 0x00000000u);
    }
}

} // namespace
} // namespace tulma
