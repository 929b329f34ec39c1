/*
 * Answers from two remembered years, including years without terms, and computes a missing one
 * over the entry filled longest ago.
 */
#include "lunar/SolarTermCache.h"

namespace tulma {

const SolarTermCache::Terms* SolarTermCache::Of(int year) {
    for (const Year& y : years_)
        if (y.asked && y.year == year) return y.found ? &y.terms : nullptr;
    Year& y = years_[next_];
    next_ = (next_ + 1) % years_.size();
    y.year = year;
    y.asked = true;
    y.found = compute_(year, y.terms);
    return y.found ? &y.terms : nullptr;
}

} // namespace tulma
