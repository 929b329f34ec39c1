/*
 * Remembers each Ctrl key separately and reports a change only when the answer of TakesMouse
 * flips, so releasing one of two held keys reports nothing.
 */
#include "widget/ClickThroughGrip.h"

namespace tulma {

bool ClickThroughGrip::Key(CtrlKey key, bool down, bool clickThrough) {
    const bool before = TakesMouse(clickThrough);
    (key == CtrlKey::Left ? left_ : right_) = down;
    return TakesMouse(clickThrough) != before;
}

bool ClickThroughGrip::ClickThroughChanged(bool was, bool now) {
    return TakesMouse(was) != TakesMouse(now);
}

} // namespace tulma
