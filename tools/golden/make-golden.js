// Writes tests/data/korean_lunar_months.tsv: every lunar month that has a day
// in 1900-01-01..2050-12-31, by the official Korean tables.
'use strict';
const fs = require('fs');
const path = require('path');
const { everyDay, officialLunar, iso } = require('./common');

const months = [];
let prev = null;
for (const s of everyDay()) {
  const l = officialLunar(s.y, s.m, s.d);
  const continues = prev && l.day === prev.day + 1 && l.month === prev.month && l.leap === prev.leap && l.year === prev.year;
  if (!continues) {
    if (l.day !== 1 && months.length > 0) throw new Error(`lunar day ${l.day} does not start a month at ${iso(s.y, s.m, s.d)}`);
    months.push({ start: iso(s.y, s.m, s.d), year: l.year, month: l.month, leap: l.leap, days: 0, firstDay: l.day });
  }
  months[months.length - 1].days = l.day;
  prev = l;
}
if (months[0].firstDay !== 1) throw new Error('the range must begin on the first day of a lunar month');
const last = months[months.length - 1];
last.days = 0; // runs on past the end of the tables: its length is unknown here

const out = [
  '# Korean lunar months with a day in 1900-01-01..2050-12-31, from korean-lunar-calendar 0.4.0',
  '# (the official tables of the Korea Astronomy and Space Science Institute).',
  '# Made by tools/golden/make-golden.js; do not edit.',
  '# first day (Gregorian)\tlunar year\tmonth\tleap\tdays (0: runs past the end of the tables)',
];
for (const m of months) out.push([m.start, m.year, m.month, m.leap ? 1 : 0, m.days].join('\t'));
const file = path.join(__dirname, '..', '..', 'tests', 'data', 'korean_lunar_months.tsv');
fs.writeFileSync(file, out.join('\n') + '\n');
console.log(`${months.length} months written to ${path.relative(process.cwd(), file)}`);
