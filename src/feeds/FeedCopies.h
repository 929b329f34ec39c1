// The last good copy of each feed on the disk, one file per subscription
// ("calendar-<id>.ics" in the program's local folder), written whole so a
// failed write leaves the copy before it.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tulma {

std::filesystem::path FeedCopyPath(const std::filesystem::path& folder, std::wstring_view id);
// Creates the folder when it is missing; false when the copy was not replaced.
bool WriteFeedCopy(const std::filesystem::path& path, std::string_view bytes);
// None when there is no copy or it cannot be read.
std::optional<std::string> ReadFeedCopy(const std::filesystem::path& path);
void DropFeedCopy(const std::filesystem::path& path);

} // namespace tulma
