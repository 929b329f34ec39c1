// With click-through on, holding Ctrl gives the widget the mouse back for
// as long as it is held, so it can be dragged and its menu opened. Either
// Ctrl key holds it; it lets go when neither is down any more.
#pragma once

namespace tulma {

enum class CtrlKey { Left, Right };

class ClickThroughGrip {
  public:
    // A Ctrl key went down or up. True when whether the widget takes the
    // mouse changed with it.
    bool Key(CtrlKey key, bool down, bool clickThrough);
    // Click-through switched: a grip held before it counts from now on.
    // True when whether the widget takes the mouse changed.
    bool ClickThroughChanged(bool was, bool now);
    // Whether the widget takes the mouse: always without click-through,
    // with it only while Ctrl is held.
    bool TakesMouse(bool clickThrough) const { return !clickThrough || Held(); }
    bool Held() const { return left_ || right_; }
    // Ctrl let go without a word (the hook missed the release): nothing held.
    void Forget() { left_ = right_ = false; }

  private:
    bool left_ = false, right_ = false;
};

} // namespace tulma
