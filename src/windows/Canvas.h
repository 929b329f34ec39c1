// The drawing seam between the painters and the platform. Painters draw only
// through it; the Win32 side draws with GDI into a 32-bit DIB section, and
// native tests record the calls to assert exactly what was drawn.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

using Color = std::uint32_t; // COLORREF layout 0x00BBGGRR, red in the low byte

constexpr Color Rgb(unsigned r, unsigned g, unsigned b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int cx = 0, cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Font {
    std::wstring face = L"MS Sans Serif";
    int pointSize = 8;
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void FillRect(const Rect& r, Color c) = 0;
    // Filled ellipse in the box, outlined with the pen colour.
    virtual void Ellipse(const Rect& box, Color pen, Color brush) = 0;
    // Text with its top-left corner at (x, y), no background.
    virtual void TextOut(int x, int y, std::wstring_view text, const Font& font, Color color) = 0;
    virtual Size TextExtent(std::wstring_view text, const Font& font) = 0;
};

// Records every call; for tests of the painters.
class RecordingCanvas : public Canvas {
public:
    enum class Kind { Fill, Ellipse, Text };
    struct Op {
        Kind kind;
        Rect rect;          // Fill, Ellipse
        int x = 0, y = 0;   // Text
        std::wstring text;  // Text
        Font font;          // Text
        Color color = 0;    // Fill, Ellipse brush, Text
        Color pen = 0;      // Ellipse
    };
    std::vector<Op> ops;

    void FillRect(const Rect& r, Color c) override { ops.push_back({Kind::Fill, r, 0, 0, {}, {}, c, 0}); }
    void Ellipse(const Rect& box, Color pen, Color brush) override {
        ops.push_back({Kind::Ellipse, box, 0, 0, {}, {}, brush, pen});
    }
    void TextOut(int x, int y, std::wstring_view text, const Font& font, Color color) override {
        ops.push_back({Kind::Text, {}, x, y, std::wstring(text), font, color, 0});
    }
    // A fixed-pitch estimate: tests of painters do not depend on real metrics.
    Size TextExtent(std::wstring_view text, const Font& font) override {
        return {static_cast<int>(text.size()) * font.pointSize, font.pointSize * 4 / 3};
    }
};

} // namespace tulma
