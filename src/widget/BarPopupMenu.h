// A popup menu whose items are owner-drawn beside a strip down its left side:
// a vertical colour gradient over the whole menu, a caption reading upward
// and an optional bitmap. Platform-free: the platform shows the menu, asks
// for each item's size and hands each item's drawing to DrawBarItem through
// the BarMenuCanvas seam.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Canvas.h"
#include "core/Dpi.h"

namespace tulma {

enum class VerticalAlign { Top, Bottom, Middle };
enum class HorizontalAlign { Left, Right, Center };

constexpr Colour kWhite = 0xFFFFFF;

enum class FontPitch { Default, Variable, Fixed };

struct MenuFont {
    std::wstring name = L"Tahoma";
    int height = -19; // negative: character height in pixels (14 points at 96 dpi)
    Colour color = kWhite;
    bool bold = true, italic = true, underline = false, strikeOut = false;
    FontPitch pitch = FontPitch::Default;
    friend bool operator==(const MenuFont&, const MenuFont&) = default;
};

// The fields of the font record a rotated font is made from.
struct RotatedFontRecord {
    int height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    bool italic = false, underline = false, strikeOut = false;
    FontPitch pitch = FontPitch::Default;
    std::wstring face; // at most 31 characters
    friend bool operator==(const RotatedFontRecord&, const RotatedFontRecord&) = default;
};
RotatedFontRecord RotatedFontFields(const MenuFont& font, int angleDegrees);

// Top-down 32-bit pixels (0x00RRGGBB). A transparent bitmap leaves out the
// pixels of its bottom-left pixel's colour.
struct BarBitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    bool transparent = true;
};

struct MenuItem {
    static constexpr std::wstring_view kLine = L"-";  // a separator
    static constexpr std::wstring_view kBlank = L"#"; // keeps its space, drawn blank

    std::wstring caption;
    int imageIndex = -1; // into the menu's image list
    std::wstring shortCut;
    bool visible = true;
    bool enabled = true;
    int command = 0;

    bool IsLine() const { return caption == kLine; }
};

// Owner-draw state bits as the platform reports them.
enum OwnerDrawState : unsigned {
    odsSelected = 0x1,
    odsGrayed = 0x2,
    odsDisabled = 0x4,
    odsInactive = 0x80,
};

// What drawing an item needs of the menu window's device.
class BarMenuCanvas {
  public:
    virtual ~BarMenuCanvas() = default;
    // The platform's own item painting: background, image, caption, shortcut
    // or separator, in the system's menu colours for `state`.
    virtual void DrawStandardItem(const MenuItem& item, const Rect& content, unsigned state) = 0;
    virtual void FillRect(const Rect& r, Colour c) = 0;
    // System colour constants resolved to plain RGB.
    virtual Colour ColourToRGB(Colour c) = 0;
    // Selects `font` turned by `angleDegrees`, made with CreateRotatedFont,
    // until EndRotatedFont deletes it and restores the previous font.
    virtual void BeginRotatedFont(const MenuFont& font, int angleDegrees) = 0;
    virtual void EndRotatedFont() = 0;
    virtual int TextHeight(std::wstring_view text) = 0;
    // Text in the selected font's colour, no background, clipped to `clip`.
    virtual void TextOutClipped(int x, int y, const Rect& clip, std::wstring_view text) = 0;
    virtual void DrawBitmap(int x, int y, const BarBitmap& bitmap) = 0;
};

// The colour of strip row `y` of a menu `menuHeight` pixels high.
Colour GradientRowColour(Colour start, Colour end, int y, int menuHeight);
// Where the rotated caption's glyphs begin: (barWidth - textHeight) / 2 - 0.5
// rounded half to even.
int CaptionX0(int barWidth, int textHeight);

// How the strip looks. Its lengths (the strip, the offsets, the caption's
// height) are at 96 dpi; the menu draws them scaled to its DPI. The bitmap
// is drawn at its own size.
struct BarStyle {
    int barWidth = 31;
    int bitmapOffsetX = 0;
    int bitmapOffsetY = 0;
    VerticalAlign bitmapVertAlignment = VerticalAlign::Bottom;
    HorizontalAlign bitmapHorzAlignment = HorizontalAlign::Left;
    bool barVisible = true;
    Colour gradientEnd = 0;
    Colour gradientStart = 0xFF0000;
    MenuFont verticalFont;
    std::wstring verticalText;
    int verticalTextOffsetY = -6;
    bool ownerDraw = true;
};

class BarPopupMenu {
  public:
    // `applicationTitle` is the caption's first value; empty where there is
    // no application window yet.
    explicit BarPopupMenu(std::wstring applicationTitle = {});
    virtual ~BarPopupMenu() = default;
    BarPopupMenu(const BarPopupMenu&) = delete;
    BarPopupMenu& operator=(const BarPopupMenu&) = delete;

    const BarStyle& Style() const { return style_; }
    void SetStyle(BarStyle style) { style_ = std::move(style); }
    // The DPI the menu is drawn at.
    int Dpi() const { return dpi_; }
    void SetDpi(int dpi) { dpi_ = dpi; }

    const std::vector<MenuItem>& Items() const { return items_; }
    void SetItems(std::vector<MenuItem> items) { items_ = std::move(items); }
    // The items of `command` enabled or greyed.
    void SetCommandEnabled(int command, bool enabled);

    // Reading the bitmap makes an empty transparent one when there is none.
    BarBitmap& Bitmap();
    void SetBitmap(const BarBitmap& bitmap);
    bool HasBitmap() const { return hasBitmap_; }
    bool Transparent() const { return hasBitmap_ && bitmap_.transparent; }
    void SetTransparent(bool value);

    int MenuHeight() const { return menuHeight_; }
    bool BarPainted() const { return barPainted_; }

    // Starts a fresh strip and shows the menu at the screen point; returns
    // the chosen item's command, 0 when none was chosen.
    int Popup(int x, int y);

    // `width` and `height` come in as the item's standard size.
    void MeasureBarItem(const MenuItem& item, int& width, int& height);
    // `rect` is in the menu window's coordinates, the first item's top at 0.
    void DrawBarItem(const MenuItem& item, BarMenuCanvas& canvas, const Rect& rect, unsigned state);

  protected:
    // The platform measures every visible item, then draws them.
    virtual int ShowMenu(int x, int y) = 0;

  private:
    int Scaled(int length) const { return ScaleLength(length, dpi_); }
    void PaintStrip(BarMenuCanvas& canvas, const Rect& r);
    void PaintCaption(BarMenuCanvas& canvas, const Rect& r);

    BarStyle style_;
    int dpi_ = kDesignDpi;
    std::vector<MenuItem> items_;
    BarBitmap bitmap_;
    bool hasBitmap_ = false;
    int menuHeight_ = 0;
    bool barPainted_ = false;
};

} // namespace tulma
