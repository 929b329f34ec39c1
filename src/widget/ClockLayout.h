// What the clock window draws: the three layouts of the time (24-hour and
// 12-hour with a Korean or English mark), drawn through the Canvas seam.
#pragma once
#include <string>
#include <string_view>

#include "core/Canvas.h"
#include "settings/UserSettings.h"

namespace tulma {

constexpr int kClockWidth = 150;
constexpr int kClockHeight = 35;

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0; // 0..23, 0..59, 0..59
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// "hh:nn:ss" with `separator` for each colon; "h:nn:ss" when `padHour` is false.
std::wstring FormatClockTime(int hour, int minute, int second, std::wstring_view separator,
                             bool padHour);

// Where the clock's parts go, in design units, measured in the canvas's
// fonts: the mark clear of the hour, and the window as wide as the widest
// time of the day needs, never narrower than kClockWidth. It does not depend
// on the time, so the window keeps its width from second to second.
struct ClockLayout {
    int width = kClockWidth;
    int timeX = 11;
    int markX = 5;
    int markY = 0; // the English mark, on one line
    friend bool operator==(const ClockLayout&, const ClockLayout&) = default;
};
ClockLayout LayOutClock(Canvas& canvas, const UserSettings& settings,
                        std::wstring_view timeSeparator);

// Clears the clock's surface (the layout's width) to black and draws the
// time; the caller turns the result into the window's shape. Throws
// std::invalid_argument for a time out of range, drawing nothing but the
// black background.
void PaintClock(Canvas& canvas, const TimeOfDay& now, const UserSettings& settings,
                std::wstring_view timeSeparator, const ClockLayout& layout);
// The same, laid out first.
void PaintClock(Canvas& canvas, const TimeOfDay& now, const UserSettings& settings,
                std::wstring_view timeSeparator);

} // namespace tulma
