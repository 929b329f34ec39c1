// Writing a whole file so that readers see either the old file or the new
// one, never a part: the bytes go to a temporary file of a unique name in
// the target's folder, which replaces the target only once it is complete
// and flushed to the disk. The rename replaces an existing target on Windows
// as well (MoveFileEx with MOVEFILE_REPLACE_EXISTING in both MinGW's and
// MSVC's library).
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tulma {

// The one writer of whole files, for callers that write in pieces. The
// temporary file is created exclusively (O_EXCL; CREATE_NEW through the C
// runtime on Windows), so a file that happens to have its name is never
// written over, and its name is short, so a target name at the file system's
// limit still has room for it. Unless it replaced the target, it is removed.
// Before it is made, the folder's stale temporary files are removed (see
// RemoveStaleTemporaryFiles): a kill or a power cut mid-write leaves one.
class WholeFileWriter {
  public:
    explicit WholeFileWriter(std::filesystem::path target);
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;
    ~WholeFileWriter();

    bool Create();
    bool Write(const void* data, std::size_t size);
    // Flushed to the disk and closed.
    bool Complete();
    bool ReplaceTarget();

  private:
    bool Open(const std::filesystem::path& path);
    bool Close();

    std::filesystem::path target_;
    std::filesystem::path path_; // empty until created, and again once it replaced the target
    int fd_ = -1;
};

// Whether `name` is one of this writer's temporary names ("~tulma-" and
// sixteen lower-case hexadecimal digits, ".tmp").
bool IsOwnTemporaryName(std::wstring_view name);

// Removes the regular files in `folder` of this writer's temporary names that
// were last written more than a day before `now`. Nothing else is touched; a
// file in use (a writer still at work) or that cannot go stays. Returns how
// many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder,
                              std::filesystem::file_time_type now);

// Empty when written; otherwise a message in the current language naming the file. A failure
// leaves an existing target as it was and no temporary file behind.
std::wstring WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace tulma
