// The modal loop of the dialogs: runs until the dialog window is gone, with
// the owner disabled meanwhile and the dialog's keyboard interface.
#pragma once
#include <windows.h>

namespace tulma {

// The dialog must enable the owner again before it destroys itself, so the
// owner, not another program, becomes the active window.
void RunModalLoop(HWND dialog);

} // namespace tulma
