// A hint for a part of a window that is no window of its own (a day of the
// calendar): a tracking tooltip the owner shows under the pointer and hides
// again, with lines separated by '\n', in the hint font (HintFont) at the
// owner's DPI.
#pragma once
#include "win32/base/Gdi.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace tulma {

class WinPointHint {
  public:
    WinPointHint() = default;
    ~WinPointHint();
    WinPointHint(const WinPointHint&) = delete;
    WinPointHint& operator=(const WinPointHint&) = delete;

    // Shows `text` for a part of `owner`, below the pointer at `pointer`
    // (screen pixels), or above it where the work area ends below.
    void Show(HWND owner, std::wstring_view text, POINT pointer, int dpi);
    void Hide();
    bool Shown() const;
    // The tooltip window; null until the first Show.
    HWND Window() const { return tip_; }

  private:
    bool Create(HWND owner);

    HWND tip_ = nullptr, owner_ = nullptr;
    std::wstring text_;
    int fontDpi_ = 0;
    GdiFont font_;
};

} // namespace tulma
