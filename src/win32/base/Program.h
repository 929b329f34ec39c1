// Facts about the running program that the windows need.
#pragma once
#include <string>

namespace tulma {

// The running executable's full path; empty when the system cannot say.
std::wstring ExecutablePath();

// The title Windows shows for the program: its file name up to the first
// dot, lower case after the first letter.
std::wstring ApplicationTitle();

} // namespace tulma
