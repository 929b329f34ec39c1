#include "lunar/Vsop87Earth.h"

#include <cmath>

namespace tulma::vsop87 {
namespace {

double Evaluate(const Series* series, int powers, double t) {
    double sum = 0.0;
    // Horner over the powers of T; small terms first within a series.
    for (int k = powers - 1; k >= 0; --k) {
        double s = 0.0;
        for (int i = series[k].count - 1; i >= 0; --i) {
            const Term& term = series[k].terms[i];
            s += term.a * std::cos(term.b + term.c * t);
        }
        sum = sum * t + s;
    }
    return sum;
}

}  // namespace

void EarthLongitudeRadius(double jde, double& longitude, double& radius) {
    const double t = (jde - 2451545.0) / 365250.0;
    longitude = Evaluate(EarthL, EarthLPowers, t);
    radius = Evaluate(EarthR, EarthRPowers, t);
}

}  // namespace tulma::vsop87
