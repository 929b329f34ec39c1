/*
 * Decides whether the widget should be hidden for a full-screen program and reports each change of
 * that answer. A foreground event leads to Check, which also moves a second hook to the new
 * foreground window's thread, so a window that grows to full screen without a foreground change is
 * noticed too. Check reads the current situation afresh and does not rely on the event's details.
 * The hooks carry no context, so events reach the object through the one static instance pointer.
 */
#include "win32/app/FullScreenWatch.h"

#include "win32/app/DesktopWatch.h"

#include <shellapi.h>

#include <cwchar>
#include <utility>

namespace tulma {

namespace {

ScreenRect FromRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

ScreenRect MonitorRect(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // No monitor, or one that has just gone, gives an empty rectangle.
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return {};
    return FromRect(info.rcMonitor);
}

// The taskbars, the desktop and the shell's own windows: full-screen
// sized, some of them, and never a program the widget makes way for.
bool IsShellWindow(HWND w) {
    if (w == GetDesktopWindow() || w == GetShellWindow() || IsDesktopIconHost(w)) return true;
    wchar_t cls[32] = {};
    // A longer class name is cut to 31 characters and still cannot match, as the longest name
    // below has 22. A failed call leaves the empty string, which matches none.
    GetClassNameW(w, cls, 32);
    for (const wchar_t* name :
         {L"Progman", L"WorkerW", L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd", L"#32769"})
        if (std::wcscmp(cls, name) == 0) return true;
    return false;
}

} // namespace

ForegroundWindow DescribeForeground(HWND w) {
    ForegroundWindow f;
    // No window, a hidden one or a minimized one covers nothing, so the default description goes
    // back.
    if (!w || !IsWindowVisible(w) || IsIconic(w)) return f;
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    // Tested first, so this process's own windows are never classed as the shell's or a program's.
    if (pid == GetCurrentProcessId())
        f.owner = ForegroundOwner::Widget;
    else
        f.owner = IsShellWindow(w) ? ForegroundOwner::Shell : ForegroundOwner::Program;
    RECT r{};
    GetWindowRect(w, &r);
    f.rect = FromRect(r);
    f.monitor = MonitorRect(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST));
    // WS_CAPTION is two bits, one of them WS_BORDER, so a plain non-zero test would take a window
    // with only a border for a captioned one.
    f.framedMaximized = IsZoomed(w) && (GetWindowLongPtrW(w, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
    return f;
}

NotificationState QueryNotificationState() {
    QUERY_USER_NOTIFICATION_STATE state{};
    if (FAILED(SHQueryUserNotificationState(&state))) return NotificationState::Unknown;
    const int n = static_cast<int>(state);
    // Values outside 1 to 7, such as 0 or 8, become Unknown instead of an enumerator that does not
    // exist.
    return n >= 1 && n <= 7 ? static_cast<NotificationState>(n) : NotificationState::Unknown;
}

// Out of context, so the events come through this thread's message loop.
FullScreenWatch::FullScreenWatch(std::function<bool()> option, HWND widget,
                                 std::function<void(bool hidden)> hiddenChanged)
    : option_(std::move(option)), widget_(widget), hiddenChanged_(std::move(hiddenChanged)) {
    // Set before the hook goes in, since OnEvent drops events while it is null.
    instance_ = this;
    foregroundHook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                      OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
}

FullScreenWatch::~FullScreenWatch() {
    if (foregroundHook_) UnhookWinEvent(foregroundHook_);
    if (moveHook_) UnhookWinEvent(moveHook_);
    instance_ = nullptr;
}

void CALLBACK FullScreenWatch::OnEvent(HWINEVENTHOOK, DWORD event, HWND w, LONG object, LONG, DWORD,
                                       DWORD) {
    if (!instance_) return;
    // A move of another window of the watched thread, or of a part of one
    // (the caret, a scroll bar), changes nothing.
    if (event == EVENT_OBJECT_LOCATIONCHANGE &&
        (w != instance_->watched_ || object != OBJID_WINDOW))
        return;
    instance_->Check();
}

void FullScreenWatch::WatchMoves(HWND foreground) {
    // Same window, same hook: Check comes here for every event, and the hook is renewed only when
    // the foreground changes.
    if (foreground == watched_) return;
    watched_ = foreground;
    if (moveHook_) UnhookWinEvent(moveHook_);
    moveHook_ = nullptr;
    DWORD pid = 0;
    const DWORD thread = foreground ? GetWindowThreadProcessId(foreground, &pid) : 0;
    // A window already gone has no thread to watch, and moves of this program's own windows do not
    // matter.
    if (!thread || pid == GetCurrentProcessId()) return;
    moveHook_ = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                                OnEvent, pid, thread, WINEVENT_OUTOFCONTEXT);
}

void FullScreenWatch::Check() {
    const HWND foreground = GetForegroundWindow();
    WatchMoves(foreground);
    bool option = false;
    try {
        // An option that throws counts as off, which leaves the widget shown.
        option = option_ && option_();
    } catch (...) {
    }
    // With the option off nothing is queried, and a widget hidden until now comes back at this
    // look.
    const bool hidden =
        option &&
        HiddenForFullScreen(true, DescribeForeground(foreground), QueryNotificationState(),
                            MonitorRect(MonitorFromWindow(widget_, MONITOR_DEFAULTTONEAREST)));
    if (hidden == hidden_) return;
    hidden_ = hidden;
    try {
        if (hiddenChanged_) hiddenChanged_(hidden);
    } catch (...) {
        // Nothing unwinds through the system's code; the next look tries again.
    }
}

} // namespace tulma
