#include "win32/controls/WinBarPopupMenu.h"

#include "win32/base/Font.h"
#include "win32/base/WinRect.h"

#include <algorithm>
#include <string>

namespace tulma {
namespace {

// At 96 dpi.
constexpr int kImageLeft = 3;
constexpr int kTextGap = 8;
constexpr int kShortCutGap = 20;
constexpr int kRightMargin = 10;
constexpr int kTextPadding = 6;  // above and below the caption together
constexpr int kImagePadding = 4; // above and below the image together
constexpr int kLineHeight = 5;   // a separator at least

// The menu font, or for a text it lacks glyphs for (Hangul on English
// Windows and Wine), the same size in a face that has them.
class TextFont {
  public:
    TextFont(HFONT menuFont, std::wstring_view text) : font_(menuFont) {
        if (FontHasGlyphs(menuFont, text)) return;
        LOGFONTW lf{};
        GetObjectW(menuFont, sizeof lf, &lf);
        fallback_ = CreateFontFor(FontSpecOf(lf), text);
        if (fallback_) font_ = fallback_.Get();
    }
    HFONT Get() const { return font_; }

  private:
    HFONT font_;
    GdiFont fallback_;
};

// An empty text is measured as X and then given width 0: an item without a caption keeps a full
// line's height, and Measure can tell a missing shortcut by its zero width.
SIZE TextSize(HDC dc, HFONT menuFont, std::wstring_view text) {
    TextFont font(menuFont, text.empty() ? std::wstring_view(L"X") : text);
    // Declared after the font, so it is destroyed first, before a fallback font is deleted.
    SelectGuard selected(dc, font.Get());
    SIZE size{};
    const std::wstring_view measured = text.empty() ? std::wstring_view(L"X") : text;
    GetTextExtentPoint32W(dc, measured.data(), static_cast<int>(measured.size()), &size);
    if (text.empty()) size.cx = 0;
    return size;
}

void DrawItemText(HDC dc, HFONT menuFont, std::wstring_view text, RECT r, UINT format) {
    if (text.empty()) return;
    TextFont font(menuFont, text);
    SelectGuard selected(dc, font.Get());
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r,
              format | DT_SINGLELINE | DT_VCENTER);
}

SIZE ImageSize(HIMAGELIST images) {
    int cx = 16, cy = 16;
    if (images) ImageList_GetIconSize(images, &cx, &cy);
    return {cx, cy};
}

// The system's menu font at the menu's DPI.
HFONT CreateMenuFont(int dpi) {
    NONCLIENTMETRICSW metrics{};
    if (NonClientMetricsForDpi(metrics, dpi)) return CreateFontIndirectW(&metrics.lfMenuFont);
    return nullptr;
}

// Draws into the menu window with the first item's top-left corner at (0, 0).
class MenuCanvas : public BarMenuCanvas {
  public:
    MenuCanvas(HDC dc, HFONT menuFont, HIMAGELIST images, int dpi)
        : dc_(dc), menuFont_(menuFont), images_(images), dpi_(dpi) {}
    ~MenuCanvas() override { EndRotatedFont(); }

