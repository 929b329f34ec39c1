#include "lunar/DayItems.h"

#include "lunar/Holidays.h"

namespace tulma {

bool DayItems::Has(DayItemKind kind) const {
    for (const DayItem& item : items)
        if (item.kind == kind) return true;
    return false;
}

std::vector<std::wstring> DayItems::Names(DayItemKind kind) const {
    std::vector<std::wstring> names;
    for (const DayItem& item : items)
        if (item.kind == kind) names.push_back(item.name);
    return names;
}

bool MonthItems::Holds(const CivilDate& date) const {
    return date.year == year_ && date.month == month_ && date.day >= 1 && date.day <= 31;
}

const DayItems& MonthItems::Of(const CivilDate& date) const {
    static const DayItems none;
    if (!Holds(date)) return none;
    return days_[static_cast<std::size_t>(date.day - 1)];
}

void MonthItems::Add(int day, DayItem item) {
    DayItems& d = days_.at(static_cast<std::size_t>(day - 1));
    d.dayOff = d.dayOff || item.dayOff;
    d.items.push_back(std::move(item));
}

// Both sources are whole years, yet a month with a hundred own days takes
// under 0.2 ms with no lunar year cached (bench/month_marks_bench): cheap
// enough for every grid the window builds, so nothing is kept between months.
MonthItems ItemsOfMonth(int year, int month, const std::vector<OwnDay>& ownDays) {
    MonthItems items(year, month);
    for (Holiday& h : PublicHolidays(year))
        if (h.date.month == month)
            items.Add(h.date.day, {DayItemKind::Holiday, std::move(h.name), true, {}, {}, {}});
    for (const OwnDay& own : ownDays)
        for (const CivilDate& date : OccurrencesInYear(own, year))
            if (date.month == month)
                items.Add(date.day, {DayItemKind::OwnDay, own.name, own.dayOff, {}, {}, {}});
    return items;
}

DayItems ItemsOfDay(const CivilDate& date, const std::vector<OwnDay>& ownDays,
                    const MonthItems& month) {
    if (month.Holds(date)) return month.Of(date);
    return ItemsOfMonth(date.year, date.month, ownDays).Of(date);
}

} // namespace tulma
