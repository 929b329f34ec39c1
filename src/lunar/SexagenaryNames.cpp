/*
 * Holds the naming tables of the cycle and builds a romanized name from an index. The tables are
 * parallel: SexagenaryRomanization takes the Latin spelling from one and asks the Hangul reading
 * at the same position about its first sound, so their orders must stay in step.
 */
#include "lunar/SexagenaryNames.h"

namespace tulma {

const std::array<const wchar_t*, 10> StemNames = {L"甲", L"乙", L"丙", L"丁", L"戊",
                                                  L"己", L"庚", L"辛", L"壬", L"癸"};

const std::array<const wchar_t*, 12> BranchNames = {L"子", L"丑", L"寅", L"卯", L"辰", L"巳",
                                                    L"午", L"未", L"申", L"酉", L"戌", L"亥"};

const std::array<const wchar_t*, 10> StemReadings = {L"갑", L"을", L"병", L"정", L"무",
                                                     L"기", L"경", L"신", L"임", L"계"};

const std::array<const wchar_t*, 12> BranchReadings = {L"자", L"축", L"인", L"묘", L"진", L"사",
                                                       L"오", L"미", L"신", L"유", L"술", L"해"};

const std::array<const wchar_t*, 10> StemRomanizations = {
    L"Gap", L"Eul", L"Byeong", L"Jeong", L"Mu", L"Gi", L"Gyeong", L"Sin", L"Im", L"Gye"};

const std::array<const wchar_t*, 12> BranchRomanizations = {
    L"ja", L"chuk", L"in", L"myo", L"jin", L"sa", L"o", L"mi", L"sin", L"yu", L"sul", L"hae"};

const std::array<const wchar_t*, 60> GanjiNames = {
    L"甲子", L"乙丑", L"丙寅", L"丁卯", L"戊辰", L"己巳", L"庚午", L"辛未", L"壬申", L"癸酉",
    L"甲戌", L"乙亥", L"丙子", L"丁丑", L"戊寅", L"己卯", L"庚辰", L"辛巳", L"壬午", L"癸未",
    L"甲申", L"乙酉", L"丙戌", L"丁亥", L"戊子", L"己丑", L"庚寅", L"辛卯", L"壬辰", L"癸巳",
    L"甲午", L"乙未", L"丙申", L"丁酉", L"戊戌", L"己亥", L"庚子", L"辛丑", L"壬寅", L"癸卯",
    L"甲辰", L"乙巳", L"丙午", L"丁未", L"戊申", L"己酉", L"庚戌", L"辛亥", L"壬子", L"癸丑",
    L"甲寅", L"乙卯", L"丙辰", L"丁巳", L"戊午", L"己未", L"庚申", L"辛酉", L"壬戌", L"癸亥"};

namespace {

// Hangul syllables are composed as 0xAC00 + (initial * 21 + vowel) * 28 + final.
constexpr wchar_t kFirstSyllable = 0xAC00;
constexpr int kSilentInitial = 11; // ㅇ, written as nothing

bool BeginsWithVowel(const wchar_t* reading) {
    // For 오 (0xC624) the offset is 6692, and 6692 / 588 gives 11, the silent initial; 자 (0xC790)
    // gives 12. The reading must begin with a Hangul syllable.
    return (reading[0] - kFirstSyllable) / (21 * 28) == kSilentInitial;
}

// What a final consonant's letter becomes as the next syllable's initial.
wchar_t AsInitial(wchar_t last) {
    // Among the stems only Gap and Eul end in a letter that changes here.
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
    // Index 30 has stem 0, Gap, and branch 6, o; the p becomes b and the name is Gabo.
    std::wstring stem = StemRomanizations[static_cast<std::size_t>(index % 10)];
    const auto branch = static_cast<std::size_t>(index % 12);
    // The Hangul decides, not the Latin spelling, because yu starts with a vowel sound but with
    // the letter y.
    if (BeginsWithVowel(BranchReadings[branch])) stem.back() = AsInitial(stem.back());
    return stem + BranchRomanizations[branch];
}

} // namespace tulma
