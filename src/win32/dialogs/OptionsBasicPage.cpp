#include "win32/dialogs/OptionsBasicPage.h"

#include "core/Texts.h"
#include "win32/controls/WinHoverControls.h"

#include <commctrl.h>

namespace tulma {

namespace {

enum : int {
    idSwitch0 = 1010,
    idTrackBar = 1030,
    idOpacityLabel = 1031,
    idHotkey = 1032,
};

// The switches 23 apart, where the classic seven were 30 apart, so twelve
// still fit above the opacity row.
constexpr int kFirstSwitchTop = 86;
constexpr int kSwitchPitch = 23;
constexpr int kOpacityLabelTop = 362;
static_assert(kFirstSwitchTop + kSwitchCount * kSwitchPitch <= kOpacityLabelTop,
              "the switches run into the opacity row");
static_assert(idSwitch0 + kSwitchCount <= idTrackBar);

} // namespace

void OptionsBasicPage::Create(OptionsPageHost& host) {
    for (int i : SwitchKeyboardOrder()) {
        const OptionSwitch& s = kOptionSwitches[i];
        switches_[i] =
            host.MakeControl(L"BUTTON", s.caption, BS_AUTOCHECKBOX | WS_TABSTOP, kPageX + 25,
                             kFirstSwitchTop + i * kSwitchPitch, 305, 17, idSwitch0 + i);
        AddHint(switches_[i], s.hint, host.PageDpi());
        controls_.push_back(switches_[i]);
    }
    // Below the last switch.
    opacityLabel_ = host.MakeControl(L"STATIC", texts::OpacityCaption(kMaxOpacity).c_str(),
                                     SS_LEFT | SS_NOPREFIX, kPageX + 25, kOpacityLabelTop, 96, 13,
                                     idOpacityLabel);
    opacitySlider_ = host.MakeControl(TRACKBAR_CLASSW, L"",
                                      TBS_HORZ | TBS_AUTOTICKS | TBS_FIXEDLENGTH | WS_TABSTOP,
                                      kPageX + 40, 378, 302, 25, idTrackBar);
    SendMessageW(opacitySlider_, TBM_SETRANGE, FALSE, MAKELPARAM(kMinOpacity, kMaxOpacity));
    SendMessageW(opacitySlider_, TBM_SETTICFREQ, 10, 0);
    ApplyDpi(host.PageDpi());
    SendMessageW(opacitySlider_, TBM_SETPOS, TRUE, kMaxOpacity);
    controls_.push_back(opacityLabel_);
    controls_.push_back(opacitySlider_);
    // Right of the opacity's caption, above the slider.
    hotkeyLabel_ = host.MakeControl(L"STATIC", texts::kHotkeyCaption, SS_RIGHT | SS_NOPREFIX,
                                    kPageX + 130, kOpacityLabelTop, 128, 13, kLabelId);
    hotkey_ = host.MakeControl(HOTKEY_CLASSW, L"", WS_TABSTOP | WS_BORDER, kPageX + 262,
                               kOpacityLabelTop - 4, 110, 19, idHotkey);
    // A bare key or Shift with a key would take it from every program: Ctrl+Alt is added.
    SendMessageW(hotkey_, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S,
                 MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_ALT, 0));
    AddHint(hotkey_, texts::kHotkeyHint, host.PageDpi());
    controls_.push_back(hotkeyLabel_);
    controls_.push_back(hotkey_);
}

void OptionsBasicPage::ApplyDpi(int dpi) {
    SendMessageW(opacitySlider_, TBM_SETTHUMBLENGTH, ScaleLength(15, dpi), 0);
}

void OptionsBasicPage::SetValues(const OptionValues& v) {
    for (int i = 0; i < kSwitchCount; ++i)
        SendMessageW(switches_[i], BM_SETCHECK, v.switches[i] ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(opacitySlider_, TBM_SETPOS, TRUE, v.opacity);
    UpdateOpacityLabel();
    SendMessageW(hotkey_, HKM_SETHOTKEY, static_cast<WPARAM>(v.focusHotkey & 0x7FF), 0);
}

void OptionsBasicPage::ReadValues(OptionValues& v) const {
    for (int i = 0; i < kSwitchCount; ++i)
        v.switches[i] = SendMessageW(switches_[i], BM_GETCHECK, 0, 0) == BST_CHECKED;
    v.opacity = static_cast<int>(SendMessageW(opacitySlider_, TBM_GETPOS, 0, 0));
    v.focusHotkey = static_cast<int>(SendMessageW(hotkey_, HKM_GETHOTKEY, 0, 0) & 0x7FF);
}

void OptionsBasicPage::UpdateOpacityLabel() {
    const int pos = static_cast<int>(SendMessageW(opacitySlider_, TBM_GETPOS, 0, 0));
    SetWindowTextW(opacityLabel_, texts::OpacityCaption(pos).c_str());
}

} // namespace tulma
