#include "win32/dialogs/DialogArt.h"
#include "core/Texts.h"

#include "win32/base/Font.h"

#include <initializer_list>

namespace tulma {

namespace {

// Selects a pen and brush for one shape and puts the old ones back after.
struct Tools {
    // When hollow, no brush is created and the brush colour is ignored: the stock null brush is
    // selected and the inside stays untouched.
    Tools(HDC dc, COLORREF pen, int width, COLORREF brush, bool hollow = false)
        : pen_(CreatePen(PS_SOLID, width, pen)), brush_(hollow ? nullptr : CreateSolidBrush(brush)),
          selectedPen_(dc, pen_.Get()),
          selectedBrush_(dc, hollow ? GetStockObject(NULL_BRUSH)
                                    : static_cast<HGDIOBJ>(brush_.Get())) {}

  private:
    // The order of these members matters. They are built from top to bottom, so the pen and brush
    // exist before they are selected, and destroyed from bottom to top, so both are out of the DC
    // before they are released. GDI does not delete an object that is still selected.
    GdiPen pen_;
    GdiBrush brush_;
    SelectGuard selectedPen_, selectedBrush_;
};

// Joins the points in order without closing or filling the shape, so the colour given for the
// brush has no effect.
void Line(HDC dc, COLORREF c, int width, std::initializer_list<POINT> points) {
    Tools t(dc, c, width, c, true);
    Polyline(dc, points.begin(), static_cast<int>(points.size()));
}

void VerticalGradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom) {
    // The vertices take 16 bits a channel, so each 8-bit value moves to the high byte: 255 becomes
    // 65280.
    TRIVERTEX v[2] = {{r.left, r.top, static_cast<COLOR16>(GetRValue(top) << 8),
                       static_cast<COLOR16>(GetGValue(top) << 8),
                       static_cast<COLOR16>(GetBValue(top) << 8), 0},
                      {r.right, r.bottom, static_cast<COLOR16>(GetRValue(bottom) << 8),
                       static_cast<COLOR16>(GetGValue(bottom) << 8),
                       static_cast<COLOR16>(GetBValue(bottom) << 8), 0}};
    // The indices of the upper left and lower right vertex in v.
    GRADIENT_RECT g{0, 1};
    GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
}

// Takes the rectangle by value, as DrawTextW wants one it may write to. The transparent background
// mode and the text colour stay set in the DC afterwards.
void Text(HDC dc, const wchar_t* text, RECT r, const FontSpec& wanted, COLORREF colour,
          UINT format) {
    GdiFont font = CreateFontFor(wanted, text);
    SelectGuard selected(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, text, -1, &r, format | DT_NOPREFIX);
}

} // namespace

WinPicture BasicSettingsPicture(int dpi) {
    // A sheet with three ticked lines.
    return WinPicture::Paint(32, 32, dpi, [](HDC dc) {
        {
            // The block ends the life of these tools, so the next shape starts from the DC's own
            // pen and brush.
            Tools t(dc, RGB(40, 70, 140), 1, RGB(255, 255, 255));
            RoundRect(dc, 4, 2, 28, 30, 5, 5);
        }
        {
            Tools t(dc, RGB(40, 70, 140), 1, RGB(90, 130, 210));
            Rectangle(dc, 11, 0, 21, 5);
        }
        for (int i = 0; i < 3; ++i) {
            // The lines stand at 11, 17 and 23. The first tick runs from 7, 11 down to 9, 13 and
            // up to 13, 9.
            int y = 11 + i * 6;
            Line(dc, RGB(0, 150, 60), 2, {{7, y}, {9, y + 2}, {13, y - 2}});
            Line(dc, RGB(120, 120, 120), 1, {{15, y}, {25, y}});
        }
    });
}

WinPicture ColoursPicture(int dpi) {
    // A painter's palette with five dabs.
    return WinPicture::Paint(32, 32, dpi, [](HDC dc) {
        {
            Tools t(dc, RGB(120, 80, 30), 1, RGB(235, 200, 150));
            Ellipse(dc, 1, 4, 31, 29);
        }
        {
            Tools t(dc, RGB(120, 80, 30), 1, RGB(255, 0, 255));
            Ellipse(dc, 18, 17, 25, 24); // the thumb hole shows through
        }
        const struct {
            int x, y;
            COLORREF c;
        } dabs[] = {{6, 12, RGB(230, 30, 30)},
                    {12, 7, RGB(250, 200, 0)},
                    {19, 7, RGB(40, 170, 40)},
                    {24, 12, RGB(30, 90, 230)},
                    {7, 19, RGB(150, 60, 200)}};
        for (const auto& d : dabs) {
            Tools t(dc, d.c, 1, d.c);
            // GDI leaves out the right and bottom edge, so -3 and +4 give a dab 7 wide with its
            // centre on the point: 12, 7 covers 9 to 15 and 4 to 10.
            Ellipse(dc, d.x - 3, d.y - 3, d.x + 4, d.y + 4);
        }
    });
}

