/*
 * Converts between wide text and UTF-8 one character at a time, replacing what is malformed
 * instead of failing. ToUtf8 accepts both UTF-16 pairs and whole UTF-32 code points, whatever the
 * size of wchar_t. FromUtf8 steps through the bytes with FirstUtf8Character, which does all the
 * checking, and splits into surrogates only where wchar_t has two bytes.
 */
#include "core/Utf8.h"

namespace tulma {

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    // Three bytes per unit is enough for UTF-16: a surrogate pair takes four bytes for its two
    // units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if (c >= 0xD800 && c < 0xE000) {
            // A high surrogate counts only with a low one right after it. D83D DE00 becomes
            // 0x10000 + 0xF400 + 0x200 = 0x1F600, and ++i then consumes the low half; it must not
            // advance when there is no pair.
            const bool pairs = c < 0xDC00 && i + 1 < text.size() &&
                               static_cast<char32_t>(text[i + 1]) >= 0xDC00 &&
                               static_cast<char32_t>(text[i + 1]) < 0xE000;
            c = pairs ? 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00)
                      : 0xFFFD;
        }
        // Reached with a 32-bit wchar_t, which can hold values past the last code point.
        if (c > 0x10FFFF) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

Utf8Character FirstUtf8Character(std::string_view text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    // 80 to BF are continuation bytes, C0 and C1 could only start overlong forms, and F5 and up
    // would pass U+10FFFF, so none of them can lead.
    const std::size_t n = lead < 0x80                   ? 1
                          : lead >= 0xC2 && lead < 0xE0 ? 2
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xF0 && lead < 0xF5 ? 4
                                                        : 0;
    if (n == 0 || text.size() < n) return {};
    char32_t c = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < n; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return {};
        c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The lead byte alone does not rule out everything: E0 80 80 decodes to 0, below the least
    // value 0x800 for three bytes, and ED A0 80 decodes to the surrogate D800.
    if (c < kLeast[n] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) return {};
    return {c, n};
}

std::wstring FromUtf8(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = FirstUtf8Character(text.substr(i));
        // Tests the length, since a NUL byte is a valid character with code point 0. Skipping one
        // byte finds the next good character, so a cut-off E2 82 gives two U+FFFD.
        if (c.length == 0) {
            out += static_cast<wchar_t>(0xFFFD);
            ++i;
            continue;
        }
        if (sizeof(wchar_t) == 2 && c.codePoint > 0xFFFF) {
            out += static_cast<wchar_t>(0xD800 + ((c.codePoint - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((c.codePoint - 0x10000) & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c.codePoint);
        }
        i += c.length;
    }
    return out;
}

} // namespace tulma
