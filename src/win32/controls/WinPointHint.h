// A hint for a part of a window that is no window of its own (a day of the
// calendar): a tracking tooltip the owner shows under the pointer and hides
// again, with lines separated by '\n', in the hint font (HintFont) at the
// owner's DPI. A line may carry a colour mark, a small square drawn in the
// blanks its text begins with (a calendar's colour beside an event).
#pragma once
#include "core/Geometry.h"
#include "win32/base/Gdi.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

class WinPointHint {
  public:
    WinPointHint() = default;
    ~WinPointHint();
    WinPointHint(const WinPointHint&) = delete;
    WinPointHint& operator=(const WinPointHint&) = delete;

    // Shows `text` for a part of `owner`, below the pointer at `pointer`
    // (screen pixels), or above it where the work area ends below.
    // `marks` holds each line's mark, none for a line without.
    void Show(HWND owner, std::wstring_view text, POINT pointer, int dpi,
              std::vector<std::optional<Colour>> marks = {});
    void Hide();
    bool Shown() const;
    // The tooltip window; null until the first Show.
    HWND Window() const { return tip_; }

    // Where each mark is drawn, in the tooltip's client pixels, in line
    // order; empty while no line has one.
    std::vector<RECT> MarkRects() const;

  private:
    bool Create(HWND owner);
    static LRESULT CALLBACK PaintWithMarks(HWND tip, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                           DWORD_PTR self);
    void PaintMarks() const;

    HWND tip_ = nullptr, owner_ = nullptr;
    std::wstring text_;
    std::vector<std::optional<Colour>> marks_;
    int fontDpi_ = 0;
    GdiFont font_;
};

} // namespace tulma
