// Lines broken only at blanks, as the options page header lays out its description.
#include "widget/TextLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace tulma {
namespace {

// Every character 10 wide, a Hangul syllable 20.
int Measure(std::wstring_view s) {
    int w = 0;
    // Widths simply add up, blanks and full stops counting 10 each, so the expected breaks below
    // can be worked out by hand.
    for (wchar_t c : s)
        w += c >= 0xAC00 && c <= 0xD7A3 ? 20 : 10;
    return w;
}

TEST(BreakAtBlanks, BreaksOnlyBetweenWords) {
    struct Case {
        const char* name;
        std::wstring text;
        int width;
        std::vector<std::wstring> lines;
    };
    // "ab cd" measures 50, so widths 50 and 49 pin the limit: a line exactly as wide as allowed
    // still fits. The Korean text measures 290 against 250, so its last word moves down and leaves
    // a first line of 170. Empty text gives one empty line, not an empty list.
    const std::vector<Case> cases = {
        {"fits on one line", L"ab cd", 50, {L"ab cd"}},
        {"exactly as wide", L"ab cd", 50, {L"ab cd"}},
        {"the last word moves down", L"ab cd", 49, {L"ab", L"cd"}},
        {"a Korean word stays whole",
         L"기본적인 환경값을 설정합니다.",
         250,
         {L"기본적인 환경값을", L"설정합니다."}},
        {"a word wider than the line stands alone", L"a bbbbbbbb c", 30, {L"a", L"bbbbbbbb", L"c"}},
        {"blanks at the break go", L"ab   cd", 40, {L"ab", L"cd"}},
        {"blanks inside a line stay", L"ab  cd", 60, {L"ab  cd"}},
        {"leading blanks go", L"  ab", 100, {L"ab"}},
        {"line feeds end lines", L"ab\ncd ef", 100, {L"ab", L"cd ef"}},
        {"empty", L"", 100, {L""}},
        {"nothing fits", L"ab cd", 0, {L"ab", L"cd"}},
    };
    for (const Case& c : cases) {
        // EXPECT failures don't stop the loop, so the name tells which case failed.
        SCOPED_TRACE(c.name);
        const std::vector<std::wstring> lines = BreakAtBlanks(c.text, c.width, Measure);
        EXPECT_EQ(lines, c.lines);
        // A line without a blank passes at any width, as "bbbbbbbb" does with 80 against 30.
        if (c.lines.size() > 1 && c.width > 0) {
            // Every line but a lone long word fits.
            for (const std::wstring& line : lines)
                EXPECT_TRUE(line.find(L' ') == std::wstring::npos || Measure(line) <= c.width);
        }
    }
}

TEST(BreakAtBlanks, WidestLine) {
    EXPECT_EQ(WidestLine({L"ab", L"abcd", L""}, Measure), 40);
    // An empty list has width 0.
    EXPECT_EQ(WidestLine({}, Measure), 0);
}

} // namespace
} // namespace tulma
