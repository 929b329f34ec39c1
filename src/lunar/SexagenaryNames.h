// The naming tables of the sexagenary cycle, and the sixty names in the
// Revised Romanization of Korean, with its sound change across the syllable
// boundary: a stem's final consonant before a branch that begins with a vowel
// moves over and is written as an initial (갑오 Gabo, 갑인 Gabin, 을유 Euryu;
// 임인 Imin, 병오 Byeongo keep their letters). No other change of the rules
// meets these sixty pairs: no stem ends in a consonant that a branch's
// initial would nasalize or aspirate.
#pragma once
#include <array>
#include <string>

namespace tulma {

// The engine's naming tables of the sexagenary cycle, indexed from 0.
extern const std::array<const wchar_t*, 10> StemNames;
extern const std::array<const wchar_t*, 12> BranchNames;
// Their Hangul readings and romanizations (갑 Gap, 자 ja), in the same order.
extern const std::array<const wchar_t*, 10> StemReadings;
extern const std::array<const wchar_t*, 12> BranchReadings;
extern const std::array<const wchar_t*, 10> StemRomanizations;
extern const std::array<const wchar_t*, 12> BranchRomanizations;
// Entry k is StemNames[k % 10] followed by BranchNames[k % 12]: the names of
// the sexagenary indices of GanjiPillars (ModelEngine.h).
extern const std::array<const wchar_t*, 60> GanjiNames;

// Name `index` of the sixty (0 = 甲子 Gapja), capitalized; empty outside 0..59.
std::wstring SexagenaryRomanization(int index);

} // namespace tulma