    // A separator gets its background and an etched line, nothing more. In other items the caption
    // and the shortcut share one rectangle, aligned left and right. Grey wins over selected for
    // the text colour, while the background still shows the highlight.
    void DrawStandardItem(const MenuItem& item, const Rect& content, unsigned state) override {
        const RECT c = ToWinRect(content);
        const bool selected = (state & odsSelected) != 0;
        const bool grey = (state & (odsGrayed | odsDisabled | odsInactive)) != 0;
        FillRect(content, GetSysColor(selected && !item.IsLine() ? COLOR_HIGHLIGHT : COLOR_MENU));
        if (item.IsLine()) {
            RECT line = c;
            line.top += (c.bottom - c.top) / 2 - 1;
            DrawEdge(dc_, &line, EDGE_ETCHED, BF_TOP);
            return;
        }
        const SIZE image = ImageSize(images_);
        const int imageLeft = ScaleLength(kImageLeft, dpi_);
        if (images_ && item.imageIndex >= 0)
            ImageList_DrawEx(images_, item.imageIndex, dc_, c.left + imageLeft,
                             c.top + (c.bottom - c.top - image.cy) / 2, 0, 0, CLR_NONE, CLR_DEFAULT,
                             grey ? ILD_BLEND50 : ILD_TRANSPARENT);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, GetSysColor(grey       ? COLOR_GRAYTEXT
                                      : selected ? COLOR_HIGHLIGHTTEXT
                                                 : COLOR_MENUTEXT));
        RECT text = c;
        text.left += imageLeft + image.cx + ScaleLength(kTextGap, dpi_);
        text.right -= ScaleLength(kRightMargin, dpi_);
        DrawItemText(dc_, menuFont_, item.caption, text, DT_LEFT);
        DrawItemText(dc_, menuFont_, item.shortCut, text, DT_RIGHT);
    }

