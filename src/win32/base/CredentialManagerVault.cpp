/*
 * Writes, reads back and deletes an account's login with the wincred calls; the three operations
 * find the same record because each builds its name with AccountCredentialTarget. The password is
 * UTF-8 in AccountLogin and UTF-16 in the blob, so Keep and Read convert in opposite directions
 * and wipe their wide copy afterwards.
 */
#include "win32/base/CredentialManagerVault.h"

#include "core/Utf8.h"

#include <windows.h>
#include <wincred.h>

namespace tulma {

std::wstring AccountCredentialTarget(std::wstring_view accountId) {
    return L"TulmaCalendar/account/" + std::wstring(accountId);
}

bool CredentialManagerVault::Keep(std::wstring_view accountId, const AccountLogin& login) {
    std::wstring target = AccountCredentialTarget(accountId);
    // CREDENTIALW takes non-const pointers, hence these local copies, which must live until
    // CredWriteW returns.
    std::wstring user = login.user;
    std::wstring password = FromUtf8(login.password);
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = target.data();
    credential.UserName = user.data();
    // Counted in bytes without a terminator: 8 characters give 16, which Read divides back to 8.
    credential.CredentialBlobSize = static_cast<DWORD>(password.size() * sizeof(wchar_t));
    credential.CredentialBlob = reinterpret_cast<LPBYTE>(password.data());
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    const bool kept = CredWriteW(&credential, 0) != FALSE;
    SecureZeroMemory(password.data(), password.size() * sizeof(wchar_t));
    return kept;
}

std::optional<AccountLogin> CredentialManagerVault::Read(std::wstring_view accountId) {
    const std::wstring target = AccountCredentialTarget(accountId);
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &credential)) return std::nullopt;
    AccountLogin login;
    if (credential->UserName) login.user = credential->UserName;
    std::wstring password(reinterpret_cast<const wchar_t*>(credential->CredentialBlob),
                          credential->CredentialBlobSize / sizeof(wchar_t));
    login.password = ToUtf8(password);
    SecureZeroMemory(password.data(), password.size() * sizeof(wchar_t));
    // The system's buffer holds the password too, so it is wiped while still allocated, before
    // CredFree.
    if (credential->CredentialBlob && credential->CredentialBlobSize)
        SecureZeroMemory(credential->CredentialBlob, credential->CredentialBlobSize);
    CredFree(credential);
    return login;
}

void CredentialManagerVault::Forget(std::wstring_view accountId) {
    CredDeleteW(AccountCredentialTarget(accountId).c_str(), CRED_TYPE_GENERIC, 0);
}

} // namespace tulma
