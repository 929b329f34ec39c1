/*
 * Paints the time of day on a black surface, in a 24-hour or a 12-hour form. The background is
 * filled before anything is checked, so a hidden clock or a rejected time leaves plain black. Both
 * forms share one formatter; they differ in the padding of the hour and in the morning or
 * afternoon mark at the left.
 */
#include "widget/ClockLayout.h"
#include "core/Texts.h"

#include <stdexcept>

namespace tulma {

namespace {

std::wstring TwoDigits(int v) {
    std::wstring s = std::to_wstring(v);
    return v < 10 ? L"0" + s : s;
}

Font BoldFont(int points) {
    return Font{L"MS Sans Serif", points, true};
}

} // namespace

std::wstring FormatClockTime(int hour, int minute, int second, std::wstring_view separator,
                             bool padHour) {
    std::wstring s = padHour ? TwoDigits(hour) : std::to_wstring(hour);
    s += separator;
    s += TwoDigits(minute);
    s += separator;
    s += TwoDigits(second);
    return s;
}

void PaintClock(Canvas& canvas, const TimeOfDay& now, const UserSettings& settings,
                std::wstring_view timeSeparator) {
    canvas.FillRect({0, 0, kClockWidth, kClockHeight}, Rgb(0, 0, 0));
    if (!settings.showClock) return;
    if (now.hour < 0 || now.hour > 23 || now.minute < 0 || now.minute > 59 || now.second < 0 ||
        now.second > 59)
        throw std::invalid_argument("PaintClock: time of day out of range");

    if (settings.clock24Hour) {
        canvas.DrawTextAt(11, 0,
                          FormatClockTime(now.hour, now.minute, now.second, timeSeparator, true),
                          BoldFont(24), settings.timeColour);
        return;
    }

    int h = now.hour;
    const bool afternoon = h > 11;
    if (settings.english) {
        // The mark takes two lines. In English the part that changes stands above the shared one,
        // in Korean below it.
        const Font mark = BoldFont(11);
        const texts::Language en = texts::Language::English;
        canvas.DrawTextAt(7, 2, (afternoon ? texts::kMarkAfternoon : texts::kMarkMorning).In(en),
                          mark, settings.amPmColour);
        canvas.DrawTextAt(5, 15, texts::kMarkShared.In(en), mark, settings.amPmColour);
    } else {
        const Font mark = BoldFont(8);
        const texts::Language ko = texts::Language::Korean;
        canvas.DrawTextAt(5, 6, texts::kMarkShared.In(ko), mark, settings.amPmColour);
        canvas.DrawTextAt(5, 18, (afternoon ? texts::kMarkAfternoon : texts::kMarkMorning).In(ko),
                          mark, settings.amPmColour);
    }
    // Midnight and noon both show as 12: hour 0 becomes 12, 12 stays, and 13 becomes 1.
    if (afternoon && h > 12) h -= 12;
    if (!afternoon && h == 0) h = 12;

    std::wstring text = FormatClockTime(h, now.minute, now.second, timeSeparator, false);
    // The space stands in for the missing tens digit, since the text starts at the same x for
    // every hour.
    if (h < 10) text.insert(0, L" ");
    canvas.DrawTextAt(19, 0, text, BoldFont(24), settings.timeColour);
}

} // namespace tulma
