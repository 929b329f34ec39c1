// The seam to what keeps an account's password for the current user
// (Windows' Credential Manager): the program's registry key and files never
// hold it, and it is read only when a request needs it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tulma {

struct AccountLogin {
    std::wstring user;
    std::string password; // UTF-8
};

class CredentialVault {
  public:
    virtual ~CredentialVault() = default;
    // False when the system refused to keep it.
    virtual bool Keep(std::wstring_view accountId, const AccountLogin& login) = 0;
    // None when there is none for the account.
    virtual std::optional<AccountLogin> Read(std::wstring_view accountId) = 0;
    virtual void Forget(std::wstring_view accountId) = 0;
};

} // namespace tulma
