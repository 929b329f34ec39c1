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

// Drives a real about box with window messages and checks what it shows, which addresses it opens
// and how it closes. Each box gets a RecordingOpener in place of the shell, so a click on a link
// leaves an entry in a list instead of starting a browser. Most tests show the box without an
// owner, send it messages and call Pump() before looking at the result. The modal test cannot do
// that, since its call returns only after closing, so a timer set beforehand presses the key from
// inside the box's message loop.
class RecordingOpener : public AddressOpener {
  public:
    void Open(std::wstring_view address) override { opened.emplace_back(address); }
    // Owned copies, in the order of the calls, so they stay valid after the caller's view has
    // gone.
    std::vector<std::wstring> opened;
};

// Reads one line of a multi-line edit. An index past the last line copies nothing and gives an
// empty string.
std::wstring Line(HWND edit, int index) {
    // EM_GETLINE reads the buffer's capacity from its first WORD and adds no terminator, so the
    // string is built from the returned count.
    wchar_t buf[256] = {};
    *reinterpret_cast<WORD*>(buf) = 255;
    LRESULT n = SendMessageW(edit, EM_GETLINE, index, reinterpret_cast<LPARAM>(buf));
    return std::wstring(buf, static_cast<size_t>(n));
}

TEST(AboutBox, ShowsNameNoticeAndButtonsAboveOtherWindows) {
    RecordingOpener shell;
    AboutBox about(shell);
    ASSERT_NE(about.Show(nullptr), nullptr);
    Pump();
    HWND box = about.Handle();
    wchar_t caption[64] = {};
    GetWindowTextW(box, caption, 64);
    EXPECT_STREQ(caption, L"프로그램 정보");
    RECT rc;
    GetClientRect(box, &rc);
    EXPECT_EQ(rc.right, 509);
    EXPECT_EQ(rc.bottom, 286);
    EXPECT_TRUE(GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST);

    // The count is of lines as displayed, wrapped ones included, so it depends on the box's width
    // and font as well as the text.
    EXPECT_EQ(SendMessageW(about.NoticeBox(), EM_GETLINECOUNT, 0, 0), 12);
    for (int i = 0; i < 12; ++i) {
        std::wstring line = Line(about.NoticeBox(), i);
        EXPECT_EQ(line.empty(), i == 6) << i;
        EXPECT_EQ(line.find(kHomePageHost) != std::wstring::npos, i == 0 || i == 8) << i;
    }
    EXPECT_TRUE(GetWindowLongW(about.NoticeBox(), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(
        FontHasGlyphs(reinterpret_cast<HFONT>(SendMessageW(about.NoticeBox(), WM_GETFONT, 0, 0)),
                      Line(about.NoticeBox(), 1)));

    EXPECT_TRUE(GetWindowLongW(about.OkButton(), GWL_STYLE) & BS_DEFPUSHBUTTON);
    EXPECT_FALSE(GetWindowLongW(about.OkButton(), GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(about.HomePageLink().Control().Caption(), kHomePageHost);
    EXPECT_EQ(HintOf(about.CommunityLink().Handle()), texts::kCommunityName);
    GetClientRect(about.CommunityLink().Handle(), &rc);
    EXPECT_EQ(rc.right, 161);
    EXPECT_EQ(rc.bottom, 50);
    SaveScreenshot(box, "screenshot-about");
    // The window is gone after this, but the AboutBox object still answers with a null handle and
    // its result.
    SendMessageW(about.OkButton(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(about.Handle(), nullptr);
    EXPECT_EQ(about.ModalResult(), 1);
}

TEST(AboutBox, LinksOpenTheirAddressesAndTheBoxStaysOpen) {
    RecordingOpener shell;
    AboutBox about(shell);
    ASSERT_NE(about.Show(nullptr), nullptr);
    // Client coordinates, x in the low word and y in the high one.
    const LPARAM inside = MAKELPARAM(5, 5);
    struct Step {
        HWND target;
        UINT msg;
        // Blue is the high byte and red the low one, as in a COLORREF.
        Colour homeColour; // the home-page link's caption after the step
    } steps[] = {
        {about.HomePageLink().Handle(), WM_MOUSEMOVE, 0xFF0000},   // blue on hover
        {about.HomePageLink().Handle(), WM_LBUTTONDOWN, 0x0000FF}, // red while pressed
        {about.HomePageLink().Handle(), WM_LBUTTONUP, 0xFF0000},
        {about.HomePageLink().Handle(), WM_MOUSELEAVE, 0x800000}, // navy again
        {about.CommunityLink().Handle(), WM_MOUSEMOVE, 0x800000},
        {about.CommunityLink().Handle(), WM_LBUTTONDOWN, 0x800000},
        {about.CommunityLink().Handle(), WM_LBUTTONUP, 0x800000},
    };
    EXPECT_EQ(about.HomePageLink().Control().FontColour(), 0x800000u);
    for (const Step& s : steps) {
        // The real pointer leaves as well, so its position agrees with the message.
        if (s.msg == WM_MOUSELEAVE) SetCursorPos(0, 0);
        // The wParam tells which buttons are down during the message, so a release carries 0.
        SendMessageW(s.target, s.msg, s.msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, inside);
        Pump();
        EXPECT_EQ(about.HomePageLink().Control().FontColour(), s.homeColour);
    }
    // One entry for each press and release; hovering alone adds none. The result stays 0 while the
    // box is open.
    EXPECT_EQ(shell.opened, (std::vector<std::wstring>{kHomePageAddress, kCommunityAddress}));
    EXPECT_NE(about.Handle(), nullptr);
    EXPECT_EQ(about.ModalResult(), 0);
    for (const std::wstring& a : shell.opened)
        EXPECT_EQ(a.rfind(L"https://", 0), 0u);

    // Enter closes it, through the dialog keyboard interface, from where the
    // focus is when the box opens.
    ASSERT_NE(GetFocus(), nullptr);
    // Built by hand because IsDialogMessageW expects a message as taken from the queue; it turns
    // Enter into a press of the default button.
    MSG msg{GetFocus(), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    if (!IsDialogMessageW(about.Handle(), &msg)) DispatchMessageW(&msg);
    Pump();
    EXPECT_EQ(about.Handle(), nullptr);
}

TEST(AboutBox, TheCloseBoxCloses) {
    RecordingOpener shell;
    AboutBox about(shell);
    ASSERT_NE(about.Show(nullptr), nullptr);
    // The command that the title bar's close button sends.
    SendMessageW(about.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_EQ(about.Handle(), nullptr);
    EXPECT_TRUE(shell.opened.empty());
}

// A timer callback has no parameter for the test's own data, so both values pass through globals.
HWND g_owner;
bool g_ownerWasDisabled;

// Fires inside the modal loop, the one moment at which the owner can be seen disabled. Killing the
// timer first makes it fire once. Enter is posted rather than sent, so the loop fetches it and
// treats it as a dialog key.
void CALLBACK PressEnter(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    g_ownerWasDisabled = !IsWindowEnabled(g_owner);
    if (GetFocus()) PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
}

TEST(AboutBox, ModalBoxClosesWithEnterAndGivesTheOwnerBack) {
    RecordingOpener shell;
    g_owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
    // Must be set before the modal call, which blocks. With no window given, the system picks the
    // id and hands it to the callback.
    SetTimer(nullptr, 0, 50, PressEnter);
    ShowAboutBox(g_owner, shell); // returns only once the box has closed
    EXPECT_TRUE(g_ownerWasDisabled);
    EXPECT_TRUE(IsWindowEnabled(g_owner));
    EXPECT_EQ(FindWindowW(L"AboutBox", nullptr), nullptr);
    DestroyWindow(g_owner);
}

TEST(AboutBox, HelpAddressIsTheCalendarHelpPage) {
    std::wstring help = kHelpAddress;
    // Searching backwards from position 0 can match only there, which makes this a test of the
    // prefix.
    EXPECT_EQ(help.rfind(L"https://", 0), 0u);
    EXPECT_TRUE(help.ends_with(L"helper.asp?program=tulmacalendar"));
}

} // namespace
} // namespace tulma
