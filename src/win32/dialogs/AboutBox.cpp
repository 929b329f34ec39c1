#include "win32/dialogs/AboutBox.h"

#include "core/Addresses.h"
#include "core/Texts.h"
#include "win32/dialogs/DialogArt.h"

#include "tulma_version.h"

#include <commctrl.h>

namespace tulma {

namespace {

constexpr wchar_t kClassName[] = L"AboutBox";
constexpr int kClientWidth = 509, kClientHeight = 286;
constexpr int kPanelX = 4, kPanelY = 4; // Panel2 holds the name, the notice and the home-page link
constexpr Color kNavy = 0x800000;
constexpr wchar_t kVersionLabel[] = L"v" TULMA_VERSION_TEXT;

} // namespace

std::wstring AboutNotice() {
    return texts::AboutNotice(kHomePageHost);
}

AboutBox::AboutBox(AddressOpener& shell) : homePageLink(shell, kNavy), communityLink(shell) {
    font_ = CreateFontFor(FontSpec{L"굴림", 12, false, false, false, HANGUL_CHARSET},
                          AboutNotice() + texts::kOk + texts::kAboutCaption);
    nameFont_ = CreateFontFor(FontSpec{L"Comic Sans MS", 29, true, true}, texts::kProgramName);
    versionFont_ = CreateFontFor(FontSpec{L"MS Sans Serif", 13, true}, kVersionLabel);
    rightsFont_ = CreateFontFor(FontSpec{L"MS Sans Serif", 13}, texts::kRights);
    linkFont_ = CreateFontFor(FontSpec{L"MS Sans Serif", 11, true, false, true}, kHomePageHost);
    picture_ = AboutPicture();
}

DialogFrame AboutBox::Frame() {
    return {kClassName, texts::kAboutCaption, kClientWidth, kClientHeight,
            WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT};
}

void AboutBox::CreateControls() {
    HINSTANCE inst = GetModuleHandleW(nullptr);

    noticeBox =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", AboutNotice().c_str(),
                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE |
                            ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                        kPanelX + 118, kPanelY + 56, 377, 121, hwnd_, nullptr, inst, nullptr);
    SendMessageW(noticeBox, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);

    homePageLink.Create(hwnd_, kPanelX + 238, kPanelY + 197, 137, 13, kHomePageHost,
                        linkFont_.Get(), DT_CENTER);
    homePageLink.Link().SetURL(kHomePageAddress);

    communityLink.Create(hwnd_, 4, 232, CommunityPicture());
    communityLink.Link().SetURL(kCommunityAddress);
    communityLink.SetHint(texts::kCommunityName);

    // The default button; Tab passes it by.
    okButton = CreateWindowExW(0, L"BUTTON", texts::kOk, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                               289, 256, 72, 26, hwnd_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), inst, nullptr);
    SendMessageW(okButton, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
}

void AboutBox::OnFirstActivation() {
    if (activated_) return;
    activated_ = true;
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT AboutBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE) OnFirstActivation();
        break;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
            Close(IDOK);
            return 0;
        }
        break;
    case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CLOSE:
        Close(IDOK);
        return 0;
    case WM_CTLCOLORSTATIC: // the read-only notice keeps a white page
        if (reinterpret_cast<HWND>(lp) == noticeBox) {
            SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        Paint(dc);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    default:
        break;
    }
    return DefaultHandling(msg, wp, lp);
}

void AboutBox::Paint(HDC dc) {
    RECT panel{kPanelX, kPanelY, kPanelX + 501, kPanelY + 226};
    DrawEdge(dc, &panel, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT);
    picture_.Draw(dc, kPanelX + 12, kPanelY + 12, 100, 200);
    SetBkMode(dc, TRANSPARENT);
    struct Caption {
        const wchar_t* text;
        HFONT font;
        COLORREF colour;
        RECT box;
        UINT format;
    } captions[] = {
        {texts::kProgramName,
         nameFont_.Get(),
         RGB(255, 0, 0),
         {157, 12, 157 + 234, 12 + 40},
         DT_CENTER},
        {kVersionLabel,
         versionFont_.Get(),
         GetSysColor(COLOR_WINDOWTEXT),
         {399, 32, 399 + 37, 32 + 16},
         DT_LEFT},
        {texts::kRights,
         rightsFont_.Get(),
         GetSysColor(COLOR_WINDOWTEXT),
         {220, 180, 220 + 173, 180 + 16},
         DT_CENTER},
    };
    for (Caption& c : captions) {
        OffsetRect(&c.box, kPanelX, kPanelY);
        SelectGuard selected(dc, c.font);
        SetTextColor(dc, c.colour);
        DrawTextW(dc, c.text, -1, &c.box, c.format | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
}

void ShowAboutBox(HWND owner, AddressOpener& shell) {
    AboutBox form(shell);
    form.ShowModal(owner);
}

} // namespace tulma
