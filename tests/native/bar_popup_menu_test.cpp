/*
 * Drives the bar menu without a real window and checks what it measures and paints. A played menu
 * takes the platform's part: Popup reaches its ShowMenu, which measures the visible items, stacks
 * them from the top and has each one drawn on a canvas that records the calls. The tests then
 * compare the measured sizes and the recorded operations with values worked out by hand. Several
 * of them share a menu 100 pixels high, which keeps rows and caption positions easy to follow. The
 * gradient, caption and font calculations are also tested directly, without a menu.
 */
#include "widget/BarPopupMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tulma {
namespace {

// Records what a menu item's drawing does to the menu window.
class RecordingMenuCanvas : public BarMenuCanvas {
  public:
    enum class Kind { Standard, Fill, BeginFont, EndFont, Text, Bitmap };
    // One flat record serves all kinds of operation. Fields that a kind does not use keep their
    // defaults, so a test should read only those whose comment names the kind.
    struct Op {
        Kind kind = Kind::Standard;
        Rect rect{};        // Standard: content; Fill; Text: clip
        Colour color = 0;   // Fill
        unsigned state = 0; // Standard
        std::wstring text;  // Standard: caption; Text
        int x = 0, y = 0;   // Text, Bitmap
        int angle = 0;      // BeginFont
        MenuFont font;      // BeginFont
    };
    std::vector<Op> ops;
    // The height reported for any text. The caption's x is derived from it, so a test that needs
    // another value sets it before Popup.
    int textHeight = 16;

    static Op Make(Kind kind, Rect rect = {}) {
        Op op;
        op.kind = kind;
        op.rect = rect;
        return op;
    }
    void DrawStandardItem(const MenuItem& item, const Rect& content, unsigned state) override {
        Op op = Make(Kind::Standard, content);
        op.state = state;
        op.text = item.caption;
        ops.push_back(op);
    }
    void FillRect(const Rect& r, Colour c) override {
        Op op = Make(Kind::Fill, r);
        op.color = c;
        ops.push_back(op);
    }
    // System colours resolve to a marker colour the tests can tell apart.
    Colour ColourToRGB(Colour c) override { return (c & 0xFF000000u) ? 0x123456 : c; }
    void BeginRotatedFont(const MenuFont& font, int angle) override {
        Op op = Make(Kind::BeginFont);
        op.font = font;
        op.angle = angle;
        ops.push_back(op);
    }
    void EndRotatedFont() override { ops.push_back(Make(Kind::EndFont)); }
    int TextHeight(std::wstring_view) override { return textHeight; }
    void TextOutClipped(int x, int y, const Rect& clip, std::wstring_view text) override {
        Op op = Make(Kind::Text, clip);
        op.text = text;
        op.x = x;
        op.y = y;
        ops.push_back(op);
    }
    void DrawBitmap(int x, int y, const BarBitmap& bitmap) override {
        Op op = Make(Kind::Bitmap, {x, y, x + bitmap.width, y + bitmap.height});
        op.x = x;
        op.y = y;
        ops.push_back(op);
    }

