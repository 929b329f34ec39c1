// The CalDAV accounts' dialog run over `owner` with the program's state and
// scheduler: discovery on the worker, each account's state line, "지금 새로
// 고침"; after OK the new passwords go to the Credential Manager first,
// then the accounts to the state (which saves them and forgets the
// passwords of those removed).
#pragma once
#include "settings/ProgramState.h"
#include "win32/app/AccountScheduler.h"
#include "win32/dialogs/AccountsDialog.h"

#include <windows.h>

namespace tulma {

bool ShowAccountsDialog(HWND owner, ProgramState& state, CredentialVault& vault,
                        AccountScheduler& scheduler);

// Its pieces: what the dialog asks of the program, and what OK keeps.
AccountsServices AccountsServicesFor(ProgramState& state, AccountScheduler& scheduler);
void KeepAccounts(HWND owner, ProgramState& state, CredentialVault& vault,
                  std::vector<CalendarAccount> accounts,
                  std::map<std::wstring, AccountLogin> logins);

} // namespace tulma
