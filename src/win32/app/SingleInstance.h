// One copy of the program per logon session: a named mutex marks the
// running copy; a second start tells it through a broadcast and ends.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace tulma::SingleInstance {

// Keeps the name and registers the window message of that name.
void SetInstanceName(std::wstring_view name);
const std::wstring& InstanceName();
UINT InstanceMessage();

// True when another copy in this logon session holds the mutex. Otherwise
// this process keeps it until it ends; when the mutex cannot be created at
// all the program runs as if it were the only copy.
bool PreviousInstanceExists();

// The second start's message: `argument` as a global atom in wParam, posted
// to every top-level window.
void NotifyRunningCopy(std::wstring_view argument);

// The running copy's answer: the argument the second start sent, its atom
// released, so repeated starts leave no atoms behind.
std::wstring AcceptNotification(WPARAM wp);

} // namespace tulma::SingleInstance
