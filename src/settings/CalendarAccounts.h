// The user's CalDAV accounts in the registry, beside the subscriptions:
//
// Value "Accounts" of HKEY_CURRENT_USER\Software\TulmaCalendar\Calendars,
// lines separated by LF:
//   TulmaCalendar accounts 1
//   A<TAB><account id>
//   C<TAB><account id><TAB><calendar key><TAB><name><TAB>RRGGBB<TAB><days off>
//       <TAB><on><TAB><reminder><TAB><writable>
// ids and keys: 16 hex digits; the flags 1 or 0; reminder as the
// subscriptions'. The addresses (the server typed, the calendar home, each
// calendar's) and the user name are kept by the SecretKeeper (DPAPI) in the
// value "Account <id>"; the password is the CredentialVault's alone. A line
// that cannot be read is kept and written back as it was.
#pragma once
#include "core/Geometry.h"
#include "settings/CalendarSubscriptions.h"
#include "settings/RegistryHive.h"
#include "settings/SecretKeeper.h"

#include <string>
#include <vector>

namespace tulma {

inline constexpr wchar_t kAccountsValue[] = L"Accounts";

struct AccountCalendar {
    std::wstring key;     // names its copy on the disk and its events' source
    std::wstring address; // https://host/path/ of the collection
    std::wstring name;    // the server's display name
    Colour colour = 0x00D77800;
    bool daysOff = false;
    bool enabled = true;
    int reminder = kNoEventReminder;
    bool writable = true;
    friend bool operator==(const AccountCalendar&, const AccountCalendar&) = default;
};

struct CalendarAccount {
    std::wstring id;
    std::wstring server; // the address discovery began at
    std::wstring home;   // the calendar-home-set found
    std::wstring user;
    std::vector<AccountCalendar> calendars;
    friend bool operator==(const CalendarAccount&, const CalendarAccount&) = default;
};

struct AccountsLoad {
    std::vector<CalendarAccount> accounts;
    std::vector<std::wstring> unreadLines;
    HiveStatus status = HiveStatus::Ok;
};

AccountsLoad LoadAccounts(RegistryHive& hive, SecretKeeper& keeper);
// The secrets of each account first, then the list, then the secrets of
// accounts no longer listed go; the first failure stops it.
HiveStatus SaveAccounts(RegistryHive& hive, SecretKeeper& keeper,
                        const std::vector<CalendarAccount>& accounts,
                        const std::vector<std::wstring>& unreadLines = {});

} // namespace tulma
