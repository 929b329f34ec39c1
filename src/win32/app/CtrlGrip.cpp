#include "win32/app/CtrlGrip.h"

#include <utility>

namespace tulma {

CtrlGrip::CtrlGrip(std::function<void(bool takeMouse)> takeMouse)
    : takeMouse_(std::move(takeMouse)) {
    instance_ = this;
}

CtrlGrip::~CtrlGrip() {
    if (hook_) UnhookWindowsHookEx(hook_);
    instance_ = nullptr;
}

void CtrlGrip::SetClickThrough(bool on) {
    if (on == clickThrough_) return;
    clickThrough_ = on;
    // A Ctrl held across the switch was never seen going down.
    grip_.Forget();
    if (on && !hook_) {
        hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, OnKey, GetModuleHandleW(nullptr), 0);
    } else if (!on && hook_) {
        UnhookWindowsHookEx(hook_);
        hook_ = nullptr;
    }
}

// Runs on this thread, inside its message loop; quick, and never keeps the
// key from the program that has the focus.
LRESULT CALLBACK CtrlGrip::OnKey(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && instance_) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
        const bool left = key->vkCode == VK_LCONTROL || key->vkCode == VK_CONTROL;
        if (left || key->vkCode == VK_RCONTROL) {
            const bool down = (key->flags & LLKHF_UP) == 0;
            CtrlGrip& self = *instance_;
            if (self.grip_.Key(left ? CtrlKey::Left : CtrlKey::Right, down, self.clickThrough_) &&
                self.takeMouse_) {
                try {
                    self.takeMouse_(self.grip_.TakesMouse(self.clickThrough_));
                } catch (...) {
                    // Nothing unwinds through the system's code.
                }
            }
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

} // namespace tulma
