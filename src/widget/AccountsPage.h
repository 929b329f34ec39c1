// What the CalDAV accounts' dialog of the 일정 page edits, apart from its
// windows: "계정 추가" (the server's address or host, the user name and the
// app password, checked before discovery is asked), the calendars found
// added as a new account, each account's calendars in one list with the
// chosen one's colour, "쉬는 날로 표시", shown or not and reminder, and an
// account removed with its calendars. The passwords of new accounts stay
// here until OK hands them to the Credential Manager.
#pragma once
#include "core/Geometry.h"
#include "settings/CalendarAccounts.h"
#include "settings/CredentialVault.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tulma {

struct AccountCalendarForm {
    Colour colour = 0;
    bool daysOff = false;
    bool enabled = true;
    int reminder = kNoEventReminder;
    friend bool operator==(const AccountCalendarForm&, const AccountCalendarForm&) = default;
};

// A calendar as discovery found it.
struct FoundCalendar {
    std::wstring address, name;
    std::optional<Colour> colour; // the server's calendar-color
    bool writable = true;
};

class AccountsPage {
  public:
    AccountsPage(std::vector<CalendarAccount> saved, std::function<std::uint64_t()> random);

    const std::vector<CalendarAccount>& Accounts() const { return accounts_; }
    bool Edited() const { return accounts_ != saved_; }
    // "Work - alice (https://caldav.example.com/…)": one line per calendar.
    std::vector<std::wstring> ListLines() const;
    int Selected() const { return selected_; }
    void Select(int line);
    const CalendarAccount* SelectedAccount() const;
    std::optional<AccountCalendarForm> SelectedForm() const;
    void ChangeSelected(const AccountCalendarForm& form);

    // Empty when the fields may go to discovery; else what is wrong with them.
    std::wstring CheckNew(const std::wstring& server, const std::wstring& user,
                          const std::string& password) const;
    // The calendars found, as a new account whose first calendar is selected;
    // its id. A calendar without a colour of its own takes one of the list's.
    std::wstring AddFound(const std::wstring& server, const std::wstring& home, AccountLogin login,
                          const std::vector<FoundCalendar>& calendars);
    // The new accounts' logins, for the vault.
    const std::map<std::wstring, AccountLogin>& NewLogins() const { return logins_; }

    // What to ask before removing the selected calendar's account; empty with none.
    std::wstring RemoveQuestion() const;
    void RemoveSelectedAccount();

  private:
    std::pair<int, int> At(int line) const; // account, calendar; -1 when none
    std::wstring NewId();

    std::vector<CalendarAccount> saved_, accounts_;
    std::function<std::uint64_t()> random_;
    std::map<std::wstring, AccountLogin> logins_;
    int selected_ = -1;
};

} // namespace tulma
