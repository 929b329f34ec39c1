// The system's dialogs that ask for a file to open or to save.
#pragma once
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tulma {

struct FileDialogRequest {
    HWND owner = nullptr;
    std::wstring_view filter;           // "name|pattern|name|pattern"
    const wchar_t* title = nullptr;     // the system's own when null
    std::wstring initialFolder;         // the system's choice when empty
    std::wstring fileName;              // offered in the name box
    const wchar_t* extension = nullptr; // added to a name typed without one
};

// The file the user chose; none when cancelled.
std::optional<std::filesystem::path> AskFileToOpen(const FileDialogRequest& request);
// Asks before a file is replaced.
std::optional<std::filesystem::path> AskFileToSave(const FileDialogRequest& request);

} // namespace tulma
