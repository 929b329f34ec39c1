#include "win32/base/ErrorBox.h"
#include "core/Texts.h"

#include "core/Utf8.h"

namespace tulma {

void ShowErrorBox(HWND owner, const std::wstring& text) {
    MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), texts::kProgramName,
                MB_OK | MB_ICONERROR);
}

void ShowInfoBox(HWND owner, const std::wstring& text) {
    MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), texts::kProgramName,
                MB_OK | MB_ICONINFORMATION);
}

bool AskYesNo(HWND owner, const std::wstring& text) {
    // A box that could not be shown returns 0, which counts as a no.
    return MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), texts::kProgramName,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

int AskYesNoCancel(HWND owner, const std::wstring& text) {
    return MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), texts::kProgramName,
                       MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1);
}

void ShowWarningBox(HWND owner, const std::wstring& text) {
    MessageBoxW(owner ? owner : GetActiveWindow(), text.c_str(), texts::kProgramName,
                MB_OK | MB_ICONWARNING);
}

namespace {

// The box being opened beside a rectangle, on this thread.
struct BesideRequest {
    RECT beside;
    HHOOK hook;
    HWND box;
};
thread_local BesideRequest* besideRequest = nullptr;

// Right of the rectangle, else left of it, else below or above it, on the
// work area; where none has room, the box's top-left corner on the area.
POINT BesidePlace(const RECT& beside, SIZE box, const RECT& area) {
    constexpr int gap = 8;
    const auto clamp = [](LONG v, LONG low, LONG high) {
        return v > high ? high : v < low ? low : v;
    };
    const LONG y = clamp(beside.top, area.top, area.bottom - box.cy);
    const LONG x = clamp(beside.left, area.left, area.right - box.cx);
    if (beside.right + gap + box.cx <= area.right) return {beside.right + gap, y};
    if (beside.left - gap - box.cx >= area.left) return {beside.left - gap - box.cx, y};
    if (beside.bottom + gap + box.cy <= area.bottom) return {x, beside.bottom + gap};
    if (beside.top - gap - box.cy >= area.top) return {x, beside.top - gap - box.cy};
    return {clamp(beside.right + gap, area.left, area.right - box.cx), y};
}

// Places the box as it is first activated; while it is open, no other
// window of the thread takes its activation (a window the window manager
// focuses late, under Wine the clock).
LRESULT CALLBACK PlaceBoxBeside(int code, WPARAM wp, LPARAM lp) {
    BesideRequest* request = besideRequest;
    if (code == HCBT_ACTIVATE && request) {
        const HWND activated = reinterpret_cast<HWND>(wp);
        if (!request->box) {
            request->box = activated;
            RECT r{};
            GetWindowRect(activated, &r);
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            GetMonitorInfoW(MonitorFromRect(&request->beside, MONITOR_DEFAULTTONEAREST), &monitor);
            const POINT at =
                BesidePlace(request->beside, {r.right - r.left, r.bottom - r.top}, monitor.rcWork);
            SetWindowPos(activated, nullptr, at.x, at.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (activated != request->box && IsWindow(request->box)) {
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

} // namespace

void ShowWarningBeside(HWND owner, const RECT& beside, const std::wstring& text) {
    BesideRequest request{beside, nullptr, nullptr};
    request.hook = SetWindowsHookExW(WH_CBT, PlaceBoxBeside, nullptr, GetCurrentThreadId());
    if (request.hook) besideRequest = &request;
    MessageBoxW(owner, text.c_str(), texts::kProgramName,
                MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
    if (request.hook) UnhookWindowsHookEx(request.hook);
    besideRequest = nullptr;
}

std::wstring ExceptionText(const std::exception& e) {
    return FromUtf8(e.what());
}

void ReportCurrentException(HWND owner) noexcept {
    // The outer try is needed because making the text can itself throw, and an exception leaving a
    // noexcept function ends the program.
    try {
        try {
            // Throws the exception being handled once more to sort it by type; outside a catch
            // block this would end the program. std::bad_alloc comes first because the
            // std::exception handler would take it too.
            throw;
        } catch (const std::bad_alloc&) {
            ShowErrorBox(owner, texts::kOutOfMemory.Get());
        } catch (const std::exception& e) {
            ShowErrorBox(owner, ExceptionText(e));
        } catch (...) {
            ShowErrorBox(owner, texts::kUnknownError.Get());
        }
    } catch (...) {
        // Nothing more can be shown; the program runs on.
    }
}

} // namespace tulma
