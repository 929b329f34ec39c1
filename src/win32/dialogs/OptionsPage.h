// What the pages of the options dialog share: the dialog's design lengths,
// the pages' names, and what a page asks of the dialog it lives on.
#pragma once
#include "core/Dpi.h"
#include "core/Texts.h"
#include "win32/base/Gdi.h"

#include <windows.h>

namespace tulma {

// Design lengths at 96 dpi.
inline constexpr int kOptionsClientWidth = 478, kOptionsClientHeight = 459;
inline constexpr int kPageStripWidth = 97;                     // the page buttons
inline constexpr int kPagesHeight = kOptionsClientHeight - 42; // above the bottom strip
inline constexpr int kPageX = kPageStripWidth;                 // where a page starts
inline constexpr int kLabelId = 0xFFFF;                        // a label's, never asked for

enum class OptionsPage { Basic, Colours, OwnDays, Calendars };
inline constexpr OptionsPage kOptionsPages[] = {OptionsPage::Basic, OptionsPage::Colours,
                                                OptionsPage::OwnDays, OptionsPage::Calendars};

// A page's button caption and hint, header title and description.
inline const texts::OptionsPageTexts& PageTexts(OptionsPage page) {
    switch (page) {
    case OptionsPage::Basic:
        return texts::kBasicPage;
    case OptionsPage::Colours:
        return texts::kColourPage;
    case OptionsPage::OwnDays:
        return texts::kOwnDaysPage;
    case OptionsPage::Calendars:
        break;
    }
    return texts::kCalendarsPage;
}

// What a page asks of the dialog it lives on.
class OptionsPageHost {
  public:
    // A control at a design rectangle, in the dialog's font; it follows the
    // dialog's scale.
    virtual HWND MakeControl(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y,
                             int w, int h, int id, DWORD exStyle = 0) = 0;
    // The dialog: the owner of the pages' message boxes.
    virtual HWND PageOwner() const = 0;
    virtual int PageDpi() const = 0;
    virtual HFONT PageFont() const = 0;

  protected:
    ~OptionsPageHost() = default;
};

// The lists' items: as tall as the font's characters and a margin (the
// system's own height clips the Hangul fallback face at top and bottom).
inline int ListItemHeight(HWND window, HFONT font, int dpi) {
    WindowDC dc(window);
    SelectGuard selected(dc.Get(), font);
    TEXTMETRICW tm{};
    if (!GetTextMetricsW(dc.Get(), &tm)) return ScaleLength(17, dpi);
    return tm.tmHeight + ScaleLength(4, dpi);
}

} // namespace tulma