    // Recolours the stock DC brush, so no brush is created or deleted for each fill. The :: below
    // reaches the system's function, which this method's name would otherwise hide.
    void FillRect(const Rect& r, Colour c) override {
        const RECT rc = ToWinRect(r);
        SetDCBrushColor(dc_, c);
        ::FillRect(dc_, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }

    // 0xFF000005 looks up system colour 5, while 0x02123456 loses its top byte and becomes
    // 0x123456.
    Colour ColourToRGB(Colour c) override {
        // System colours are stored as 0xFF0000nn, nn the system colour index.
        if ((c & 0xFF000000u) == 0xFF000000u) return GetSysColor(static_cast<int>(c & 0xFF));
        return c & 0xFFFFFF;
    }

    // Ends an earlier rotated font first, so that previous_ does not hold a font this class
    // deletes. When creation fails, the font and text colour stay as they were.
    void BeginRotatedFont(const MenuFont& font, int angleDegrees) override {
        EndRotatedFont();
        rotated_ = CreateRotatedFont(font, angleDegrees);
        if (!rotated_) return;
        previous_ = SelectObject(dc_, rotated_);
        // EndRotatedFont leaves this colour in place; RestoreDC in Draw undoes it.
        SetTextColor(dc_, font.color);
    }

    void EndRotatedFont() override {
        if (!rotated_) return;
        SelectObject(dc_, previous_);
        DeleteObject(rotated_);
        rotated_ = nullptr;
    }

    // Measures in the font selected at the time, as if the text ran horizontally: a rotated font's
    // angle is not taken into account.
    int TextHeight(std::wstring_view text) override {
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
        return size.cy;
    }

    void TextOutClipped(int x, int y, const Rect& clip, std::wstring_view text) override {
        const RECT rc = ToWinRect(clip);
        SetBkMode(dc_, TRANSPARENT);
        ExtTextOutW(dc_, x, y, ETO_CLIPPED, &rc, text.data(), static_cast<UINT>(text.size()),
                    nullptr);
    }

    // Draws through a temporary DIB section. A bitmap without area, or with fewer pixels than
    // width times height, is skipped, so the copy does not read past its end.
    void DrawBitmap(int x, int y, const BarBitmap& bitmap) override {
        if (bitmap.width <= 0 || bitmap.height <= 0 ||
            bitmap.pixels.size() < static_cast<size_t>(bitmap.width) * bitmap.height)
            return;
        void* bits = nullptr;
        GdiBitmap dib(CreateTopDownDib(dc_, bitmap.width, bitmap.height, &bits));
        if (!dib) return;
        std::copy(bitmap.pixels.begin(), bitmap.pixels.begin() + bitmap.width * bitmap.height,
                  static_cast<std::uint32_t*>(bits));
        MemoryDC memory(dc_);
        SelectGuard selected(memory.Get(), dib.Get());
        if (bitmap.transparent) {
            // The bottom-left pixel's colour is the transparent one.
            const std::uint32_t p =
                bitmap.pixels[static_cast<size_t>(bitmap.height - 1) * bitmap.width];
            // Pixels hold red in bits 16 to 23, COLORREF in the low byte: 0x00FF8000 becomes
            // RGB(255, 128, 0), or 0x000080FF.
            const COLORREF key = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            GdiTransparentBlt(dc_, x, y, bitmap.width, bitmap.height, memory.Get(), 0, 0,
                              bitmap.width, bitmap.height, key);
        } else {
            BitBlt(dc_, x, y, bitmap.width, bitmap.height, memory.Get(), 0, 0, SRCCOPY);
        }
    }

  private:
    HDC dc_;
    HFONT menuFont_;
    HIMAGELIST images_;
    int dpi_;
    HFONT rotated_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

} // namespace

HFONT CreateRotatedFont(const MenuFont& font, int angleDegrees) {
    const RotatedFontRecord r = RotatedFontFields(font, angleDegrees);
    FontSpec wanted;
    wanted.face = r.face;
    wanted.height = -r.height; // the record's sign: negative for the character height
    wanted.width = r.width;
    wanted.escapement = r.escapement;
    wanted.orientation = r.orientation;
    wanted.bold = r.weight >= FW_BOLD;
    wanted.italic = r.italic;
    wanted.underline = r.underline;
    wanted.strikeOut = r.strikeOut;
    wanted.pitch = r.pitch == FontPitch::Variable ? VARIABLE_PITCH
                   : r.pitch == FontPitch::Fixed  ? FIXED_PITCH
                                                  : DEFAULT_PITCH;
    const LOGFONTW lf = LogFontOf(wanted);
    return CreateFontIndirectW(&lf);
}

WinBarPopupMenu::WinBarPopupMenu(HWND owner, std::wstring applicationTitle)
    : BarPopupMenu(std::move(applicationTitle)), owner_(owner) {}

WinBarPopupMenu::~WinBarPopupMenu() {
    if (menu_) DestroyMenu(menu_);
}

// Blocks until the menu closes and returns the chosen command, or 0 for none or when no menu can
// be made. Measure and Draw run inside TrackPopupMenu, so shown_, heights_ and the font must be
// ready before it and stay unchanged until it returns.
int WinBarPopupMenu::ShowMenu(int x, int y) {
    if (fontDpi_ != Dpi()) {
        menuFont_.Reset(CreateMenuFont(Dpi()));
        fontDpi_ = Dpi();
        DpiChanged();
    }
    // A new menu every time: the system measures a menu's items only once,
    // and the strip needs this popup's sum of heights.
    shown_.clear();
    for (const MenuItem& item : Items())
        if (item.visible) shown_.push_back(item);
    heights_.assign(shown_.size(), 0);
    menu_ = CreatePopupMenu();
    if (!menu_) return 0;
    // An owner-drawn item carries the address of its entry in shown_, which ShownIndex looks for
    // later. Growing shown_ from here on could move the entries and leave the menu with stale
    // addresses.
    for (const MenuItem& item : shown_) {
        UINT flags = item.IsLine() ? MF_SEPARATOR : MF_STRING;
        if (Style().ownerDraw) flags |= MF_OWNERDRAW;
        if (!item.enabled) flags |= MF_GRAYED;
        const auto data =
            Style().ownerDraw ? reinterpret_cast<LPCWSTR>(&item) : item.caption.c_str();
        AppendMenuW(menu_, flags, static_cast<UINT_PTR>(item.command), data);
    }
    // Without the foreground the menu would not close on a click elsewhere.
    SetForegroundWindow(owner_);
    const int command = static_cast<int>(
        TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, x, y,
                       0, owner_, nullptr));
    // Completes the switch to the owner's task after the menu closes; without it the next popup
    // may vanish at once.
    PostMessageW(owner_, WM_NULL, 0, 0);
    DestroyMenu(menu_);
    menu_ = nullptr;
    // Called once menu_ is destroyed and cleared, so the handler may show this menu again.
    if (command != 0 && onCommand_) onCommand_(command);
    return command;
}

