/*
 * Writes bytes into a new temporary file beside the target, flushes it and renames it over the
 * target. A WholeFileWriter must be driven in the order Create, Write, Complete, ReplaceTarget,
 * stopping at the first false, as WriteFileAtomically does. The descriptor and the temporary path
 * carry the state between these steps, and the destructor uses both to clean up after any of them.
 */
#include "core/AtomicFile.h"

#include "core/Texts.h"
#include "core/Utf8.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>
#include <system_error>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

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
        // When the device throws, n is still 0, and the clock and counter alone make up the
        // number.
        std::random_device device;
        n = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
    }
    n ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    n ^= ++counter * 0x9E3779B97F4A7C15ull;
    return n;
}

constexpr std::wstring_view kTempPrefix = L"~tulma-", kTempSuffix = L".tmp";
constexpr std::size_t kTempDigits = 16;

fs::path TempName(std::uint64_t n) {
    std::wstring name(kTempPrefix);
    // Takes four bits at a time, highest first, from shift 60 down to 0: always 16 digits with
    // leading zeros, so 0x1f ends in "1f" after fourteen zeros. IsOwnTemporaryName relies on this
    // fixed length.
    for (int shift = 60; shift >= 0; shift -= 4)
        name += L"0123456789abcdef"[(n >> shift) & 15];
    return name + std::wstring(kTempSuffix);
}

} // namespace

bool IsOwnTemporaryName(std::wstring_view name) {
    // The exact length, 7 + 16 + 4 = 27, is tested first, so the cuts below stay in range and
    // cannot overlap.
    if (name.size() != kTempPrefix.size() + kTempDigits + kTempSuffix.size()) return false;
    if (name.substr(0, kTempPrefix.size()) != kTempPrefix) return false;
    if (name.substr(name.size() - kTempSuffix.size()) != kTempSuffix) return false;
    const std::wstring_view digits = name.substr(kTempPrefix.size(), kTempDigits);
    return std::all_of(digits.begin(), digits.end(), [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f');
    });
}

int RemoveStaleTemporaryFiles(const fs::path& folder, fs::file_time_type now) {
    using namespace std::chrono_literals;
    int removed = 0;
    // Tidying never stops the write it comes before.
    try {
        std::error_code ec;
        fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
        // A folder that cannot be opened or read further sets ec, which ends the loop with the
        // count so far.
        for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
            const fs::directory_entry& entry = *it;
            std::error_code entryError;
            // A link of that name is not a file this writer left.
            if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError)) continue;
            if (!IsOwnTemporaryName(Shown(entry.path().filename()))) continue;
            const fs::file_time_type written = entry.last_write_time(entryError);
            // A file of unknown age stays, as does one dated after now, whose age is negative.
            if (entryError || now - written <= 24h) continue;
            if (fs::remove(entry.path(), entryError)) ++removed;
        }
    } catch (...) {
    }
    return removed;
}

WholeFileWriter::WholeFileWriter(fs::path target) : target_(std::move(target)) {}

WholeFileWriter::~WholeFileWriter() {
    // Closed before the removal, since Windows would not delete the file while this descriptor
    // holds it open.
    Close();
    std::error_code ec;
    if (!path_.empty()) fs::remove(path_, ec);
}

bool WholeFileWriter::Create() {
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    RemoveStaleTemporaryFiles(folder, fs::file_time_type::clock::now());
    std::mt19937_64 draw(TempNumber());
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = target_;
        // Staying in the target's folder keeps both names on one file system, which the rename
        // needs.
        candidate.replace_filename(TempName(draw()));
        if (Open(candidate)) {
            path_ = candidate;
            return true;
        }
        // Only a name already taken is worth another draw; other errors, such as a missing folder,
        // would repeat.
        if (errno != EEXIST) return false;
    }
    return false;
}

bool WholeFileWriter::Write(const void* data, std::size_t size) {
    auto bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        // Capped at 1 GiB because _write takes an unsigned count and returns an int. The system
        // may also accept less than asked, and the loop then goes on with the rest.
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
#ifdef _WIN32
        const int n = _write(fd_, bytes, chunk);
#else
        const auto n = ::write(fd_, bytes, chunk);
        if (n < 0 && errno == EINTR) continue;
#endif
        // Zero counts as failure too; otherwise the loop might never end.
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WholeFileWriter::Complete() {
#ifdef _WIN32
    const bool synced = _commit(fd_) == 0;
#else
    const bool synced = fsync(fd_) == 0;
#endif
    // Close stands first so that the descriptor is closed even when the flush failed.
    return Close() && synced;
}

bool WholeFileWriter::ReplaceTarget() {
    std::error_code ec;
    fs::rename(path_, target_, ec);
    if (ec) return false;
    // Tells the destructor that nothing is left to remove; after a failed rename the path stays
    // and the file is deleted.
    path_.clear();
    return true;
}

bool WholeFileWriter::Open(const fs::path& path) {
#ifdef _WIN32
    // The error code is returned, so it is put into errno for Create's EEXIST test.
    errno = _wsopen_s(&fd_, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                      _SH_DENYRW, _S_IREAD | _S_IWRITE);
#else
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
    return fd_ >= 0;
}

bool WholeFileWriter::Close() {
    if (fd_ < 0) return true;
#ifdef _WIN32
    const bool closed = _close(fd_) == 0;
#else
    const bool closed = ::close(fd_) == 0;
#endif
    // Reset even after a failed close, so the destructor's later call does nothing and cannot
    // close a number reused elsewhere.
    fd_ = -1;
    return closed;
}

std::wstring WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    WholeFileWriter file(target);
    if (!file.Create()) return texts::Format(texts::kWholeFileNotCreated, Shown(target));
    // Complete runs only after a full write. Each early return destroys the writer, which removes
    // the temporary file.
    if (!file.Write(bytes.data(), bytes.size()) || !file.Complete())
        return texts::Format(texts::kWholeFileNotWritten, Shown(target));
    if (!file.ReplaceTarget()) return texts::Format(texts::kWholeFileNotReplaced, Shown(target));
    return {};
}

} // namespace tulma
