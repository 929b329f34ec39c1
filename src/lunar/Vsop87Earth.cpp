/*
 * Evaluates the Earth's heliocentric longitude and radius from the VSOP87 series, with small terms
 * cut off.
 */
#include "lunar/Vsop87Earth.h"

#include <cmath>

namespace tulma::vsop87 {
namespace {

double Evaluate(const Series* series, int powers, double t, double minAmplitude) {
    double sum = 0.0;
    // Horner's scheme, from the highest power of t down.
    for (int k = powers - 1; k >= 0; --k) {
        double s = 0.0;
        // Stops at the first term below the limit, so terms must be sorted by falling amplitude.
        for (int i = 0; i < series[k].count && series[k].terms[i].a >= minAmplitude; ++i) {
            const Term& term = series[k].terms[i];
            s += term.a * std::cos(term.b + term.c * t);
        }
        sum = sum * t + s;
    }
    return sum;
}

} // namespace

void EarthLongitudeRadius(double jde, double& longitude, double& radius, double minLongitudeTerm,
                          double minRadiusTerm) {
    const double t = (jde - 2451545.0) / 365250.0;
    longitude = Evaluate(EarthL, EarthLPowers, t, minLongitudeTerm);
    radius = Evaluate(EarthR, EarthRPowers, t, minRadiusTerm);
}

} // namespace tulma::vsop87
