// The about box "등록 정보": name, version, notice and the two links.
#pragma once
#include "win32/base/Font.h"
#include "win32/controls/WinHoverControls.h"
#include "win32/base/Picture.h"

#include <windows.h>

#include <string>

namespace tulma {

class AboutBox {
public:
    explicit AboutBox(AddressOpener& shell);
    ~AboutBox();
    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    // Without a modal loop: the caller's loop drives it; it closes itself.
    HWND Show(HWND owner);
    int ShowModal(HWND owner); // always OK (1)
    HWND Handle() const { return hwnd_; }
    int ModalResult() const { return modalResult_; }

    WinLinkLabel homePageLink;
    WinLinkImage communityLink;
    HWND noticeBox = nullptr;
    HWND okButton = nullptr;

    void OnFirstActivation();

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void Paint(HDC dc);
    void Close();

    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr;
    bool ownerDisabled_ = false;
    bool activated_ = false;
    int modalResult_ = 0;
    WinFont font_, nameFont_, versionFont_, rightsFont_, linkFont_;
    WinPicture picture_;
};

// The notice of the about box: twelve lines, the seventh empty.
std::wstring AboutNotice();

void ShowAboutBox(HWND owner, AddressOpener& shell);

} // namespace tulma
