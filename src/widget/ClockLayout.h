// What the clock window draws: the three layouts of the time (24-hour and
// 12-hour with a Korean or English mark), drawn through the Canvas seam.
#pragma once
#include <string>
#include <string_view>

#include "core/Canvas.h"

namespace tulma {

constexpr int kClockWidth = 150;
constexpr int kClockHeight = 35;

// The settings the clock reads on every paint (defaults as the store's).
struct ClockSettings {
    bool isTimer = true;
    bool is24Hour = false;
    bool isEnglish = false;
    Color colTime = 0x80FF80;
    Color colAM = 0x80FF80;
    int isShadow = 1;
};

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0; // 0..23, 0..59, 0..59
};

// "hh:nn:ss" with `separator` for each colon; "h:nn:ss" when `padHour` is false.
std::wstring FormatClockTime(int hour, int minute, int second, std::wstring_view separator,
                             bool padHour);

// Clears the clock's surface to black and draws the time; the caller turns
// the result into the window's shape. Throws std::invalid_argument for a time
// out of range, drawing nothing but the black background.
void PaintClock(Canvas& canvas, const TimeOfDay& now, const ClockSettings& settings,
                std::wstring_view timeSeparator);

} // namespace tulma
