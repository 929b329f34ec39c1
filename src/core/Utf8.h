// UTF-8 to and from the program's wide text: UTF-16 on Windows, UTF-32
// elsewhere.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tulma {

struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 0; // in bytes; 0 when malformed
};
// The character `text` begins with when it begins with a well-formed
// sequence: no overlong form, no surrogate, nothing past U+10FFFF, not cut
// short. Empty text has none.
Utf8Character FirstUtf8Character(std::string_view text);

// A lone surrogate (no character) becomes U+FFFD, so the result is always
// valid UTF-8.
std::string ToUtf8(std::wstring_view text);
// Each malformed sequence becomes U+FFFD.
std::wstring FromUtf8(std::string_view text);

} // namespace tulma
