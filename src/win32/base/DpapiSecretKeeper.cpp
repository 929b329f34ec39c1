#include "win32/base/DpapiSecretKeeper.h"

#include <windows.h>

#include <dpapi.h>

namespace tulma {
namespace {

// Ties the blobs to this use: another program of the same user calling
// CryptUnprotectData without it gets nothing.
constexpr char kEntropy[] = "Tulma Calendar: a calendar's address";

DATA_BLOB Blob(const void* data, std::size_t size) {
    return {static_cast<DWORD>(size), static_cast<BYTE*>(const_cast<void*>(data))};
}

// The system's output, copied out and freed, and wiped where it held the secret.
std::vector<std::uint8_t> Taken(DATA_BLOB& out) {
    std::vector<std::uint8_t> bytes(out.pbData, out.pbData + out.cbData);
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return bytes;
}

} // namespace

std::optional<std::vector<std::uint8_t>> DpapiSecretKeeper::Protect(std::string_view secret) {
    if (secret.size() > 0x100000) return std::nullopt;
    DATA_BLOB in = Blob(secret.data(), secret.size());
    DATA_BLOB entropy = Blob(kEntropy, sizeof kEntropy - 1);
    DATA_BLOB out{};
    if (!CryptProtectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out))
        return std::nullopt;
    return Taken(out);
}

std::optional<std::string> DpapiSecretKeeper::Unprotect(const std::vector<std::uint8_t>& blob) {
    if (blob.empty() || blob.size() > 0x200000) return std::nullopt;
    DATA_BLOB in = Blob(blob.data(), blob.size());
    DATA_BLOB entropy = Blob(kEntropy, sizeof kEntropy - 1);
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out))
        return std::nullopt;
    std::vector<std::uint8_t> plain = Taken(out);
    std::string secret(plain.begin(), plain.end());
    SecureZeroMemory(plain.data(), plain.size());
    return secret;
}

} // namespace tulma
