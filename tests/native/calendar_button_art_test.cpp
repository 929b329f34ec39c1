// The calendar buttons' pictures: sizes, frames, symbol colours per state.
#include "widget/CalendarButtonArt.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tulma {
namespace {

// Compares whole ARGB values, so the same colour with another alpha is not counted. The inset
// leaves out that many pixels on each side; 1 is the frame's width at 96 dpi.
int Count(const ButtonPicture& p, std::uint32_t colour, int inset = 0) {
    int n = 0;
    for (int y = inset; y < p.height - inset; ++y)
        for (int x = inset; x < p.width - inset; ++x)
            n += p.At(x, y) == colour;
    return n;
}

TEST(CalendarButtonArt, TopButtonsAreFramedWhiteSquaresWithTheirSymbol) {
    struct Case {
        CalendarButton button;
        ButtonLook look;
        std::uint32_t symbol;  // the symbol's colour
        // Shows that a state replaces the symbol's colour and does not draw over it: black must be
        // gone from the inside once the symbol is red.
        std::uint32_t absent;  // a colour the inside must not hold
        std::uint32_t topLeft; // frame colour above and left
    };
    const std::vector<Case> cases = {
        {CalendarButton::Menu, ButtonLook::Rest, kArtBlack, kArtYellow, kArtGrey},
        {CalendarButton::Menu, ButtonLook::Hover, kArtRed, kArtBlack, kArtGrey},
        {CalendarButton::Menu, ButtonLook::Pressed, kArtRed, kArtBlack, kArtBlack},
        {CalendarButton::Clock, ButtonLook::Rest, kArtBlack, kArtRed, kArtGrey},
        {CalendarButton::Clock, ButtonLook::Hover, kArtRed, kArtBlack, kArtGrey},
        {CalendarButton::Move, ButtonLook::Rest, kArtBlack, kArtRed, kArtGrey},
        {CalendarButton::Move, ButtonLook::Pressed, kArtRed, kArtBlack, kArtBlack},
        {CalendarButton::Calendar, ButtonLook::Rest, kArtBlack, kArtRed, kArtGrey},
        {CalendarButton::Calendar, ButtonLook::Hover, kArtRed, kArtBlack, kArtGrey},
        {CalendarButton::Close, ButtonLook::Rest, kArtRed, kArtYellow, kArtGrey},
        {CalendarButton::Close, ButtonLook::Hover, kArtYellow, kArtBlack, kArtGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << int(c.button) << " look " << int(c.look));
        const ButtonPicture p = CalendarButtonPicture(c.button, c.look);
        ASSERT_EQ(p.width, 16);
        ASSERT_EQ(p.height, 16);
        ASSERT_EQ(p.argb.size(), 256u);
        EXPECT_EQ(p.At(0, 0), c.topLeft);
        EXPECT_EQ(p.At(0, 8), c.topLeft);
        // The frame's lower right has another colour than its upper left, which gives the raised
        // or pressed look.
        EXPECT_NE(p.At(15, 15), c.topLeft);
        // The first pixel inside the frame shows the ground: white, but red for Close under the
        // pointer, where the symbol turns yellow.
        EXPECT_EQ(p.At(1, 1), c.button == CalendarButton::Close && c.look != ButtonLook::Rest
                                  ? kArtRed
                                  : kArtWhite);
        // The inset of 1 matters for a pressed button, whose frame is black above and left:
        // counted with the frame, black could not be absent.
        EXPECT_GT(Count(p, c.symbol, 1), 12);
        EXPECT_EQ(Count(p, c.absent, 1), 0);
        // The top byte of a pixel is its alpha.
        for (std::uint32_t px : p.argb)
            EXPECT_EQ(px >> 24, 0xFFu); // opaque
    }
    // The menu's page turns yellow under the pointer.
    EXPECT_GT(Count(CalendarButtonPicture(CalendarButton::Menu, ButtonLook::Hover), kArtYellow),
              10);
}

// Seven buttons in three looks give 21 pictures, and insert reports false for one already in the
// set. The pixels alone are enough as a key: the arrows have 12 * 16 = 192 of them, the other
// buttons 256.
TEST(CalendarButtonArt, EverySymbolIsItsOwn) {
    std::set<std::vector<std::uint32_t>> seen;
    for (auto b : {CalendarButton::Menu, CalendarButton::Clock, CalendarButton::Move,
                   CalendarButton::Calendar, CalendarButton::Close, CalendarButton::PrevMonth,
                   CalendarButton::NextMonth})
        for (auto l : {ButtonLook::Rest, ButtonLook::Hover, ButtonLook::Pressed})
            EXPECT_TRUE(seen.insert(CalendarButtonPicture(b, l).argb).second)
                << int(b) << " " << int(l);
    // Clock points up, calendar down: the top rows of the clock's symbol are narrower.
    const ButtonPicture up = CalendarButtonPicture(CalendarButton::Clock, ButtonLook::Rest);
    const ButtonPicture down = CalendarButtonPicture(CalendarButton::Calendar, ButtonLook::Rest);
    // Counts black from x 1 to 14, which leaves out the frame's columns. This works for the
    // resting look, where both symbols are black.
    auto row = [](const ButtonPicture& p, int y) {
        int n = 0;
        for (int x = 1; x < 15; ++x)
            n += p.At(x, y) == kArtBlack;
        return n;
    };
    // Rows 5 and 11 cut the symbol near its top and near its bottom, so the wider row tells which
    // way it points.
    EXPECT_LT(row(up, 5), row(up, 11));
    EXPECT_GT(row(down, 5), row(down, 11));
}

// The two arrows mirror each other in a width of 12, where x becomes 11 - x: the tip at 1 goes to
// 10 and the clear edge at 11 goes to 0. Swapped pictures would fail both pixels. The corners must
// have alpha 0, since there is no ground behind the triangle.
TEST(CalendarButtonArt, MonthArrowsAreTrianglesOnAClearGround) {
    struct Case {
        CalendarButton button;
        ButtonLook look;
        int tipX;   // a pixel of the tip, at mid height
        int clearX; // the other edge at mid height
    };
    for (const Case& c : {Case{CalendarButton::PrevMonth, ButtonLook::Rest, 1, 11},
                          Case{CalendarButton::PrevMonth, ButtonLook::Hover, 1, 11},
                          Case{CalendarButton::NextMonth, ButtonLook::Rest, 10, 0},
                          Case{CalendarButton::NextMonth, ButtonLook::Pressed, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << "button " << int(c.button) << " look " << int(c.look));
        const ButtonPicture p = CalendarButtonPicture(c.button, c.look);
        ASSERT_EQ(p.width, 12);
        ASSERT_EQ(p.height, 16);
        EXPECT_EQ(p.At(0, 0) >> 24, 0u);
        EXPECT_EQ(p.At(11, 15) >> 24, 0u);
        EXPECT_EQ(p.At(c.tipX, 8) >> 24, 0xFFu);
        EXPECT_EQ(p.At(c.clearX, 8) >> 24, 0u);
        // White belongs to the resting arrow and red to the other looks, and neither may hold a
        // pixel of the other's colour.
        if (c.look == ButtonLook::Rest) {
            EXPECT_GT(Count(p, kArtWhite), 10);
            EXPECT_EQ(Count(p, kArtRed), 0);
        } else {
            EXPECT_GT(Count(p, kArtRed), 20);
            EXPECT_EQ(Count(p, kArtWhite), 0);
        }
    }
}

// At another scale every picture is drawn again at its button's size, not
// stretched: the frame stays one pixel per 96 dpi (rounded) and each symbol
// covers about the same share of its button.
TEST(CalendarButtonArt, DrawnAtTheButtonsSizeAtEveryScale) {
    struct Scale {
        // Worked out from 96 dpi: at 144 the side is 16 * 1.5 = 24, the arrow's width 12 * 1.5 =
        // 18, and the frame 1.5, rounded to 2. At 120 the frame is 1.25 and stays 1.
        int dpi, side, arrowWidth, frame;
    };
    const auto all = {CalendarButton::Menu,     CalendarButton::Clock, CalendarButton::Move,
                      CalendarButton::Calendar, CalendarButton::Close, CalendarButton::PrevMonth,
                      CalendarButton::NextMonth};
    for (const Scale& s : {Scale{120, 20, 15, 1}, Scale{144, 24, 18, 2}, Scale{192, 32, 24, 2}}) {
        for (CalendarButton b : all)
            for (ButtonLook look : {ButtonLook::Rest, ButtonLook::Hover, ButtonLook::Pressed}) {
                SCOPED_TRACE(testing::Message()
                             << "dpi " << s.dpi << " button " << int(b) << " look " << int(look));
                const bool arrow = b == CalendarButton::PrevMonth || b == CalendarButton::NextMonth;
                // Drawn without a scale, this is the picture the scaled one is measured against.
                const ButtonPicture design = CalendarButtonPicture(b, look);
                const ButtonPicture p = CalendarButtonPicture(b, look, s.dpi);
                ASSERT_EQ(p.width, arrow ? s.arrowWidth : s.side);
                ASSERT_EQ(p.height, s.side);
                ASSERT_EQ(p.argb.size(), size_t(p.width) * p.height);
                // The picture must agree with the size the button is given, or it would not fill
                // its button exactly.
                EXPECT_EQ((Size{p.width, p.height}), CalendarButtonSize(b, s.dpi));
                // Each colour of the design covers the same share, within the
                // pixels its edges gain or lose.
                const double area = double(p.width) * p.height / (design.width * design.height);
                // For the arrows this includes the transparent colour, so the clear ground is
                // measured too.
                std::set<std::uint32_t> colours(design.argb.begin(), design.argb.end());
                for (std::uint32_t colour : colours) {
                    const double expected = Count(design, colour) * area;
                    // At 144 dpi a square button has 576 / 256 = 2.25 times the pixels. A colour
                    // with 100 pixels in the design is expected 225 times, give or take 225 * 0.35
                    // + 2 * 24 = 126.75.
                    EXPECT_NEAR(Count(p, colour), expected, expected * 0.35 + 2 * s.side)
                        << std::hex << colour;
                }
                if (arrow) {
                    // Near the tip, a design pixel and a half in.
                    const int in = ScaleLength(2, s.dpi);
                    // At 144 dpi the distance is 3, so the tip is looked for at x 3 on the left
                    // arrow and at 18 - 1 - 3 = 14 on the right one.
                    const int tip = b == CalendarButton::PrevMonth ? in : p.width - 1 - in;
                    const int clear = b == CalendarButton::PrevMonth ? p.width - 1 : 0;
                    EXPECT_EQ(p.At(tip, p.height / 2) >> 24, 0xFFu);
                    EXPECT_EQ(p.At(clear, p.height / 2) >> 24, 0u);
                    // The arrows have no frame to check.
                    continue;
                }
                // The frame: s.frame rows and columns of its colours, then the inside.
                const std::uint32_t light = design.At(0, 8), dark = design.At(15, 8);
                // The middle of each side keeps clear of the corners where the two frame colours
                // meet.
                const int mid = p.width / 2;
                for (int i = 0; i < s.frame; ++i) {
                    EXPECT_EQ(p.At(i, mid), light);
                    EXPECT_EQ(p.At(mid, i), light);
                    EXPECT_EQ(p.At(p.width - 1 - i, mid), dark);
                    EXPECT_EQ(p.At(mid, p.height - 1 - i), dark);
                }
                // The next pixel inwards must no longer have the frame's colour, which catches a
                // frame drawn too thick: at 144 dpi pixels 0 and 1 are frame and (2, 2) is inside.
                EXPECT_NE(p.At(s.frame, s.frame), light);
                EXPECT_NE(p.At(p.width - 1 - s.frame, p.height - 1 - s.frame), dark);
            }
    }
}

} // namespace
} // namespace tulma
