// A busy calendar's feed for the benchmarks: `events` events over ten
// years (meetings in a zone with daylight saving, series weekly, daily,
// monthly and yearly with exceptions and moved instances, all-day and
// multi-day events), the same for the same seed.
#pragma once
#include "core/Date.h"

#include <cstdio>
#include <string>

namespace tulma::bench {

// The day is a running number, so callers can add 7 or 700 to it and DateOfDayNumber carries over
// the ends of months and years. The hour gets no such carry: it has to stay in 0 to 23, which the
// feed keeps to, since its latest end is 17 + 1 = 18.
inline std::string Stamp(int dayNumber, int hour, int minute) {
    const tulma::CivilDate d = tulma::DateOfDayNumber(dayNumber);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d00", d.year, d.month, d.day, hour,
                  minute);
    return text;
}

// The first eight characters of a stamp are YYYYMMDD, the form a VALUE=DATE property takes.
inline std::string Date(int dayNumber) {
    return Stamp(dayNumber, 0, 0).substr(0, 8);
}

inline std::string BusyFeed(int events, unsigned seed = 12345) {
    std::string feed =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nX-WR-CALNAME:Work\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\n"
        "TZOFFSETTO:+0200\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
        "END:DAYLIGHT\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
        "DTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
        "END:VTIMEZONE\r\n";
    const int first = static_cast<int>(tulma::DayNumber({2018, 1, 1}));
    // 1 January 2028 is the exclusive end: ten years with two leap days make 3652, so next(days)
    // gives offsets 0 to 3651.
    const int days = static_cast<int>(tulma::DayNumber({2028, 1, 1})) - first;
    // A linear congruential generator on the function's own copy of the seed; unsigned overflow
    // wraps, so the sequence is repeatable. The low bits of such a generator repeat quickly (the
    // lowest just alternates), hence the shift before the remainder. Each draw moves the state on,
    // so adding, dropping or reordering a draw changes the events after it.
    auto next = [&](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int i = 0; i < events; ++i) {
        const int day = first + static_cast<int>(next(days));
        const int hour = 8 + static_cast<int>(next(10)), minute = next(2) ? 30 : 0;
        // Kept in a variable because a moved instance must repeat the UID of its series to be tied
        // to it.
        const std::string uid = "UID:" + std::to_string(i) + "@bench\r\n";
        feed += "BEGIN:VEVENT\r\n" + uid + "DTSTAMP:20270101T000000Z\r\nSUMMARY:Meeting " +
                std::to_string(i) + " about the quarterly plan\\, part " + std::to_string(i % 7) +
                "\r\nLOCATION:Room " + std::to_string(i % 40) + "\r\n";
        // The thresholds are cumulative percentages: about 70 single, 10 all-day, 8 weekly, 4
        // daily, 5 monthly and 3 yearly events in a hundred.
        const unsigned kind = next(100);
        if (kind < 70) { // a single meeting
            feed += "DTSTART;TZID=Europe/Berlin:" + Stamp(day, hour, minute) +
                    "\r\nDTEND;TZID=Europe/Berlin:" + Stamp(day, hour + 1, minute) + "\r\n";
        } else if (kind < 80) { // all-day, some over several days
            // The end of an all-day event is exclusive: day + 1 is a one-day event, and the draw
            // of 0 to 3 gives one to four days.
            feed += "DTSTART;VALUE=DATE:" + Date(day) +
                    "\r\nDTEND;VALUE=DATE:" + Date(day + 1 + static_cast<int>(next(4))) + "\r\n";
        } else if (kind < 88) { // a weekly series, ending or not
            // UNTIL is written in UTC, with the Z, as iCalendar requires when the start has a time
            // zone.
            feed += "DTSTART;TZID=Europe/Berlin:" + Stamp(day, hour, minute) +
                    "\r\nDURATION:PT30M\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE" +
                    (next(2) ? ";UNTIL=" + Stamp(day + 700, 0, 0) + "Z" : std::string()) +
                    "\r\nEXDATE;TZID=Europe/Berlin:" + Stamp(day + 7, hour, minute) + "\r\n";
        } else if (kind < 92) { // a daily stand-up on working days
            // COUNT counts occurrences, not calendar days: 200 to 799 stand-ups, so the shortest
            // series runs for 40 weeks of five.
            feed += "DTSTART;TZID=Europe/Berlin:" + Stamp(day, 9, 15) +
                    "\r\nDURATION:PT15M\r\nRRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;COUNT=" +
                    std::to_string(200 + next(600)) + "\r\n";
        } else if (kind < 97) { // monthly
            feed += "DTSTART;TZID=Europe/Berlin:" + Stamp(day, hour, minute) +
                    "\r\nDURATION:PT1H\r\nRRULE:FREQ=MONTHLY;BYDAY=1TU,-1FR\r\n";
        } else { // yearly, all day
            feed += "DTSTART;VALUE=DATE:" + Date(day) + "\r\nRRULE:FREQ=YEARLY\r\n";
        }
        feed += "END:VEVENT\r\n";
        // The draw comes last in the condition, so only weekly series use up a number here.
        // RECURRENCE-ID holds the start being replaced and DTSTART the new one, a day later at the
        // same time.
        if (kind >= 80 && kind < 88 && next(3) == 0) // a moved instance of the series
            feed += "BEGIN:VEVENT\r\n" + uid +
                    "RECURRENCE-ID;TZID=Europe/Berlin:" + Stamp(day + 14, hour, minute) +
                    "\r\nDTSTART;TZID=Europe/Berlin:" + Stamp(day + 15, hour, minute) +
                    "\r\nDURATION:PT30M\r\nSUMMARY:Moved\r\n"
                    "END:VEVENT\r\n";
    }
    return feed + "END:VCALENDAR\r\n";
}

} // namespace tulma::bench
