// The program's one error box, and the one way an exception becomes its text.
#pragma once
#include <windows.h>

#include <exception>
#include <string>

namespace tulma {

// The text with the program's name as title and an error icon, owned by
// `owner` (the active window when null).
void ShowErrorBox(HWND owner, const std::wstring& text);
// The same with a warning icon, for an entry the user can correct.
void ShowWarningBox(HWND owner, const std::wstring& text);

// A warning the program gives of itself, not at a click: owned by `owner`,
// in front and active, and beside `beside` (the widget, in screen pixels)
// on its work area, so that the widget covers none of it.
void ShowWarningBeside(HWND owner, const RECT& beside, const std::wstring& text);

// A note that something was done, with the information icon.
void ShowInfoBox(HWND owner, const std::wstring& text);

// A question with "예" and "아니요", "아니요" the default, so a stray Enter
// loses nothing; true for "예".
bool AskYesNo(HWND owner, const std::wstring& text);
// A question whose "예" is the default, for doing what the user began:
// IDYES, IDNO or IDCANCEL (also the close box and Esc).
int AskYesNoCancel(HWND owner, const std::wstring& text);

// what() read as UTF-8, the encoding the program's own messages use.
std::wstring ExceptionText(const std::exception& e);

// For a catch block: the exception being handled, in the error box. Never
// throws, so window procedures can call it.
void ReportCurrentException(HWND owner) noexcept;

} // namespace tulma
