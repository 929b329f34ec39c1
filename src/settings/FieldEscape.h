// One field of a line of a list the program keeps in one registry value
// (the own days, the calendars): a backslash, tab, LF and CR are written
// \\ \t \n \r, other control characters \uXXXX and characters beyond U+FFFF
// \UXXXXXX (hex), so a field never holds the list's separators.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

std::wstring EscapeField(std::wstring_view text);
// None for a backslash that starts no known escape.
std::optional<std::wstring> UnescapeField(std::wstring_view field);

// A line's fields at each `separator`; an empty line is one empty field.
std::vector<std::wstring_view> SplitFields(std::wstring_view line, wchar_t separator);

} // namespace tulma
