/*
 * Names, writes, reads and removes the file that holds a feed's last copy, reporting failure by
 * return value where the caller can act on it.
 */
#include "feeds/FeedCopies.h"

#include "core/AtomicFile.h"
#include "feeds/FetchPolicy.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace tulma {

std::filesystem::path FeedCopyPath(const std::filesystem::path& folder, std::wstring_view id) {
    return folder / (L"calendar-" + std::wstring(id) + L".ics");
}

bool WriteFeedCopy(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    // The error is not looked at: if the folder could not be made, Create fails next.
    std::filesystem::create_directories(path.parent_path(), error);
    WholeFileWriter file(path);
    // The chain stops at the first failure, so the target is replaced only after a complete write.
    return file.Create() && file.Write(bytes.data(), bytes.size()) && file.Complete() &&
           file.ReplaceTarget();
}

std::optional<std::string> ReadFeedCopy(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes;
    // No copy larger than a fetch may bring is read whole.
    char chunk[1 << 16];
    // The last, shorter chunk makes read() fail yet still holds bytes, which gcount() tells.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(file.gcount()));
        if (bytes.size() > static_cast<std::size_t>(kLargestFeedBytes)) return std::nullopt;
    }
    if (file.bad()) return std::nullopt;
    return bytes;
}

void DropFeedCopy(const std::filesystem::path& path) {
    // With an error code given, remove() does not throw, and a missing file is no error.
    std::error_code error;
    std::filesystem::remove(path, error);
}

} // namespace tulma
