// Secrets kept by Windows for the current user (DPAPI): what is stored can
// be read back only by this user on this computer.
#pragma once
#include "settings/SecretKeeper.h"

namespace tulma {

class DpapiSecretKeeper : public SecretKeeper {
  public:
    std::optional<std::vector<std::uint8_t>> Protect(std::string_view secret) override;
    std::optional<std::string> Unprotect(const std::vector<std::uint8_t>& blob) override;
};

} // namespace tulma
