#include "lunar/Astronomy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "lunar/Vsop87Earth.h"

namespace tulma::astro {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr double kArcsecond = 1.0 / 3600.0; // in degrees

// Horner's rule from the last coefficient back, so the list starts with the constant term: Poly(2,
// {1, 3, 5}) is (5 * 2 + 3) * 2 + 1 = 27.
double Poly(double x, std::initializer_list<double> c) {
    double sum = 0.0;
    for (auto it = c.end(); it != c.begin();)
        sum = sum * x + *--it;
    return sum;
}

// fmod keeps the sign of its argument, hence the extra turn: -30 becomes 330.
double Reduce360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

// Meeus table 22.A: multiples of D, M, M', F, Omega, then the sine
// coefficients for delta psi and cosine ones for delta epsilon, in units of
// 0.0001" (and 0.0001" per century).
struct NutationTerm {
    signed char d, m, mm, f, om;
    double s0, s1, c0, c1;
};
// The order of the rows matters, because the coarse sum takes only the first ones. The first row
// alone swings the longitude by 17.1996". NutationSum's default count is the number of rows and
// has to change with them.
constexpr NutationTerm kNutation[] = {
    {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9},
    {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1},
    {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5},
    {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5},
    {0, 1, 0, 0, 0, 1426, -3.4, 54, -0.1},
    {0, 0, 1, 0, 0, 712, 0.1, -7, 0},
    {-2, 1, 0, 2, 2, -517, 1.2, 224, -0.6},
    {0, 0, 0, 2, 1, -386, -0.4, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -0.1},
    {-2, -1, 0, 2, 2, 217, -0.5, -95, 0.3},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},
    {-2, 0, 0, 2, 1, 129, 0.1, -70, 0},
    {0, 0, -1, 2, 2, 123, 0, -53, 0},
    {2, 0, 0, 0, 0, 63, 0, 0, 0},
    {0, 0, 1, 0, 1, 63, 0.1, -33, 0},
    {2, 0, -1, 2, 2, -59, 0, 26, 0},
    {0, 0, -1, 0, 1, -58, -0.1, 32, 0},
    {0, 0, 1, 2, 1, -51, 0, 27, 0},
    {-2, 0, 2, 0, 0, 48, 0, 0, 0},
    {0, 0, -2, 2, 1, 46, 0, -24, 0},
    {2, 0, 0, 2, 2, -38, 0, 16, 0},
    {0, 0, 2, 2, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 29, 0, 0, 0},
    {-2, 0, 1, 2, 2, 29, 0, -12, 0},
    {0, 0, 0, 2, 0, 26, 0, 0, 0},
    {-2, 0, 0, 2, 0, -22, 0, 0, 0},
    {0, 0, -1, 2, 1, 21, 0, -10, 0},
    {0, 2, 0, 0, 0, 17, -0.1, 0, 0},
    {2, 0, -1, 0, 1, 16, 0, -8, 0},
    {-2, 2, 0, 2, 2, -16, 0.1, 7, 0},
    {0, 1, 0, 0, 1, -15, 0, 9, 0},
    {-2, 0, 1, 0, 1, -13, 0, 7, 0},
    {0, -1, 0, 0, 1, -12, 0, 6, 0},
    {0, 0, 2, -2, 0, 11, 0, 0, 0},
    {2, 0, -1, 2, 1, -10, 0, 5, 0},
    {2, 0, 1, 2, 2, -8, 0, 3, 0},
    {0, 1, 0, 2, 2, 7, 0, -3, 0},
    {-2, 1, 1, 0, 0, -7, 0, 0, 0},
    {0, -1, 0, 2, 2, -7, 0, 3, 0},
    {2, 0, 0, 2, 1, -7, 0, 3, 0},
    {2, 0, 1, 0, 0, 6, 0, 0, 0},
    {-2, 0, 2, 2, 2, 6, 0, -3, 0},
    {-2, 0, 1, 2, 1, 6, 0, -3, 0},
    {2, 0, -2, 0, 1, -6, 0, 3, 0},
    {2, 0, 0, 0, 1, -6, 0, 3, 0},
    {0, -1, 1, 0, 0, 5, 0, 0, 0},
    {-2, -1, 0, 2, 1, -5, 0, 3, 0},
    {-2, 0, 0, 0, 1, -5, 0, 3, 0},
    {0, 0, 2, 2, 1, -5, 0, 3, 0},
    {-2, 0, 2, 0, 1, 4, 0, 0, 0},
    {-2, 1, 0, 2, 1, 4, 0, 0, 0},
    {0, 0, 1, -2, 0, 4, 0, 0, 0},
    {-1, 0, 1, 0, 0, -4, 0, 0, 0},
    {-2, 1, 0, 0, 0, -4, 0, 0, 0},
    {1, 0, 0, 0, 0, -4, 0, 0, 0},
    {0, 0, 1, 2, 0, 3, 0, 0, 0},
    {0, 0, -2, 2, 2, -3, 0, 0, 0},
    {-1, -1, 1, 0, 0, -3, 0, 0, 0},
    {0, 1, 1, 0, 0, -3, 0, 0, 0},
    {0, -1, 1, 2, 2, -3, 0, 0, 0},
    {2, -1, -1, 2, 2, -3, 0, 0, 0},
    {0, 0, 3, 2, 2, -3, 0, 0, 0},
    {2, -1, 0, 2, 2, -3, 0, 0, 0},
};

