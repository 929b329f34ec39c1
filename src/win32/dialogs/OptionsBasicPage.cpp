/*
 * Builds the options' first page and moves its values between the controls and an OptionValues.
 * Create must run first, because the other methods send messages to the windows it stores.
 * SetValues fills the controls and ReadValues takes them back; both rely on the list positions and
 * switch indexes that Create laid down. The opacity caption is derived from the slider, so it has
 * to be refreshed after the slider moves.
 */
#include "win32/dialogs/OptionsBasicPage.h"

#include "core/Texts.h"
#include "win32/controls/WinHoverControls.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace tulma {

namespace {

// Switch i has the id idSwitch0 + i, so the ids from 1010 up to the track bar's 1030 are reserved
// for switches: room for twenty, which an assertion below checks.
enum : int {
    idSwitch0 = 1010,
    idTrackBar = 1030,
    idOpacityLabel = 1031,
    idHotkey = 1032,
    idSizeLabel = 1034,
    idSizeChoice = 1035,
    idWeekStartLabel = 1036,
    idWeekStartChoice = 1037,
};

// The switches as far apart as the rows above the size's leave room for:
// 25, where the classic seven were 30 apart, while eleven fit; closer with
// more (19 with thirteen).
constexpr int kFirstSwitchTop = 86;
constexpr int kSwitchHeight = 17;
constexpr int kChoiceRowTop = 334;
// The space from the first switch to the choice row, less a gap of 3 and one switch's height, is
// 334 - 3 - 86 - 17 = 228, shared among the steps between switches. Ten switches give 228 / 9 =
// 25, thirteen give 228 / 12 = 19, the smallest pitch the assertion allows. At least two switches
// are needed, or the division is by zero.
constexpr int kSwitchPitch =
    std::min(25, (kChoiceRowTop - 3 - kFirstSwitchTop - kSwitchHeight) / (kSwitchCount - 1));
constexpr int kOpacityLabelTop = 362;
static_assert(kSwitchPitch >= kSwitchHeight + 2, "the switches run into each other");
static_assert(idSwitch0 + kSwitchCount <= idTrackBar);

// The items of a drop-down list, in their order.
void FillChoices(HWND box, const std::vector<std::wstring>& items) {
    for (const std::wstring& item : items)
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

} // namespace

void OptionsBasicPage::Create(OptionsPageHost& host) {
    // Creation order decides the Tab order, while the place, the id and the slot in switches_
    // follow the index i. The keyboard order can therefore change without moving a switch or
    // mixing up its value.
    for (int i : SwitchKeyboardOrder()) {
        const OptionSwitch& s = kOptionSwitches[i];
        switches_[i] =
            host.MakeControl(L"BUTTON", s.caption, BS_AUTOCHECKBOX | WS_TABSTOP, kPageX + 25,
                             kFirstSwitchTop + i * kSwitchPitch, 305, 17, idSwitch0 + i);
        AddHint(switches_[i], s.hint, host.PageDpi());
        controls_.push_back(switches_[i]);
    }
    // One row: the size, then the week's first day.
    sizeLabel_ = host.MakeControl(L"STATIC", texts::kSizeCaption, SS_LEFT | SS_NOPREFIX,
                                  kPageX + 25, kChoiceRowTop + 3, 60, 13, idSizeLabel);
    // For a drop-down list the height of 200 includes the opened list, not just the closed field.
    sizeChoice_ = host.MakeControl(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                   kPageX + 88, kChoiceRowTop, 72, 200, idSizeChoice);
    std::vector<std::wstring> sizes;
    // Added in choice order: the list position is the number that SizePercentOfChoice and
    // SizeChoiceOf convert.
    for (int i = 0; i < kSizeChoiceCount; ++i)
        sizes.push_back(texts::Format(texts::kSizeChoice, SizePercentOfChoice(i)));
    FillChoices(sizeChoice_, sizes);
    AddHint(sizeChoice_, texts::kSizeHint.Get(), host.PageDpi());
    weekStartLabel_ = host.MakeControl(L"STATIC", texts::kWeekStartCaption, SS_LEFT | SS_NOPREFIX,
                                       kPageX + 175, kChoiceRowTop + 3, 95, 13, idWeekStartLabel);
    weekStartChoice_ =
        host.MakeControl(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kPageX + 272,
                         kChoiceRowTop, 92, 200, idWeekStartChoice);
    // Sunday is position 0 and Monday 1, which SetValues and ReadValues count on.
    FillChoices(weekStartChoice_, {texts::kWeekdaySunday.Get(), texts::kWeekdayMonday.Get()});
    controls_.push_back(sizeLabel_);
    controls_.push_back(sizeChoice_);
    controls_.push_back(weekStartLabel_);
    controls_.push_back(weekStartChoice_);
    // Below the last switch.
    opacityLabel_ = host.MakeControl(L"STATIC", texts::OpacityCaption(kMaxOpacity).c_str(),
                                     SS_LEFT | SS_NOPREFIX, kPageX + 25, kOpacityLabelTop, 96, 13,
                                     idOpacityLabel);
    opacitySlider_ = host.MakeControl(TRACKBAR_CLASSW, L"",
                                      TBS_HORZ | TBS_AUTOTICKS | TBS_FIXEDLENGTH | WS_TABSTOP,
                                      kPageX + 40, 378, 302, 25, idTrackBar);
    // The range goes first, since the track bar clamps a position to the range it has at that
    // moment.
    SendMessageW(opacitySlider_, TBM_SETRANGE, FALSE, MAKELPARAM(kMinOpacity, kMaxOpacity));
    SendMessageW(opacitySlider_, TBM_SETTICFREQ, 10, 0);
    // Needs the slider and both drop-down lists to exist already.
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

// TBS_FIXEDLENGTH keeps the thumb from following the control's size, so its length is set here for
// each scale. In a drop-down list, index -1 is the closed field and index 0 the height of the
// items; both get the same height, measured from the list's current font.
void OptionsBasicPage::ApplyDpi(int dpi) {
    SendMessageW(opacitySlider_, TBM_SETTHUMBLENGTH, ScaleLength(15, dpi), 0);
    for (HWND list : {sizeChoice_, weekStartChoice_}) {
        const int height = ListItemHeight(
            list, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)), dpi);
        SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
        SendMessageW(list, CB_SETITEMHEIGHT, 0, height);
    }
}

