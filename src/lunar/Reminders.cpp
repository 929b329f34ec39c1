/*
 * Works out which reminders are due at a moment and when the next one comes. PlanReminders turns
 * each own day with a reminder, and on request the public holidays, into a Source that can find
 * its next date and describe it. One loop then walks the sources, skips the keys already shown,
 * collects the due reminders and keeps the earliest moment still ahead. The shown set is only read
 * here, so the caller has to record the keys of what it has shown. PrunedShown relies on the key
 * format that Key writes.
 */
#include "lunar/Reminders.h"

#include "core/Texts.h"
#include "lunar/DayItems.h"
#include "lunar/Holidays.h"
#include "lunar/ModelEngine.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace tulma {
namespace {

// FNV-1a: a short, stable name for a day as set, so the shown state never
// holds the user's text.
std::uint64_t Fingerprint(const OwnDay& d) {
    // The fields, their order and the constants are all part of the key: change one and reminders
    // already shown come again. The reminder lead is left out because Key adds it, and dayOff
    // because switching it does not make a new day.
    std::uint64_t h = 0xcbf29ce484222325ull;
    const auto add = [&h](std::uint64_t v) {
        // The low four bytes go in from the lowest up, so the result does not depend on the
        // machine's byte order.
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 0x100000001b3ull;
        }
    };
    add(static_cast<std::uint64_t>(d.kind));
    add(static_cast<std::uint64_t>(d.year));
    add(static_cast<std::uint64_t>(d.month));
    add(static_cast<std::uint64_t>(d.day));
    add(d.leapMonth ? 1 : 0);
    for (wchar_t c : d.name)
        add(static_cast<std::uint64_t>(c));
    return h;
}

std::wstring IsoDate(const CivilDate& d) {
    wchar_t buf[32];
    std::swprintf(buf, 32, L"%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

// For example, the holiday reminder for 2027-04-21 has the key "2027-04-21 1 holiday". The date
// must stay in front for PrunedShown.
std::wstring Key(const CivilDate& day, int lead, const std::wstring& source) {
    return IsoDate(day) + L" " + std::to_wstring(lead) + L" " + source;
}

std::wstring ShownName(std::wstring name) {
    // Each control character becomes one blank, so a line break in a name cannot split the title.
    // The cast to unsigned keeps a negative wchar_t from counting as a control character.
    for (wchar_t& c : name)
        if (static_cast<unsigned long>(c) < 0x20) c = L' ';
    return name;
}

std::wstring WhenText(const CivilDate& day, const CivilDate& today, bool dayOff) {
    // Counted from today and not taken from the lead: a reminder set for 3 days ahead but first
    // shown a day late says 2 days.
    const auto days = static_cast<int>(DayNumber(day) - DayNumber(today));
    const std::wstring date =
        texts::DateWithWeekday(day.year, day.month, day.day, IsoWeekday(day) % 7);
    const std::wstring text = days == 0   ? texts::Format(texts::kReminderToday, date)
                              : days == 1 ? texts::Format(texts::kReminderTomorrow, date)
                                          : texts::Format(texts::kReminderInDays, days, date);
    return dayOff ? texts::Format(texts::kReminderOnDayOff, text) : text;
}

// The day's name and, for a yearly day, which date it keeps; a one-time
// day's date is the text's already.
std::wstring OwnDayTitle(const OwnDay& d) {
    const std::wstring name = ShownName(d.name);
    // Formatting with an empty name gives just the part around it, so the name can be shortened
    // while the date stays whole.
    const std::wstring rest = d.kind == OwnDayKind::Once ? std::wstring()
                                                         : texts::Format(texts::kReminderTitle, L"",
                                                                         DescribeOwnDayDate(d));
    return FitToNotification(name, rest, kNotificationTitleMax);
}

// The first day of a run of public holidays on or after `from`.
std::optional<CivilDate> NextHolidayRun(const CivilDate& from) {
    // A date whose eve is also a holiday is inside a run and is passed over, so from the middle of
    // a run the answer is the next run. The first match wins, which needs PublicHolidays to list a
    // year in date order.
    for (int y = from.year; y <= from.year + 1; ++y)
        for (const Holiday& h : PublicHolidays(y))
            if (h.date >= from && HolidayNamesOn(AddDays(h.date, -1)).empty()) return h.date;
    return std::nullopt;
}

// The functions for own days refer to the caller's list, so a Source must not outlive it.
struct Source {
    std::function<std::optional<CivilDate>(const CivilDate&)> next; // on or after
    int lead = 0;
    std::wstring id;
    std::function<Reminder(const CivilDate& day, const CivilDate& today)> describe;
};

LocalDateTime Moment(const CivilDate& day, int lead, int minuteOfDay) {
    return {AddDays(day, -lead), minuteOfDay / 60, minuteOfDay % 60};
}

} // namespace

std::wstring FitToNotification(std::wstring_view name, std::wstring_view rest, std::size_t max) {
    if (name.size() + rest.size() <= max) return std::wstring(name) + std::wstring(rest);
    // One place is kept for the ellipsis. With max 63, a rest of 13 and a name of 60, room is 49,
    // and 49 + 1 + 13 fills the 63 exactly. If the rest alone takes up max, room is 0 and the last
    // line cuts the rest.
    const std::size_t room = max > rest.size() + 1 ? max - rest.size() - 1 : 0;
    std::size_t keep = std::min(room, name.size());
    // Never half of a character outside the basic plane.
    if (keep > 0 && name[keep - 1] >= 0xD800 && name[keep - 1] <= 0xDBFF) --keep;
    while (keep > 0 && name[keep - 1] == L' ')
        --keep;
    std::wstring fitted(name.substr(0, keep));
    fitted += L'\u2026';
    fitted += rest;
    return fitted.size() <= max ? fitted : fitted.substr(0, max);
}

std::int64_t MillisecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    const auto ms = [](const LocalDateTime& t) {
        return ((DayNumber(t.date) * 24 + t.hour) * 60 + t.minute) * 60000 + t.second * 1000 +
               t.millisecond;
    };
    return ms(to) - ms(from);
}

