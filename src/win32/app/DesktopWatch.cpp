/*
 * Watches for foreground changes through two event hooks and classifies windows by their place in
 * the stacking order. A hook event is only a prompt: it runs Check, as outside callers do, which
 * compares the current foreground window with last_, so several events for one change call back
 * once.
 */
#include "win32/app/DesktopWatch.h"

#include <cwchar>
#include <utility>

namespace tulma {

namespace {

bool HasClass(HWND window, const wchar_t* name) {
    wchar_t cls[32] = {};
    // A longer class name is cut to 31 characters and a failed call leaves the buffer empty;
    // neither equals the names asked for.
    GetClassNameW(window, cls, 32);
    return std::wcscmp(cls, name) == 0;
}

bool OwnWindow(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid == GetCurrentProcessId();
}

} // namespace

bool IsDesktopIconHost(HWND window) {
    if (!window || !(HasClass(window, L"WorkerW") || HasClass(window, L"Progman"))) return false;
    return FindWindowExW(window, nullptr, L"SHELLDLL_DefView", nullptr) != nullptr;
}

bool IsTopOfNormalBand(HWND window) {
    for (HWND w = GetWindow(window, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (!IsWindowVisible(w) || OwnWindow(w)) continue;
        if (!(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST)) return false;
    }
    return true;
}

ForegroundKind ClassifyForeground(HWND window) {
    // Own windows are sorted out first, because the widget may itself be topmost.
    if (OwnWindow(window)) return ForegroundKind::Widget;
    if (IsDesktopIconHost(window) && IsTopOfNormalBand(window)) return ForegroundKind::DesktopOnTop;
    if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) return ForegroundKind::Topmost;
    return ForegroundKind::Other;
}

// Out of context, so the events come through this thread's message loop.
// Focus events as well: Wine sends no foreground event, and every
// foreground change moves the focus too.
ForegroundWatcher::ForegroundWatcher(std::function<void(HWND foreground)> changed)
    : changed_(std::move(changed)), last_(GetForegroundWindow()) {
    instance_ = this;
    foregroundHook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                      OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
    focusHook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnEvent, 0, 0,
                                 WINEVENT_OUTOFCONTEXT);
}

ForegroundWatcher::~ForegroundWatcher() {
    // Has to run on the thread that set the hooks, or unhooking fails.
    if (foregroundHook_) UnhookWinEvent(foregroundHook_);
    if (focusHook_) UnhookWinEvent(focusHook_);
    instance_ = nullptr;
}

void CALLBACK ForegroundWatcher::OnEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    if (instance_) instance_->Check();
}

void ForegroundWatcher::Check() {
    HWND now = GetForegroundWindow();
    // There may be no foreground window for a moment while activation moves; last_ then stays as
    // it was.
    if (!now || now == last_) return;
    // Stored before the callback, so a nested Check sees no change.
    last_ = now;
    try {
        if (changed_) changed_(now);
    } catch (...) {
        // Nothing unwinds through the system's code; the next change tries again.
    }
}

} // namespace tulma
