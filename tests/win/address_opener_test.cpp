// The help and community pages opened by the shell. When it cannot open
// them (no browser, a broken association), a warning box says so and gives
// the address, in the user's language, over the window the link was in; a
// page that opens says nothing. The shell's https association is pointed at
// a program that is not there (or at one that is).
#include "core/Addresses.h"
#include "core/Texts.h"
#include "win/TestWindows.h"
#include "win/WidgetWindows.h"
#include "win32/controls/WinHoverControls.h"
#include "win32/dialogs/AboutBox.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tulma {
namespace {

constexpr wchar_t kHttpsCommandKey[] = L"https\\shell\\open\\command";

// The https association (Wine reads the machine's classes only), set for the
// test and put back after it.
struct HttpsAssociation {
    explicit HttpsAssociation(const std::wstring& command) {
        wchar_t old[1024] = {};
        DWORD size = sizeof old;
        hadOld = RegGetValueW(HKEY_CLASSES_ROOT, kHttpsCommandKey, nullptr, RRF_RT_REG_SZ, nullptr,
                              old, &size) == ERROR_SUCCESS;
        oldCommand = old;
        Set(command);
    }
    ~HttpsAssociation() {
        if (hadOld)
            Set(oldCommand);
        else
            RegDeleteKeyValueW(HKEY_CLASSES_ROOT, kHttpsCommandKey, nullptr);
    }
    static void Set(const std::wstring& command) {
        RegSetKeyValueW(HKEY_CLASSES_ROOT, kHttpsCommandKey, nullptr, REG_SZ, command.c_str(),
                        static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    }
    bool hadOld = false;
    std::wstring oldCommand;
};
const std::wstring kMissingBrowser = L"\"C:\\no-such-browser\\browser.exe\" \"%1\"";
const std::wstring kQuietBrowser = L"\"C:\\windows\\system32\\cmd.exe\" /c rem \"%1\"";

struct Box {
    std::wstring text;
    HWND owner;
    LONG style;
};

// The message boxes shown meanwhile, each closed by its OK button.
struct BoxWatcher {
    std::vector<Box> boxes;
    test::DialogAnswerer answerer{
        IDOK, [this](HWND box) {
            wchar_t text[1024] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 1024);
            boxes.push_back({text, GetWindow(box, GW_OWNER), GetWindowLongW(box, GWL_STYLE)});
        }};
};

class AddressOpenerTest : public ::testing::Test {
  protected:
    void TearDown() override { texts::SetLanguage(texts::Language::Korean); }
};

TEST_F(AddressOpenerTest, APageThatCannotOpenSaysSoInTheUsersLanguage) {
    test::WidgetWindows w;
    w.host.Show();
    test::Pump();
    HWND calendar = w.calendar.Handle();
    // Each way a page is opened: the menu's two commands and the about box's
    // two links (a click on each).
    const struct {
        const char* name;
        const wchar_t* address;
        std::function<void(AboutBox&)> open;
        bool inAboutBox;
    } ways[] = {
        {"menu: help", kHelpAddress, [&](AboutBox&) { w.host.RunCommand(CalendarCommand::Help); },
         false},
        {"menu: community", kCommunityAddress,
         [&](AboutBox&) { w.host.RunCommand(CalendarCommand::Community); }, false},
        {"about box: home page", kHomePageAddress,
         [](AboutBox& about) {
             SendMessageW(about.HomePageLink().Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                          MAKELPARAM(5, 5));
             SendMessageW(about.HomePageLink().Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
         },
         true},
        {"about box: community", kCommunityAddress,
         [](AboutBox& about) {
             SendMessageW(about.CommunityLink().Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                          MAKELPARAM(5, 5));
             SendMessageW(about.CommunityLink().Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
         },
         true},
    };
    HttpsAssociation broken(kMissingBrowser);
    for (const texts::Language language : {texts::Language::Korean, texts::Language::English}) {
        texts::SetLanguage(language);
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.name) +
                         (language == texts::Language::English ? " in English" : " in Korean"));
            WinShellOpener shell(calendar);
            AboutBox about(shell);
            if (way.inAboutBox) {
                ASSERT_NE(about.Show(calendar), nullptr);
                SetActiveWindow(about.Handle());
                test::Pump();
            }
            BoxWatcher watcher;
            way.open(about);
            test::Pump();
            ASSERT_EQ(watcher.boxes.size(), 1u) << "the failure says nothing";
            const Box& box = watcher.boxes[0];
            EXPECT_EQ(box.text, texts::FormatIn(language, texts::kAddressNotOpened, way.address));
            EXPECT_NE(box.text.find(way.address), std::wstring::npos);
            EXPECT_EQ(box.owner, way.inAboutBox ? about.Handle() : calendar);
            if (way.inAboutBox) {
                EXPECT_NE(about.Handle(), nullptr) << "the about box stays open";
                EXPECT_TRUE(IsWindowEnabled(about.Handle()));
            }
        }
    }

    // Opened: nothing is said.
    HttpsAssociation quiet(kQuietBrowser);
    BoxWatcher watcher;
    w.host.RunCommand(CalendarCommand::Help);
    test::Pump();
    EXPECT_TRUE(watcher.boxes.empty());
}

} // namespace
} // namespace tulma
