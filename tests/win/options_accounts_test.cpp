// The CalDAV accounts' dialog of the 일정 page, driven with real controls
// against Debian's radicale and the feed server (no CalDAV) on 127.0.0.1,
// in both languages: a wrong password and a server that is no CalDAV one
// said in words; the right one lists the calendar found, its form edited;
// OK keeps the password in the Credential Manager and the account in the
// state; removing the account forgets the password.
#include "core/Texts.h"
#include "support/MemoryHive.h"
#include "support/NoWindow.h"
#include "win/CalDavServer.h"
#include "win/RunningProgram.h"
#include "win/Screenshot.h"
#include "win/TestWindows.h"
#include "win32/app/AccountsDialogRunner.h"
#include "win32/base/CredentialManagerVault.h"
#include "win32/base/DpapiSecretKeeper.h"

#include <gtest/gtest.h>

#include <ctime>

namespace tulma {
namespace {

// Puts the accounts' dialog on top of a real program state, scheduler and password vault, and
// works its controls by window messages. The fixture starts both servers and builds the state
// before the scheduler; Find fills the form, presses the button and returns the dialog's own
// message. The test first runs the failing cases, each in a dialog of its own, then one that
// succeeds. What that dialog found goes to KeepAccounts, and the vault, the hive and the scheduler
// are checked after that call.
std::wstring TextOf(HWND w) {
    wchar_t text[512] = {};
    GetWindowTextW(w, text, 512);
    return text;
}

void Type(HWND edit, const std::string& text) {
    // Each char widens to one wchar_t, so the text has to be ASCII: a UTF-8 character of two bytes
    // would arrive as two characters.
    SetWindowTextW(edit, std::wstring(text.begin(), text.end()).c_str());
}

struct AccountsDialogTest : ::testing::Test {
    CalDavServer radicale;
    FeedServer web;
    MemoryHive hive;
    NoWindow window;
    DpapiSecretKeeper keeper;
    CredentialManagerVault vault;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<AccountScheduler> scheduler;
    std::filesystem::path folder;

