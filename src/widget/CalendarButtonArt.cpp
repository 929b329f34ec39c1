#include "widget/CalendarButtonArt.h"

#include <cmath>

namespace tulma {

namespace {

class Art {
  public:
    Art(int w, int h, std::uint32_t ground) {
        pic_ = {w, h, std::vector<std::uint32_t>(size_t(w) * h, ground)};
    }

    void Set(int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < pic_.width && y < pic_.height)
            pic_.argb[size_t(y * pic_.width + x)] = c;
    }
    void Fill(int left, int top, int right, int bottom, std::uint32_t c) { // right, bottom excluded
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(x, y, c);
    }
    // Pixels whose centre lies in the triangle (edges included).
    void Triangle(double ax, double ay, double bx, double by, double cx, double cy,
                  std::uint32_t c) {
        auto side = [](double px, double py, double x0, double y0, double x1, double y1) {
            return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
        };
        for (int y = 0; y < pic_.height; ++y)
            for (int x = 0; x < pic_.width; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double d1 = side(px, py, ax, ay, bx, by), d2 = side(px, py, bx, by, cx, cy),
                             d3 = side(px, py, cx, cy, ax, ay);
                const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
                if (!(neg && pos)) Set(x, y, c);
            }
    }
    // A ring around (cx, cy) between the radii, leaving out the pixels above
    // the centre within `gap` of the vertical axis.
    void Ring(double cx, double cy, double inner, double outer, double gap, std::uint32_t c) {
        for (int y = 0; y < pic_.height; ++y)
            for (int x = 0; x < pic_.width; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::sqrt(dx * dx + dy * dy);
                if (r >= inner && r <= outer && !(dy < 0 && std::fabs(dx) < gap)) Set(x, y, c);
            }
    }
    ButtonPicture Take() { return std::move(pic_); }

  private:
    ButtonPicture pic_;
};

// The white square in its frame: grey above and left, black below and
// right; the other way round while pressed.
void Frame(Art& a, bool pressed) {
    a.Fill(0, 0, 16, 16, kArtWhite);
    const std::uint32_t light = pressed ? kArtBlack : kArtGrey,
                        dark = pressed ? kArtGrey : kArtBlack;
    a.Fill(0, 0, 16, 1, light);
    a.Fill(0, 0, 1, 16, light);
    a.Fill(0, 15, 16, 16, dark);
    a.Fill(15, 0, 16, 16, dark);
}

} // namespace

ButtonPicture CalendarButtonPicture(CalendarButton button, ButtonLook look) {
    const bool lit = look != ButtonLook::Rest;
    const std::uint32_t ink = lit ? kArtRed : kArtBlack;
    if (button == CalendarButton::PrevMonth || button == CalendarButton::NextMonth) {
        Art a(12, 16, kArtClear);
        const bool left = button == CalendarButton::PrevMonth;
        const double tip = left ? 0.5 : 11.5, base = left ? 10.5 : 1.5, inset = left ? 2.5 : -2.5;
        const std::uint32_t edge = look == ButtonLook::Pressed ? kArtDarkRed
                                   : lit                       ? kArtRed
                                                               : kArtGrey;
        a.Triangle(tip, 8.0, base, 1.0, base, 15.0, edge);
        a.Triangle(tip + inset, 8.0, base - inset * 0.4, 4.0, base - inset * 0.4, 12.0,
                   lit ? kArtRed : kArtWhite);
        return a.Take();
    }
    Art a(16, 16, kArtWhite);
    Frame(a, look == ButtonLook::Pressed);
    switch (button) {
    case CalendarButton::Menu: // a page of lines
        a.Fill(4, 3, 12, 13, ink);
        a.Fill(5, 4, 11, 12, lit ? kArtYellow : kArtWhite);
        for (int y : {5, 7, 9})
            a.Fill(6, y, 10, y + 1, ink);
        break;
    case CalendarButton::Clock:
        a.Triangle(8.0, 4.0, 2.5, 12.0, 13.5, 12.0, ink);
        break;
    case CalendarButton::Calendar:
        a.Triangle(8.0, 12.0, 2.5, 4.0, 13.5, 4.0, ink);
        break;
    case CalendarButton::Move: // four arrows in a cross
        a.Fill(7, 4, 9, 12, ink);
        a.Fill(4, 7, 12, 9, ink);
        a.Triangle(8.0, 1.5, 5.0, 4.5, 11.0, 4.5, ink);
        a.Triangle(8.0, 14.5, 5.0, 11.5, 11.0, 11.5, ink);
        a.Triangle(1.5, 8.0, 4.5, 5.0, 4.5, 11.0, ink);
        a.Triangle(14.5, 8.0, 11.5, 5.0, 11.5, 11.0, ink);
        break;
    case CalendarButton::Close: { // a power symbol, red at rest and yellow when lit
        const std::uint32_t c = lit ? kArtYellow : kArtRed;
        if (lit) a.Fill(1, 1, 15, 15, kArtRed);
        a.Ring(8.0, 8.5, 3.2, 5.2, 2.0, c);
        a.Fill(7, 2, 9, 8, c);
        break;
    }
    default:
        break;
    }
    return a.Take();
}

} // namespace tulma
