#include "lunar/SexagenaryNames.h"

#include "lunar/ModelEngine.h"

namespace tulma {
namespace {

// Hangul syllables are composed as 0xAC00 + (initial * 21 + vowel) * 28 + final.
constexpr wchar_t kFirstSyllable = 0xAC00;
constexpr int kSilentInitial = 11; // ㅇ, written as nothing

bool BeginsWithVowel(const wchar_t* reading) {
    return (reading[0] - kFirstSyllable) / (21 * 28) == kSilentInitial;
}

// What a final consonant's letter becomes as the next syllable's initial.
wchar_t AsInitial(wchar_t last) {
    switch (last) {
    case L'k':
        return L'g';
    case L't':
        return L'd';
    case L'p':
        return L'b';
    case L'l':
        return L'r';
    default:
        return last; // n, m and ng read the same either way
    }
}

} // namespace

std::wstring SexagenaryRomanization(int index) {
    if (index < 0 || index >= 60) return {};
    std::wstring stem = StemRomanizations[static_cast<std::size_t>(index % 10)];
    const auto branch = static_cast<std::size_t>(index % 12);
    if (BeginsWithVowel(BranchReadings[branch])) stem.back() = AsInitial(stem.back());
    return stem + BranchRomanizations[branch];
}

} // namespace tulma
