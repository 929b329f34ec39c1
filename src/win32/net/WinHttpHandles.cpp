/*
 * Guards three WinHTTP handles with one mutex, so that Cancel() and the working thread never close
 * the same one twice. Handles are closed children first: request, connection, then session.
 */
#include "win32/net/WinHttpHandles.h"

#include <windows.h>
#include <winhttp.h>

namespace tulma {

WinHttpHandles::~WinHttpHandles() {
    std::lock_guard lock(mutex_);
    CloseAllLocked();
}

// A handle already in the slot is overwritten, not closed, so CloseExchange() must come first. One
// created while Cancel() ran is closed here.
bool WinHttpHandles::Keep(Slot slot, void* handle) {
    std::lock_guard lock(mutex_);
    if (cancelled_) {
        if (handle) WinHttpCloseHandle(handle);
        return false;
    }
    slots_[slot] = handle;
    return handle != nullptr;
}

void WinHttpHandles::CloseExchange() {
    std::lock_guard lock(mutex_);
    for (Slot slot : {Request, Connection})
        if (slots_[slot]) {
            WinHttpCloseHandle(slots_[slot]);
            slots_[slot] = nullptr;
        }
}

void WinHttpHandles::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    CloseAllLocked();
}

bool WinHttpHandles::Cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

void* WinHttpHandles::Get(Slot slot) const {
    std::lock_guard lock(mutex_);
    return slots_[slot];
}

void WinHttpHandles::CloseAllLocked() {
    for (Slot slot : {Request, Connection, Session})
        if (slots_[slot]) {
            WinHttpCloseHandle(slots_[slot]);
            slots_[slot] = nullptr;
        }
}

} // namespace tulma
