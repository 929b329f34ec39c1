// UTF-8 to and from the program's wide text: UTF-16 on Windows, UTF-32
// elsewhere.
#pragma once
#include <string>
#include <string_view>

namespace tulma {

// A lone surrogate (no character) becomes U+FFFD, so the result is always
// valid UTF-8.
std::string ToUtf8(std::wstring_view text);
// Each malformed sequence becomes U+FFFD.
std::wstring FromUtf8(std::string_view text);

} // namespace tulma
