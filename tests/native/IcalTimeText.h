// An expanded instance's start or end as iCalendar writes it, for the
// expansion tests to compare with what the references print.
#pragma once
#include "ical/Values.h"

#include <cstdio>
#include <string>

namespace tulma::ical {

// "20270104" for a date, "20270104T093000Z" for a UTC instant.
inline std::string IcalTimeText(Seconds s, bool date) {
    const CivilDate d = DateOfWall(s);
    const int t = SecondOfDay(s);
    char text[32];
    if (date)
        std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    else
        std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", d.year, d.month, d.day,
                      t / 3600, t / 60 % 60, t % 60);
    return text;
}

} // namespace tulma::ical
