// The seam to what keeps a secret for the current user alone (DPAPI on
// Windows): the program's registry key holds only what it gives back, never
// the secret itself. A private feed's address is such a secret: it grants
// read access to anyone who has it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

class SecretKeeper {
  public:
    virtual ~SecretKeeper() = default;
    // None when the system refuses to keep it.
    virtual std::optional<std::vector<std::uint8_t>> Protect(std::string_view secret) = 0;
    // None for a blob that is damaged or was kept for another user.
    virtual std::optional<std::string> Unprotect(const std::vector<std::uint8_t>& blob) = 0;
};

} // namespace tulma
