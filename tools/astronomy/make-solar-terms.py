#!/usr/bin/python3
"""Writes tests/data/erfa_solar_terms.tsv: the 24 solar terms of 1962-2030 by ERFA.

For each term the moment (TT) at which the Sun's apparent geocentric ecliptic
longitude reaches a multiple of 15 degrees, found by ERFA (Debian python3-erfa)
alone, independent of the program's VSOP87 and nutation tables:

- the Earth's barycentric position and velocity and the Sun's barycentric
  position from eraEpv00 (the Sun's at the time its light left it, one
  light-time iteration being enough to a microsecond);
- annual aberration of that direction by the Earth's barycentric velocity
  (eraAb; the Sun deflects no light on its way from itself);
- rotation from the GCRS to the mean ecliptic and equinox of date, IAU 2006
  precession with the frame bias (eraEcm06), and the nutation in longitude
  of IAU 2000A (eraNut06a) added, which gives the longitude from the true
  equinox of date as almanacs give it.

The moment is then taken to UT with the program's Delta T (the measured table
of src/lunar/MeasuredDeltaT.inc interpolated as the program does, and the
same extrapolation past it; TT - UT1 is used for TT - UTC, under a second
apart) and written in Korean standard time (UTC+9 in these years), to the
minute as the program rounds (to the nearest, the last half minute of a day
staying at 23:59), and to a millisecond for the differences.

Run from anywhere: tools/astronomy/make-solar-terms.py
"""
import math
import os
import re

import erfa

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
DELTA_T = os.path.join(ROOT, 'src', 'lunar', 'MeasuredDeltaT.inc')
OUT = os.path.join(ROOT, 'tests', 'data', 'erfa_solar_terms.tsv')
FIRST_YEAR, LAST_YEAR = 1962, 2030
J2000 = 2451545.0
AU_DAYS = erfa.DAU / erfa.CMPS / 86400.0  # light time for one au, days

with open(DELTA_T) as f:
    MEASURED = [(float(a), float(b)) for a, b in re.findall(r'^\{([\d.]+), ([\d.]+)\}', f.read(), re.M)]

# As src/lunar/Astronomy.cpp past the measurements.
RATE, PARABOLA_FROM = 0.1, 2150.0


def parabola(y):
    u = (y - 1820.0) / 100.0
    return -20.0 + 32.0 * u * u


def delta_t(jde):
    if jde <= MEASURED[-1][0]:
        assert jde >= MEASURED[0][0]
        for (j0, v0), (j1, v1) in zip(MEASURED, MEASURED[1:]):
            if j0 <= jde <= j1:
                return v0 + (v1 - v0) * (jde - j0) / (j1 - j0)
    y = 2000.0 + (jde - J2000) / 365.2425
    y0 = 2000.0 + (MEASURED[-1][0] - J2000) / 365.2425
    h = PARABOLA_FROM - y0
    t = (y - y0) / h
    return ((2 * t - 3) * t * t + 1) * MEASURED[-1][1] + ((t - 2) * t + 1) * t * h * RATE + \
        (3 - 2 * t) * t * t * parabola(PARABOLA_FROM) + (t - 1) * t * t * h * 0.64 * (PARABOLA_FROM - 1820.0) / 100.0


def apparent_longitude(tt):
    """The Sun's apparent longitude in degrees at a TT Julian Day."""
    _, earth = erfa.epv00(tt, 0.0)
    earth_pos, earth_vel = earth[0], earth[1]
    sun_at = lambda t: erfa.epv00(t, 0.0)[1][0] - erfa.epv00(t, 0.0)[0][0]
    sun = sun_at(tt)
    distance = math.dist(sun, earth_pos)
    sun = sun_at(tt - distance * AU_DAYS)
    direction = sun - earth_pos
    distance = math.sqrt(direction @ direction)
    v = earth_vel * (AU_DAYS)  # au/day to units of c
    bm1 = math.sqrt(1.0 - v @ v)
    apparent = erfa.ab(direction / distance, v, distance, bm1)
    x, y, _ = erfa.ecm06(tt, 0.0) @ apparent
    dpsi, _ = erfa.nut06a(tt, 0.0)
    return math.degrees(math.atan2(y, x) + dpsi) % 360.0


def term_moment(longitude, guess):
    tt = guess
    for _ in range(20):
        diff = (longitude - apparent_longitude(tt) + 180.0) % 360.0 - 180.0
        step = diff / 0.9856  # degrees a day, near enough for Newton's steps
        tt += step
        if abs(step) < 1e-8:
            return tt
    raise RuntimeError('no convergence')


def kst(jd_utc):
    """Korean standard time: date, minute as rounded, and seconds of the day."""
    jd = jd_utc + 9.0 / 24.0
    day = math.floor(jd + 0.5)
    seconds = (jd + 0.5 - day) * 86400.0
    minute = min(int(math.floor(seconds / 60.0 + 0.5)), 1439)
    y, m, d, _ = erfa.jd2cal(day, 0.0)
    return f'{y:04d}-{m:02d}-{d:02d}', minute, seconds


def main():
    lines = [
        '# The 24 solar terms of 1962-2030 by ERFA: when the Sun\'s apparent longitude reaches each',
        '# multiple of 15 degrees, in Korean standard time. Made by tools/astronomy/make-solar-terms.py',
        '# (its header gives the method and the Delta T used); do not edit.',
        '# year\tlongitude\tdate\tHH:MM (rounded)\tseconds of the day',
    ]
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        # From 소한 (285) in January to 동지 (270) in December.
        for j in range(1, 25):
            longitude = (270 + 15 * j) % 360
            a, b = erfa.cal2jd(year, 1, 6)
            guess = a + b + (j - 1) * 365.2422 / 24.0
            tt = term_moment(longitude, guess)
            date, minute, seconds = kst(tt - delta_t(tt) / 86400.0)
            assert date.startswith(f'{year:04d}-')
            lines.append(f'{year}\t{longitude}\t{date}\t{minute // 60:02d}:{minute % 60:02d}\t{seconds:.3f}')
    with open(OUT + '.new', 'w') as f:
        f.write('\n'.join(lines) + '\n')
    os.replace(OUT + '.new', OUT)


if __name__ == '__main__':
    main()