// Compares addresses and does not read through itemData, so an item of another menu gives -1
// instead of being dereferenced.
int WinBarPopupMenu::ShownIndex(ULONG_PTR itemData) const {
    for (size_t i = 0; i < shown_.size(); ++i)
        if (reinterpret_cast<ULONG_PTR>(&shown_[i]) == itemData) return static_cast<int>(i);
    return -1;
}

bool WinBarPopupMenu::HandleMenuMessage(UINT msg, WPARAM, LPARAM lParam, LRESULT& result) {
    if (!menu_) return false;
    if (msg == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // WM_MEASUREITEM names no menu, so the item's address alone tells whether it belongs here;
        // WM_DRAWITEM brings the menu handle as well.
        if (mis->CtlType != ODT_MENU || ShownIndex(mis->itemData) < 0) return false;
        Measure(*mis);
        result = TRUE;
        return true;
    }
    if (msg == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (dis->CtlType != ODT_MENU || reinterpret_cast<HMENU>(dis->hwndItem) != menu_ ||
            ShownIndex(dis->itemData) < 0)
            return false;
        Draw(*dis);
        result = TRUE;
        return true;
    }
    return false;
}

void WinBarPopupMenu::Measure(MEASUREITEMSTRUCT& mis) {
    const int index = ShownIndex(mis.itemData);
    const MenuItem& item = shown_[index];
    int width = 0, height = 0;
    if (item.IsLine()) {
        height = std::max(SystemMetricForDpi(SM_CYMENU, Dpi()) / 2, Scaled(kLineHeight));
    } else {
        WindowDC dc(owner_);
        const SIZE text = TextSize(dc.Get(), menuFont_.Get(), item.caption);
        const SIZE shortCut = TextSize(dc.Get(), menuFont_.Get(), item.shortCut);
        const SIZE image = ImageSize(images_);
        // At 96 dpi, a 16-pixel image, a caption of 50 and a shortcut of 30 give 3 + 16 + 8 + 50 +
        // (20 + 30) + 10 = 137; without the shortcut, 87.
        width = Scaled(kImageLeft) + image.cx + Scaled(kTextGap) + text.cx +
                (shortCut.cx ? Scaled(kShortCutGap) + shortCut.cx : 0) + Scaled(kRightMargin);
        height = std::max(text.cy + Scaled(kTextPadding),
                          static_cast<LONG>(image.cy + Scaled(kImagePadding)));
    }
    MeasureBarItem(item, width, height);
    mis.itemWidth = static_cast<UINT>(std::max(width, 0));
    mis.itemHeight = static_cast<UINT>(std::max(height, 0));
    heights_[index] = height;
}

void WinBarPopupMenu::Draw(const DRAWITEMSTRUCT& dis) {
    const int index = ShownIndex(dis.itemData);
    // Item rectangles may start below a margin of the menu window; the strip
    // is laid out from the first item's top-left corner.
    int above = 0;
    for (int i = 0; i < index; ++i)
        above += heights_[i];
    // For a third item at top 45 below heights of 20 and 21, above is 41 and origin.y is 45 - 41 =
    // 4, the margin; r.top is then 41.
    const POINT origin{dis.rcItem.left, dis.rcItem.top - above};
    const Rect r{dis.rcItem.left - origin.x, dis.rcItem.top - origin.y, dis.rcItem.right - origin.x,
                 dis.rcItem.bottom - origin.y};
    const int saved = SaveDC(dis.hDC);
    OffsetViewportOrgEx(dis.hDC, origin.x, origin.y, nullptr);
    {
        // The inner block ends the canvas before RestoreDC, so its destructor can deselect and
        // delete a rotated font that is still in use.
        MenuCanvas canvas(dis.hDC, menuFont_.Get(), images_, Dpi());
        DrawBarItem(shown_[index], canvas, r, dis.itemState);
    }
    RestoreDC(dis.hDC, saved);
}

} // namespace tulma
