// A secret keeper for tests: keeps a secret as its bytes reversed behind a
// tag, so a test sees that what is stored is the keeper's and not the
// secret; refuses on demand.
#pragma once
#include "settings/SecretKeeper.h"

#include <algorithm>

namespace tulma {

class ReversingKeeper : public SecretKeeper {
  public:
    bool refuse = false;
    std::optional<std::vector<std::uint8_t>> Protect(std::string_view secret) override {
        if (refuse) return std::nullopt;
        std::vector<std::uint8_t> blob{'K', 'E', 'P', 'T'};
        blob.insert(blob.end(), secret.rbegin(), secret.rend());
        return blob;
    }
    std::optional<std::string> Unprotect(const std::vector<std::uint8_t>& blob) override {
        if (blob.size() < 4 || !std::equal(blob.begin(), blob.begin() + 4, "KEPT")) return {};
        return std::string(blob.rbegin(), blob.rend() - 4);
    }
};

} // namespace tulma
