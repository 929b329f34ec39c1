// The hover, image-button and link controls as Win32 child windows: each
// forwards the pointer (TrackMouseEvent enter and leave) and the mouse
// buttons to its state machine in HoverControls.h and paints what the state
// machine shows. Hints are tooltips; addresses open with ShellExecuteW.
#pragma once
#include "core/AddressOpener.h"
#include "win32/base/Gdi.h"
#include "widget/HoverControls.h"
#include "win32/base/Picture.h"
#include "win32/base/Window.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace tulma {

// Opens addresses with the shell's "open" verb, SW_SHOW, on behalf of the
// owner window (the active window when there is none). When the shell
// cannot (no browser, a broken association) a warning box says so and
// gives the address.
class WinShellOpener : public AddressOpener {
  public:
    explicit WinShellOpener(HWND owner = nullptr) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }
    void Open(std::wstring_view address) override;

  private:
    HWND owner_;
};

// The system's tooltip font at `dpi`, in a face that has the text's glyphs:
// tooltips take no font fallback of their own, so Hangul would show as boxes.
GdiFont HintFont(std::wstring_view text, int dpi);

// Gives a window a hint shown while the pointer rests on it; lines are
// separated by '\n'. Its font is the system's tooltip font at `dpi` (the
// tool's monitor's where 0). Returns the tooltip window; it is destroyed
// with the tool. Given again, it replaces the text and the font.
HWND AddHint(HWND tool, std::wstring_view hint, int dpi = 0);
// The hint text of a window set up by AddHint (empty when none).
std::wstring HintOf(HWND tool);
// The tooltip window that shows it (null when none).
HWND HintWindow(HWND tool);

// The child window shared by the controls below.
class WinMouseWindow : public WindowBase<WinMouseWindow> {
  public:
    virtual ~WinMouseWindow() = default;

    virtual MouseControl& Model() = 0;
    void SetHint(std::wstring_view hint);
    // Moves and sizes the control (in its parent's pixels).
    void Place(const RECT& r);
    // Presses stop reaching a disabled control; the pointer still does.
    void SetEnabled(bool enabled);
    void SetBackground(COLORREF colour);
    void Refresh() const;

  protected:
    WinMouseWindow() = default;
    bool CreateChild(HWND parent, int x, int y, int width, int height, int id);
    virtual void Paint(HDC dc, const RECT& client) = 0;
    virtual Cursor CurrentCursor() { return Cursor::Default; }
    // What the control shows; a change repaints it.
    virtual unsigned long long Look() = 0;

    COLORREF background_ = GetSysColor(COLOR_BTNFACE);

  private:
    friend class WindowBase<WinMouseWindow>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    // The hint's font follows the scale.
    void OnDpiChanged();
    void Track();
    void Forward(const std::function<void(MouseControl&)>& step);

    bool inside_ = false;
};

// A picture button: rest, hover and pressed pictures, sized to the rest
// picture unless given a size.
class WinImageButton : public WinMouseWindow {
  public:
    WinImageButton();
    bool Create(HWND parent, int x, int y, WinPicture rest, WinPicture hover = {},
                WinPicture down = {}, int id = 0, int width = 0, int height = 0);
    ImageButton& Control() { return *button_; }
    MouseControl& Model() override { return *button_; }
    // New pictures for the same looks (drawn at another scale).
    void SetPictures(WinPicture rest, WinPicture hover = {}, WinPicture down = {});
    // 0 none, 1 rest, 2 hover, 3 pressed
    PictureId ShownPicture() const { return button_->Picture(); }

  protected:
    explicit WinImageButton(std::unique_ptr<ImageButton> button);
    void Paint(HDC dc, const RECT& client) override;
    unsigned long long Look() override {
        return static_cast<unsigned long long>(button_->Picture());
    }

    std::unique_ptr<ImageButton> button_;
    WinPicture pictures_[3];
};

// A caption in the colours of a hot label.
class WinHotLabel : public WinMouseWindow {
  public:
    explicit WinHotLabel(Colour fontColour = 0);
    // `font` stays the caller's; format takes DT_LEFT, DT_CENTER or DT_RIGHT.
    bool Create(HWND parent, int x, int y, int width, int height, std::wstring caption, HFONT font,
                UINT format = DT_LEFT, int id = 0);
    HotLabel& Control() { return *label_; }
    MouseControl& Model() override { return *label_; }
    // Another font (the same at another scale); it stays the caller's.
    void SetFont(HFONT font);

  protected:
    explicit WinHotLabel(std::unique_ptr<HotLabel> label);
    void Paint(HDC dc, const RECT& client) override;
    unsigned long long Look() override { return label_->FontColour(); }

    std::unique_ptr<HotLabel> label_;
    HFONT font_ = nullptr;
    UINT format_ = DT_LEFT;
};

// The window of a link: the control's window over Link<Control>, with the
// link's cursor.
template <class WinControl, class Control> class WinLink : public WinControl {
  public:
    // `args` are the control's own.
    template <class... Args>
    explicit WinLink(AddressOpener& shell, Args&&... args)
        : WinControl(std::make_unique<tulma::Link<Control>>(shell, std::forward<Args>(args)...)) {}
    tulma::Link<Control>& Link() { return static_cast<tulma::Link<Control>&>(this->Model()); }

  protected:
    Cursor CurrentCursor() override { return Link().CurrentCursor(); }
};

using WinLinkImage = WinLink<WinImageButton, ImageButton>;
using WinLinkLabel = WinLink<WinHotLabel, HotLabel>;

} // namespace tulma
