// The options dialog "환경 설정": two pages of controls over the settings
// store, a third over the user's own days ("기념일"), written back only
// when the user presses "확인", and a fourth over the calendar subscriptions
// ("일정"), handed back to the caller on "확인". Laid out in 96-dpi design units, drawn at its
// monitor's scale.
#pragma once
#include "widget/OptionsModel.h"
#include "win32/base/Dialog.h"
#include "win32/base/Font.h"
#include "win32/base/Picture.h"
#include "win32/dialogs/OptionsBasicPage.h"
#include "win32/dialogs/OptionsCalendarsPage.h"
#include "win32/dialogs/OptionsColourPage.h"
#include "win32/dialogs/OptionsOwnDaysPage.h"
#include "win32/dialogs/OptionsPage.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tulma {

class OptionsDialog : public DialogBase<OptionsDialog>, private OptionsPageHost {
  public:
    using ColourChooser = OptionsColourPage::ColourChooser;

    // The own days edited are `ownDays`, saved to `hive` on OK; the Run
    // value is written to or deleted from it for `exePath`. The calendars
    // start as `calendarsServices` gives them; after OK the caller reads
    // Calendars() and keeps them.
    OptionsDialog(SettingsStore& store, RegistryHive& hive, StoredOwnDays ownDays,
                  std::wstring exePath, ColourChooser chooser = {},
                  OwnDaysServices ownDaysServices = {}, CalendarsServices calendarsServices = {});

    static DialogFrame Frame();

    // The pages' controls, as the user reaches them.
    OptionsBasicPage& BasicPage() { return basicPage_; }
    OptionsColourPage& ColourPage() { return colourPage_; }
    OptionsOwnDaysPage& DaysPage() { return daysPage_; }
    OptionsCalendarsPage& CalendarsPage() { return calendarsPage_; }
    HWND PageButton(OptionsPage page) const { return pageButtons_[Index(page)]; }
    HWND OkButton() const { return okButton_; }
    HWND CancelButton() const { return cancelButton_; }
    HWND DefaultsButton() const { return defaultsButton_; }
    OptionsPage Page() const { return page_; }
    HFONT DialogFont() const { return font_.Get(); }
    // The list as edited, and after OK as saved.
    const OwnDaysPage& OwnDays() const { return daysPage_.OwnDays(); }
    // The subscriptions as edited; what OK hands back.
    const std::vector<CalendarSubscription>& Calendars() const {
        return calendarsPage_.Calendars().Calendars();
    }
    bool CalendarsEdited() const { return calendarsPage_.Calendars().Edited(); }

    // The handlers, named after their controls.
    void OnFirstActivation();
    void OnOk();
    void OnCancel();
    void RestoreDefaults();
    void ShowBasicPage();
    void ShowColourPage();
    void ShowOwnDaysPage();
    void ShowCalendarsPage();
    // The next page (or with a negative step the one before), as Ctrl+Tab
    // and Ctrl+PageDown (Ctrl+Shift+Tab and Ctrl+PageUp) turn them; the
    // focus goes along, to the page's button or its first control.
    void TurnPage(int step);
    // The command Enter gives now: the focused push button's, in the own
    // days' or the calendars' form "추가" or "변경", otherwise "확인".
    int EnterCommand() const;
    // The button drawn as the default one: EnterCommand()'s, as of the last
    // move of the focus.
    int DefaultCommand() const { return defaultCommand_; }

  private:
    friend class WindowBase<OptionsDialog>;
    friend class DialogBase<OptionsDialog>;
    static constexpr std::size_t Index(OptionsPage page) { return static_cast<std::size_t>(page); }
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    bool TranslateKey(const MSG& msg);
    // The dialog manager's move of the focus (the arrow keys); onto a page
    // button it shows that page.
    void MoveFocus(WPARAM wp, LPARAM lp);
    HWND FirstControlOf(OptionsPage page) const;
    // After the focus moved: the button Enter presses is drawn as the default.
    void ShowDefaultButton();
    void ShowDefaultButtonSoon();
    bool OnCommand(int id, int code);
    void CreateControls();
    HWND InitialFocus() const { return basicPage_.SwitchBox(&UserSettings::english); }
    // Fonts and pictures at Dpi(); the controls take them.
    void MakeScaledResources();
    void ApplyDpi();
    HWND MakeControl(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w,
                     int h, int id, DWORD exStyle = 0) override;
    HWND PageOwner() const override { return hwnd_; }
    int PageDpi() const override { return Dpi(); }
    HFONT PageFont() const override { return font_.Get(); }
    const std::vector<HWND>& ControlsOf(OptionsPage page) const;
    void ShowPage(OptionsPage page);
    void SetControls(const OptionValues& values);
    OptionValues ReadControls() const;
    void Paint(HDC dc);
    void DrawButton(const DRAWITEMSTRUCT& item);
    std::optional<OptionsPage> PageOfButton(HWND button) const;

    SettingsStore& store_;
    RegistryHive& hive_;
    std::wstring exePath_;
    OptionsBasicPage basicPage_;
    OptionsColourPage colourPage_;
    OptionsOwnDaysPage daysPage_;
    OptionsCalendarsPage calendarsPage_;
    bool activated_ = false;
    int defaultCommand_ = IDOK;
    bool defaultButtonPending_ = false;
    OptionsPage page_ = OptionsPage::Basic;
    std::array<HWND, std::size(kOptionsPages)> pageButtons_{};
    HWND okButton_ = nullptr, cancelButton_ = nullptr, defaultsButton_ = nullptr;
    std::vector<HWND> children_;
    GdiFont font_, boldFont_;
    std::array<WinPicture, std::size(kOptionsPages)> pagePictures_;
    WinPicture okGlyph_, cancelGlyph_, defaultsGlyph_;
};

// The dialog over the state's registry; true on OK, the state then told.
// `openAccounts` opens the CalDAV accounts' dialog from the 일정 page; none: no such button.
bool ShowOptionsDialog(HWND owner, ProgramState& state,
                       std::function<void(HWND owner)> openAccounts = {});

} // namespace tulma
