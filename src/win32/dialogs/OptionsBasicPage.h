// The options' first page: the switches and the opacity.
#pragma once
#include "widget/OptionsModel.h"
#include "win32/dialogs/OptionsPage.h"

#include <windows.h>

#include <array>
#include <vector>

namespace tulma {

class OptionsBasicPage {
  public:
    // Its controls on `host`, in the keyboard order.
    void Create(OptionsPageHost& host);
    const std::vector<HWND>& Controls() const { return controls_; }

    // `which`: an index of kOptionSwitches.
    HWND SwitchBox(int which) const { return switches_[which]; }
    HWND SwitchBox(bool UserSettings::*setting) const { return switches_[SwitchOf(setting)]; }
    HWND OpacitySlider() const { return opacitySlider_; }
    HWND OpacityLabel() const { return opacityLabel_; }
    // The shortcut to the calendar, a hotkey control.
    HWND HotkeyField() const { return hotkey_; }
    HWND HotkeyLabel() const { return hotkeyLabel_; }

    void SetValues(const OptionValues& values);
    void ReadValues(OptionValues& values) const;
    void UpdateOpacityLabel();
    // The track bar's thumb at the dialog's scale.
    void ApplyDpi(int dpi);

  private:
    std::array<HWND, kSwitchCount> switches_{}; // in the order of kOptionSwitches
    HWND opacitySlider_ = nullptr, opacityLabel_ = nullptr;
    HWND hotkey_ = nullptr, hotkeyLabel_ = nullptr;
    std::vector<HWND> controls_;
};

} // namespace tulma
