#include "widget/CalendarLayout.h"
#include "core/Texts.h"

#include "lunar/KoreanCalendar.h"
#include "lunar/ModelEngine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tulma {

namespace {

Font BoldFont(int points) {
    return Font{L"MS Sans Serif", points, true};
}

std::wstring ZeroPadded(int v, int digits) {
    std::wstring s = std::to_wstring(v < 0 ? -v : v);
    if (static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), L'0');
    return v < 0 ? L"-" + s : s;
}

} // namespace

Colour DayColour(const UserSettings& s, int column) {
    const int weekday = WeekdayOfColumn(column, s.weekFromMonday);
    if (weekday == 7) return s.sundayColour;
    if (weekday == 6) return s.saturdayColour;
    return s.weekdayColour;
}

Colour DayNumberColour(const UserSettings& s, int column, const DayItems& marks) {
    return s.holidaysInSundayColour && marks.dayOff ? s.sundayColour : DayColour(s, column);
}

namespace {

int Red(Colour c) {
    return static_cast<int>(c & 0xFF);
}
int Green(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int Blue(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// How far apart two colours look: the "redmean" weighting of the channels,
// 0 to about 765.
double ColourDistance(Colour a, Colour b) {
    const double mean = (Red(a) + Red(b)) / 2.0;
    const double dr = Red(a) - Red(b), dg = Green(a) - Green(b), db = Blue(a) - Blue(b);
    return std::sqrt((2 + mean / 256) * dr * dr + 4 * dg * dg + (2 + (255 - mean) / 256) * db * db);
}

double RelativeLuminance(Colour c) {
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(Red(c)) + 0.7152 * linear(Green(c)) + 0.0722 * linear(Blue(c));
}

double Contrast(Colour a, Colour b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Below this the number melts into the disc (the Sunday red on the default
// orange is about 114 away; the weekday white, which reads, about 246).
constexpr double kReadableDistance = 160;
// Not black: black is no pixel of the window at all.
constexpr Colour kDarkInk = Rgb(24, 24, 24);
constexpr Colour kWhiteInk = Rgb(255, 255, 255);

} // namespace

Colour TodayNumberColour(Colour number, Colour disc) {
    if (ColourDistance(number, disc) >= kReadableDistance) return number;
    return Contrast(kWhiteInk, disc) >= Contrast(kDarkInk, disc) ? kWhiteInk : kDarkInk;
}

// The lunar line shows the official Korean date: the model engine of
// ModelEngine.h differs from the official tables on some days (Seollal 2016
// among them), so the precise engine answers within its years and the model
// only outside them.
LunarDay LunarLineDate(int year, int month, int day) {
    LunarDate precise;
    if (SolarToLunarPrecise(year, month, day, precise))
        return {precise.year, precise.month, precise.day, precise.leap};
    LunarResult r;
    SolarToLunar(year, month, day, r);
    return {r.year, r.month, r.day, r.isLeapMonth != 0};
}

Rect CellRect(int c, int r) {
    return {20 * c - 12, 17 * r + 60, 20 * c + 8, 17 * r + 77};
}

int CalendarWidth(const UserSettings& s) {
    return kCalendarWidth + (s.weekNumbers ? kWeekColumnWidth : 0);
}

Rect WeekNumberRect(int r) {
    return CellRect(8, r);
}

Rect TodayEllipseRect(int c, int r) {
    return {20 * c - 12, 17 * r + 60, 20 * c + 7, 17 * r + 77};
}

Rect MarkedDayRingHole(int c, int r) {
    const Rect disc = TodayEllipseRect(c, r);
    return {disc.left + 1, disc.top + 1, disc.right - 1, disc.bottom - 1};
}

// A bar 5 by 2 in the cell's last two rows, below the digits of the 10-point
// number, reaching into the column the disc leaves free at the cell's right:
// at those rows the disc ends left of it (every pixel's centre outside the
// ellipse), and the next cell's number starts a pixel further on.
Rect OwnDayMarkRect(int c, int r, int dpi, int outline) {
    const int lift = outline > 0 && ScaleLineWidth(outline, dpi) > outline ? 1 : 0;
    return {20 * c + 3, 17 * r + 75 - lift, 20 * c + 8, 17 * r + 77 - lift};
}

Rect EventMarkRect(int c, int r, int index) {
    // The corner the disc leaves free: the first in it, the second below,
    // the third to the left, above where two digits reach.
    static constexpr Point kAt[kMostEventMarks] = {{6, 60}, {6, 63}, {3, 60}};
    const Point at = kAt[std::clamp(index, 0, kMostEventMarks - 1)];
    return {20 * c + at.x, 17 * r + at.y, 20 * c + at.x + 2, 17 * r + at.y + 2};
}

std::vector<Colour> EventMarkColours(const DayItems& day) {
    std::vector<Colour> colours;
    for (const DayItem& item : day.items) {
        if (item.kind != DayItemKind::Event || !item.colour) continue;
        if (std::find(colours.begin(), colours.end(), *item.colour) != colours.end()) continue;
        colours.push_back(*item.colour);
        if (colours.size() == kMostEventMarks) break;
    }
    return colours;
}

int LunarLineY(int lastRow) {
    return 17 * lastRow + 77;
}

// From the year's left edge to the month's end, between the arrows, from
// the year's top to the weekday headers.
Rect MonthCaptionRect() {
    return {17, 20, 134, 56};
}

bool OnMonthCaption(Point p) {
    const Rect r = MonthCaptionRect();
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

const std::array<Rect, kCalendarButtonCount>& CalendarButtonRects() {
    static const std::array<Rect, kCalendarButtonCount> rects = {{
        {27, 3, 43, 19},   // Menu
        {47, 3, 63, 19},   // Clock
        {67, 3, 83, 19},   // Move
        {87, 3, 103, 19},  // Calendar
        {107, 3, 123, 19}, // Close
        {3, 35, 15, 51},   // PrevMonth
        {136, 35, 148, 51} // NextMonth
    }};
    return rects;
}

std::vector<Rect> CalendarShapeButtons(bool isCalendar) {
    const auto& all = CalendarButtonRects();
    return {all.begin(), all.begin() + (isCalendar ? 7 : 5)};
}

const wchar_t* CalendarButtonHint(CalendarButton button, const UserSettings& settings) {
    switch (button) {
    case CalendarButton::Clock:
        return settings.showClock ? texts::kHintHideClock : texts::kHintClock;
    case CalendarButton::Calendar:
        return settings.showCalendar ? texts::kHintHideCalendar : texts::kHintCalendar;
    default:
        return texts::kCalendarButtonHints[static_cast<std::size_t>(button)];
    }
}

std::wstring MonthCaption(int month, bool english) {
    if (month < 1 || month > 12) throw std::invalid_argument("MonthCaption: month out of range");
    // The drawn month is the English name's first three letters.
    return english ? std::wstring(texts::kMonthNames[month - 1].english, 3)
                   : std::to_wstring(month) + texts::kMonthSuffix.korean;
}

std::wstring YearCaption(int year) {
    return ZeroPadded(year, 4);
}

std::wstring LunarCaption(const LunarDay& lunar, bool english) {
    const texts::Language language = english ? texts::Language::English : texts::Language::Korean;
    const std::wstring year = std::to_wstring(lunar.year);
    const std::wstring month = ZeroPadded(lunar.month, 2);
    const std::wstring day = ZeroPadded(lunar.day, 2);
    if (lunar.leapMonth)
        return texts::FormatIn(language, texts::kLunarLineLeapMonth, year, month, day);
    return texts::FormatIn(language, texts::kLunarLine, year + L"." + month + L"." + day);
}

std::array<WeekdayHeader, 7> WeekdayHeaders(bool english, bool mondayFirst) {
    // The x of each header's left edge in its column from Sunday.
    static constexpr int englishX[7] = {9, 28, 49, 68, 89, 111, 129};
    static constexpr int koreanX[7] = {10, 30, 50, 70, 90, 110, 130};
    const texts::Language language = english ? texts::Language::English : texts::Language::Korean;
    const int(&x)[7] = english ? englishX : koreanX;
    std::array<WeekdayHeader, 7> h{};
    for (int c = 1; c <= 7; ++c) {
        // Sunday first: index 0 is Sunday; each keeps its place within its cell.
        const int index = WeekdayOfColumn(c, mondayFirst) % 7;
        h[c - 1] = {texts::kWeekdayHeaders[index].In(language),
                    x[index] - CellRect(index + 1, 1).left + CellRect(c, 1).left};
    }
    return h;
}

std::array<PlacedHeader, 7> FitWeekdayHeaders(Canvas& canvas, bool english, bool mondayFirst) {
    const auto headers = WeekdayHeaders(english, mondayFirst);
    const int designPoints = english ? 9 : 10;
    std::array<PlacedHeader, 7> placed{};
    bool fit = true;
    for (int c = 1; c <= 7; ++c) {
        const WeekdayHeader& h = headers[c - 1];
        const Rect cell = CellRect(c, 1);
        const int width = canvas.TextExtent(h.text, BoldFont(designPoints)).cx;
        fit = fit && h.x >= cell.left && h.x + width <= cell.right - 2;
        placed[c - 1] = {h.text, h.x, designPoints};
    }
    if (fit) return placed;
    // Room for a gap on each side of the widest.
    constexpr int kSmallest = 6;
    const int room = CellRect(1, 1).right - CellRect(1, 1).left - 3;
    int points = designPoints;
    auto widest = [&](int size) {
        int w = 0;
        for (const WeekdayHeader& h : headers)
            w = std::max(w, canvas.TextExtent(h.text, BoldFont(size)).cx);
        return w;
    };
    while (points > kSmallest && widest(points) > room)
        --points;
    for (int c = 1; c <= 7; ++c) {
        const Rect cell = CellRect(c, 1);
        const int width = canvas.TextExtent(headers[c - 1].text, BoldFont(points)).cx;
        placed[c - 1] = {headers[c - 1].text,
                         cell.left + std::max(0, (cell.right - cell.left - width + 1) / 2), points};
    }
    return placed;
}

namespace {

// Each written in the middle of its place, in the month's colour: apart
// from the days' colours.
void DrawCentred(Canvas& canvas, const Rect& place, const std::wstring& text, const Font& font,
                 Colour colour) {
    const int width = canvas.TextExtent(text, font).cx;
    canvas.DrawTextAt(place.left + (place.right - place.left - width + 1) / 2, place.top, text,
                      font, colour);
}

void DrawWeekNumbers(Canvas& canvas, const CivilDate& shown, const DayGrid& grid,
                     const UserSettings& s, int headerPoints) {
    const Rect header = WeekNumberRect(1);
    DrawCentred(
        canvas, {header.left, 60, header.right, 77},
        texts::kWeekColumnHeader.In(s.english ? texts::Language::English : texts::Language::Korean),
        BoldFont(headerPoints), s.monthColour);
    const int last = LastGridRow(grid);
    for (int r = 1; r <= last; ++r)
        DrawCentred(
            canvas, WeekNumberRect(r),
            std::to_wstring(GridRowWeekNumber(shown.year, shown.month, r, s.weekFromMonday)),
            BoldFont(10), s.monthColour);
}

// The face, and with `today` the marked day of `shown`; the last row drawn.
int DrawMonth(Canvas& canvas, const CivilDate& shown, const CivilDate* today, const DayGrid& grid,
              const MonthItems& marks, const UserSettings& s) {
    canvas.DrawTextAt(20, 20, YearCaption(shown.year), BoldFont(24), s.yearColour);
    canvas.DrawTextAt(99, 32, MonthCaption(shown.month, s.english), BoldFont(12), s.monthColour);

    const auto headers = FitWeekdayHeaders(canvas, s.english, s.weekFromMonday);
    for (int c = 1; c <= 7; ++c)
        canvas.DrawTextAt(headers[c - 1].x, 60, headers[c - 1].text,
                          BoldFont(headers[c - 1].points), DayColour(s, c));
    if (s.weekNumbers) DrawWeekNumbers(canvas, shown, grid, s, headers[0].points);

    const Font dayFont = BoldFont(10);
    int lastRow = 0;
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const int d = grid[c - 1][r - 1];
            if (d <= 0) continue;
            lastRow = r;
            const bool marked = today && d == shown.day, disc = marked && shown == *today;
            if (marked) {
                canvas.Ellipse(TodayEllipseRect(c, r), s.todayColour, s.todayColour);
                if (!disc) canvas.Ellipse(MarkedDayRingHole(c, r), Rgb(0, 0, 0), Rgb(0, 0, 0));
            }
            const DayItems& day = marks.Of({shown.year, shown.month, d});
            const Colour own = DayNumberColour(s, c, day);
            const Colour colour = disc ? TodayNumberColour(own, s.todayColour) : own;
            const Rect cell = CellRect(c, r);
            if (d >= 10)
                canvas.DrawTextAt(cell.left + 1, cell.top, std::to_wstring(d), dayFont, colour);
            else
                canvas.DrawTextAt(cell.left, cell.top, L" " + std::to_wstring(d), dayFont, colour);
            if (day.HasOwnDay())
                canvas.FillRect(OwnDayMarkRect(c, r, canvas.Dpi(), s.OutlineWidth()),
                                s.ownDayColour);
            const std::vector<Colour> events = EventMarkColours(day);
            for (std::size_t i = 0; i < events.size(); ++i)
                canvas.FillRect(EventMarkRect(c, r, static_cast<int>(i)), events[i]);
        }
    }
    return lastRow;
}

} // namespace

void DrawCalendarFace(Canvas& canvas, const CivilDate& month, const DayGrid& grid,
                      const MonthItems& marks, const UserSettings& s) {
    DrawMonth(canvas, month, nullptr, grid, marks, s);
}

void PaintCalendar(Canvas& canvas, const CivilDate& shown, const CivilDate& today,
                   const DayGrid& grid, const MonthItems& marks, const UserSettings& s,
                   const LunarLookup& lunar) {
    canvas.FillRect({0, 0, CalendarWidth(s), kCalendarHeight}, Rgb(0, 0, 0));
    if (!s.showCalendar) return;
    if (shown.year < 1 || shown.year > 9999 || shown.month < 1 || shown.month > 12 ||
        shown.day < 1 || shown.day > DaysInMonth(shown.year, shown.month))
        throw std::invalid_argument("PaintCalendar: shown date is not a valid date");

    const int lastRow = DrawMonth(canvas, shown, &today, grid, marks, s);
    if (s.showLunarLine) {
        if (!lunar) throw std::invalid_argument("PaintCalendar: no lunar date source");
        const LunarDay day = lunar(shown.year, shown.month, shown.day);
        canvas.DrawTextAt(17, LunarLineY(lastRow), LunarCaption(day, s.english), BoldFont(10),
                          s.lunarColour);
    }
}

} // namespace tulma
