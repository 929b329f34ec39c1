#include "core/AtomicFile.h"

#include "core/Texts.h"
#include "core/Utf8.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>

namespace tulma {
namespace {

namespace fs = std::filesystem;

// Through UTF-8, which converts without the C locale on every platform.
std::wstring Shown(const fs::path& p) {
    const std::u8string name = p.u8string();
    return FromUtf8({reinterpret_cast<const char*>(name.data()), name.size()});
}

// Unique among processes (random bits; MinGW's random_device was not random
// before GCC 9, so the clock and a counter are mixed in) and among threads.
std::uint64_t TempNumber() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t n = 0;
    try {
        std::random_device device;
        n = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
    }
    n ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    n ^= ++counter * 0x9E3779B97F4A7C15ull;
    return n;
}

fs::path TempPath(const fs::path& target) {
    char hex[24];
    for (int attempt = 0;; ++attempt) {
        std::snprintf(hex, sizeof hex, ".%016llx.tmp",
                      static_cast<unsigned long long>(TempNumber()));
        fs::path temp = target;
        temp += hex;
        std::error_code ec;
        if (!fs::exists(temp, ec) || attempt == 8) return temp;
    }
}

} // namespace

std::wstring WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    const fs::path temp = TempPath(target);
    std::error_code ec;
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) return texts::WholeFileNotCreated(Shown(target));
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            fs::remove(temp, ec);
            return texts::WholeFileNotWritten(Shown(target));
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return texts::WholeFileNotReplaced(Shown(target));
    }
    return {};
}

} // namespace tulma