ReminderPlan PlanReminders(const std::vector<OwnDay>& days, const ReminderSettings& settings,
                           const LocalDateTime& now, const std::set<std::wstring>& shown) {
    std::vector<Source> sources;
    for (const OwnDay& d : days) {
        if (d.reminder == kNoReminder) continue;
        wchar_t id[24];
        std::swprintf(id, 24, L"%016llX", static_cast<unsigned long long>(Fingerprint(d)));
        sources.push_back(
            {[&d](const CivilDate& from) { return NextOccurrence(d, from); }, d.reminder, id,
             [&d](const CivilDate& day, const CivilDate& today) {
                 return Reminder{{}, day, OwnDayTitle(d), WhenText(day, today, d.dayOff)};
             }});
    }
    // The id "holiday" cannot equal an own day's id, which is 16 hex digits.
    if (settings.holidayEve)
        sources.push_back(
            {NextHolidayRun, 1, L"holiday", [](const CivilDate& day, const CivilDate& today) {
                 std::wstring names;
                 for (const std::wstring& n : ItemsOfDay(day, {}).Names(DayItemKind::Holiday))
                     names += (names.empty() ? L"" : texts::kNameSeparator) + HolidayNameShown(n);
                 const std::wstring rest = texts::Format(texts::kHolidayReminderTitle, L"");
                 return Reminder{{},
                                 day,
                                 FitToNotification(names, rest, kNotificationTitleMax),
                                 WhenText(day, today, true)};
             }});

    // Keeps the hour within 0..23: a setting of 1500 becomes 1439, which is 23:59.
    const int minute = std::clamp(settings.minuteOfDay, 0, 24 * 60 - 1);
    const CivilDate today = now.date;
    ReminderPlan plan;
    for (const Source& s : sources) {
        auto day = s.next(today);
        // A due occurrence counts as shown, so the one after it gives the next
        // moment; a yearly day's next is months away.
        for (int step = 0; day && step < 3; ++step, day = s.next(AddDays(*day, 1))) {
            // A shown or due occurrence does not end the loop; the step moves on to the one after
            // it, at most three in all.
            const std::wstring key = Key(*day, s.lead, s.id);
            if (shown.count(key)) continue;
            const LocalDateTime moment = Moment(*day, s.lead, minute);
            // Negative means the moment is still ahead. One equal to now is due, and so is a
            // missed one as long as its day has not passed.
            if (MillisecondsBetween(moment, now) < 0) {
                // A positive difference means this moment is earlier than the one held, so
                // plan.next ends as the earliest of all sources.
                if (!plan.next || MillisecondsBetween(moment, *plan.next) > 0) plan.next = moment;
                break;
            }
            Reminder r = s.describe(*day, today);
            r.key = key;
            plan.due.push_back(std::move(r));
        }
    }
    // Stable, so reminders for the same day keep the order of the sources: own days as listed,
    // then the holiday.
    std::stable_sort(plan.due.begin(), plan.due.end(),
                     [](const Reminder& a, const Reminder& b) { return a.day < b.day; });
    return plan;
}

std::set<std::wstring> PrunedShown(const std::set<std::wstring>& shown, const CivilDate& today) {
    const std::wstring oldest = IsoDate(AddDays(today, -366));
    std::set<std::wstring> kept;
    // Keys start with the day's ISO date, which sorts as the dates do.
    for (const std::wstring& key : shown)
        if (key.substr(0, oldest.size()) >= oldest) kept.insert(key);
    return kept;
}

} // namespace tulma