void OptionsBasicPage::SetValues(const OptionValues& v) {
    for (int i = 0; i < kSwitchCount; ++i)
        SendMessageW(switches_[i], BM_SETCHECK, v.switches[i] ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(opacitySlider_, TBM_SETPOS, TRUE, v.opacity);
    SendMessageW(sizeChoice_, CB_SETCURSEL, SizeChoiceOf(v.sizePercent), 0);
    SendMessageW(weekStartChoice_, CB_SETCURSEL, v.weekFromMonday ? 1 : 0, 0);
    UpdateOpacityLabel();
    // The low byte is the virtual key and the three bits above it are Shift, Ctrl and Alt; the
    // mask drops the extended-key flag. Ctrl+Alt+K is 0x64B: 0x4B for K, 6 for the two modifiers.
    SendMessageW(hotkey_, HKM_SETHOTKEY, static_cast<WPARAM>(v.focusHotkey & 0x7FF), 0);
}

void OptionsBasicPage::ReadValues(OptionValues& v) const {
    for (int i = 0; i < kSwitchCount; ++i)
        v.switches[i] = SendMessageW(switches_[i], BM_GETCHECK, 0, 0) == BST_CHECKED;
    v.opacity = static_cast<int>(SendMessageW(opacitySlider_, TBM_GETPOS, 0, 0));
    v.focusHotkey = static_cast<int>(SendMessageW(hotkey_, HKM_GETHOTKEY, 0, 0) & 0x7FF);
    // With nothing selected the answer is -1, and the size in v stays as it came in. The week
    // start has no such case: no selection reads as Sunday.
    const LRESULT size = SendMessageW(sizeChoice_, CB_GETCURSEL, 0, 0);
    if (size >= 0 && size < kSizeChoiceCount) v.sizePercent = SizePercentOfChoice(int(size));
    v.weekFromMonday = SendMessageW(weekStartChoice_, CB_GETCURSEL, 0, 0) == 1;
}

void OptionsBasicPage::UpdateOpacityLabel() {
    const int pos = static_cast<int>(SendMessageW(opacitySlider_, TBM_GETPOS, 0, 0));
    SetWindowTextW(opacityLabel_, texts::OpacityCaption(pos).c_str());
}

} // namespace tulma
