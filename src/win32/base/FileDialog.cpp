/*
 * Fills the common dialog structure from a request and returns the chosen path. Opening and saving
 * share one routine and differ in their flags and the final call.
 */
#include "win32/base/FileDialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace tulma {

namespace {

std::optional<std::filesystem::path> Ask(const FileDialogRequest& request, bool save) {
    // The dialogs take the filter's parts separated by NULs and ended by two.
    std::wstring filter(request.filter);
    // "Text|*.txt" becomes Text, NUL, *.txt; the NUL added next and the one c_str() supplies make
    // the closing pair.
    std::replace(filter.begin(), filter.end(), L'|', L'\0');
    filter.push_back(L'\0');
    std::vector<wchar_t> file(32768, L'\0');
    // The buffer carries the offered name in and the chosen path out. At most 32767 characters are
    // copied, so the last NUL stays.
    request.fileName.copy(file.data(), std::min(request.fileName.size(), file.size() - 1));
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = request.owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = request.title;
    ofn.lpstrInitialDir = request.initialFolder.empty() ? nullptr : request.initialFolder.c_str();
    ofn.lpstrDefExt = request.extension;
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER;
    if (save)
        ofn.Flags |= OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
    else
        ofn.Flags |= OFN_FILEMUSTEXIST;
    // Cancelling and a dialog that fails both return zero here, so the caller sees no file in
    // either case.
    if (!(save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn))) return std::nullopt;
    return std::filesystem::path(file.data());
}

} // namespace

std::optional<std::filesystem::path> AskFileToOpen(const FileDialogRequest& request) {
    return Ask(request, false);
}

std::optional<std::filesystem::path> AskFileToSave(const FileDialogRequest& request) {
    return Ask(request, true);
}

} // namespace tulma
