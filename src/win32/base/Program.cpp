/*
 * Asks Windows for the executable's path and derives the application title from it.
 */
#include "win32/base/Program.h"

#include "settings/ProgramFile.h"

#include <windows.h>

namespace tulma {

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        // A result that fills the buffer was cut off, so the size doubles, from 260 to 520 at
        // first, and the call repeats.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring ApplicationTitle() {
    return ApplicationTitleFor(ExecutablePath());
}

} // namespace tulma
