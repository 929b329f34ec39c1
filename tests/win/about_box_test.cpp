// The about box on the virtual display: its layout and notice, the two links
// opening their addresses through the shell seam, and the ways it closes.
#include "core/Addresses.h"
#include "core/Texts.h"
#include "win32/dialogs/AboutBox.h"
#include "win/TestWindows.h"
#include "win/Screenshot.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace tulma {
namespace {

using test::Pump;

class RecordingOpener : public AddressOpener {
  public:
    void Open(std::wstring_view address) override { opened.emplace_back(address); }
    std::vector<std::wstring> opened;
};

std::wstring Line(HWND edit, int index) {
    wchar_t buf[256] = {};
    *reinterpret_cast<WORD*>(buf) = 255;
    LRESULT n = SendMessageW(edit, EM_GETLINE, index, reinterpret_cast<LPARAM>(buf));
    return std::wstring(buf, static_cast<size_t>(n));
}

TEST(AboutBox, ShowsNameNoticeAndButtonsAboveOtherWindows) {
    RecordingOpener shell;
    AboutBox form(shell);
    ASSERT_NE(form.Show(nullptr), nullptr);
    Pump();
    HWND f = form.Handle();
    wchar_t caption[64] = {};
    GetWindowTextW(f, caption, 64);
    EXPECT_STREQ(caption, L"등록 정보");
    RECT rc;
    GetClientRect(f, &rc);
    EXPECT_EQ(rc.right, 509);
    EXPECT_EQ(rc.bottom, 286);
    EXPECT_TRUE(GetWindowLongW(f, GWL_EXSTYLE) & WS_EX_TOPMOST);

    EXPECT_EQ(SendMessageW(form.noticeBox, EM_GETLINECOUNT, 0, 0), 12);
    for (int i = 0; i < 12; ++i) {
        std::wstring line = Line(form.noticeBox, i);
        EXPECT_EQ(line.empty(), i == 6) << i;
        EXPECT_EQ(line.find(kHomePageHost) != std::wstring::npos, i == 0 || i == 8) << i;
    }
    EXPECT_TRUE(GetWindowLongW(form.noticeBox, GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(
        FontHasGlyphs(reinterpret_cast<HFONT>(SendMessageW(form.noticeBox, WM_GETFONT, 0, 0)),
                      Line(form.noticeBox, 1)));

    EXPECT_TRUE(GetWindowLongW(form.okButton, GWL_STYLE) & BS_DEFPUSHBUTTON);
    EXPECT_FALSE(GetWindowLongW(form.okButton, GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(form.homePageLink.Control().Caption(), kHomePageHost);
    EXPECT_EQ(HintOf(form.communityLink.Handle()), texts::kCommunityName);
    GetClientRect(form.communityLink.Handle(), &rc);
    EXPECT_EQ(rc.right, 161);
    EXPECT_EQ(rc.bottom, 50);
    SaveScreenshot(f, "screenshot-about");
    SendMessageW(form.okButton, BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(form.Handle(), nullptr);
    EXPECT_EQ(form.ModalResult(), 1);
}

TEST(AboutBox, LinksOpenTheirAddressesAndTheBoxStaysOpen) {
    RecordingOpener shell;
    AboutBox form(shell);
    ASSERT_NE(form.Show(nullptr), nullptr);
    const LPARAM inside = MAKELPARAM(5, 5);
    struct Step {
        HWND target;
        UINT msg;
        Colour homeColour; // the home-page link's caption after the step
    } steps[] = {
        {form.homePageLink.Handle(), WM_MOUSEMOVE, 0xFF0000},   // blue on hover
        {form.homePageLink.Handle(), WM_LBUTTONDOWN, 0x0000FF}, // red while pressed
        {form.homePageLink.Handle(), WM_LBUTTONUP, 0xFF0000},
        {form.homePageLink.Handle(), WM_MOUSELEAVE, 0x800000}, // navy again
        {form.communityLink.Handle(), WM_MOUSEMOVE, 0x800000},
        {form.communityLink.Handle(), WM_LBUTTONDOWN, 0x800000},
        {form.communityLink.Handle(), WM_LBUTTONUP, 0x800000},
    };
    EXPECT_EQ(form.homePageLink.Control().FontColour(), 0x800000u);
    for (const Step& s : steps) {
        if (s.msg == WM_MOUSELEAVE) SetCursorPos(0, 0);
        SendMessageW(s.target, s.msg, s.msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, inside);
        Pump();
        EXPECT_EQ(form.homePageLink.Control().FontColour(), s.homeColour);
    }
    EXPECT_EQ(shell.opened, (std::vector<std::wstring>{kHomePageAddress, kCommunityAddress}));
    EXPECT_NE(form.Handle(), nullptr);
    EXPECT_EQ(form.ModalResult(), 0);
    for (const std::wstring& a : shell.opened)
        EXPECT_EQ(a.rfind(L"https://", 0), 0u);

    // Enter closes it, through the dialog keyboard interface, from where the
    // focus is when the box opens.
    ASSERT_NE(GetFocus(), nullptr);
    MSG msg{GetFocus(), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    if (!IsDialogMessageW(form.Handle(), &msg)) DispatchMessageW(&msg);
    Pump();
    EXPECT_EQ(form.Handle(), nullptr);
}

TEST(AboutBox, TheCloseBoxCloses) {
    RecordingOpener shell;
    AboutBox form(shell);
    ASSERT_NE(form.Show(nullptr), nullptr);
    SendMessageW(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_EQ(form.Handle(), nullptr);
    EXPECT_TRUE(shell.opened.empty());
}

HWND g_owner;
bool g_ownerWasDisabled;

void CALLBACK PressEnter(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    g_ownerWasDisabled = !IsWindowEnabled(g_owner);
    if (GetFocus()) PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
}

TEST(AboutBox, ModalBoxClosesWithEnterAndGivesTheOwnerBack) {
    RecordingOpener shell;
    g_owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
    SetTimer(nullptr, 0, 50, PressEnter);
    ShowAboutBox(g_owner, shell); // returns only once the box has closed
    EXPECT_TRUE(g_ownerWasDisabled);
    EXPECT_TRUE(IsWindowEnabled(g_owner));
    EXPECT_EQ(FindWindowW(L"AboutBox", nullptr), nullptr);
    DestroyWindow(g_owner);
}

TEST(AboutBox, HelpAddressIsTheCalendarHelpPage) {
    std::wstring help = kHelpAddress;
    EXPECT_EQ(help.rfind(L"https://", 0), 0u);
    EXPECT_TRUE(help.ends_with(L"helper.asp?program=tulmacalendar"));
}

} // namespace
} // namespace tulma
