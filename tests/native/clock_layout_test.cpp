/*
 * Checks the clock's drawing by recording the draw calls on a canvas with glyphs of a known width,
 * instead of looking at pixels. Each painting is expected to start with one black fill of the
 * whole clock, followed by the am/pm mark, if any, and then the time as the last text. The first
 * test compares exact positions, texts and colours for each layout. The second measures a layout
 * once and paints several times of day with it, checking that nothing is cut or touches. The last
 * one covers times that are out of range.
 */
#include "widget/ClockLayout.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tulma {
namespace {

// Glyphs 60 % of their point size wide, about what the raster face
// draws: every layout fits the design width.
class NarrowFontCanvas : public RecordingCanvas {
  public:
    // The percentage is the glyph width per point of font size, so a wider face is tried by
    // passing a larger number.
    explicit NarrowFontCanvas(int percent = 60) : RecordingCanvas(percent) {}
};

constexpr Colour kTime = Rgb(1, 2, 3);
constexpr Colour kMark = Rgb(4, 5, 6);

// Must be the font the clock draws its time with, since the right edge of the time is measured
// with it.
Font BoldTime() {
    return Font{L"MS Sans Serif", 24, true};
}

struct Text {
    std::wstring text;
    int x, y, points;
    Colour color;
};

// The draws after the black fill, all bold "MS Sans Serif".
std::vector<Text> TextsAfterFill(const RecordingCanvas& canvas, int width = 150) {
    std::vector<Text> out;
    EXPECT_FALSE(canvas.ops.empty());
    // EXPECT does not end the function, so without this return the next line would take the front
    // of an empty list.
    if (canvas.ops.empty()) return out;
    const auto& fill = canvas.ops.front();
    EXPECT_EQ(fill.kind, RecordingCanvas::Kind::Fill);
    EXPECT_EQ(fill.rect, (Rect{0, 0, width, 35}));
    EXPECT_EQ(fill.color, Rgb(0, 0, 0));
    // Starts at 1 to leave out the fill.
    for (std::size_t i = 1; i < canvas.ops.size(); ++i) {
        const auto& op = canvas.ops[i];
        EXPECT_EQ(op.kind, RecordingCanvas::Kind::Text);
        EXPECT_EQ(op.font.face, L"MS Sans Serif");
        EXPECT_TRUE(op.font.bold);
        out.push_back({op.text, op.x, op.y, op.font.pointSize, op.color});
    }
    return out;
}

TEST(ClockLayout, DrawListsOfTheLayouts) {
    enum Layout { Korean, English, Hour24, Hour24English, Off };
    struct Case {
        Layout layout;
        TimeOfDay time;
        const wchar_t* separator;
        std::vector<Text> texts;
        // At 24 points and 60 % the usual eight characters take 8 * 24 * 60 / 100 = 115, which
        // fits into 150 from any of the starting positions. "13 h 00 h 00" has twelve: 172 from x
        // = 11 ends at 183, so that row expects 184.
        int width = 150; // a longer separator widens the clock
    };
    // The hours at the edges are the ones to keep: 0:30 is 12:30 in the morning and 12:30 is in
    // the afternoon. With a mark, a one-digit hour is padded with a space, so the text keeps its
    // eight characters; the 24-hour clock pads with a zero.
    const Case cases[] = {
        {Korean,
         {0, 30, 0},
         L":",
         {{L"오", 5, 6, 8, kMark}, {L"전", 5, 18, 8, kMark}, {L"12:30:00", 19, 0, 24, kTime}}},
        {Korean,
         {12, 30, 0},
         L":",
         {{L"오", 5, 6, 8, kMark}, {L"후", 5, 18, 8, kMark}, {L"12:30:00", 19, 0, 24, kTime}}},
        {Korean,
         {13, 0, 0},
         L":",
         {{L"오", 5, 6, 8, kMark}, {L"후", 5, 18, 8, kMark}, {L" 1:00:00", 19, 0, 24, kTime}}},
        {Korean,
         {23, 59, 59},
         L":",
         {{L"오", 5, 6, 8, kMark}, {L"후", 5, 18, 8, kMark}, {L"11:59:59", 19, 0, 24, kTime}}},
        {Korean,
         {9, 5, 7},
         L":",
         {{L"오", 5, 6, 8, kMark}, {L"전", 5, 18, 8, kMark}, {L" 9:05:07", 19, 0, 24, kTime}}},
        {Korean,
         {10, 0, 0},
         L":",
         {{L"오", 5, 6, 8, kMark}, {L"전", 5, 18, 8, kMark}, {L"10:00:00", 19, 0, 24, kTime}}},
        {English, {9, 5, 7}, L":", {{L"am", 5, 9, 11, kMark}, {L" 9:05:07", 21, 0, 24, kTime}}},
        {English, {0, 30, 0}, L":", {{L"am", 5, 9, 11, kMark}, {L"12:30:00", 21, 0, 24, kTime}}},
        {English, {11, 59, 59}, L":", {{L"am", 5, 9, 11, kMark}, {L"11:59:59", 21, 0, 24, kTime}}},
        {English, {12, 0, 0}, L":", {{L"pm", 5, 9, 11, kMark}, {L"12:00:00", 21, 0, 24, kTime}}},
        {English, {21, 1, 2}, L".", {{L"pm", 5, 9, 11, kMark}, {L" 9.01.02", 21, 0, 24, kTime}}},
        {Hour24, {9, 5, 7}, L":", {{L"09:05:07", 11, 0, 24, kTime}}},
        {Hour24, {0, 30, 0}, L":", {{L"00:30:00", 11, 0, 24, kTime}}},
        {Hour24, {23, 59, 59}, L":", {{L"23:59:59", 11, 0, 24, kTime}}},
        {Hour24English, {13, 0, 0}, L":", {{L"13:00:00", 11, 0, 24, kTime}}},
        {Hour24,
         {13, 0, 0},
         L" h ",
         {{L"13 h 00 h 00", 11, 0, 24, kTime}},
         11 + 12 * 24 * 60 / 100 + 1},
        {Off, {13, 0, 0}, L":", {}},
    };
    for (const Case& c : cases) {
        UserSettings s = DefaultSettings();
        s.timeColour = kTime;
        s.amPmColour = kMark;
        s.english = c.layout == English || c.layout == Hour24English;
        s.clock24Hour = c.layout == Hour24 || c.layout == Hour24English;
        // With the clock off the background is still filled, so the row expects the fill and no
        // texts.
        s.showClock = c.layout != Off;
        NarrowFontCanvas canvas;
        PaintClock(canvas, c.time, s, c.separator);
        const auto texts = TextsAfterFill(canvas, c.width);
        const std::string where = std::to_string(c.layout) + " at " + std::to_string(c.time.hour) +
                                  ":" + std::to_string(c.time.minute);
        // Stops here when the counts differ, because the loop indexes both lists.
        ASSERT_EQ(texts.size(), c.texts.size()) << where;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.texts[i].text) << where;
            EXPECT_EQ(texts[i].x, c.texts[i].x) << where;
            EXPECT_EQ(texts[i].y, c.texts[i].y) << where;
            EXPECT_EQ(texts[i].points, c.texts[i].points) << where;
            EXPECT_EQ(texts[i].color, c.texts[i].color) << where;
        }
    }
}

