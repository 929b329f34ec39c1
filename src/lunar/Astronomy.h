#pragma once

// The astronomy of the precise Korean calendar, after Meeus, Astronomical
// Algorithms (2nd ed.): true new moons (ch. 49), the Sun's apparent
// longitude from VSOP87 (ch. 25, 32) with its equinox moved by the IAU 2006
// precession and nutation (ch. 22), in 1950-2050 from a table of ERFA's Sun,
// and Delta T: measured from 1954 (IERS, USNO;
// src/lunar/MeasuredDeltaT.inc), the Espenak-Meeus (2006) polynomials before,
// a cubic from today's rate to the long-term parabola after. Moments are
// Julian Days: JDE on the TT scale, JD on UT.

namespace tulma::astro {

constexpr double J2000 = 2451545.0;

// TT - UT in seconds at a decimal year (2000.5 is mid-2000).
double DeltaTSeconds(double decimalYear);
double JdeToJd(double jde);

struct Nutation {
    double longitude; // delta psi, arcseconds
    double obliquity; // delta epsilon, arcseconds
};
// IAU 1980 theory, the full 63-term table.
Nutation NutationAt(double jde);

// Full: ERFA's Sun as tabulated for 1950-2050 (see Astronomy.cpp), every
// term of VSOP87 and of the nutation outside those years. Series: every term
// of the series in all years, for setting them against the table. Coarse:
// only the largest terms of VSOP87 and of the nutation, a third of the work;
// its solar-term moments stay within CoarseTermErrorSeconds of the full ones
// over 1000..3000 (26 s at most, checked by the tests over every principal
// term).
enum class Precision { Full, Series, Coarse };
constexpr double CoarseTermErrorSeconds = 30.0;

// Geometric longitude of the Sun in degrees, FK5, mean equinox of date,
// together with the radius vector in AU.
void SunGeometric(double jde, double& longitude, double& radius, Precision p = Precision::Full);
// Apparent geocentric longitude of the Sun in [0, 360) degrees.
double SunApparentLongitude(double jde, Precision p = Precision::Full);
// The JDE at which the apparent longitude reaches `degrees`, the one nearest
// to `guessJde` (which must lie within a few weeks of it).
double SunLongitudeMoment(double degrees, double guessJde, Precision p = Precision::Full);

// The true new moon of lunation k (k = 0 near 2000-01-06), as a JDE.
double NewMoonJde(int k);
// The lunation whose mean new moon is nearest to a JDE.
int LunationNear(double jde);

} // namespace tulma::astro