// Meeus 49: periodic terms of the new moon as (coefficient, and the
// multiples of M, M', F, Omega in the argument, and the power of E).
struct PhaseTerm {
    double c;
    signed char m, mm, f, om, e;
};
// Coefficients are in days: the first row moves the new moon by up to 0.4072 days, nearly ten
// hours. The power of E is stored by itself because it does not always follow the multiple of M;
// the row of -0.00007 has 2 M and no E.
constexpr PhaseTerm kNewMoon[] = {
    {-0.40720, 0, 1, 0, 0, 0}, {0.17241, 1, 0, 0, 0, 1},    {0.01608, 0, 2, 0, 0, 0},
    {0.01039, 0, 0, 2, 0, 0},  {0.00739, -1, 1, 0, 0, 1},   {-0.00514, 1, 1, 0, 0, 1},
    {0.00208, 2, 0, 0, 0, 2},  {-0.00111, 0, 1, -2, 0, 0},  {-0.00057, 0, 1, 2, 0, 0},
    {0.00056, 1, 2, 0, 0, 1},  {-0.00042, 0, 3, 0, 0, 0},   {0.00042, 1, 0, 2, 0, 1},
    {0.00038, 1, 0, -2, 0, 1}, {-0.00024, -1, 2, 0, 0, 1},  {-0.00017, 0, 0, 0, 1, 0},
    {-0.00007, 2, 1, 0, 0, 0}, {0.00004, 0, 2, -2, 0, 0},   {0.00004, 3, 0, 0, 0, 0},
    {0.00003, 1, 1, -2, 0, 0}, {0.00003, 0, 2, 2, 0, 0},    {-0.00003, 1, 1, 2, 0, 0},
    {0.00003, -1, 1, 2, 0, 0}, {-0.00002, -1, 1, -2, 0, 0}, {-0.00002, 1, 3, 0, 0, 0},
    {0.00002, 0, 4, 0, 0, 0},
};