    // Keeps the order of the calls, so in a menu where each item is painted once the nth text or
    // font belongs to the nth painted item.
    std::vector<Op> Of(Kind kind) const {
        std::vector<Op> out;
        for (const Op& op : ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
};

// Plays the platform: measures every visible item at its standard size,
// then draws the items top to bottom, as a menu window does when it opens.
class PlayedMenu : public BarPopupMenu {
  public:
    using BarPopupMenu::BarPopupMenu;
    RecordingMenuCanvas canvas;
    // Runs parallel to Items(), hidden items included. Add extends both together; items set any
    // other way would leave ShowMenu indexing heights that are not there.
    std::vector<int> standardHeights; // per item
    int standardWidth = 100;
    std::vector<int> measuredWidths;
    // Holds visible items only, so its indexes match those of Items() only while no item is
    // hidden.
    std::vector<Rect> drawnRects;

    // One change to how the strip looks.
    void Restyle(const std::function<void(BarStyle&)>& change) {
        // The change is made on a copy, which is then handed back whole through SetStyle, so the
        // tests go through the menu's own setter.
        BarStyle style = Style();
        change(style);
        SetStyle(std::move(style));
    }

    MenuItem Add(const wchar_t* caption, int height, bool visible = true) {
        MenuItem item;
        item.caption = caption;
        item.visible = visible;
        std::vector<MenuItem> items = Items();
        items.push_back(item);
        SetItems(std::move(items));
        standardHeights.push_back(height);
        return item;
    }

  protected:
    int ShowMenu(int, int) override {
        // Two passes, because the gradient and the caption are placed by the menu's total height,
        // and that sum is complete only after the last item has been measured.
        std::vector<int> heights;
        measuredWidths.clear();
        drawnRects.clear();
        for (size_t i = 0; i < Items().size(); ++i) {
            int w = standardWidth, h = standardHeights[i];
            // MeasureBarItem changes w and h in place. A hidden item is not measured and keeps its
            // standard size; the drawing pass skips it.
            if (Items()[i].visible) MeasureBarItem(Items()[i], w, h);
            measuredWidths.push_back(w);
            heights.push_back(h);
        }
        int top = 0;
        for (size_t i = 0; i < Items().size(); ++i) {
            if (!Items()[i].visible) continue;
            const Rect r{0, top, measuredWidths[i], top + heights[i]};
            drawnRects.push_back(r);
            DrawBarItem(Items()[i], canvas, r, 0);
            top += heights[i];
        }
        // An arbitrary result, which the measuring test expects to get back from Popup.
        return 7;
    }
};

TEST(BarPopupMenu, StartsWithTheInitialValues) {
    PlayedMenu menu(L"Tulmacalendar");
    EXPECT_EQ(menu.Style().barWidth, 31);
    EXPECT_EQ(menu.Style().bitmapOffsetX, 0);
    EXPECT_EQ(menu.Style().bitmapOffsetY, 0);
    EXPECT_EQ(menu.Style().bitmapVertAlignment, VerticalAlign::Bottom);
    EXPECT_EQ(menu.Style().bitmapHorzAlignment, HorizontalAlign::Left);
    EXPECT_TRUE(menu.Style().barVisible);
    EXPECT_EQ(menu.Style().gradientEnd, 0u);
    EXPECT_EQ(menu.Style().gradientStart, 0xFF0000u);
    EXPECT_FALSE(menu.Transparent());
    EXPECT_FALSE(menu.HasBitmap());
    EXPECT_EQ(menu.Style().verticalFont,
              (MenuFont{L"Tahoma", -19, kWhite, true, true, false, false, FontPitch::Default}));
    EXPECT_EQ(menu.Style().verticalText, L"Tulmacalendar");
    EXPECT_EQ(menu.Style().verticalTextOffsetY, -6);
    EXPECT_TRUE(menu.Style().ownerDraw);
    EXPECT_EQ(menu.MenuHeight(), 0);
    EXPECT_FALSE(menu.BarPainted());
    EXPECT_EQ(PlayedMenu().Style().verticalText, L"");
}

TEST(BarPopupMenu, BitmapAndTransparency) {
    PlayedMenu menu;
    menu.SetTransparent(true);
    EXPECT_FALSE(menu.HasBitmap()) << "no bitmap is made by setting transparency";
    EXPECT_FALSE(menu.Transparent());

    // Asking for the bitmap creates an empty one, and it takes on the transparency that was set
    // while there was none. This call must therefore come before the two checks below it.
    EXPECT_EQ(menu.Bitmap().width, 0);
    EXPECT_TRUE(menu.HasBitmap());
    EXPECT_TRUE(menu.Transparent());
    menu.SetTransparent(false);
    EXPECT_FALSE(menu.Transparent());

    // The picture carries its own transparency flag, which replaces the false set just above.
    BarBitmap picture{2, 1, {0x010203, 0x040506}, true};
    menu.SetBitmap(picture);
    EXPECT_EQ(menu.Bitmap().pixels, picture.pixels);
    EXPECT_TRUE(menu.Transparent());
}

TEST(GradientRowColour, SpreadsEachChannelOverTheMenu) {
    // Each channel is start + (end - start) * y / height, with the quotient truncated toward zero.
    // The third channel of the case "every channel on its own" is 0 + 100 * 25 / 100 = 25. Past
    // the end, 255 - 255 * 150 / 100 is 255 - 382 = -127, whose low byte is 129, or 0x81. A height
    // of 0 has to avoid the division.
    const struct {
        const char* name;
        Colour start, end;
        int y, height;
        Colour expected;
    } cases[] = {
        {"row 0 is the start", 0xFF0000, 0, 0, 100, 0xFF0000},
        {"row 50: 255 + (0 - 255) * 50 div 100 = 128", 0xFF0000, 0, 50, 100, 0x800000},
        {"row 100 is the end", 0xFF0000, 0, 100, 100, 0},
        {"truncation toward zero, not down", 0x0000FF, 0, 1, 2, 0x000080}, // 255 - 127
        {"every channel on its own", Rgb(10, 200, 0), Rgb(250, 0, 100), 25, 100, Rgb(70, 150, 25)},
        {"past the end wraps modulo 256", 0x0000FF, 0, 150, 100, 0x000081}, // -127
        {"no measured height: the start colour", 0xFF0000, 0x00FF00, 20, 0, 0xFF0000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GradientRowColour(c.start, c.end, c.y, c.height), c.expected) << c.name;
}

TEST(CaptionX0, RoundsHalvesToEven) {
    // The expected values are (difference - 1) / 2 with halves going to the even neighbour: 14
    // gives 6.5 and so 6, 16 gives 7.5 and so 8, 18 gives 8.5 and so 8. Negative differences,
    // where the text is taller than the bar is wide, follow the same rule: -2 gives -1.5 and so
    // -2.
    const struct {
        int difference, x0;
    } cases[] = {{15, 7}, {16, 8}, {14, 6}, {13, 6},  {17, 8},
                 {18, 8}, {1, 0},  {0, 0},  {-1, -1}, {-2, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(CaptionX0(31, 31 - c.difference), c.x0) << c.difference;
}

TEST(BarPopupMenu, MeasuringWidensAndSumsCountedItems) {
    // Every item is 20 pixels high except "-", which is 10. The expected height is the sum of the
    // counted items, and the added width is the whole bar, 31 pixels, on top of the standard 100.
    const struct {
        const char* name;
        bool barVisible;
        std::vector<std::pair<const wchar_t*, bool>> items; // caption, visible
        int menuHeight;
        int widthAdded;
    } cases[] = {
        {"every item counts", true, {{L"a", true}, {L"-", true}, {L"b", true}}, 20 + 10 + 20, 31},
        {"a blank item keeps its space but is not counted",
         true,
         {{L"a", true}, {L"#", true}, {L"b", true}},
         40,
         31},
        {"invisible items are not counted", true, {{L"a", true}, {L"b", false}}, 20, 31},
        {"without the bar nothing is added", false, {{L"a", true}, {L"b", true}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayedMenu menu;
        menu.Restyle([&](BarStyle& s) { s.barVisible = c.barVisible; });
        for (const auto& [caption, visible] : c.items)
            menu.Add(caption, caption == std::wstring(L"-") ? 10 : 20, visible);
        EXPECT_EQ(menu.Popup(0, 0), 7);
        EXPECT_EQ(menu.MenuHeight(), c.menuHeight);
        // Hidden items are left out, since nothing measures them and their width stays at 100. The
        // blank item is checked too: it is widened like the others although its height is not
        // counted.
        for (size_t i = 0; i < c.items.size(); ++i)
            if (c.items[i].second) {
                EXPECT_EQ(menu.measuredWidths[i], 100 + c.widthAdded);
            }
    }
}

// A 100-pixel menu: items of 30, 10 and 60 pixels.
void MakeHundredPixelMenu(PlayedMenu& menu) {
    menu.Restyle([](BarStyle& s) { s.verticalText = L"Tulma Calendar"; });
    menu.Add(L"first", 30);
    menu.Add(L"-", 10);
    menu.Add(L"last", 60);
}

TEST(BarPopupMenu, PaintsTheGradientRowByRowOverTheWholeMenu) {
    PlayedMenu menu;
    MakeHundredPixelMenu(menu);
    menu.Popup(10, 10);
    ASSERT_EQ(menu.MenuHeight(), 100);
    EXPECT_TRUE(menu.BarPainted());

    // Fills are gathered by their top row, so a row painted by two items shows up with two
    // colours.
    std::map<int, std::vector<Colour>> rows;
    for (const auto& op : menu.canvas.Of(RecordingMenuCanvas::Kind::Fill)) {
        EXPECT_EQ(op.rect.left, 0);
        EXPECT_EQ(op.rect.right, 29);
        ASSERT_EQ(op.rect.bottom, op.rect.top + 1);
        rows[op.rect.top].push_back(op.color);
    }
    // Each item also paints the row at its bottom edge: 31, 11 and 61 rows make 103 fills, with
    // rows 30 and 40 painted twice.
    ASSERT_EQ(rows.size(), 101u) << "rows 0 to 100 inclusive";
    EXPECT_EQ(rows[0], std::vector<Colour>{0xFF0000});
    EXPECT_EQ(rows[50], std::vector<Colour>{0x800000});
    EXPECT_EQ(rows[100], std::vector<Colour>{0});
    // Rows on a common edge are painted by both items in the same colour.
    EXPECT_EQ(rows[30], (std::vector<Colour>{GradientRowColour(0xFF0000, 0, 30, 100),
                                             GradientRowColour(0xFF0000, 0, 30, 100)}));
    EXPECT_EQ(rows[40].size(), 2u);
    EXPECT_EQ(rows[41].size(), 1u);
}

TEST(BarPopupMenu, EqualColoursFillEachItemWithoutRows) {
    PlayedMenu menu;
    MakeHundredPixelMenu(menu);
    // A system colour, resolved once per fill.
    menu.Restyle([](BarStyle& s) { s.gradientStart = s.gradientEnd = 0xFF000004; });
    menu.Popup(0, 0);
    const auto fills = menu.canvas.Of(RecordingMenuCanvas::Kind::Fill);
    // With equal colours there is one fill for each item, and it stops at the item's bottom edge
    // without the extra row that the gradient paints.
    ASSERT_EQ(fills.size(), 3u);
    const Rect expected[3] = {{0, 0, 29, 30}, {0, 30, 29, 40}, {0, 40, 29, 100}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fills[i].rect, expected[i]);
        EXPECT_EQ(fills[i].color, 0x123456u);
    }
}

TEST(BarPopupMenu, ShiftsTheContentAndWritesTheCaptionPieceByPiece) {
    PlayedMenu menu;
    MakeHundredPixelMenu(menu);
    menu.canvas.textHeight = 15; // 31 - 15 = 16: x0 = 8
    menu.Popup(0, 0);
    const auto standard = menu.canvas.Of(RecordingMenuCanvas::Kind::Standard);
    ASSERT_EQ(standard.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(standard[i].rect.left, menu.drawnRects[i].left + 31);
        EXPECT_EQ(standard[i].rect.right, menu.drawnRects[i].right);
    }
    const auto texts = menu.canvas.Of(RecordingMenuCanvas::Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Rect& r = menu.drawnRects[i];
        EXPECT_EQ(texts[i].text, L"Tulma Calendar");
        // One pixel left of x0.
        EXPECT_EQ(texts[i].x, 7);
        // The menu's height of 100 with the caption offset of -6. All three items write the whole
        // caption at this same point, and the clip lets through only the slice that lies over the
        // item being drawn.
        EXPECT_EQ(texts[i].y, 94);
        // The clip reaches one row below the item, like the gradient, so the slices of the caption
        // meet without a gap.
        EXPECT_EQ(texts[i].rect, (Rect{r.left, r.top, r.right, r.bottom + 1}));
    }
    const auto fonts = menu.canvas.Of(RecordingMenuCanvas::Kind::BeginFont);
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[0].angle, 90);
    EXPECT_EQ(fonts[0].font, menu.Style().verticalFont);
    EXPECT_EQ(menu.canvas.Of(RecordingMenuCanvas::Kind::EndFont).size(), 3u);
}

// At another scale the strip, the caption's font and place and the bitmap's
// offsets grow with the display; the item heights are the platform's.
TEST(BarPopupMenu, ScalesItsLengthsWithTheDisplay) {
    // Each length is scaled on its own and halves go away from zero: at 144 dpi the bar is 31 *
    // 1.5 = 46.5, so 47, the font height -19.5, so -20, and the offset 4.5, so 5. The caption's y
    // is 100 less the scaled 6, which is 7.5 and so 8 at 120 dpi. The bitmap's x is the strip plus
    // the scaled offset less the bitmap's own width of 10, which does not scale.
    const struct {
        int dpi;
        int bar, strip, fontHeight, captionY, bitmapX;
    } cases[] = {
        {96, 31, 29, -13, 94, 29 + 3 - 10},
        {120, 39, 36, -16, 92, 36 + 4 - 10},
        {144, 47, 44, -20, 91, 44 + 5 - 10},
        {192, 62, 58, -26, 88, 58 + 6 - 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        PlayedMenu menu;
        MakeHundredPixelMenu(menu);
        menu.SetDpi(c.dpi);
        menu.canvas.textHeight = 15;
        menu.Restyle([](BarStyle& s) {
            s.verticalFont.height = -13;
            s.bitmapHorzAlignment = HorizontalAlign::Right;
            s.bitmapVertAlignment = VerticalAlign::Top;
            s.bitmapOffsetX = 3;
        });
        // The pixel vector has to hold width * height entries, here 10 * 4.
        menu.SetBitmap({10, 4, std::vector<std::uint32_t>(40), false});
        menu.Popup(0, 0);
        EXPECT_EQ(menu.measuredWidths[0], 100 + c.bar);
        const auto standard = menu.canvas.Of(RecordingMenuCanvas::Kind::Standard);
        ASSERT_FALSE(standard.empty());
        EXPECT_EQ(standard[0].rect.left, c.bar);
        for (const auto& op : menu.canvas.Of(RecordingMenuCanvas::Kind::Fill))
            EXPECT_EQ(op.rect.right, c.strip);
        const auto fonts = menu.canvas.Of(RecordingMenuCanvas::Kind::BeginFont);
        ASSERT_FALSE(fonts.empty());
        EXPECT_EQ(fonts[0].font.height, c.fontHeight);
        // The recorded font is already scaled, so turning it into font fields must not scale it a
        // second time.
        EXPECT_EQ(RotatedFontFields(fonts[0].font, 90).height, c.fontHeight);
        const auto texts = menu.canvas.Of(RecordingMenuCanvas::Kind::Text);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].x, CaptionX0(c.bar, 15) - 1);
        EXPECT_EQ(texts[0].y, c.captionY);
        const auto bitmaps = menu.canvas.Of(RecordingMenuCanvas::Kind::Bitmap);
        ASSERT_EQ(bitmaps.size(), 1u);
        EXPECT_EQ(bitmaps[0].x, c.bitmapX);
        // The menu's own properties stay the design values.
        EXPECT_EQ(menu.Style().barWidth, 31);
        EXPECT_EQ(menu.Style().verticalFont.height, -13);
    }
}

TEST(BarPopupMenu, LeavesTheStripAloneOnceCompleteUntilTheNextPopup) {
    PlayedMenu menu;
    MakeHundredPixelMenu(menu);
    menu.Popup(0, 0);
    // The count of a complete painting, used twice below: a redraw adds exactly one operation to
    // it, and a second popup on an emptied list must reach it again.
    const size_t afterFirst = menu.canvas.ops.size();

    // A hover redraw of the first item paints only its content.
    menu.DrawBarItem(menu.Items()[0], menu.canvas, menu.drawnRects[0], odsSelected);
    ASSERT_EQ(menu.canvas.ops.size(), afterFirst + 1);
    EXPECT_EQ(menu.canvas.ops.back().kind, RecordingMenuCanvas::Kind::Standard);
    EXPECT_EQ(menu.canvas.ops.back().state, unsigned{odsSelected});

    menu.canvas.ops.clear();
    menu.Popup(0, 0);
    EXPECT_EQ(menu.MenuHeight(), 100) << "measured afresh, not added to the last sum";
    // Equal counts show that Popup also resets the painted state; otherwise the second opening
    // would record the item contents alone.
    EXPECT_EQ(menu.canvas.ops.size(), afterFirst);
}

TEST(BarPopupMenu, BlankItemsAndAHiddenBarPaintNoStrip) {
    PlayedMenu blank;
    blank.Add(L"a", 20);
    blank.Add(L"#", 20);
    blank.Popup(0, 0);
    // Only "a" counts, although the two items take up 40 pixels on the screen.
    EXPECT_EQ(blank.MenuHeight(), 20);
    EXPECT_EQ(blank.canvas.Of(RecordingMenuCanvas::Kind::Standard).size(), 1u)
        << "the blank item is not painted";
    EXPECT_TRUE(blank.BarPainted()) << "the first item ends at the counted height";

    PlayedMenu plain;
    MakeHundredPixelMenu(plain);
    // Without the bar the items are neither widened nor summed, and each draws its content over
    // its full rectangle, with no fill, font or text.
    plain.Restyle([](BarStyle& s) { s.barVisible = false; });
    plain.Popup(0, 0);
    EXPECT_EQ(plain.MenuHeight(), 0);
    EXPECT_FALSE(plain.BarPainted());
    const auto standard = plain.canvas.Of(RecordingMenuCanvas::Kind::Standard);
    ASSERT_EQ(standard.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(standard[i].rect, plain.drawnRects[i]);
    EXPECT_EQ(plain.canvas.ops.size(), 3u);
}

TEST(BarPopupMenu, PlacesTheBitmapByItsAlignments) {
    using V = VerticalAlign;
    using H = HorizontalAlign;
    // The strip is 29 pixels wide, so a bitmap 20 wide sits at 0 on the left, 9 on the right and 9
    // / 2 = 4 in the centre. In height it sits at 0, (100 - 40) / 2 = 30 or 100 - 40 = 60. The
    // offsets are then added. They do not move the caption, which rises by the bitmap's 40 pixels
    // only when the bitmap is at the bottom.
    const struct {
        V vert;
        H horz;
        int offsetX, offsetY;
        int x, y;     // of a 20 x 40 bitmap in a 100-pixel menu
        int captionY; // 100 - 6, less the bitmap's height at the bottom
    } cases[] = {
        {V::Bottom, H::Left, 0, 0, 0, 60, 54},   {V::Top, H::Left, 3, 4, 3, 4, 94},
        {V::Middle, H::Left, 0, 0, 0, 30, 94},   {V::Middle, H::Right, 0, -1, 9, 29, 94},
        {V::Bottom, H::Center, 0, 0, 4, 60, 54}, {V::Bottom, H::Center, 2, 5, 6, 65, 54},
        {V::Top, H::Right, -2, 0, 7, 0, 94},
    };
    for (const auto& c : cases) {
        PlayedMenu menu;
        MakeHundredPixelMenu(menu);
        menu.SetBitmap({20, 40, std::vector<std::uint32_t>(800, 0), true});
        menu.Restyle([&c](BarStyle& s) {
            s.bitmapVertAlignment = c.vert;
            s.bitmapHorzAlignment = c.horz;
            s.bitmapOffsetX = c.offsetX;
            s.bitmapOffsetY = c.offsetY;
        });
        menu.Popup(0, 0);
        const auto bitmaps = menu.canvas.Of(RecordingMenuCanvas::Kind::Bitmap);
        ASSERT_EQ(bitmaps.size(), 1u);
        EXPECT_EQ(bitmaps[0].x, c.x);
        EXPECT_EQ(bitmaps[0].y, c.y);
        // The bitmap can span several items, so it comes last and only once; an item painted after
        // it would cover part of it with its own fill.
        EXPECT_EQ(menu.canvas.ops.back().kind, RecordingMenuCanvas::Kind::Bitmap)
            << "drawn once the strip is complete";
        EXPECT_EQ(menu.canvas.Of(RecordingMenuCanvas::Kind::Text).front().y, c.captionY);
    }
}

TEST(RotatedFontFields, FollowTheFont) {
    MenuFont plain{L"Courier New", -12, 0, false, false, true, true, FontPitch::Fixed};
    // The angle is stored in tenths of a degree, so 90 becomes 900. The weight is 400 for a normal
    // font and 700 for a bold one, as Windows counts them.
    EXPECT_EQ(RotatedFontFields(plain, 90),
              (RotatedFontRecord{-12, 0, 900, 0, 400, false, true, true, FontPitch::Fixed,
                                 L"Courier New"}));
    MenuFont caption{L"Tahoma", -13, kWhite, true, true, false, false, FontPitch::Variable};
    EXPECT_EQ(RotatedFontFields(caption, 45),
              (RotatedFontRecord{-13, 0, 450, 0, 700, true, false, false, FontPitch::Variable,
                                 L"Tahoma"}));
    MenuFont longName;
    // A Windows font record has room for 32 characters including the closing null, so a name of 40
    // is cut to 31.
    longName.name = std::wstring(40, L'a');
    EXPECT_EQ(RotatedFontFields(longName, 0).face, std::wstring(31, L'a'));
}

} // namespace
} // namespace tulma
