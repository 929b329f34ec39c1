/*
 * Measures and draws the clock in two steps that share a ClockLayout: LayOutClock works out where
 * the mark and the digits go and how wide the surface is, and PaintClock draws with those
 * positions. The layout depends on the settings, the separator and the canvas's fonts, so it has
 * to be worked out again when one of them changes. Both steps take their fonts from the same point
 * sizes; measuring with others would let the mark run into the hour.
 */
#include "widget/ClockLayout.h"
#include "core/Texts.h"

#include <algorithm>
#include <stdexcept>

namespace tulma {

namespace {

// Meant for values from 0 up: -1 would give "0-1". PaintClock checks the time's range before it
// formats.
std::wstring TwoDigits(int v) {
    std::wstring s = std::to_wstring(v);
    return v < 10 ? L"0" + s : s;
}

Font BoldFont(int points) {
    return Font{L"MS Sans Serif", points, true};
}

} // namespace

// `padHour` affects the hour alone: 9, 5, 7 with ":" gives "9:05:07" without it and "09:05:07"
// with it.
std::wstring FormatClockTime(int hour, int minute, int second, std::wstring_view separator,
                             bool padHour) {
    std::wstring s = padHour ? TwoDigits(hour) : std::to_wstring(hour);
    s += separator;
    s += TwoDigits(minute);
    s += separator;
    s += TwoDigits(second);
    return s;
}

namespace {

constexpr int kTimePoints = 24;
constexpr int kKoreanMarkPoints = 8;
constexpr int kEnglishMarkPoints = 11;
// Between the mark and the hour.
constexpr int kMarkGap = 3;

// Puts the half-day part before the shared part on one line; the Korean layout draws the shared
// part above it instead.
std::wstring EnglishMark(bool afternoon) {
    const texts::Language en = texts::Language::English;
    return std::wstring((afternoon ? texts::kMarkAfternoon : texts::kMarkMorning).In(en)) +
           texts::kMarkShared.In(en);
}

// The widest the time can be: every digit the font's widest.
int WidestTime(Canvas& canvas, std::wstring_view separator) {
    const Font font = BoldFont(kTimePoints);
    wchar_t widest = L'0';
    int widestWidth = -1;
    for (wchar_t d = L'0'; d <= L'9'; ++d) {
        const int w = canvas.TextExtent(std::wstring(1, d), font).cx;
        if (w > widestWidth) widest = d, widestWidth = w;
    }
    // Two digits stand for the hour even in the 12-hour layouts, so the width suits one-digit and
    // two-digit hours alike.
    const std::wstring two(2, widest);
    std::wstring text = two;
    text += separator;
    text += two;
    text += separator;
    text += two;
    return canvas.TextExtent(text, font).cx;
}

} // namespace

ClockLayout LayOutClock(Canvas& canvas, const UserSettings& settings,
                        std::wstring_view timeSeparator) {
    ClockLayout layout;
    // A hidden clock keeps the default layout, whose kClockWidth PaintClock still clears to black.
    if (!settings.showClock) return layout;
    if (settings.clock24Hour) {
        layout.timeX = 11;
    } else {
        int markWidth = 0;
        if (settings.english) {
            const Font mark = BoldFont(kEnglishMarkPoints);
            Size tallest{};
            // Both marks are measured so that the hour does not move when morning turns to
            // afternoon.
            for (bool afternoon : {false, true}) {
                const Size s = canvas.TextExtent(EnglishMark(afternoon), mark);
                markWidth = std::max(markWidth, s.cx);
                tallest.cy = std::max(tallest.cy, s.cy);
            }
            const int timeHeight = canvas.TextExtent(L"0", BoldFont(kTimePoints)).cy;
            // Level with the middle of the digits' line.
            layout.markY = std::max(0, (timeHeight - tallest.cy) / 2);
        } else {
            // The Korean mark's parts are stacked, so the widest single part counts, not their
            // sum.
            const Font mark = BoldFont(kKoreanMarkPoints);
            const texts::Language ko = texts::Language::Korean;
            for (const auto* t :
                 {&texts::kMarkShared, &texts::kMarkMorning, &texts::kMarkAfternoon})
                markWidth = std::max(markWidth, canvas.TextExtent(t->In(ko), mark).cx);
        }
        // With markX 5, a mark 40 wide puts the time at 5 + 40 + 3 = 48; one 10 wide would give
        // 18, and the minimum of 19 holds.
        layout.timeX = std::max(19, layout.markX + markWidth + kMarkGap);
    }
    // The outline grows past the last digit, so its width is added on the right.
    const int needed = layout.timeX + WidestTime(canvas, timeSeparator) + settings.OutlineWidth();
    layout.width = std::max(kClockWidth, needed);
    return layout;
}

void PaintClock(Canvas& canvas, const TimeOfDay& now, const UserSettings& settings,
                std::wstring_view timeSeparator) {
    PaintClock(canvas, now, settings, timeSeparator, LayOutClock(canvas, settings, timeSeparator));
}

void PaintClock(Canvas& canvas, const TimeOfDay& now, const UserSettings& settings,
                std::wstring_view timeSeparator, const ClockLayout& layout) {
    canvas.FillRect({0, 0, layout.width, kClockHeight}, Rgb(0, 0, 0));
    // Leaves before the range check, so with the clock hidden an out-of-range time does not throw.
    if (!settings.showClock) return;
    if (now.hour < 0 || now.hour > 23 || now.minute < 0 || now.minute > 59 || now.second < 0 ||
        now.second > 59)
        throw std::invalid_argument("PaintClock: time of day out of range");

    if (settings.clock24Hour) {
        canvas.DrawTextAt(layout.timeX, 0,
                          FormatClockTime(now.hour, now.minute, now.second, timeSeparator, true),
                          BoldFont(kTimePoints), settings.timeColour);
        return;
    }

    int h = now.hour;
    // Noon belongs to the afternoon: 12 is above 11.
    const bool afternoon = h > 11;
    if (settings.english) {
        canvas.DrawTextAt(layout.markX, layout.markY, EnglishMark(afternoon),
                          BoldFont(kEnglishMarkPoints), settings.amPmColour);
    } else {
        const Font mark = BoldFont(kKoreanMarkPoints);
        const texts::Language ko = texts::Language::Korean;
        canvas.DrawTextAt(layout.markX, 6, texts::kMarkShared.In(ko), mark, settings.amPmColour);
        canvas.DrawTextAt(layout.markX, 18,
                          (afternoon ? texts::kMarkAfternoon : texts::kMarkMorning).In(ko), mark,
                          settings.amPmColour);
    }
    // Hours 13 to 23 become 1 to 11 and 0 becomes 12, while 12 stays 12 in the afternoon.
    if (afternoon && h > 12) h -= 12;
    if (!afternoon && h == 0) h = 12;

    std::wstring text = FormatClockTime(h, now.minute, now.second, timeSeparator, false);
    // The space takes the place of the missing tens digit.
    if (h < 10) text.insert(0, L" ");
    canvas.DrawTextAt(layout.timeX, 0, text, BoldFont(kTimePoints), settings.timeColour);
}

} // namespace tulma
