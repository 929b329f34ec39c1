// The about box "프로그램 정보": name, version, notice and the two links.
#pragma once
#include "win32/base/Dialog.h"
#include "win32/base/Font.h"
#include "win32/base/Picture.h"
#include "win32/controls/WinHoverControls.h"

#include <windows.h>

#include <string>

namespace tulma {

// Shown like every dialog (DialogBase); it always closes with IDOK.
class AboutBox : public DialogBase<AboutBox> {
  public:
    explicit AboutBox(AddressOpener& shell);
    static DialogFrame Frame();

    WinLinkLabel& HomePageLink() { return homePageLink_; }
    WinLinkImage& CommunityLink() { return communityLink_; }
    HWND NoticeBox() const { return noticeBox_; }
    HWND OkButton() const { return okButton_; }

    void OnFirstActivation();

  private:
    friend class WindowBase<AboutBox>;
    friend class DialogBase<AboutBox>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void CreateControls();
    HWND InitialFocus() const { return okButton_; }
    // Fonts and pictures at Dpi(), handed to the controls.
    void MakeScaledResources();
    void ApplyDpi();
    void Layout();
    // The notice's font: its designed height, or less where a line would
    // run past the box's right edge (the fallback face is wider).
    void FitNoticeFont();
    void Paint(HDC dc);

    WinLinkLabel homePageLink_;
    WinLinkImage communityLink_;
    HWND noticeBox_ = nullptr;
    HWND okButton_ = nullptr;
    bool activated_ = false;
    GdiFont font_, noticeFont_, nameFont_, versionFont_, rightsFont_, linkFont_;
    WinPicture picture_;
};

// The notice of the about box: twelve lines, the seventh empty.
std::wstring AboutNotice();

void ShowAboutBox(HWND owner, AddressOpener& shell);

} // namespace tulma
