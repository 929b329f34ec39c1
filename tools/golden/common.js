// Shared by the golden-file and cross-check scripts: the day range and a
// reader of korean-lunar-calendar, the package that carries the official
// tables of the Korea Astronomy and Space Science Institute.
'use strict';
const KoreanLunarCalendar = require('korean-lunar-calendar');

const FIRST = Date.UTC(1900, 0, 1);
const LAST = Date.UTC(2050, 11, 31);
const DAY_MS = 86400000;

function* everyDay() {
  for (let t = FIRST; t <= LAST; t += DAY_MS) {
    const d = new Date(t);
    yield { y: d.getUTCFullYear(), m: d.getUTCMonth() + 1, d: d.getUTCDate() };
  }
}

const calendar = new KoreanLunarCalendar();
function officialLunar(y, m, d) {
  if (!calendar.setSolarDate(y, m, d)) throw new Error(`korean-lunar-calendar refused ${y}-${m}-${d}`);
  const l = calendar.getLunarCalendar();
  return { year: l.year, month: l.month, day: l.day, leap: !!l.intercalation };
}

const iso = (y, m, d) => `${String(y).padStart(4, '0')}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;

module.exports = { everyDay, officialLunar, iso };
