/*
 * Breaks text into lines by greedy filling: each word joins the current line if the measured
 * result still fits, otherwise it starts the next. BreakAtBlanks splits at line feeds and passes
 * each paragraph to BreakParagraph, which appends to one shared list.
 */
#include "widget/TextLines.h"

#include <algorithm>

namespace tulma {

namespace {

void BreakParagraph(std::wstring_view text, int width, const TextMeasure& measure,
                    std::vector<std::wstring>& lines) {
    std::wstring line;
    size_t i = 0;
    while (i < text.size()) {
        const size_t blanks = text.find_first_not_of(L' ', i);
        if (blanks == std::wstring_view::npos) break;
        size_t end = text.find(L' ', blanks);
        if (end == std::wstring_view::npos) end = text.size();
        const std::wstring_view word = text.substr(blanks, end - blanks);
        std::wstring joined = line;
        // The original run of blanks is kept and measured between joined words, but dropped at the
        // start of a line.
        if (!line.empty()) joined.append(text.substr(i, blanks - i));
        joined.append(word);
        if (line.empty() || measure(joined) <= width) {
            line = std::move(joined);
        } else {
            lines.push_back(std::move(line));
            line.assign(word);
        }
        i = end;
    }
    // Runs for an empty paragraph too, so a blank line in the text stays as an empty line.
    lines.push_back(std::move(line));
}

} // namespace

std::vector<std::wstring> BreakAtBlanks(std::wstring_view text, int width,
                                        const TextMeasure& measure) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        const size_t feed = text.find(L'\n', start);
        BreakParagraph(text.substr(start, feed == std::wstring_view::npos ? feed : feed - start),
                       width, measure, lines);
        // Text ending in a line feed gets one more, empty line: "a\n" gives "a" and "".
        if (feed == std::wstring_view::npos) break;
        start = feed + 1;
    }
    return lines;
}

int WidestLine(const std::vector<std::wstring>& lines, const TextMeasure& measure) {
    int widest = 0;
    for (const std::wstring& line : lines)
        widest = std::max(widest, measure(line));
    return widest;
}

} // namespace tulma
