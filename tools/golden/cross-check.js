// Compares korean-lunar-calendar with two independent packages over every day
// of 1900-01-01..2050-12-31 and prints each disagreement.
'use strict';
const korLunar = require('kor-lunar');
const manseryeok = require('@fullstackfamily/manseryeok');
const { everyDay, officialLunar, iso } = require('./common');

const others = {
  'kor-lunar': (y, m, d) => {
    const l = (korLunar.default || korLunar).toLunar(y, m, d);
    return { year: l.year, month: l.month, day: l.day, leap: !!l.isLeapMonth };
  },
  '@fullstackfamily/manseryeok': (y, m, d) => {
    const l = manseryeok.solarToLunar(y, m, d).lunar;
    return { year: l.year, month: l.month, day: l.day, leap: !!l.isLeapMonth };
  },
};
const show = (l) => `${l.year}/${l.month}${l.leap ? 'L' : ''}/${l.day}`;

let days = 0;
const differ = Object.fromEntries(Object.keys(others).map((k) => [k, 0]));
for (const s of everyDay()) {
  days++;
  const ref = officialLunar(s.y, s.m, s.d);
  for (const [name, convert] of Object.entries(others)) {
    let l;
    try { l = convert(s.y, s.m, s.d); } catch (e) { l = { year: 0, month: 0, day: 0, leap: false, error: e.message }; }
    if (l.year !== ref.year || l.month !== ref.month || l.day !== ref.day || l.leap !== ref.leap) {
      differ[name]++;
      console.log(`${iso(s.y, s.m, s.d)}\tkorean-lunar-calendar ${show(ref)}\t${name} ${l.error ? 'error: ' + l.error : show(l)}`);
    }
  }
}
for (const [name, n] of Object.entries(differ)) console.log(`${name}: ${days - n} of ${days} days agree, ${n} differ`);
process.exitCode = Object.values(differ).some((n) => n > 0) ? 1 : 0;
