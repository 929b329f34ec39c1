// The CalDAV accounts' dialog model: the fields checked before discovery,
// the calendars found added as an account (colours the server's or the
// list's), one list line per calendar, the chosen calendar's form, and an
// account removed with its calendars and its password not yet kept.
#include "core/Texts.h"
#include "widget/AccountsPage.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

// Numbers from 0xA0 upwards, none repeated within a test, stand in for a random source. The checks
// that keys and ids differ rest on this.
struct Counter {
    std::uint64_t next = 0xA0;
    std::uint64_t operator()() { return next++; }
};

TEST(AccountsPage, NewAccountFieldsAreCheckedBeforeDiscovery) {
    // The expected messages are fetched with Get() while the table below is built, so the language
    // has to be set before it and stay the same until CheckNew has run.
    texts::SetLanguage(texts::Language::Korean);
    struct Case {
        std::wstring server, user;
        std::string password;
        const wchar_t* problem; // empty: may go
    };
    const Case cases[] = {
        {L"caldav.icloud.com", L"me@icloud.com", "abcd-efgh-ijkl-mnop", L""},
        {L"https://cloud.example.org/remote.php/dav", L"me", "pw", L""},
        {L"http://127.0.0.1:5232/", L"alice", "pw", L""},
        {L"http://cal.example.com/", L"me", "pw", texts::kAccountServerInvalid.Get()},
        {L"", L"me", "pw", texts::kAccountServerInvalid.Get()},
        {L"ftp://cal.example.com/", L"me", "pw", texts::kAccountServerInvalid.Get()},
        {L"caldav.icloud.com", L"", "pw", texts::kAccountWrongPassword.Get()},
        {L"caldav.icloud.com", L"me", "", texts::kAccountWrongPassword.Get()},
    };
    const AccountsPage page({}, Counter{});
    for (const Case& c : cases)
        EXPECT_EQ(page.CheckNew(c.server, c.user, c.password), c.problem) << c.server;
}

TEST(AccountsPage, FoundCalendarsBecomeAnAccountAndAreEditedAndRemovedWithIt) {
    texts::SetLanguage(texts::Language::English);
    AccountsPage page({}, Counter{});
    EXPECT_TRUE(page.ListLines().empty());
    EXPECT_EQ(page.Selected(), -1);
    // Alice's two calendars differ on purpose: one has a colour and may be written, the other has
    // no colour and is read-only. Bob's account below has no home address and a calendar without a
    // name.
    const std::wstring first = page.AddFound(
        L"https://caldav.example.com/", L"https://caldav.example.com/alice/", {L"alice", "pw1"},
        {{L"https://caldav.example.com/alice/work/", L"Work", Colour{0x000080FF}, true},
         {L"https://caldav.example.com/alice/shared/", L"Shared", std::nullopt, false}});
    const std::wstring second =
        page.AddFound(L"https://cloud.example.org/", L"", {L"bob", "pw2"},
                      {{L"https://cloud.example.org/b/", L"", std::nullopt, true}});
    ASSERT_EQ(page.Accounts().size(), 2u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(page.Edited());
    // Lines run on across accounts: 0 and 1 are alice's calendars, 2 is bob's. A selection is
    // therefore a line number, not an index within an account.
    EXPECT_EQ(page.ListLines(),
              (std::vector<std::wstring>{L"Work - alice (https://caldav.example.com/\u2026)",
                                         L"Shared - alice (https://caldav.example.com/\u2026)",
                                         L"(no name) - bob (https://cloud.example.org/\u2026)"}));
    // The new account's first calendar is chosen.
    EXPECT_EQ(page.Selected(), 2);
    const auto& work = page.Accounts()[0].calendars[0];
    EXPECT_EQ(work.colour, 0x000080FFu);
    EXPECT_TRUE(work.writable);
    EXPECT_FALSE(page.Accounts()[0].calendars[1].writable);
    // Keys of calendars and ids of accounts never meet.
    EXPECT_NE(work.key, page.Accounts()[0].calendars[1].key);
    EXPECT_NE(work.key, first);
    // A password just typed is found under its account's id, not under a calendar's key.
    EXPECT_EQ(page.NewLogins().at(second).password, "pw2");

    page.Select(1);
    AccountCalendarForm form = *page.SelectedForm();
    form.enabled = false;
    form.daysOff = true;
    form.reminder = 30;
    page.ChangeSelected(form);
    EXPECT_EQ(page.SelectedForm(), form);
    EXPECT_EQ(page.ListLines()[1], L"Shared - alice (https://caldav.example.com/\u2026) (off)");
    form.reminder = 7; // not a choice: kept as it was
    page.ChangeSelected(form);
    EXPECT_EQ(page.SelectedForm()->reminder, 30);

    // The question names the account and not the chosen calendar, because everything under the
    // account goes.
    EXPECT_NE(page.RemoveQuestion().find(L"alice (https://caldav.example.com/\u2026)"),
              std::wstring::npos);
    // "Shared" is selected, yet "Work" goes with it: three lines become one, and alice's waiting
    // password is dropped too.
    page.RemoveSelectedAccount();
    ASSERT_EQ(page.Accounts().size(), 1u);
    EXPECT_EQ(page.Accounts()[0].id, second);
    EXPECT_EQ(page.NewLogins().count(first), 0u);
    EXPECT_EQ(page.ListLines().size(), 1u);
    // One line is left, so 5 is out of range. That clears the selection instead of keeping the old
    // one, and the form and the question become empty.
    page.Select(5);
    EXPECT_EQ(page.Selected(), -1);
    EXPECT_FALSE(page.SelectedForm());
    EXPECT_TRUE(page.RemoveQuestion().empty());
}

TEST(AccountsPage, SavedAccountsAreNotEditedUntilChanged) {
    CalendarAccount saved;
    saved.id = L"00000000000000A1";
    saved.server = L"https://caldav.example.com/";
    saved.user = L"alice";
    AccountCalendar c;
    c.key = L"00000000000000B1";
    c.name = L"Work";
    saved.calendars = {c};
    AccountsPage page({saved}, Counter{});
    EXPECT_FALSE(page.Edited());
    page.Select(0);
    // Writing back an unchanged form does not count as an edit; removing the account afterwards
    // does.
    page.ChangeSelected(*page.SelectedForm());
    EXPECT_FALSE(page.Edited());
    page.RemoveSelectedAccount();
    EXPECT_TRUE(page.Edited());
}

} // namespace
} // namespace tulma
