#include "widget/MonthMarks.h"

#include "lunar/Holidays.h"

namespace tulma {

const DayMarks& MonthMarks::Of(const CivilDate& date) const {
    static const DayMarks none;
    if (date.year != year_ || date.month != month_ || date.day < 1 || date.day > 31) return none;
    return days_[static_cast<std::size_t>(date.day - 1)];
}

// Both sources are whole years, yet a month with a hundred own days takes
// under 0.2 ms with no lunar year cached (bench/month_marks_bench): cheap
// enough for every grid the window builds, so nothing is kept between months.
MonthMarks MarksOfMonth(int year, int month, const std::vector<OwnDay>& ownDays) {
    MonthMarks marks(year, month);
    for (Holiday& h : PublicHolidays(year)) {
        if (h.date.month != month) continue;
        DayMarks& day = marks.Day(h.date.day);
        day.holidays.push_back(std::move(h.name));
        day.dayOff = true;
    }
    for (const OwnDay& own : ownDays)
        for (const CivilDate& date : OccurrencesInYear(own, year)) {
            if (date.month != month) continue;
            DayMarks& day = marks.Day(date.day);
            day.ownDays.push_back(own.name);
            day.dayOff = day.dayOff || own.dayOff;
        }
    return marks;
}

} // namespace tulma
