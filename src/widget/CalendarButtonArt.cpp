#include "widget/CalendarButtonArt.h"

#include <cmath>

namespace tulma {

namespace {

// A picture of w x h pixels drawn from a design grid of dw x dh units.
class Art {
  public:
    Art(Size pixels, Size design, int line, std::uint32_t ground)
        : sx_(double(pixels.cx) / design.cx), sy_(double(pixels.cy) / design.cy), line_(line) {
        pic_ = {pixels.cx, pixels.cy,
                std::vector<std::uint32_t>(size_t(pixels.cx) * pixels.cy, ground)};
    }

    int Width() const { return pic_.width; }
    int Height() const { return pic_.height; }
    // One design pixel of a line, in pixels.
    int Line() const { return line_; }
    // A design coordinate's pixel edge.
    int X(double x) const { return int(std::lround(x * sx_)); }
    int Y(double y) const { return int(std::lround(y * sy_)); }

    void Set(int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < pic_.width && y < pic_.height)
            pic_.argb[size_t(y * pic_.width + x)] = c;
    }
    // Pixels, right and bottom excluded.
    void FillPixels(int left, int top, int right, int bottom, std::uint32_t c) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(x, y, c);
    }
    // Design units, right and bottom excluded.
    void Fill(double left, double top, double right, double bottom, std::uint32_t c) {
        FillPixels(X(left), Y(top), X(right), Y(bottom), c);
    }
    // A line one design pixel high, its top at design row y.
    void Row(double left, double right, double y, std::uint32_t c) {
        FillPixels(X(left), Y(y), X(right), Y(y) + line_, c);
    }
    // Pixels whose centre lies in the triangle (edges included); design units.
    void Triangle(double ax, double ay, double bx, double by, double cx, double cy,
                  std::uint32_t c) {
        ax *= sx_, bx *= sx_, cx *= sx_, ay *= sy_, by *= sy_, cy *= sy_;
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
    // the centre within `gap` of the vertical axis; design units.
    void Ring(double cx, double cy, double inner, double outer, double gap, std::uint32_t c) {
        cx *= sx_, cy *= sy_, inner *= sx_, outer *= sx_, gap *= sx_;
        for (int y = 0; y < pic_.height; ++y)
            for (int x = 0; x < pic_.width; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::sqrt(dx * dx + dy * dy);
                if (r >= inner && r <= outer && !(dy < 0 && std::fabs(dx) < gap)) Set(x, y, c);
            }
    }
    ButtonPicture Take() { return std::move(pic_); }

  private:
    double sx_, sy_;
    int line_;
    ButtonPicture pic_;
};

Size DesignSize(CalendarButton button) {
    const bool arrow = button == CalendarButton::PrevMonth || button == CalendarButton::NextMonth;
    return {arrow ? 12 : 16, 16};
}

// The white square in its frame: grey above and left, black below and
// right; the other way round while pressed.
void Frame(Art& a, bool pressed) {
    const int w = a.Width(), h = a.Height(), t = a.Line();
    a.FillPixels(0, 0, w, h, kArtWhite);
    const std::uint32_t light = pressed ? kArtBlack : kArtGrey,
                        dark = pressed ? kArtGrey : kArtBlack;
    a.FillPixels(0, 0, w, t, light);
    a.FillPixels(0, 0, t, h, light);
    a.FillPixels(0, h - t, w, h, dark);
    a.FillPixels(w - t, 0, w, h, dark);
}

} // namespace

Size CalendarButtonSize(CalendarButton button, int dpi) {
    const Size design = DesignSize(button);
    return {ScaleLength(design.cx, dpi), ScaleLength(design.cy, dpi)};
}

ButtonPicture CalendarButtonPicture(CalendarButton button, ButtonLook look, int dpi) {
    const bool lit = look != ButtonLook::Rest;
    const std::uint32_t ink = lit ? kArtRed : kArtBlack;
    const Size design = DesignSize(button), size = CalendarButtonSize(button, dpi);
    const int line = ScaleLineWidth(1, dpi);
    if (button == CalendarButton::PrevMonth || button == CalendarButton::NextMonth) {
        Art a(size, design, line, kArtClear);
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
    Art a(size, design, line, kArtWhite);
    Frame(a, look == ButtonLook::Pressed);
    switch (button) {
    case CalendarButton::Menu: { // a page of lines
        const int t = a.Line();
        a.Fill(4, 3, 12, 13, ink);
        a.FillPixels(a.X(4) + t, a.Y(3) + t, a.X(12) - t, a.Y(13) - t,
                     lit ? kArtYellow : kArtWhite);
        for (int y : {5, 7, 9})
            a.Row(6, 10, y, ink);
        break;
    }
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
        const int t = a.Line();
        if (lit) a.FillPixels(t, t, a.Width() - t, a.Height() - t, kArtRed); // inside the frame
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