// A face wider than the raster one (a Korean system face draws the digits
// and letters too): the mark keeps clear of the hour and the window grows
// until the widest time of the day fits, the same width every second.
TEST(ClockLayout, WiderFontsWidenTheClockAndKeepTheMarkApart) {
    enum Layout { Korean, English, Hour24 };
    struct Case {
        Layout layout;
        int percent; // glyph width per point size
        const wchar_t* separator;
    };
    // 60 % is the width the design fits. At 75 % the eight characters of the 24-hour clock take 8
    // * 24 * 75 / 100 = 144, which from x = 11 would end at 155, past the design width of 150, so
    // the clock has to grow.
    const Case cases[] = {
        {Korean, 60, L":"},  {Korean, 80, L":"},   {Korean, 160, L":"},   {English, 60, L":"},
        {English, 80, L":"}, {English, 95, L":"},  {Hour24, 60, L":"},    {Hour24, 75, L":"},
        {Hour24, 90, L":"},  {Korean, 80, L" h "}, {English, 80, L" h "},
    };
    const TimeOfDay times[] = {{0, 0, 0}, {9, 5, 7}, {12, 0, 0}, {22, 58, 58}, {23, 59, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " at " << c.percent << "%");
        UserSettings s = DefaultSettings();
        s.english = c.layout == English;
        s.clock24Hour = c.layout == Hour24;
        NarrowFontCanvas measure(c.percent);
        // Takes no time of day: the layout has to fit any of them, and it is reused for all the
        // times below so that the width cannot jump from one second to the next.
        const ClockLayout layout = LayOutClock(measure, s, c.separator);
        EXPECT_GE(layout.width, 150);
        for (const TimeOfDay& t : times) {
            NarrowFontCanvas canvas(c.percent);
            PaintClock(canvas, t, s, c.separator, layout);
            const auto texts = TextsAfterFill(canvas, layout.width);
            ASSERT_FALSE(texts.empty());
            // The time is drawn last, so whatever comes before it is the mark.
            const Text& time = texts.back();
            const int timeRight = time.x + canvas.TextExtent(time.text, BoldTime()).cx;
            // The outline is drawn around the digits and needs its own room to the right of the
            // last one.
            EXPECT_LE(timeRight + s.OutlineWidth(), layout.width) << "the last digit is cut";
            // Written as i + 1 so that the 24-hour clock, with the time as its only text, checks
            // no mark.
            for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
                const Text& mark = texts[i];
                const Font font{L"MS Sans Serif", mark.points, true};
                // At least two pixels stay free between the mark and the hour.
                EXPECT_LE(mark.x + canvas.TextExtent(mark.text, font).cx + 2, time.x)
                    << "the mark touches the hour";
                EXPECT_GE(mark.x, 1);
            }
            // "am" and "pm" read on one line.
            if (c.layout == English) {
                // Two texts in all mean that the letters were drawn as one string, not stacked as
                // the Korean mark is.
                ASSERT_EQ(texts.size(), 2u);
                EXPECT_EQ(texts[0].text, t.hour < 12 ? L"am" : L"pm");
            }
        }
        // Only as wide as needed: a narrow face keeps the design width.
        if (c.percent == 60) {
            EXPECT_EQ(layout.width, 150);
        }
    }
}

TEST(ClockLayout, TimeOutOfRangeIsRefusedAfterTheFill) {
    // Each row has one field just outside its range: 0 to 23 for the hour, 0 to 59 for minutes and
    // seconds.
    const TimeOfDay bad[] = {{24, 0, 0}, {-1, 0, 0}, {12, 60, 0}, {12, 0, 60}, {12, -1, 0}};
    for (const TimeOfDay& t : bad) {
        RecordingCanvas canvas;
        EXPECT_THROW(PaintClock(canvas, t, DefaultSettings(), L":"), std::invalid_argument);
        // The fill comes before the check, so a refused time leaves a black clock with no text on
        // it, and exactly one draw is recorded.
        ASSERT_EQ(canvas.ops.size(), 1u);
        EXPECT_EQ(canvas.ops[0].kind, RecordingCanvas::Kind::Fill);
    }
}

} // namespace
} // namespace tulma
