// Pictures and labels that react to the mouse pointer: hover images, image
// buttons and link images; hover labels, hot labels and link labels.
// Platform-free: pictures are ids the Win32 side maps to bitmaps, and the
// Win32 side forwards the pointer and button notifications it receives.
#pragma once
#include <functional>
#include <string>

#include "core/AddressOpener.h"
#include "core/Canvas.h"

namespace tulma {

enum class MouseButton { Left, Right, Middle };
enum class Cursor { Default, HandPoint }; // crDefault, crHandPoint

// A picture held by a control; kNoPicture is an empty picture.
using PictureId = int;
constexpr PictureId kNoPicture = 0;

// What every control gets from the platform: the enabled state, its size,
// the mouse events and the order of delivery. A click (left button pressed
// and released over the control) is raised before the release is handled.
class MouseControl {
  public:
    using Notify = std::function<void(MouseControl& sender)>;
    using MouseEvent = std::function<void(MouseControl& sender, MouseButton button, int x, int y)>;

    virtual ~MouseControl() = default;
    MouseControl() = default;
    MouseControl(const MouseControl&) = delete;
    MouseControl& operator=(const MouseControl&) = delete;

    Notify OnClick;
    Notify OnMouseEnter;
    Notify OnMouseLeave;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    std::function<void(MouseControl& sender, int x, int y)> OnMouseMove;

    bool Enabled = true;
    int Width = 0;
    int Height = 0;

    // Pointer notifications reach disabled controls too.
    void PointerEntered() { MouseEnterNotify(); }
    void PointerLeft() { MouseLeaveNotify(); }
    // Presses and releases reach only enabled controls; (x, y) are in the
    // control's own coordinates.
    void ButtonPressed(MouseButton button, int x, int y);
    void ButtonReleased(MouseButton button, int x, int y);
    // Every move over the control, and beyond it while a button holds the
    // capture; (x, y) in the control's own coordinates.
    void PointerMoved(int x, int y) {
        if (OnMouseMove) OnMouseMove(*this, x, y);
    }

  protected:
    virtual void MouseEnterNotify() {}
    virtual void MouseLeaveNotify() {}
    virtual void MouseDown(MouseButton button, int x, int y);
    virtual void MouseUp(MouseButton button, int x, int y);
    virtual void Click();

  private:
    bool clicked_ = false; // the left button went down on this control
};

class HoverImage : public MouseControl {
  public:
    PictureId Picture = kNoPicture; // the picture shown now
    bool Inside() const { return inside_; }

  protected:
    void MouseEnterNotify() override;
    void MouseLeaveNotify() override;
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();

    bool inside_ = false;
};

class ImageButton : public HoverImage {
  public:
    PictureId MouseEnterPicture() const { return mouseEnterPicture_; }
    PictureId MouseDownPicture() const { return mouseDownPicture_; }
    // Assigning an empty picture is ignored.
    void SetMouseEnterPicture(PictureId picture);
    void SetMouseDownPicture(PictureId picture);
    // After the picture has been set up: keeps it as the rest picture.
    virtual void Loaded();
    bool Pressed() const { return pressed_; }

  protected:
    void DoMouseEnter() override;
    void DoMouseLeave() override;
    void MouseDown(MouseButton button, int x, int y) override;
    void MouseUp(MouseButton button, int x, int y) override;

    PictureId restPicture_ = kNoPicture;
    bool pressed_ = false;

  private:
    PictureId mouseEnterPicture_ = kNoPicture;
    PictureId mouseDownPicture_ = kNoPicture;
};

class LinkImage : public ImageButton {
  public:
    explicit LinkImage(AddressOpener& shell) : shell_(shell) {}
    const std::wstring& URL() const { return url_; }
    void SetURL(std::wstring url);
    Cursor CurrentCursor() const { return cursor_; }

  protected:
    void Click() override;

  private:
    AddressOpener& shell_;
    std::wstring url_;
    Cursor cursor_ = Cursor::Default;
};

class HoverLabel : public MouseControl {
  public:
    std::wstring Caption;
    Colour FontColour = 0;

  protected:
    void MouseEnterNotify() override { DoMouseEnter(); }
    void MouseLeaveNotify() override { DoMouseLeave(); }
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();
};

class HotLabel : public HoverLabel {
  public:
    // The rest colour starts as the font colour the label is created with.
    explicit HotLabel(Colour fontColour = 0);

    Colour NormalColour() const { return normalColour_; }
    Colour MouseEnterColour() const { return mouseEnterColour_; }
    Colour MouseDownColour() const { return mouseDownColour_; }
    // Also sets the font colour at once.
    void SetNormalColour(Colour c);
    // Take effect at the next mouse event.
    void SetMouseEnterColour(Colour c) { mouseEnterColour_ = c; }
    void SetMouseDownColour(Colour c) { mouseDownColour_ = c; }
    bool Pressed() const { return pressed_; }
    bool Inside() const { return inside_; }

  protected:
    void DoMouseEnter() override;
    void DoMouseLeave() override;
    void MouseDown(MouseButton button, int x, int y) override;
    void MouseUp(MouseButton button, int x, int y) override;

    bool pressed_ = false;
    bool inside_ = false;

  private:
    Colour normalColour_;
    Colour mouseEnterColour_ = 0xFF0000; // blue
    Colour mouseDownColour_ = 0x0000FF;  // red
};

class LinkLabel : public HotLabel {
  public:
    explicit LinkLabel(AddressOpener& shell, Colour fontColour = 0)
        : HotLabel(fontColour), shell_(shell) {}
    const std::wstring& URL() const { return url_; }
    void SetURL(std::wstring url);
    Cursor CurrentCursor() const { return cursor_; }

  protected:
    void Click() override;

  private:
    AddressOpener& shell_;
    std::wstring url_;
    Cursor cursor_ = Cursor::Default;
};

} // namespace tulma
