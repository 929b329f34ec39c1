/*
 * Builds the text that describes a calendar day: a list of lines for the hint and a single line
 * for the tip. DayHintLinesWithMarks fixes the order of the lines and sorts the day's items into
 * holidays, own days and events; DayHintLines is the same list without the marks. The lunar date
 * comes from LunarLine throughout, so hint and tip agree. Wording and formats come from `texts`.
 */
#include "lunar/DayHint.h"

#include "core/Texts.h"
#include "lunar/Holidays.h"
#include "lunar/KoreanCalendar.h"
#include "lunar/ModelEngine.h"
#include "lunar/SexagenaryNames.h"

#include <cstdio>

namespace tulma {
namespace {

std::wstring Joined(const std::vector<std::wstring>& names) {
    std::wstring out;
    for (const std::wstring& name : names) {
        if (!out.empty()) out += texts::kNameSeparator;
        // Control characters, line breaks among them, become spaces so that the joined names stay
        // on one line. The cast keeps a negative value of a signed wchar_t from passing as a small
        // one.
        for (wchar_t c : name)
            out += static_cast<unsigned long>(c) < 0x20 ? L' ' : c;
    }
    return out;
}

std::wstring LunarLine(const CivilDate& date) {
    int month = 0, day = 0;
    bool leap = false;
    LunarDate precise;
    // The precise calendar is asked first; the model engine supplies the date only when that one
    // returns false.
    if (SolarToLunarPrecise(date.year, date.month, date.day, precise)) {
        month = precise.month;
        day = precise.day;
        leap = precise.leap;
    } else {
        LunarResult model;
        SolarToLunar(date.year, date.month, date.day, model);
        month = model.month;
        day = model.day;
        leap = model.isLeapMonth != 0;
    }
    return texts::LunarMonthDay(month, day, leap);
}

// The name and clock time of the solar term that falls on this date, or an empty string when there
// is none or the year's terms cannot be had.
std::wstring TermLine(const CivilDate& date) {
    std::array<SolarTerm, 24> terms;
    if (!SolarTermsOfYear(date.year, terms)) return {};
    for (const SolarTerm& t : terms)
        if (t.time.year == date.year && t.time.month == date.month && t.time.day == date.day) {
            wchar_t time[16];
            std::swprintf(time, 16, L" %02d:%02d", t.time.hour, t.time.minute);
            return (texts::InEnglish() ? SolarTermEnglishName(t.longitude)
                                       : SolarTermName(t.longitude)) +
                   std::wstring(time);
        }
    return {};
}

} // namespace

std::wstring LunarDateLine(const CivilDate& date) {
    return LunarLine(date);
}

// Hours wrap at 24, so an end at minute 1440 reads 00:00 and one at 1500 reads 01:00.
std::wstring ClockTime(int minute) {
    wchar_t text[8];
    std::swprintf(text, 8, L"%02d:%02d", minute / 60 % 24, minute % 60);
    return text;
}

// No start minute means an all-day event. An end equal to the start is shown as a single time, not
// as a range.
std::wstring EventHintLine(const DayItem& event) {
    if (!event.minuteOfDay) return texts::Format(texts::kHintEventAllDay, event.name);
    if (event.endMinuteOfDay && *event.endMinuteOfDay != *event.minuteOfDay)
        return texts::Format(texts::kHintEventFromTo, ClockTime(*event.minuteOfDay),
                             ClockTime(*event.endMinuteOfDay), event.name);
    return texts::Format(texts::kHintEventAt, ClockTime(*event.minuteOfDay), event.name);
}

std::vector<std::wstring> DayHintLines(const CivilDate& date, const DayItems& items) {
    std::vector<std::wstring> lines;
    for (DayHintLine& line : DayHintLinesWithMarks(date, items))
        lines.push_back(std::move(line.text));
    return lines;
}

std::vector<DayHintLine> DayHintLinesWithMarks(const CivilDate& date, const DayItems& items) {
    std::vector<DayHintLine> lines;
    // The remainder turns weekday 7 into 0 and leaves 1 to 6 as they are.
    lines.push_back(
        {texts::DateWithWeekday(date.year, date.month, date.day, IsoWeekday(date) % 7), {}});
    lines.push_back({LunarLine(date), {}});
    // The day pillar is asked for at noon, the point of the date farthest from both midnights.
    const MinuteDateTime noon{date.year, static_cast<std::int16_t>(date.month),
                              static_cast<std::int16_t>(date.day), 12, 0};
    const auto day = static_cast<std::size_t>(GanjiPillars(noon).day);
    // The pillar number indexes the 60 names directly; its remainders by 10 and 12 pick the stem
    // and branch readings, so 25 takes stem 5 and branch 1.
    lines.push_back({texts::Format(texts::kSexagenaryDay, GanjiNames[day],
                                   std::wstring(StemReadings[day % 10]) + BranchReadings[day % 12],
                                   SexagenaryRomanization(static_cast<int>(day))),
                     {}});
    // Left out when empty, so that a day without a term shows no blank line.
    if (std::wstring term = TermLine(date); !term.empty()) lines.push_back({term, {}});
    std::vector<std::wstring> holidays, own;
    std::vector<DayHintLine> events;
    std::size_t moreEvents = 0;
    for (const DayItem& item : items.items) {
        if (item.kind == DayItemKind::Holiday)
            holidays.push_back(HolidayNameShown(item.name));
        else if (item.kind == DayItemKind::OwnDay)
            own.push_back(item.dayOff ? texts::Format(texts::kOwnDayHintDayOff, item.name)
                                      : item.name);
        else if (events.size() < kMostEventLines)
            events.push_back({kEventMarkRoom + EventHintLine(item), item.colour});
        else
            ++moreEvents;
    }
    if (!holidays.empty()) lines.push_back({Joined(holidays), {}});
    if (!own.empty()) lines.push_back({Joined(own), {}});
    lines.insert(lines.end(), events.begin(), events.end());
    // This line has no mark but starts with the same room for one, which lines its text up with
    // the events above.
    if (moreEvents)
        lines.push_back({kEventMarkRoom + texts::Format(texts::kHintMoreEvents, moreEvents), {}});
    return lines;
}

std::wstring DateTip(const CivilDate& date) {
    return texts::DateWithWeekday(date.year, date.month, date.day, IsoWeekday(date) % 7) +
           texts::kTipSeparator.Get() + LunarLine(date);
}

} // namespace tulma
