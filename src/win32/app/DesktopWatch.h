// Foreground changes, as the shell's "show desktop" makes them. The shell
// shows the desktop by bringing its desktop icon host to the top and to the
// foreground: up to Windows 11 23H2 a full-screen top-level `WorkerW` that
// `SHELLDLL_DefView` has been moved into, from 24H2 `Progman` itself, the
// shell window. One watcher per program (the hook has no context).
#pragma once
#include "widget/DesktopPresence.h"

#include <windows.h>

#include <functional>

namespace tulma {

// `window` holds the desktop's icons and is the shell's: a `WorkerW` or
// `Progman` with a `SHELLDLL_DefView` child.
bool IsDesktopIconHost(HWND window);
// No visible window of the normal band, other than this process's, is above it.
bool IsTopOfNormalBand(HWND window);
ForegroundKind ClassifyForeground(HWND window);

class ForegroundWatcher {
  public:
    // `changed` runs on this thread with each new foreground window.
    explicit ForegroundWatcher(std::function<void(HWND foreground)> changed);
    ~ForegroundWatcher();
    ForegroundWatcher(const ForegroundWatcher&) = delete;
    ForegroundWatcher& operator=(const ForegroundWatcher&) = delete;

    // Runs `changed` if the foreground window is another than last seen. The
    // tick calls it too, so a change the system sent no event for (Wine sends
    // few) is caught within the second.
    void Check();

  private:
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD);

    std::function<void(HWND)> changed_;
    HWINEVENTHOOK foregroundHook_ = nullptr, focusHook_ = nullptr;
    HWND last_ = nullptr;
    static inline ForegroundWatcher* instance_ = nullptr;
};

} // namespace tulma
