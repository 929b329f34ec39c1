// Pictures and labels that react to the mouse pointer: hover images, image
// buttons and link images; hover labels, hot labels and link labels.
// Platform-free: pictures are ids the Win32 side maps to bitmaps, and the
// Win32 side forwards the pointer and button notifications it receives.
#pragma once
#include <functional>
#include <string>
#include <utility>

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

    using MoveEvent = std::function<void(MouseControl& sender, int x, int y)>;

    void SetOnClick(Notify onClick) { onClick_ = std::move(onClick); }
    void SetOnMouseEnter(Notify onEnter) { onMouseEnter_ = std::move(onEnter); }
    void SetOnMouseLeave(Notify onLeave) { onMouseLeave_ = std::move(onLeave); }
    void SetOnMouseDown(MouseEvent onDown) { onMouseDown_ = std::move(onDown); }
    void SetOnMouseUp(MouseEvent onUp) { onMouseUp_ = std::move(onUp); }
    void SetOnMouseMove(MoveEvent onMove) { onMouseMove_ = std::move(onMove); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // A click counts within this size, in the control's own coordinates.
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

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
        if (onMouseMove_) onMouseMove_(*this, x, y);
    }

  protected:
    virtual void MouseEnterNotify() {}
    virtual void MouseLeaveNotify() {}
    virtual void MouseDown(MouseButton button, int x, int y);
    virtual void MouseUp(MouseButton button, int x, int y);
    virtual void Click();

    Notify onMouseEnter_;
    Notify onMouseLeave_;
    bool enabled_ = true;

  private:
    Notify onClick_;
    MouseEvent onMouseDown_;
    MouseEvent onMouseUp_;
    MoveEvent onMouseMove_;
    int width_ = 0;
    int height_ = 0;
    bool clicked_ = false; // the left button went down on this control
};

class HoverImage : public MouseControl {
  public:
    // The picture shown now.
    PictureId Picture() const { return picture_; }
    void SetPicture(PictureId picture) { picture_ = picture; }
    bool Inside() const { return inside_; }

  protected:
    void MouseEnterNotify() override;
    void MouseLeaveNotify() override;
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();

    PictureId picture_ = kNoPicture;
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

class HoverLabel : public MouseControl {
  public:
    const std::wstring& Caption() const { return caption_; }
    void SetCaption(std::wstring caption) { caption_ = std::move(caption); }
    Colour FontColour() const { return fontColour_; }
    void SetFontColour(Colour colour) { fontColour_ = colour; }

  protected:
    void MouseEnterNotify() override { DoMouseEnter(); }
    void MouseLeaveNotify() override { DoMouseLeave(); }
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();

    Colour fontColour_ = 0;

  private:
    std::wstring caption_;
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

// A control that opens an address with the shell on a click, after its
// OnClick; with the hand cursor while it has one. The link image and the
// link label are this over an image button and a hot label.
template <class Control> class Link : public Control {
  public:
    // `args` are the control's own.
    template <class... Args>
    explicit Link(AddressOpener& shell, Args&&... args)
        : Control(std::forward<Args>(args)...), shell_(shell) {}
    const std::wstring& URL() const { return url_; }
    void SetURL(std::wstring url) {
        url_ = std::move(url);
        cursor_ = url_.empty() ? Cursor::Default : Cursor::HandPoint;
    }
    Cursor CurrentCursor() const { return cursor_; }

  protected:
    void Click() override {
        Control::Click();
        if (!url_.empty()) shell_.Open(url_);
    }

  private:
    AddressOpener& shell_;
    std::wstring url_;
    Cursor cursor_ = Cursor::Default;
};

using LinkImage = Link<ImageButton>;
using LinkLabel = Link<HotLabel>;

} // namespace tulma