WinPicture OwnDaysPicture(int dpi) {
    // A calendar leaf with one day ringed.
    return WinPicture::Paint(32, 32, dpi, [](HDC dc) {
        {
            Tools t(dc, RGB(90, 90, 90), 1, RGB(255, 255, 255));
            Rectangle(dc, 3, 5, 29, 30);
        }
        {
            Tools t(dc, RGB(150, 20, 40), 1, RGB(210, 40, 60));
            // Shares the leaf's left, top and right edges, so that the two outlines fall together.
            Rectangle(dc, 3, 5, 29, 11);
        }
        for (int x : {9, 22}) {
            Tools t(dc, RGB(60, 60, 60), 1, RGB(200, 200, 200));
            RoundRect(dc, x - 1, 2, x + 2, 9, 2, 2);
        }
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) {
                // Columns start at 7, 13, 19 and 25, rows at 14, 19 and 24. The last mark ends at
                // 28, 27, inside the leaf's 29, 30.
                const int x = 7 + column * 6, y = 14 + row * 5;
                Tools t(dc, RGB(150, 150, 150), 1, RGB(150, 150, 150));
                Rectangle(dc, x, y, x + 3, y + 3);
            }
        // Drawn last and hollow, so the marks inside the ring stay visible.
        Tools t(dc, RGB(210, 40, 60), 2, RGB(0, 0, 0), true);
        Ellipse(dc, 15, 17, 25, 27);
    });
}

WinPicture CalendarsPicture(int dpi) {
    // A calendar leaf with three coloured events and the feed's signal
    // arcs at its corner.
    return WinPicture::Paint(32, 32, dpi, [](HDC dc) {
        {
            Tools t(dc, RGB(90, 90, 90), 1, RGB(255, 255, 255));
            Rectangle(dc, 2, 5, 26, 30);
        }
        {
            Tools t(dc, RGB(20, 70, 150), 1, RGB(40, 110, 210));
            Rectangle(dc, 2, 5, 26, 11);
        }
        for (int x : {8, 20}) {
            Tools t(dc, RGB(60, 60, 60), 1, RGB(200, 200, 200));
            RoundRect(dc, x - 1, 2, x + 2, 9, 2, 2);
        }
        const struct {
            int y, right;
            COLORREF c;
        } events[] = {
            {14, 22, RGB(40, 160, 70)}, {19, 17, RGB(230, 140, 20)}, {24, 21, RGB(200, 40, 60)}};
        for (const auto& e : events) {
            Tools t(dc, e.c, 1, e.c);
            Rectangle(dc, 5, e.y, e.right, e.y + 3);
        }
        // The feed: a dot and two arcs, over the leaf's corner.
        {
            Tools t(dc, RGB(230, 110, 0), 1, RGB(230, 110, 0));
            Ellipse(dc, 22, 25, 27, 30);
        }
        Tools t(dc, RGB(230, 110, 0), 2, RGB(0, 0, 0), true);
        Arc(dc, 15, 18, 35, 38, 25, 18, 15, 28);
        Arc(dc, 9, 12, 41, 44, 25, 12, 9, 28);
    });
}

WinPicture OkGlyph(int dpi) {
    return WinPicture::Paint(18, 18, dpi, [](HDC dc) {
        Line(dc, RGB(0, 140, 0), 3, {{3, 9}, {7, 13}, {15, 4}});
    });
}

WinPicture CancelGlyph(int dpi) {
    return WinPicture::Paint(18, 18, dpi, [](HDC dc) {
        // Both strokes run between 4 and 14 and cross at 9, 9, the middle of the 18 x 18 canvas.
        Line(dc, RGB(200, 0, 0), 3, {{4, 4}, {14, 14}});
        Line(dc, RGB(200, 0, 0), 3, {{14, 4}, {4, 14}});
    });
}

