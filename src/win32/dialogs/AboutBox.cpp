/*
 * Runs the modal about dialog and paints what is not a control: the panel's edge, the picture and
 * three captions. Coordinates are written unscaled and pass through Scale. Fonts and pictures come
 * from MakeScaledResources, and the controls borrow the font handles, so making new ones must be
 * followed by handing them out, as ApplyDpi does. The notice's font is kept apart from these,
 * because it depends on the width of the edit control and is fitted by FitNoticeFont.
 */
#include "win32/dialogs/AboutBox.h"

#include "core/Addresses.h"
#include "core/Texts.h"
#include "widget/TextLines.h"
#include "win32/base/WinRect.h"
#include "win32/dialogs/DialogArt.h"

#include "tulma_version.h"

#include <commctrl.h>

namespace tulma {

namespace {

constexpr wchar_t kClassName[] = L"AboutBox";
constexpr int kClientWidth = 509, kClientHeight = 286;
// The sunken panel around the name, the notice and the home-page link.
constexpr int kPanelX = 4, kPanelY = 4;
constexpr Colour kNavy = 0x800000;
constexpr wchar_t kVersionLabel[] = L"v" TULMA_VERSION_TEXT;

} // namespace

// The edit control and the measuring in FitNoticeFont both take the text from here, so the font is
// fitted to what is shown.
std::wstring AboutNotice() {
    return texts::Format(texts::kAboutNotice, kHomePageHost);
}

AboutBox::AboutBox(AddressOpener& shell) : homePageLink_(shell, kNavy), communityLink_(shell) {}

namespace {

FontSpec UiFace(int height) {
    return FontSpec{L"굴림", height, false, false, false, HANGUL_CHARSET};
}

} // namespace

void AboutBox::MakeScaledResources() {
    font_ = CreateFontFor(UiFace(Scale(12)), texts::kOk + std::wstring(texts::kAboutCaption));
    nameFont_ =
        CreateFontFor(FontSpec{L"Comic Sans MS", Scale(29), true, true}, texts::kProgramName);
    versionFont_ = CreateFontFor(FontSpec{L"MS Sans Serif", Scale(13), true}, kVersionLabel);
    rightsFont_ = CreateFontFor(FontSpec{L"MS Sans Serif", Scale(13)}, texts::kRights);
    linkFont_ =
        CreateFontFor(FontSpec{L"MS Sans Serif", Scale(11), true, false, true}, kHomePageHost);
    picture_ = AboutPicture(Dpi());
}

void AboutBox::FitNoticeFont() {
    if (!noticeBox_) return;
    const std::wstring notice = AboutNotice();
    RECT client{};
    GetClientRect(noticeBox_, &client);
    const LRESULT margins = SendMessageW(noticeBox_, EM_GETMARGINS, 0, 0);
    // The caret stands after the last character.
    const int room = client.right - LOWORD(margins) - HIWORD(margins) - Scale(2);
    std::vector<std::wstring> lines;
    // The bound includes size(), so a last line that is empty still counts. "a\r\nb" gives "a" and
    // "b": start goes 0, 3, 5, and 5 is past the size of 4. A '\r' left in would be measured with
    // its line.
    for (size_t start = 0; start <= notice.size();) {
        size_t end = notice.find(L'\n', start);
        if (end == std::wstring::npos) end = notice.size();
        std::wstring line = notice.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    WindowDC dc(noticeBox_);
    const int designed = Scale(12);
    // Tries 12, 11, 10 and 9 pixels at 96 DPI, or 18 down to 13 at 144 (18 * 3 / 4 in whole
    // numbers), and stops at the first height whose widest line fits.
    for (int height = designed; height >= designed * 3 / 4; --height) {
        GdiFont font = CreateFontFor(UiFace(height), notice);
        SelectGuard selected(dc.Get(), font.Get());
        const int widest = WidestLine(lines, [&dc](std::wstring_view s) {
            SIZE size{};
            GetTextExtentPoint32W(dc.Get(), s.data(), static_cast<int>(s.size()), &size);
            return static_cast<int>(size.cx);
        });
        // Stored before the test, so when no height fits the smallest one stays.
        noticeFont_ = std::move(font);
        if (widest <= room) break;
    }
    SendMessageW(noticeBox_, WM_SETFONT, reinterpret_cast<WPARAM>(noticeFont_.Get()), TRUE);
}

// The notice is left out here: its font depends on the new width of its box, which Layout sees
// once the controls have moved.
void AboutBox::ApplyDpi() {
    MakeScaledResources();
    SendMessageW(okButton_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    homePageLink_.SetFont(linkFont_.Get());
    communityLink_.AdoptDpi(Dpi());
    communityLink_.SetPictures(CommunityPicture(Dpi()));
    homePageLink_.AdoptDpi(Dpi());
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// After the controls moved: the notice's font fits its new width.
void AboutBox::Layout() {
    FitNoticeFont();
}

DialogFrame AboutBox::Frame() {
    return {kClassName, texts::kAboutCaption, kClientWidth, kClientHeight,
            WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT};
}

void AboutBox::CreateControls() {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    MakeScaledResources();

    const Rect noticeRect{kPanelX + 118, kPanelY + 56, kPanelX + 118 + 377, kPanelY + 56 + 121};
    const Rect notice = Scale(noticeRect);
    // ES_AUTOHSCROLL keeps the lines from wrapping and there is no horizontal bar, so a line too
    // wide for the box would run out of sight; that is why FitNoticeFont follows.
    noticeBox_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", AboutNotice().c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE |
                                     ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                                 notice.left, notice.top, notice.right - notice.left,
                                 notice.bottom - notice.top, hwnd_, nullptr, inst, nullptr);
    PlaceChild(noticeBox_, noticeRect);
    FitNoticeFont();

    const Rect linkRect{kPanelX + 238, kPanelY + 197, kPanelX + 238 + 137, kPanelY + 197 + 13};
    const Rect link = Scale(linkRect);
    homePageLink_.Create(hwnd_, link.left, link.top, link.right - link.left, link.bottom - link.top,
                         kHomePageHost, linkFont_.Get(), DT_CENTER);
    PlaceChild(homePageLink_.Handle(), linkRect);
    homePageLink_.Link().SetURL(kHomePageAddress);

    // Sized to its picture.
    const Rect community = Scale(Rect{4, 232, 4 + 161, 232 + 50});
    communityLink_.Create(hwnd_, community.left, community.top, CommunityPicture(Dpi()));
    PlaceChild(communityLink_.Handle(), Rect{4, 232, 4 + 161, 232 + 50});
    communityLink_.Link().SetURL(kCommunityAddress);
    communityLink_.SetHint(texts::kCommunityName);

    // The default button; Tab passes it by.
    const Rect okRect{289, 256, 289 + 72, 256 + 26};
    const Rect ok = Scale(okRect);
    // For a child window the menu argument is its id, so a click arrives as WM_COMMAND with IDOK.
    okButton_ = CreateWindowExW(0, L"BUTTON", texts::kOk, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                                ok.left, ok.top, ok.right - ok.left, ok.bottom - ok.top, hwnd_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), inst, nullptr);
    PlaceChild(okButton_, okRect);
    SendMessageW(okButton_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
}

void AboutBox::OnFirstActivation() {
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT AboutBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ACTIVATE:
        if (FirstActivation(wp, activated_)) OnFirstActivation();
        break;
    case WM_COMMAND:
        // Esc reaches a dialog as IDCANCEL; it, the button and the close box all end with the same
        // result, IDOK.
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
            Close(IDOK);
            return 0;
        }
        break;
    case DM_GETDEFID:
        // Tells the dialog manager which button Enter presses: the id in the low word, and in the
        // high word the flag that there is one.
        return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CLOSE:
        Close(IDOK);
        return 0;
    case WM_CTLCOLORSTATIC: // the read-only notice keeps a white page
        // A read-only edit control asks for its colours with this message, not WM_CTLCOLOREDIT.
        // The brush fills the empty page and the background colour goes behind the letters, so
        // both are set.
        if (reinterpret_cast<HWND>(lp) == noticeBox_) {
            SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case WM_PAINT: {
        PaintDC dc(hwnd_);
        Paint(dc.Get());
        return 0;
    }
    default:
        break;
    }
    return DefaultHandling(msg, wp, lp);
}

void AboutBox::Paint(HDC dc) {
    RECT panel = ToWinRect(Scale(Rect{kPanelX, kPanelY, kPanelX + 501, kPanelY + 226}));
    DrawEdge(dc, &panel, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT);
    picture_.Draw(dc, Scale(kPanelX + 12), Scale(kPanelY + 12));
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
        // Moved by the panel's origin before scaling, so that offset grows too: at 144 DPI the top
        // 12 becomes (12 + 4) * 1.5 = 24, not 12 * 1.5 + 4 = 22.
        OffsetRect(&c.box, kPanelX, kPanelY);
        c.box = ToWinRect(Scale(ToRect(c.box)));
        SelectGuard selected(dc, c.font);
        SetTextColor(dc, c.colour);
        // With DT_NOCLIP a caption wider than its box, say in a substitute face, runs over the
        // edge and is not cut off.
        DrawTextW(dc, c.text, -1, &c.box, c.format | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
}

// The dialog object lives for this call only; both links are built on shell, which must last until
// the dialog has closed.
void ShowAboutBox(HWND owner, AddressOpener& shell) {
    AboutBox about(shell);
    about.ShowModal(owner);
}

} // namespace tulma
