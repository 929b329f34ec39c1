/*
 * Derives both the mutex and the broadcast message from one stored name, so SetInstanceName must
 * run first, and passes the second start's argument between processes as a global atom.
 */
#include "win32/app/SingleInstance.h"

namespace tulma::SingleInstance {

namespace {
std::wstring name;
UINT message = 0;
HANDLE mutex = nullptr; // held until the process ends
} // namespace

void SetInstanceName(std::wstring_view instanceName) {
    name = instanceName;
    message = RegisterWindowMessageW(name.c_str());
}

const std::wstring& InstanceName() {
    return name;
}
UINT InstanceMessage() {
    return message;
}

bool PreviousInstanceExists() {
    mutex = CreateMutexW(nullptr, TRUE, name.c_str());
    if (!mutex) return false;
    // Read straight after CreateMutexW, which returns a valid handle even when the mutex already
    // exists; the last error alone tells the two cases apart.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        mutex = nullptr;
        return true;
    }
    return false;
}

void NotifyRunningCopy(std::wstring_view argument) {
    const ATOM atom = GlobalAddAtomW(std::wstring(argument).c_str());
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(name.c_str()), atom, 0);
}

std::wstring AcceptNotification(WPARAM wp) {
    // GlobalAddAtomW returns 0 when it fails, so 0 carries no text.
    if (wp == 0) return {};
    const ATOM atom = static_cast<ATOM>(wp);
    wchar_t text[256] = {}; // an atom's name is at most 255 characters
    const UINT n = GlobalGetAtomNameW(atom, text, 256);
    GlobalDeleteAtom(atom);
    return std::wstring(text, n);
}

} // namespace tulma::SingleInstance
