// Writing a whole file so that readers see either the old file or the new
// one, never a part: the bytes go to a temporary file of a unique name in
// the target's folder, which replaces the target only once it is complete.
// Plain <filesystem> and streams, so it is the same on every platform; the
// rename replaces an existing target on Windows as well (MoveFileEx with
// MOVEFILE_REPLACE_EXISTING in both MinGW's and MSVC's library).
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace tulma {

// Empty when written; otherwise a Korean message naming the file. A failure
// leaves an existing target as it was and no temporary file behind.
std::wstring WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace tulma
