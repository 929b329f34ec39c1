// A Canvas that records every call, for tests of the painters.
#pragma once
#include "core/Canvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace tulma {

// Records every call; for tests of the painters.
class RecordingCanvas : public Canvas {
  public:
    // Glyphs `glyphPercent` of their point size wide (see TextExtent).
    explicit RecordingCanvas(int glyphPercent = 100) : glyphPercent_(glyphPercent) {}
    enum class Kind { Fill, Ellipse, Text };
    struct Op {
        Kind kind;
        Rect rect;         // Fill, Ellipse
        int x = 0, y = 0;  // Text
        std::wstring text; // Text
        Font font;         // Text
        Colour color = 0;  // Fill, Ellipse brush, Text
        Colour pen = 0;    // Ellipse
    };
    std::vector<Op> ops;

    void FillRect(const Rect& r, Colour c) override {
        ops.push_back({Kind::Fill, r, 0, 0, {}, {}, c, 0});
    }
    void Ellipse(const Rect& box, Colour pen, Colour brush) override {
        ops.push_back({Kind::Ellipse, box, 0, 0, {}, {}, brush, pen});
    }
    void DrawTextAt(int x, int y, std::wstring_view text, const Font& font, Colour color) override {
        ops.push_back({Kind::Text, {}, x, y, std::wstring(text), font, color, 0});
    }
    // The text drawn at (x, y) last, or none.
    const Op* TextAt(int x, int y) const {
        const Op* found = nullptr;
        for (const Op& op : ops)
            if (op.kind == Kind::Text && op.x == x && op.y == y) found = &op;
        return found;
    }
    // The rectangles filled in `color`, in drawing order.
    std::vector<Rect> FillsIn(Colour color) const {
        std::vector<Rect> rects;
        for (const Op& op : ops)
            if (op.kind == Kind::Fill && op.color == color) rects.push_back(op.rect);
        return rects;
    }

    // A fixed-pitch estimate: tests of painters do not depend on real metrics.
    Size TextExtent(std::wstring_view text, const Font& font) override {
        return {static_cast<int>(text.size()) * font.pointSize * glyphPercent_ / 100,
                font.pointSize * 4 / 3};
    }

    // The display it stands for.
    int dpi = kDesignDpi;
    int Dpi() const override { return dpi; }

  private:
    int glyphPercent_;
};

} // namespace tulma
