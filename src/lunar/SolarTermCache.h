// The 24 solar terms of a year, worked out once for each year asked: the day
// hint asks for the same year on every hover, and a year's terms cost tens of
// microseconds in the tabulated Sun's years and over a hundred outside them.
// Not shared between threads: each owner keeps its own.
#pragma once
#include "lunar/KoreanCalendar.h"

#include <array>

namespace tulma {

class SolarTermCache {
  public:
    using Terms = std::array<SolarTerm, 24>;
    // How a year's terms are worked out (SolarTermsOfYear, or a stand-in
    // that counts its calls).
    using Compute = bool (*)(int year, Terms& out);

    explicit SolarTermCache(Compute compute = SolarTermsOfYear) : compute_(compute) {}

    // The terms of `year` as `compute` gives them; null where it gives none
    // (outside the supported years). Valid until the next call.
    const Terms* Of(int year);

  private:
    struct Year {
        int year = 0;
        bool asked = false;
        bool found = false;
        Terms terms{};
    };
    Compute compute_;
    // Two years: a calendar page around New Year shows days of both.
    std::array<Year, 2> years_{};
    std::size_t next_ = 0;
};

} // namespace tulma
