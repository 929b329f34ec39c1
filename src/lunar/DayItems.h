// What falls on a day: the one answer the grid's marks and colours, the
// day's hint, the wallpaper calendar and the reminders read. Each item has a
// kind, a name, whether it makes the day one off, and room for what items of
// other sources carry (a colour of their own, a time of day).
#pragma once
#include "core/Date.h"
#include "core/EventFields.h"
#include "core/Geometry.h"
#include "lunar/OwnDays.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tulma {

enum class DayItemKind {
    Holiday, // a public holiday (Holidays.h)
    OwnDay,  // one of the user's own days (OwnDays.h)
    Event,   // an event of a subscribed calendar or an account (feeds/EventDays.h)
};

struct DayItem {
    DayItemKind kind = DayItemKind::Holiday;
    std::wstring name;
    bool dayOff = false;
    // None: the settings' colour for its kind.
    std::optional<Colour> colour;
    // Minutes after midnight; none for an item of the whole day.
    std::optional<int> minuteOfDay;
    // An event's end on the same day, in minutes after midnight.
    std::optional<int> endMinuteOfDay;
    // An account's event: where it lives, to change or delete it. None for a
    // subscription's event, which is read-only, and for every other kind.
    std::optional<EventSource> source = std::nullopt;
    friend bool operator==(const DayItem&, const DayItem&) = default;
};

struct DayItems {
    // The holidays in the regulation's order, then the own days in the list's, then
    // the events of the subscribed calendars in time order (EventDays.h).
    std::vector<DayItem> items;
    bool dayOff = false; // a holiday, or an own day off

    bool Has(DayItemKind kind) const;
    std::vector<std::wstring> Names(DayItemKind kind) const;
    bool IsHoliday() const { return Has(DayItemKind::Holiday); }
    bool HasOwnDay() const { return Has(DayItemKind::OwnDay); }
    friend bool operator==(const DayItems&, const DayItems&) = default;
};

class MonthItems {
  public:
    MonthItems() = default; // a month with nothing on it
    MonthItems(int year, int month) : year_(year), month_(month) {}

    int Year() const { return year_; }
    int Month() const { return month_; }
    bool Holds(const CivilDate& date) const;
    // The items of a day of this month; none for a day of any other.
    const DayItems& Of(const CivilDate& date) const;
    void Add(int day, DayItem item);

  private:
    int year_ = 0, month_ = 0;
    std::array<DayItems, 31> days_{};
};

// The public holidays (PublicHolidays, 2000 to 2999) and the own days of a
// month, computed once for the month shown. Sundays are not items: the grid
// draws them red by their column.
MonthItems ItemsOfMonth(int year, int month, const std::vector<OwnDay>& ownDays);
// One day's: from `month` when it holds the day, else computed for its month.
DayItems ItemsOfDay(const CivilDate& date, const std::vector<OwnDay>& ownDays,
                    const MonthItems& month = {});

} // namespace tulma