    void SetUp() override {
        radicale.Start("radicale");
        // A fatal failure inside Start ends Start alone, so SetUp has to look for it and leave by
        // itself; state and scheduler are null then.
        if (HasFatalFailure()) return;
        web.Start();
        if (HasFatalFailure()) return;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder.
        folder = std::filesystem::path(temp) /
                 (L"tulma-accounts-dialog-" + std::to_wstring(GetCurrentProcessId()));
        state = std::make_unique<ProgramState>(hive, window, nullptr, &keeper);
        state->SetCredentialVault(&vault);
        state->Load(0, false);
        FetchTimeouts t;
        t.resolve = t.connect = t.send = t.receive = t.overall = 5000;
        scheduler = std::make_unique<AccountScheduler>(
            *state, vault, folder, [] { return static_cast<FeedSeconds>(std::time(nullptr)); }, t);
    }
    void TearDown() override {
        // The scheduler was built on *state and vault, so it goes before the accounts are read and
        // their passwords dropped.
        scheduler.reset();
        // Credentials outlive the process, so what a test that stopped halfway left in the vault
        // is dropped here. state is null when SetUp returned early; the empty vector then makes
        // the loop do nothing.
        for (const CalendarAccount& a : state ? state->Accounts() : std::vector<CalendarAccount>{})
            vault.Forget(a.id);
        radicale.Stop();
        web.Stop();
        std::error_code e;
        std::filesystem::remove_all(folder, e);
        texts::SetLanguage(texts::Language::Korean);
    }
    // Types the fields, presses "계정 추가" and waits for what it came to.
    std::wstring Find(AccountsDialog& dialog, const std::string& server,
                      const std::string& password) {
        Type(dialog.ServerEdit(), server);
        Type(dialog.UserEdit(), radicale.User());
        Type(dialog.PasswordEdit(), password);
        test::Click(dialog.FindButton());
        // The button being enabled again is the sign that the search has ended, so the message is
        // read after this wait. EXPECT, because gtest's ASSERT macros need a function returning
        // void.
        EXPECT_TRUE(test::WaitUntil([&] { return IsWindowEnabled(dialog.FindButton()); }, 30000));
        return TextOf(dialog.Problem());
    }
};

TEST_F(AccountsDialogTest, TroublesInWordsThenAnAccountKeptWithItsPasswordInWindows) {
    const std::string host = "127.0.0.1:" + std::to_string(radicale.Port("http"));
    const std::string web_host = "http://127.0.0.1:" + std::to_string(web.Port("http")) + "/";
    struct Case {
        texts::Language language;
        std::string server, password;
        const texts::Text* said;
    };
    const Case troubles[] = {
        {texts::Language::Korean, "http://" + host, "wrong", &texts::kAccountWrongPassword},
        {texts::Language::English, "http://" + host, "wrong", &texts::kAccountWrongPassword},
        {texts::Language::Korean, web_host, "pw", &texts::kAccountNotCalDav},
        {texts::Language::English, web_host, "pw", &texts::kAccountNotCalDav},
        {texts::Language::Korean, "http://cal.example.com/", "pw", &texts::kAccountServerInvalid},
    };
    for (const Case& c : troubles) {
        texts::SetLanguage(c.language);
        SCOPED_TRACE(c.server);
        AccountsDialog dialog(AccountsServicesFor(*state, *scheduler));
        ASSERT_TRUE(dialog.Show(nullptr));
        // said->Get() is compared in the language set above, so the same entry is checked once in
        // Korean and once in English.
        EXPECT_EQ(Find(dialog, c.server, c.password), c.said->Get());
        EXPECT_TRUE(dialog.Page().Accounts().empty());
        test::Click(dialog.CancelButton());
    }

    texts::SetLanguage(texts::Language::Korean);
    AccountsDialog dialog(AccountsServicesFor(*state, *scheduler));
    ASSERT_TRUE(dialog.Show(nullptr));
    EXPECT_EQ(Find(dialog, "http://" + host, radicale.Password()),
              texts::Format(texts::kAccountFound, 1));
    EXPECT_TRUE(TextOf(dialog.PasswordEdit()).empty()) << "the password stays in the field";
    ASSERT_EQ(SendMessageW(dialog.CalendarList(), LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(dialog.CalendarList(), LB_GETCURSEL, 0, 0), 0);
    test::Click(dialog.DaysOffBox());
    SaveScreenshot(dialog.Handle(), "screenshot-account-dialog");
    ASSERT_EQ(dialog.Page().Accounts().size(), 1u);
    const CalendarAccount found = dialog.Page().Accounts()[0];
    EXPECT_TRUE(found.calendars[0].daysOff);
    EXPECT_EQ(found.calendars[0].name, L"Work");
    EXPECT_EQ(found.calendars[0].colour, 0x000080FFu); // the server's calendar-color
    EXPECT_FALSE(found.home.empty());
    // The logins, like the copy in found, are taken before OK is pressed, so nothing is read from
    // the dialog's page once it has been told to close.
    auto logins = dialog.Page().NewLogins();
    test::Click(dialog.OkButton());

    KeepAccounts(nullptr, *state, vault, {found}, logins);
    ASSERT_EQ(state->Accounts().size(), 1u);
    const auto kept = vault.Read(found.id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->password, radicale.Password());
    // Stored: reading the hive again finds the account, without its password.
    const AccountsLoad load = LoadAccounts(hive, keeper);
    ASSERT_EQ(load.accounts.size(), 1u);
    EXPECT_EQ(load.accounts[0].user, L"alice");
    // Its state line once synced.
    EXPECT_TRUE(test::WaitUntil(
        [&] {
            // Status gives a pointer that may be null, so it is tested before lastSuccess is read.
            const AccountStatus* s = scheduler->Status(found.id);
            return s && s->state.lastSuccess;
        },
        30000));
    EXPECT_NE(scheduler->StatusText(found.id).find(L"새로 고침"), std::wstring::npos)
        << scheduler->StatusText(found.id).size();

    // Removed: its password goes with it.
    KeepAccounts(nullptr, *state, vault, {}, {});
    EXPECT_FALSE(vault.Read(found.id));
}

} // namespace
} // namespace tulma
