// UTF-8 to and from wide text, where wchar_t is UTF-16 (Windows) or UTF-32.
#include "core/Utf8.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

TEST(Utf8, RoundTripsEveryPlane) {
    const struct {
        const wchar_t* wide;
        const char* utf8;
    } cases[] = {
        {L"", ""},
        {L"TulmaCalendar\t\r\n", "TulmaCalendar\t\r\n"},
        {L"\x7F\x80\u07FF\u0800", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80"},
        {L"음력 윤6월", "\xEC\x9D\x8C\xEB\xA0\xA5 \xEC\x9C\xA4\x36\xEC\x9B\x94"},
        {L"\uFFFD\U00010000🎂\U0010FFFF",
         "\xEF\xBF\xBD\xF0\x90\x80\x80\xF0\x9F\x8E\x82\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf8(c.wide), c.utf8);
        EXPECT_EQ(FromUtf8(c.utf8), c.wide);
    }
}

TEST(Utf8, MalformedInputBecomesReplacementCharacters) {
    const struct {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"a\x80z", L"a\uFFFDz"},
        {"\xC0\x80", L"\uFFFD\uFFFD"},           // overlong NUL
        {"\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"}, // overlong slash
        {"\xE2\x82", L"\uFFFD\uFFFD"},           // cut short
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xFF", L"\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromUtf8(c.utf8), c.wide) << c.utf8.size();
    // A lone surrogate has no UTF-8 form.
    std::wstring lone(1, static_cast<wchar_t>(0xD800));
    EXPECT_EQ(ToUtf8(lone + L"x"), "\xEF\xBF\xBDx");
    lone = std::wstring(1, static_cast<wchar_t>(0xDC00));
    EXPECT_EQ(ToUtf8(L"x" + lone), "x\xEF\xBF\xBD");
}

// The one well-formedness check: FromUtf8 and the command line's error
// lines both read characters through it.
TEST(Utf8, FirstCharacterIsReadOnlyWhenWellFormed) {
    const struct {
        std::string text;
        char32_t codePoint;
        std::size_t length;
    } cases[] = {
        {"", 0, 0},
        {std::string(1, '\0'), 0, 1},
        {"az", U'a', 1},
        {"\x7F", 0x7F, 1},
        {"\xC2\x80", 0x80, 2},
        {"\xEC\x9D\x8Cx", U'음', 3},
        {"\xEF\xBB\xBF", 0xFEFF, 3},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"\x80", 0, 0},             // a continuation byte
        {"\xC0\x80", 0, 0},         // overlong
        {"\xE0\x9F\xBF", 0, 0},     // overlong
        {"\xED\xA0\x80", 0, 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0, 0}, // past U+10FFFF
        {"\xE2\x82", 0, 0},         // cut short
        {"\xE2\x82z", 0, 0},        // broken off
        {"\xF5\x80\x80\x80", 0, 0}, // no such lead byte
    };
    for (const auto& c : cases) {
        const Utf8Character got = FirstUtf8Character(c.text);
        EXPECT_EQ(got.length, c.length) << c.text;
        if (c.length) {
            EXPECT_EQ(got.codePoint, c.codePoint) << c.text;
        }
    }
}

} // namespace
} // namespace tulma
