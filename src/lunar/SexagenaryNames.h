// The sexagenary names in the Revised Romanization of Korean, with its sound
// change across the syllable boundary: a stem's final consonant before a
// branch that begins with a vowel moves over and is written as an initial
// (갑오 Gabo, 갑인 Gabin, 을유 Euryu; 임인 Imin, 병오 Byeongo keep their
// letters). No other change of the rules meets these sixty pairs: no stem
// ends in a consonant that a branch's initial would nasalize or aspirate.
#pragma once
#include <string>

namespace tulma {

// Name `index` of the sixty (0 = 甲子 Gapja), capitalized; empty outside 0..59.
std::wstring SexagenaryRomanization(int index);

} // namespace tulma
