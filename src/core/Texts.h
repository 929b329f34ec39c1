// The program's own texts (captions, menus, messages, hints), in Korean and
// in English, from one table (TextTable.inc). The language is the program's
// one switch: a Text reads as the current language's form wherever a C string
// is wanted, so every window picks it up at its next paint or caption.
// Not in the table: holiday and solar-term names, which carry both forms in
// their own tables in lunar/; the sexagenary names (Hanja, the same in both
// languages); registry names, which are data; and the text of an unexpected
// exception, which an error box shows as the code raised it (English).
#pragma once
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tulma::texts {

enum class Language { Korean, English };

// The language every text is read in; Korean until set.
void SetLanguage(Language language);
Language CurrentLanguage();
inline bool InEnglish() {
    return CurrentLanguage() == Language::English;
}

struct Text {
    const wchar_t* korean;
    const wchar_t* english;

    const wchar_t* In(Language language) const {
        return language == Language::English ? english : korean;
    }
    const wchar_t* Get() const { return In(CurrentLanguage()); }
    // Read where a caption is set or a string is built, never kept: a kept
    // pointer would stay in the language of its moment.
    operator const wchar_t*() const { return Get(); }
    operator std::wstring_view() const { return Get(); }

    friend bool operator==(const std::wstring& s, const Text& t) { return s == t.Get(); }
    friend std::wstring operator+(const std::wstring& s, const Text& t) { return s + t.Get(); }
    friend std::wstring operator+(const Text& t, const std::wstring& s) { return t.Get() + s; }
};

// The number of arguments a pattern takes: one more than the highest {n} in
// either form (a form may leave some out, as English drops the month's number).
constexpr std::size_t ArgumentCount(const wchar_t* korean, const wchar_t* english) {
    std::size_t count = 0;
    for (const wchar_t* form : {korean, english})
        for (const wchar_t* p = form; *p; ++p)
            if (p[0] == L'{' && p[1] >= L'0' && p[1] <= L'9' && p[2] == L'}')
                count = std::max(count, static_cast<std::size_t>(p[1] - L'0') + 1);
    return count;
}

// A table entry that knows how many arguments it takes, so Format can refuse
// another count when the call is compiled.
template <std::size_t Arguments> struct Pattern : Text {};

#define TULMA_TEXT(name, korean, english)                                                          \
    inline constexpr Pattern<ArgumentCount(korean, english)> name{{korean, english}};
#include "core/TextTable.inc"
#undef TULMA_TEXT

// The table as a list, for the checks that each entry has both forms and
// numbers its placeholders without a gap.
struct TableEntry {
    const char* name;
    Text text;
    std::size_t arguments;
};
extern const TableEntry kTable[];
extern const std::size_t kTableSize;

namespace detail {
inline std::wstring Shown(std::wstring_view text) {
    return std::wstring(text);
}
template <std::integral Number>
requires(!std::same_as<Number, bool> && !std::same_as<Number, wchar_t> &&
         !std::same_as<Number, char>) std::wstring Shown(Number n) {
    return std::to_wstring(n);
}
std::wstring Fill(const wchar_t* form, const std::wstring* args, std::size_t count);
} // namespace detail

// The pattern in a given language with {0}, {1}... replaced by `args`, texts
// or whole numbers; FormatIn is for what is drawn by a setting of its own.
template <std::size_t N, class... Args>
std::wstring FormatIn(Language language, const Pattern<N>& pattern, const Args&... args) {
    static_assert(sizeof...(Args) == N, "this text takes another number of arguments");
    const std::array<std::wstring, N> shown{detail::Shown(args)...};
    return detail::Fill(pattern.In(language), shown.data(), N);
}
// The same in the current language.
template <std::size_t N, class... Args>
std::wstring Format(const Pattern<N>& pattern, const Args&... args) {
    return FormatIn(CurrentLanguage(), pattern, args...);
}

// --- The calendar and the clock as they are drawn
inline constexpr std::array<Text, 12> kMonthNames = {
    kMonthJanuary, kMonthFebruary, kMonthMarch,     kMonthApril,   kMonthMay,      kMonthJune,
    kMonthJuly,    kMonthAugust,   kMonthSeptember, kMonthOctober, kMonthNovember, kMonthDecember};
// Weekday headers and names, Sunday first.
inline constexpr std::array<Text, 7> kWeekdayHeaders = {
    kWeekdayHeaderSunday,   kWeekdayHeaderMonday, kWeekdayHeaderTuesday, kWeekdayHeaderWednesday,
    kWeekdayHeaderThursday, kWeekdayHeaderFriday, kWeekdayHeaderSaturday};
inline constexpr std::array<Text, 7> kWeekdayNames = {
    kWeekdaySunday,   kWeekdayMonday, kWeekdayTuesday, kWeekdayWednesday,
    kWeekdayThursday, kWeekdayFriday, kWeekdaySaturday};

// --- The calendar window's buttons, in the order of its button ids
inline constexpr std::array<Text, 7> kCalendarButtonHints = {
    kHintMenu, kHintClock, kHintMove, kHintCalendar, kHintExit, kHintPreviousMonth, kHintNextMonth};

// --- The options dialog
struct OptionsPageTexts {
    Text button;
    Text buttonHint;
    Text title;
    Text description;
};
inline constexpr OptionsPageTexts kBasicPage = {kBasicPageButton, kBasicPageHint, kBasicPageTitle,
                                                kBasicPageDescription};
inline constexpr OptionsPageTexts kColourPage = {kColourPageButton, kColourPageHint,
                                                 kColourPageTitle, kColourPageDescription};
inline constexpr OptionsPageTexts kOwnDaysPage = {kOwnDaysPageButton, kOwnDaysPageHint,
                                                  kOwnDaysPageTitle, kOwnDaysPageDescription};
inline constexpr OptionsPageTexts kCalendarsPage = {kCalendarsPageButton, kCalendarsPageHint,
                                                    kCalendarsPageTitle, kCalendarsPageDescription};
inline constexpr std::array<Text, 6> kTemplateNames = {kTemplateNone,   kTemplateShadow,
                                                       kTemplateSunset, kTemplateMeadow,
                                                       kTemplatePastel, kTemplateSky};
// The opacity slider's position 10..255 in per cent: "불투명도 (100%)".
std::wstring OpacityCaption(int position);

// --- Dates as the user reads them: the month's and weekday's names come from
// their own entries, so these stay functions
std::wstring MonthDay(int month, int day);                      // "9월 25일", "September 25"
std::wstring YearMonthDay(int year, int month, int day);        // "2026년 5월 1일"
std::wstring SolarMonthDay(int month, int day);                 // "양력 9월 25일"
std::wstring LunarMonthDay(int month, int day, bool leapMonth); // "음력 윤6월 1일"
// "2026년 9월 25일 금요일", "Friday, September 25, 2026"; `weekday` 0 is Sunday.
std::wstring DateWithWeekday(int year, int month, int day, int weekday);
std::wstring SolarDayRange(int month, int lastDay); // "양력 2월은 1일부터 29일까지입니다."
std::wstring DateDayRange(int year, int month, int lastDay); // "2026년 2월은 ..."

// The reminder choice's items, in the order of the leads: none, on the day,
// 1, 3 and 7 days before.
inline constexpr std::array<Text, 5> kReminderChoices = {
    kReminderNone, kReminderOnTheDay, kReminderOneDayBefore, kReminderThreeDaysBefore,
    kReminderSevenDaysBefore};
// In the order of kEventReminderLeads.
inline constexpr std::array<Text, 6> kEventReminderChoices = {
    kEventReminderNone,          kEventReminderAtStart, kEventReminderTenMinutes,
    kEventReminderThirtyMinutes, kEventReminderOneHour, kEventReminderOneDay};

} // namespace tulma::texts
