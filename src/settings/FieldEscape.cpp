/*
 * Makes a text fit to stand as one field of a line, reads it back, and cuts text at a separator.
 * Escaping leaves no raw tab or line break, so a caller splits first and unescapes each field
 * afterwards. Reading is strict: a malformed escape gives no text at all.
 */
#include "settings/FieldEscape.h"

#include <cstdio>

namespace tulma {
namespace {

std::wstring Hex(unsigned long value, int digits) {
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%0*lX", digits, value);
    return buf;
}

} // namespace

std::wstring EscapeField(std::wstring_view name) {
    std::wstring out;
    for (wchar_t c : name) {
        const auto u = static_cast<unsigned long>(c);
        switch (c) {
        case L'\\':
            out += L"\\\\";
            break;
        case L'\t':
            out += L"\\t";
            break;
        case L'\n':
            out += L"\\n";
            break;
        case L'\r':
            out += L"\\r";
            break;
        default:
            if (u < 0x20 || u == 0x7F) out += L"\\u" + Hex(u, 4);
            // Only where wchar_t is UTF-32: the registry keeps 16-bit units.
            else if (u > 0xFFFF)
                out += L"\\U" + Hex(u, 6);
            else
                out += c;
        }
    }
    return out;
}

namespace {

std::optional<unsigned long> ParseHex(std::wstring_view s) {
    unsigned long v = 0;
    for (wchar_t c : s) {
        int d = -1;
        if (c >= L'0' && c <= L'9')
            d = c - L'0';
        else if (c >= L'A' && c <= L'F')
            d = c - L'A' + 10;
        else if (c >= L'a' && c <= L'f')
            d = c - L'a' + 10;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned long>(d);
    }
    return v;
}

void AppendCodePoint(std::wstring& out, unsigned long c) {
    if (sizeof(wchar_t) == 2 && c > 0xFFFF) {
        // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give the pair D83D
        // DE00.
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<wchar_t>(c);
    }
}

} // namespace

std::optional<std::wstring> UnescapeField(std::wstring_view s) {
    std::wstring out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != L'\\') {
            out += s[i];
            continue;
        }
        // A backslash at the very end has nothing to escape.
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
        case L'\\':
            out += L'\\';
            break;
        case L't':
            out += L'\t';
            break;
        case L'n':
            out += L'\n';
            break;
        case L'r':
            out += L'\r';
            break;
        case L'u':
        case L'U': {
            const std::size_t n = s[i] == L'u' ? 4 : 6;
            if (s.size() - i - 1 < n) return std::nullopt;
            const auto c = ParseHex(s.substr(i + 1, n));
            // The long form is refused for what fits four digits, so \U000041 is not read.
            if (!c || *c > 0x10FFFF || (n == 6 && *c <= 0xFFFF)) return std::nullopt;
            AppendCodePoint(out, *c);
            i += n;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::vector<std::wstring_view> SplitFields(std::wstring_view s, wchar_t separator) {
    std::vector<std::wstring_view> parts;
    for (;;) {
        const std::size_t at = s.find(separator);
        // The parts are views into the caller's text, which must outlive them. A separator at the
        // end adds an empty last part.
        parts.push_back(s.substr(0, at));
        if (at == std::wstring_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

} // namespace tulma
