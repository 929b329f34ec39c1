// Text laid out in lines for the dialogs. Korean is written with blanks
// between words, and a word is never broken inside: "설정합니다" stays whole.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

// The width of a piece of text, in the unit of the available width.
using TextMeasure = std::function<int(std::wstring_view)>;

// `text` in lines no wider than `width`, broken only at blanks (a run of
// blanks where a line breaks goes with the break); a word wider than the
// width stands alone on its line. Line feeds in the text end lines too.
std::vector<std::wstring> BreakAtBlanks(std::wstring_view text, int width,
                                        const TextMeasure& measure);

// The widest of the lines.
int WidestLine(const std::vector<std::wstring>& lines, const TextMeasure& measure);

} // namespace tulma