// Meeus 49: the 14 additional corrections, argument A = a0 + a1 k (degrees),
// coefficient in days. A1 also has -0.009173 T^2.
struct PlanetaryTerm {
    double a0, a1, c;
};
// The first row must stay first: NewMoonJde recognises it by its address to add the T^2 term.
constexpr PlanetaryTerm kPlanetary[] = {
    {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
    {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
    {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
};

// Measured values from 1954 to the last month the IERS and the USNO have
// measured, interpolated linearly.
struct DeltaTPoint {
    double jd; // 0h UT
    double seconds;
};
constexpr DeltaTPoint kMeasuredDeltaT[] = {
#include "lunar/MeasuredDeltaT.inc"
};

double DecimalYearJd(double y) {
    return J2000 + (y - 2000.0) * 365.2425;
}

// Past the measurements: a cubic from the last measured value at today's rate
// of change (the USNO's predictions: about 0.1 s a year) to the long-term
// parabola of Morrison and Stephenson (Espenak and Meeus' -20 + 32 u^2) at
// 2150, meeting its value and slope there.
constexpr double kDeltaTRate = 0.1; // seconds a year
constexpr double kParabolaFrom = 2150.0;

double LongTermParabola(double y) {
    const double u = (y - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u;
}

double Extrapolated(double y) {
    const DeltaTPoint& last = kMeasuredDeltaT[std::size(kMeasuredDeltaT) - 1];
    const double y0 = 2000.0 + (last.jd - J2000) / 365.2425;
    const double h = kParabolaFrom - y0;
    const double t = (y - y0) / h;
    const double slope1 = 0.64 * (kParabolaFrom - 1820.0) / 100.0;
    const double h00 = (2.0 * t - 3.0) * t * t + 1.0;
    const double h10 = ((t - 2.0) * t + 1.0) * t;
    const double h01 = (3.0 - 2.0 * t) * t * t;
    const double h11 = (t - 1.0) * t * t;
    return h00 * last.seconds + h10 * h * kDeltaTRate + h01 * LongTermParabola(kParabolaFrom) +
           h11 * h * slope1;
}

// The Sun's apparent longitude of 1950-2050 as ERFA gives it (its Earth,
// IAU 2006 precession, IAU 2000A nutation): 16-day Chebyshev series of the
// longitude less the mean one, in 1e-5", made by
// tools/astronomy/make-sun-table.py. Inside these years the terms keep to
// ERFA's moments within a few milliseconds, which VSOP87 and the IAU 1980
// nutation cannot (their difference from it is a few tenths of a second).
constexpr std::int32_t kSunTable[][14] = {
#include "lunar/SunTableData.inc"
};
constexpr double kSunTableFirstJde = 2433282.5; // 1950-01-01 0h TT
constexpr double kSunTablePieceDays = 16.0;

bool TabulatedSunLongitude(double jde, double& degrees) {
    const double offset = jde - kSunTableFirstJde;
    if (!(offset >= 0.0)) return false;
    const auto piece = static_cast<std::size_t>(offset / kSunTablePieceDays);
    if (piece >= std::size(kSunTable)) return false;
    const double x =
        2.0 * (offset - static_cast<double>(piece) * kSunTablePieceDays) / kSunTablePieceDays - 1.0;
    const std::int32_t* c = kSunTable[piece];
    // Clenshaw's sum of the Chebyshev series.
    double b1 = 0.0;
    double b2 = 0.0;
    for (int k = 13; k >= 1; --k) {
        const double b0 = 2.0 * x * b1 - b2 + c[k];
        b2 = b1;
        b1 = b0;
    }
    const double fromMean = x * b1 - b2 + c[0];
    const double mean = 280.46646 + 36000.76983 * (jde - J2000) / 36525.0;
    degrees = Reduce360(mean + fromMean * 1e-5 * kArcsecond);
    return true;
}

// The mean length of a lunation in days, and the mean new moon of January 6, 2000 (JDE), from
// which lunations are counted as number 0.
constexpr double kSynodicMonth = 29.530588861;
constexpr double kLunationZero = 2451550.09766;

} // namespace

double DeltaTSeconds(double y) {
    const double jd = DecimalYearJd(y);
    constexpr const DeltaTPoint* kFirst = std::begin(kMeasuredDeltaT);
    constexpr const DeltaTPoint* kLast = std::end(kMeasuredDeltaT) - 1;
    if (jd >= kFirst->jd && jd <= kLast->jd) {
        const DeltaTPoint* next = std::upper_bound(
            kFirst, kLast, jd, [](double x, const DeltaTPoint& p) { return x < p.jd; });
        const DeltaTPoint* prev = next - 1;
        return prev->seconds +
               (next->seconds - prev->seconds) * (jd - prev->jd) / (next->jd - prev->jd);
    }
    if (jd > kLast->jd) return y < kParabolaFrom ? Extrapolated(y) : LongTermParabola(y);
    if (y < -500.0) {
        const double u = (y - 1820.0) / 100.0;
        return -20.0 + 32.0 * u * u;
    }
    if (y < 500.0) {
        return Poly(y / 100.0, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192,
                                0.0090316521});
    }
    if (y < 1600.0) {
        return Poly((y - 1000.0) / 100.0,
                    {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073});
    }
    if (y < 1700.0) return Poly(y - 1600.0, {120.0, -0.9808, -0.01532, 1.0 / 7129.0});
    if (y < 1800.0) {
        return Poly(y - 1700.0, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000.0});
    }
    if (y < 1860.0) {
        return Poly(y - 1800.0, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272,
                                 -0.0000001699, 0.000000000875});
    }
    if (y < 1900.0) {
        return Poly(y - 1860.0,
                    {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0});
    }
    if (y < 1920.0) return Poly(y - 1900.0, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    if (y < 1941.0) return Poly(y - 1920.0, {21.20, 0.84493, -0.076100, 0.0020936});
    // The measurements begin in 1954.
    return Poly(y - 1950.0, {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0});
}

double JdeToJd(double jde) {
    // The year is taken from the ephemeris time itself; delta T changes so slowly that the small
    // difference in the argument does not matter.
    const double year = 2000.0 + (jde - J2000) / 365.2425;
    return jde - DeltaTSeconds(year) / 86400.0;
}

namespace {

// The general precession in longitude of IAU 2006 (Capitaine et al. 2003,
// 5028.796195" a century) less that of IAU 1976 (Lieske, 5029.0966").
constexpr double kPrecessionCorrection = 5028.796195 - 5029.0966;

// Table 22.A runs largest first; the coarse sum stops after the terms of
// 0.01" and more (what it leaves out adds up to under 0.1").
constexpr int kCoarseNutationTerms = 13;

// Sums the first `terms` rows, which must not exceed the table. The five arguments are polynomials
// in Julian centuries from J2000, turned into radians for sin and cos. The result is in
// arcseconds; without obliquity its second member stays 0, which saves the cosines.
Nutation NutationSum(double jde, bool withObliquity, int terms = 63) {
    const double t = (jde - J2000) / 36525.0;
    const double d = Poly(t, {297.85036, 445267.111480, -0.0019142, 1.0 / 189474.0}) * kDegree;
    const double m = Poly(t, {357.52772, 35999.050340, -0.0001603, -1.0 / 300000.0}) * kDegree;
    const double mm = Poly(t, {134.96298, 477198.867398, 0.0086972, 1.0 / 56250.0}) * kDegree;
    const double f = Poly(t, {93.27191, 483202.017538, -0.0036825, 1.0 / 327270.0}) * kDegree;
    const double om = Poly(t, {125.04452, -1934.136261, 0.0020708, 1.0 / 450000.0}) * kDegree;
    double psi = 0.0;
    double eps = 0.0;
    for (int i = 0; i < terms; ++i) {
        const NutationTerm& n = kNutation[i];
        const double arg = n.d * d + n.m * m + n.mm * mm + n.f * f + n.om * om;
        psi += (n.s0 + n.s1 * t) * std::sin(arg);
        if (withObliquity && n.c0 != 0.0) eps += (n.c0 + n.c1 * t) * std::cos(arg);
    }
    return {psi * 1e-4, eps * 1e-4};
}

// Meeus 25.2-25.4 and the note after 25.8: the Sun's apparent longitude to
// about 0.01 degree, for the first guesses of the term searches.
double SunApparentLongitudeLow(double jde) {
    // The longitude is not reduced to one turn and keeps growing with t, so a caller has to fold
    // the difference, as SunLongitudeMoment does with remainder.
    const double t = (jde - J2000) / 36525.0;
    const double l0 = 280.46646 + 36000.76983 * t;
    const double m = (357.52911 + 35999.05029 * t) * kDegree;
    const double c = 1.914602 * std::sin(m) + 0.019993 * std::sin(2.0 * m);
    const double om = (125.04 - 1934.136 * t) * kDegree;
    return l0 + c - 0.00569 - 0.00478 * std::sin(om);
}

// The Sun's true speed in degrees per day from its equation of centre.
double SunSpeed(double jde) {
    const double t = (jde - J2000) / 36525.0;
    const double m = (357.52911 + 35999.05029 * t) * kDegree;
    // The derivative of the two sine terms above, so the second coefficient is doubled: 2 *
    // 0.019993 = 0.039986.
    const double centre = 1.914602 * std::cos(m) + 0.039986 * std::cos(2.0 * m);
    // With m = 0 the factor is 1 + 1.954588 * kDegree, giving about 1.019 degrees a day; half a
    // year later it is about 0.953. It never comes near 0, so it can serve as a divisor.
    return 0.9856473598 * (1.0 + centre * kDegree);
}

} // namespace

Nutation NutationAt(double jde) {
    return NutationSum(jde, true);
}

void SunGeometric(double jde, double& longitude, double& radius, Precision p) {
    double l = 0.0;
    if (p != Precision::Coarse) {
        vsop87::EarthLongitudeRadius(jde, l, radius);
    } else {
        vsop87::EarthLongitudeRadius(jde, l, radius, 5e-7, 1e-5);
    }
    // Geocentric, then the FK5 correction (its latitude term is below 1e-6").
    // VSOP87's equinox of date moves by the IAU 1976 precession; the IAU 2006
    // one, which VLBI measures, is 0.3" a century slower in longitude: left
    // as it is, the terms drift 7 s a century against today's ephemerides.
    const double t = (jde - J2000) / 36525.0;
    longitude =
        Reduce360(l / kDegree + 180.0 + (-0.09033 + kPrecessionCorrection * t) * kArcsecond);
}

double SunApparentLongitude(double jde, Precision p) {
    if (double tabulated = 0.0; p == Precision::Full && TabulatedSunLongitude(jde, tabulated))
        return tabulated;
    double theta = 0.0;
    double radius = 1.0;
    SunGeometric(jde, theta, radius, p);
    const double nutation =
        NutationSum(jde, false, p == Precision::Coarse ? kCoarseNutationTerms : 63).longitude;
    return Reduce360(theta + (nutation - 20.4898 / radius) * kArcsecond);
}

// Finds the crossing nearest to the guess, so the guess must lie within about half a year of the
// wanted one. The result is in JDE.
double SunLongitudeMoment(double degrees, double guessJde, Precision p) {
    double jde = guessJde;
    // Three steps on the cheap formula bring the guess close, so that few evaluations of the long
    // series are left. remainder folds the difference into -180..180: for target 0 with the Sun at
    // 359.5 it gives 0.5, a step of half a day forward and not a year back.
    for (int i = 0; i < 3; ++i) {
        jde += std::remainder(degrees - SunApparentLongitudeLow(jde), 360.0) / SunSpeed(jde);
    }
    // Newton's steps on the full theory; once a step is below a second the
    // next would be below a microsecond.
    for (int i = 0; i < 8; ++i) {
        // The speed is approximate and leaves nutation out, which only affects how fast the steps
        // shrink; the point they settle on depends on the longitude alone.
        const double step =
            std::remainder(degrees - SunApparentLongitude(jde, p), 360.0) / SunSpeed(jde);
        jde += step;
        // Tested after the step has been added, so the last correction counts too. 1e-5 day is
        // 0.864 s. If eight steps do not get there, the latest value is returned without notice.
        if (std::fabs(step) < 1e-5) break;
    }
    return jde;
}

// Counts by the mean month: 45 days after number 0 is 1.52 months, which rounds to 2. floor with +
// 0.5 also rounds properly before 2000, where counts are negative. The true new moon can be more
// than half a day from the mean one, so a caller who needs the last one before a date has to
// compare NewMoonJde of the neighbours.
int LunationNear(double jde) {
    return static_cast<int>(std::floor((jde - kLunationZero) / kSynodicMonth + 0.5));
}

// Starts from the mean new moon and adds periodic corrections in days. Negative counts work the
// same way and give new moons before January 2000.
double NewMoonJde(int lunation) {
    const double k = lunation;
    // 1236.85 lunations make a century, so t is close to the Julian centuries since 2000.
    const double t = k / 1236.85;
    const double jde = kLunationZero + kSynodicMonth * k +
                       Poly(t, {0.0, 0.0, 0.00015437, -0.000000150, 0.00000000073});
    // Terms with the Sun's anomaly M shrink with the eccentricity of the Earth's orbit; this
    // factor is 1 at t = 0 and is applied once or squared as the row says.
    const double e = Poly(t, {1.0, -0.002516, -0.0000074});
    // The fast linear part is written in k, inside the constant term, so the coefficient of t is 0
    // here and in the arguments below. Filling it in would count the motion twice.
    const double m = Poly(t, {2.5534 + 29.10535670 * k, 0.0, -0.0000014, -0.00000011}) * kDegree;
    const double mm =
        Poly(t, {201.5643 + 385.81693528 * k, 0.0, 0.0107582, 0.00001238, -0.000000058}) * kDegree;
    const double f =
        Poly(t, {160.7108 + 390.67050284 * k, 0.0, -0.0016118, -0.00000227, 0.000000011}) * kDegree;
    const double om = Poly(t, {124.7746 - 1.56375588 * k, 0.0, 0.0020672, 0.00000215}) * kDegree;
    double sum = 0.0;
    for (const PhaseTerm& p : kNewMoon) {
        const double factor = p.e == 0 ? 1.0 : (p.e == 1 ? e : e * e);
        sum += p.c * factor * std::sin(p.m * m + p.mm * mm + p.f * f + p.om * om);
    }
    for (const PlanetaryTerm& p : kPlanetary) {
        double a = p.a0 + p.a1 * k;
        // The loop variable has to be a reference: the address of a copy would never equal that of
        // the first row, and the T^2 term would be lost.
        if (&p == &kPlanetary[0]) a -= 0.009173 * t * t;
        sum += p.c * std::sin(a * kDegree);
    }
    return jde + sum;
}

} // namespace tulma::astro
