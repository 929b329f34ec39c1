// The bar popup menu on Win32: a fresh owner-drawn popup menu per Popup,
// tracked with TrackPopupMenu. The owner window's procedure passes its
// WM_MEASUREITEM and WM_DRAWITEM messages to HandleMenuMessage.
#pragma once
#include "widget/BarPopupMenu.h"
#include "win32/base/Dpi.h"
#include "win32/base/Gdi.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <utility>
#include <vector>

namespace tulma {

// A new font like `font`, turned by `angleDegrees`; the caller deletes it.
HFONT CreateRotatedFont(const MenuFont& font, int angleDegrees);

class WinBarPopupMenu : public BarPopupMenu {
  public:
    explicit WinBarPopupMenu(HWND owner, std::wstring applicationTitle = {});
    ~WinBarPopupMenu() override;

    // Item images; the menu does not own the list.
    HIMAGELIST Images() const { return images_; }
    void SetImages(HIMAGELIST images) { images_ = images; }
    // Called with the chosen item's command after the menu has closed.
    void SetOnCommand(std::function<void(int command)> onCommand) {
        onCommand_ = std::move(onCommand);
    }

    // True when the message belonged to this menu; `result` is then the
    // window procedure's answer.
    bool HandleMenuMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The menu being shown, null outside Popup.
    HMENU Handle() const { return menu_; }

  protected:
    int ShowMenu(int x, int y) override;
    // Called before a popup at another DPI than the last: the item images
    // again at that scale.
    virtual void DpiChanged() {}

  private:
    int Scaled(int length) const { return ScaleLength(length, Dpi()); }
    int ShownIndex(ULONG_PTR itemData) const;
    void Measure(MEASUREITEMSTRUCT& mis);
    void Draw(const DRAWITEMSTRUCT& dis);

    HWND owner_;
    HIMAGELIST images_ = nullptr;
    std::function<void(int command)> onCommand_;
    HMENU menu_ = nullptr;
    std::vector<MenuItem> shown_;
    std::vector<int> heights_; // as measured, so item rectangles map to menu coordinates
    GdiFont menuFont_;
    int fontDpi_ = 0; // the DPI menuFont_ was made for
};

} // namespace tulma
