// Every day of 1900-01-01..2050-12-31 through korean-lunar-calendar, the
// table-based package, for comparison with BM_EveryDay1900To2050.
// Prints the median of several timed passes after a warm-up.
'use strict';
const KoreanLunarCalendar = require('korean-lunar-calendar');

const monthDays = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
function pass() {
  const calendar = new KoreanLunarCalendar();
  let days = 0;
  let sum = 0;
  for (let y = 1900; y <= 2050; y++) {
    const leapYear = (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;
    for (let m = 1; m <= 12; m++) {
      const n = monthDays[m - 1] + (m === 2 && leapYear ? 1 : 0);
      for (let d = 1; d <= n; d++) {
        calendar.setSolarDate(y, m, d);
        sum += calendar.getLunarCalendar().day;
        days++;
      }
    }
  }
  return { days, sum };
}

pass();
const times = [];
let days = 0;
for (let i = 0; i < 9; i++) {
  const start = process.hrtime.bigint();
  days = pass().days;
  times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
console.log(`korean-lunar-calendar 0.4.0: ${days} days in ${times[4].toFixed(1)} ms (median of ${times.length}, min ${times[0].toFixed(1)} ms)`);
