// Ctrl held through click-through (widget/ClickThroughGrip.h): a low-level
// keyboard hook sees Ctrl go down and up wherever the focus is, since the
// widget never has it then. The hook is in only while click-through is on;
// the tick's polling would answer a key a second late.
#pragma once
#include "widget/ClickThroughGrip.h"

#include <windows.h>

#include <functional>

namespace tulma {

class CtrlGrip {
  public:
    // `takeMouse(true)` gives the windows the mouse, `(false)` lets clicks
    // through again; run on this thread.
    explicit CtrlGrip(std::function<void(bool takeMouse)> takeMouse);
    ~CtrlGrip();
    CtrlGrip(const CtrlGrip&) = delete;
    CtrlGrip& operator=(const CtrlGrip&) = delete;

    // Click-through switched: the hook goes in or out with it.
    void SetClickThrough(bool on);
    bool Hooked() const { return hook_ != nullptr; }

  private:
    static LRESULT CALLBACK OnKey(int code, WPARAM wp, LPARAM lp);

    std::function<void(bool)> takeMouse_;
    ClickThroughGrip grip_;
    bool clickThrough_ = false;
    HHOOK hook_ = nullptr;
    static inline CtrlGrip* instance_ = nullptr;
};

} // namespace tulma