WinPicture DefaultsGlyph(int dpi) {
    // A turning arrow: back to the start.
    return WinPicture::Paint(18, 18, dpi, [](HDC dc) {
        {
            Tools t(dc, RGB(30, 80, 200), 2, 0, true);
            // The last four numbers are the start point on the left and the end point at the top.
            // Arc runs counterclockwise by default, so it passes the bottom and the right and
            // leaves the upper left quarter open.
            Arc(dc, 3, 3, 16, 16, 3, 9, 9, 3);
        }
        Tools t(dc, RGB(30, 80, 200), 1, RGB(30, 80, 200));
        // Sits on the left end of the arc with its tip down at 4, 11; Polygon closes and fills it.
        POINT head[] = {{1, 6}, {7, 6}, {4, 11}};
        Polygon(dc, head, 3);
    });
}

WinPicture AboutPicture(int dpi) {
    return WinPicture::Paint(100, 200, dpi, [](HDC dc) {
        RECT all{0, 0, 100, 200};
        VerticalGradient(dc, all, RGB(20, 30, 80), RGB(90, 120, 200));
        // The moon over a calendar sheet.
        {
            Tools t(dc, RGB(255, 240, 170), 1, RGB(255, 240, 170));
            Ellipse(dc, 52, 12, 86, 46);
        }
        {
            // Covers most of the disc and leaves a crescent at the lower left. The flat colour has
            // to stay close to the gradient behind it, or the second disc shows: at height 32, 16
            // % of the way down, the gradient is about 31, 44, 99.
            Tools t(dc, RGB(30, 45, 100), 1, RGB(30, 45, 100));
            Ellipse(dc, 60, 8, 92, 40);
        }
        {
            Tools t(dc, RGB(60, 60, 60), 1, RGB(255, 255, 255));
            Rectangle(dc, 12, 70, 88, 180);
        }
        {
            Tools t(dc, RGB(200, 30, 30), 1, RGB(200, 30, 30));
            Rectangle(dc, 12, 70, 88, 96);
        }
        FontSpec big{L"Arial", 20, true};
        Text(dc, L"1", RECT{12, 72, 88, 96}, big, RGB(255, 255, 255),
             DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 7; ++col) {
                // The first column is red and the last one blue; the five between are grey.
                COLORREF c = col == 0   ? RGB(220, 40, 40)
                             : col == 6 ? RGB(40, 80, 220)
                                        : RGB(80, 80, 80);
                Tools t(dc, c, 1, c);
                // The squares run from 19 to 84 across and from 106 to 167 down, below the red
                // band and inside the sheet, which ends at 88, 180.
                int x = 19 + col * 10, y = 106 + row * 14;
                Rectangle(dc, x, y, x + 5, y + 5);
            }
    });
}

WinPicture CommunityPicture(int dpi) {
    // The about box places this picture in a rectangle of the same 161 x 50 units, so a new size
    // has to be changed there too.
    return WinPicture::Paint(161, 50, dpi, [](HDC dc) {
        RECT all{0, 0, 161, 50};
        VerticalGradient(dc, all, RGB(255, 246, 214), RGB(255, 214, 140));
        {
            // Hollow, so that the frame does not wipe out the gradient.
            Tools t(dc, RGB(200, 120, 30), 1, 0, true);
            Rectangle(dc, 0, 0, 161, 50);
        }
        {
            // A steaming cup.
            Tools t(dc, RGB(120, 70, 20), 1, RGB(255, 255, 255));
            RoundRect(dc, 10, 20, 34, 42, 6, 6);
            Arc(dc, 29, 24, 40, 36, 34, 24, 34, 36);
        }
        Line(dc, RGB(150, 150, 150), 1, {{17, 8}, {15, 12}, {18, 16}});
        Line(dc, RGB(150, 150, 150), 1, {{25, 8}, {23, 12}, {26, 16}});
        // Both texts start right of the cup, one box ending at 26 and the next starting at 27.
        // Without DT_NOCLIP, text too long for its box is cut off at 158.
        Text(dc, texts::kCommunityPictureTitle, RECT{46, 6, 158, 26}, FontSpec{L"Arial", 15, true},
             RGB(140, 60, 0), DT_LEFT | DT_SINGLELINE);
        Text(dc, texts::kCommunityPictureSubtitle, RECT{46, 27, 158, 46},
             FontSpec{L"굴림", 12, true, false, false, HANGUL_CHARSET}, RGB(90, 40, 0),
             DT_LEFT | DT_SINGLELINE);
    });
}

} // namespace tulma
