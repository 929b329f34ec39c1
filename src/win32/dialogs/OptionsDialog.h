// The options dialog "환경 설정": two pages of controls over the settings
// store, written back only when the user presses "확인". Laid out in 96-dpi
// design units, drawn at its monitor's scale.
#pragma once
#include "widget/OptionsModel.h"
#include "win32/base/Dialog.h"
#include "win32/base/Font.h"
#include "win32/base/Picture.h"

#include <windows.h>

#include <array>
#include <functional>
#include <string>

namespace tulma {

class OptionsDialog : public DialogBase<OptionsDialog> {
  public:
    // Runs the system colour chooser preset to `colour`; false when cancelled.
    using ColourChooser = std::function<bool(HWND owner, COLORREF& colour)>;

    // The Run value is written to or deleted from `runHive` for `exePath`.
    OptionsDialog(SettingsStore& store, RegistryHive& runHive, std::wstring exePath,
                  ColourChooser chooser = {});

    static DialogFrame Frame();

    // The controls, as the user reaches them.
    std::array<HWND, kSwitchCount> switches{};      // in the order of kOptionSwitches
    std::array<HWND, kColourCount> colourButtons{}; // btnAM .. Button1, tag = index + 1
    HWND opacitySlider = nullptr, opacityLabel = nullptr, templateList = nullptr;
    HWND okButton = nullptr, cancelButton = nullptr, defaultsButton = nullptr;
    HWND basicPageButton = nullptr, colourPageButton = nullptr;
    OptionColour SwatchColour(int index) const { return swatches_[index]; }
    int Page() const { return page_; } // 1 or 2
    HFONT DialogFont() const { return font_.Get(); }

    // The handlers, named after their controls.
    void OnFirstActivation();
    void OnOk();
    void RestoreDefaults();
    void ShowBasicPage();
    void ShowColourPage();
    void ChooseColour(int tag);
    void OnTemplateChosen();
    void UpdateOpacityLabel();

  private:
    friend class WindowBase<OptionsDialog>;
    friend class DialogBase<OptionsDialog>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void CreateControls();
    HWND InitialFocus() const { return switches[kEnglish]; }
    // Fonts and pictures at Dpi(); the controls take them.
    void MakeScaledResources();
    void ApplyDpi();
    // The template list draws its items itself, as tall as its font needs.
    int TemplateItemHeight() const;
    void FitTemplateList();
    void DrawTemplateItem(const DRAWITEMSTRUCT& item);
    // A control at a design rectangle, in the dialog's font.
    HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h,
               int id);
    void ShowPage(int page);
    void SetControls(const OptionValues& values);
    OptionValues ReadControls() const;
    void Paint(HDC dc);
    void PaintHeader(HDC dc, int page);
    void DrawButton(const DRAWITEMSTRUCT& item);
    RECT SwatchRect(int index) const;

    SettingsStore& store_;
    RegistryHive& runHive_;
    std::wstring exePath_;
    ColourChooser chooser_;
    bool activated_ = false;
    int page_ = 1;
    ColourSet swatches_{};
    OptionValues shown_; // as last set: the rows without a control keep these
    std::vector<HWND> page1_, page2_, children_;
    GdiFont font_, boldFont_;
    WinPicture pagePictures_[2];
    WinPicture okGlyph_, cancelGlyph_, defaultsGlyph_;
};

// The dialog over the real registry, for the calendar menu; true on OK.
bool ShowOptionsDialog(HWND owner, SettingsStore& store);

} // namespace tulma
