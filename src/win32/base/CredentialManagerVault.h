// Accounts' passwords in Windows' Credential Manager: one generic
// credential per account ("TulmaCalendar/account/<id>"), kept for this
// user on this computer, its blob the password in UTF-16 as Windows' own
// tools write it.
#pragma once
#include "settings/CredentialVault.h"

namespace tulma {

std::wstring AccountCredentialTarget(std::wstring_view accountId);

class CredentialManagerVault : public CredentialVault {
  public:
    bool Keep(std::wstring_view accountId, const AccountLogin& login) override;
    std::optional<AccountLogin> Read(std::wstring_view accountId) override;
    void Forget(std::wstring_view accountId) override;
};

} // namespace tulma
