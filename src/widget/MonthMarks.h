// What the calendar marks on the days of a month: the public holidays with
// their names, the user's own days, and which days are days off (a holiday,
// or an own day marked as one). The calendar window computes them when it
// builds the month grid; the painters and the wallpaper image draw them.
#pragma once
#include "core/Date.h"
#include "lunar/OwnDays.h"

#include <array>
#include <string>
#include <vector>

namespace tulma {

struct DayMarks {
    std::vector<std::wstring> holidays; // in the regulation's order (Holidays.h)
    std::vector<std::wstring> ownDays;  // in the list's order
    bool dayOff = false;                // a holiday, or an own day off
    bool IsHoliday() const { return !holidays.empty(); }
    bool HasOwnDay() const { return !ownDays.empty(); }
    friend bool operator==(const DayMarks&, const DayMarks&) = default;
};

class MonthMarks {
  public:
    MonthMarks() = default; // a month without marks
    MonthMarks(int year, int month) : year_(year), month_(month) {}

    int Year() const { return year_; }
    int Month() const { return month_; }
    // The marks of a day of this month; none for a day of any other.
    const DayMarks& Of(const CivilDate& date) const;
    DayMarks& Day(int day) { return days_.at(static_cast<std::size_t>(day - 1)); }

  private:
    int year_ = 0, month_ = 0;
    std::array<DayMarks, 31> days_{};
};

// The public holidays (PublicHolidays, 2000 to 2999) and the own days of a
// month. Sundays are not marked: the grid draws them red by their column.
MonthMarks MarksOfMonth(int year, int month, const std::vector<OwnDay>& ownDays);

} // namespace tulma
