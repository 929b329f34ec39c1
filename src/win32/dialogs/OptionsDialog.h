// The options dialog "환경 설정": two pages of controls over the settings
// store and a third over the user's own days ("기념일"), written back only
// when the user presses "확인". Laid out in 96-dpi design units, drawn at its
// monitor's scale.
#pragma once
#include "widget/OptionsModel.h"
#include "widget/OwnDaysPage.h"
#include "win32/base/Dialog.h"
#include "win32/base/Font.h"
#include "win32/base/Picture.h"

#include <windows.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tulma {

// What the own days' page asks of the system; each left empty is the real one.
struct OwnDaysServices {
    // The file to export to, asked with a save dialog offering `defaultName`;
    // none when the user cancels.
    std::function<std::optional<std::filesystem::path>(HWND owner, const std::wstring& defaultName)>
        chooseExportFile;
    std::function<LocalDateTime()> localNow, utcNow;
};

class OptionsDialog : public DialogBase<OptionsDialog> {
  public:
    // Runs the system colour chooser preset to `colour`; false when cancelled.
    using ColourChooser = std::function<bool(HWND owner, COLORREF& colour)>;

    // The own days are read from `hive` as the dialog is made and saved to
    // it on OK; the Run value is written to or deleted from it for `exePath`.
    OptionsDialog(SettingsStore& store, RegistryHive& hive, std::wstring exePath,
                  ColourChooser chooser = {}, OwnDaysServices ownDaysServices = {});

    static DialogFrame Frame();

    // The controls, as the user reaches them.
    std::array<HWND, kSwitchCount> switches{};      // in the order of kOptionSwitches
    std::array<HWND, kColourCount> colourButtons{}; // btnAM .. Button1, tag = index + 1
    HWND opacitySlider = nullptr, opacityLabel = nullptr, templateList = nullptr;
    HWND okButton = nullptr, cancelButton = nullptr, defaultsButton = nullptr;
    HWND basicPageButton = nullptr, colourPageButton = nullptr, ownDaysPageButton = nullptr;
    // The own days' page.
    HWND ownDayList = nullptr, addDayButton = nullptr, changeDayButton = nullptr,
         removeDayButton = nullptr, exportButton = nullptr;
    HWND dayNameEdit = nullptr, solarButton = nullptr, lunarButton = nullptr, onceButton = nullptr,
         leapMonthBox = nullptr, yearEdit = nullptr, monthEdit = nullptr, dayEdit = nullptr,
         dayOffBox = nullptr, nextOccurrenceLabel = nullptr;
    HWND reminderChoice = nullptr, reminderTimeEdit = nullptr, holidayReminderBox = nullptr;
    Colour SwatchColour(int index) const { return swatches_[index]; }
    int Page() const { return page_; } // 1, 2 or 3
    HFONT DialogFont() const { return font_.Get(); }
    // The list as edited, and after OK as saved.
    const OwnDaysPage& OwnDays() const { return ownDays_; }

    // The handlers, named after their controls.
    void OnFirstActivation();
    void OnOk();
    void OnCancel();
    void RestoreDefaults();
    void ShowBasicPage();
    void ShowColourPage();
    void ShowOwnDaysPage();
    void ChooseColour(int tag);
    void OnTemplateChosen();
    void UpdateOpacityLabel();
    void OnOwnDayChosen();
    void OnOwnDayKindChosen();
    void AddOwnDay();
    void ChangeOwnDay();
    void RemoveOwnDay();
    void ExportOwnDays();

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
               int id, DWORD exStyle = 0);
    void CreateOwnDaysControls();
    void FitOwnDayList();
    // The list's lines, the selection, the form and the buttons as the page
    // model has them.
    void ShowOwnDays();
    // All but the lines: the selected day's form, its next date, the buttons.
    void ShowSelectedOwnDay();
    void ShowOwnDayForm(const OwnDayForm& form);
    OwnDayForm ReadOwnDayForm() const;
    // The leap choice and the year as the chosen kind allows them.
    void EnableOwnDayFields();
    CivilDate Today() const;
    void ShowPage(int page);
    void SetControls(const OptionValues& values);
    OptionValues ReadControls() const;
    void Paint(HDC dc);
    void PaintHeader(HDC dc, int page);
    void DrawButton(const DRAWITEMSTRUCT& item);
    // 1, 2 or 3 for a page button, else 0.
    int PageOfButton(HWND button) const;
    RECT SwatchRect(int index) const;

    SettingsStore& store_;
    RegistryHive& hive_;
    std::wstring exePath_;
    ColourChooser chooser_;
    OwnDaysServices ownDaysServices_;
    OwnDaysPage ownDays_;
    bool activated_ = false;
    int page_ = 1;
    ColourSet swatches_{};
    std::array<std::vector<HWND>, 3> pages_; // the controls of each page
    std::vector<HWND> children_;
    GdiFont font_, boldFont_;
    WinPicture pagePictures_[3];
    WinPicture okGlyph_, cancelGlyph_, defaultsGlyph_;
};

// The dialog over the real registry, for the calendar menu; true on OK.
bool ShowOptionsDialog(HWND owner, SettingsStore& store);

} // namespace tulma
