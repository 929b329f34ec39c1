// The program's own texts (captions, menus, messages, hints), in Korean and
// in English, from one table (TextTable.inc). The language is the program's
// one switch: a Text reads as the current language's form wherever a C string
// is wanted, so every window picks it up at its next paint or caption.
// Not in the table: holiday and solar-term names, which carry both forms in
// their own tables in lunar/; the sexagenary names (Hanja, the same in both
// languages); registry names, which are data; and the text of an unexpected
// exception, which an error box shows as the code raised it (English).
#pragma once
#include <array>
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

#define TULMA_TEXT(name, korean, english) inline constexpr Text name{korean, english};
#include "core/TextTable.inc"
#undef TULMA_TEXT

// The table as a list, for the check that each entry has both forms.
struct TableEntry {
    const char* name;
    Text text;
};
extern const TableEntry kTable[];
extern const std::size_t kTableSize;

// The pattern in the current language with {0}, {1}... replaced by `args`.
std::wstring Format(const Text& pattern, std::initializer_list<std::wstring_view> args);
// The same in a given language, for what is drawn by a setting of its own.
std::wstring FormatIn(Language language, const Text& pattern,
                      std::initializer_list<std::wstring_view> args);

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
struct CaptionAndHint {
    Text caption;
    Text hint; // lines separated by '\n'
};
inline constexpr CaptionAndHint kSwitchEnglish = {kSwitchEnglishCaption, kSwitchEnglishHint};
inline constexpr CaptionAndHint kSwitch24Hour = {kSwitch24HourCaption, kSwitch24HourHint};
inline constexpr CaptionAndHint kSwitchStayOnTop = {kSwitchStayOnTopCaption, kSwitchStayOnTopHint};
inline constexpr CaptionAndHint kSwitchShowTaskbar = {kSwitchShowTaskbarCaption,
                                                      kSwitchShowTaskbarHint};
inline constexpr CaptionAndHint kSwitchAutoToday = {kSwitchAutoTodayCaption, kSwitchAutoTodayHint};
inline constexpr CaptionAndHint kSwitchOutline = {kSwitchOutlineCaption, kSwitchOutlineHint};
inline constexpr CaptionAndHint kSwitchAutoStartup = {kSwitchAutoStartupCaption,
                                                      kSwitchAutoStartupHint};
inline constexpr CaptionAndHint kSwitchHolidays = {kSwitchHolidaysCaption, kSwitchHolidaysHint};
inline constexpr CaptionAndHint kSwitchShowOnDesktop = {kSwitchShowOnDesktopCaption,
                                                        kSwitchShowOnDesktopHint};
inline constexpr CaptionAndHint kSwitchTrayIcon = {kSwitchTrayIconCaption, kSwitchTrayIconHint};
inline constexpr CaptionAndHint kSwitchClickThrough = {kSwitchClickThroughCaption,
                                                       kSwitchClickThroughHint};
inline constexpr std::array<Text, 6> kTemplateNames = {kTemplateNone,   kTemplateShadow,
                                                       kTemplateSunset, kTemplateMeadow,
                                                       kTemplatePastel, kTemplateSky};
// The opacity slider's position 10..255 in per cent: "불투명도 (100%)".
std::wstring OpacityCaption(int position);

// The notice: twelve lines, the seventh empty; `host` is the maker's site.
std::wstring AboutNotice(std::wstring_view host);

// --- Pictures and files
std::wstring PictureWithoutReader(std::wstring_view path, std::wstring_view extension);
std::wstring PictureNotFound(std::wstring_view path);
std::wstring PictureDamaged(std::wstring_view path);
std::wstring PictureWithoutImaging(std::wstring_view path);
std::wstring PictureTooLargeToCompose(std::wstring_view path, std::uint32_t width,
                                      std::uint32_t height);
std::wstring PictureTooBigForMemory(std::wstring_view path);
std::wstring EmptyPictureNotSaved(std::wstring_view target);
std::wstring FileNotCreated(std::wstring_view target);
std::wstring FileNotWritten(std::wstring_view target);
std::wstring FileNotReplaced(std::wstring_view target);
std::wstring FileNotOpened(std::wstring_view path);
std::wstring FileNotABitmap(std::wstring_view path);

// After the composer's OK: where the wallpaper was written.
std::wstring ComposedWallpaperSaved(std::wstring_view path);

// --- Files written whole (core/AtomicFile.h); `shown` is the file's name
std::wstring WholeFileNotCreated(std::wstring_view shown);
std::wstring WholeFileNotWritten(std::wstring_view shown);
std::wstring WholeFileNotReplaced(std::wstring_view shown);

// --- Dates as the user reads them
std::wstring MonthDay(int month, int day);                      // "9월 25일", "September 25"
std::wstring YearMonthDay(int year, int month, int day);        // "2026년 5월 1일"
std::wstring SolarMonthDay(int month, int day);                 // "양력 9월 25일"
std::wstring LunarMonthDay(int month, int day, bool leapMonth); // "음력 윤6월 1일"
// "2026년 9월 25일 금요일", "Friday, September 25, 2026"; `weekday` 0 is Sunday.
std::wstring DateWithWeekday(int year, int month, int day, int weekday);
// "임인(壬寅)일", "Day 壬寅 (Imin)"
std::wstring SexagenaryDay(std::wstring_view hanja, std::wstring_view hangul,
                           std::wstring_view romanized);

// --- The user's own days
std::wstring OwnDayNameTooLong(std::size_t maxLength);
std::wstring SolarDayRange(int month, int lastDay); // "양력 2월은 1일부터 29일까지입니다."
std::wstring DateDayRange(int year, int month, int lastDay); // "2026년 2월은 ..."
// A line of the list: "어머니 생신 - 음력 8월 15일", "... (쉬는 날)".
std::wstring OwnDayListLine(std::wstring_view name, std::wstring_view date, bool dayOff);
// The selected day's next occurrence: "다음 날짜: 2026년 9월 25일 금요일".
std::wstring NextOccurrence(std::wstring_view date);
// An own day in the hint: "창립 기념일", "창립 기념일 (쉬는 날)" for a day off.
std::wstring OwnDayHintName(std::wstring_view name, bool dayOff);
// Before "삭제": the list line of the day to go.
std::wstring OwnDayRemoveQuestion(std::wstring_view line);
// After "내보내기": how many dates went into which file.
std::wstring OwnDaysExported(int dates, std::wstring_view file);
// The reminder choice's items, in the order of the leads: none, on the day,
// 1, 3 and 7 days before.
inline constexpr std::array<Text, 5> kReminderChoices = {
    kReminderNone, kReminderOnTheDay, kReminderOneDayBefore, kReminderThreeDaysBefore,
    kReminderSevenDaysBefore};

// --- Reminders, shown as notifications
// "어머니 생신 · 음력 3월 15일"
std::wstring ReminderTitle(std::wstring_view name, std::wstring_view date);
// "설날 전날 · 공휴일"
std::wstring HolidayReminderTitle(std::wstring_view names);
// "오늘 · 2027년 4월 21일 수요일", "내일 · ...", "3일 뒤 · ... · 쉬는 날"
std::wstring ReminderText(int daysAhead, std::wstring_view date, bool dayOff);
// `number` counts from 1; `shownName` is empty when the name could not be read.
std::wstring OwnDayEntrySkipped(int number, std::wstring_view shownName, std::wstring_view fault);
std::wstring MoreProblems(std::size_t count); // "외 55개"
// Settings replaced by their defaults: "읽을 수 없는 설정을 기본값으로 바꿉니다: colLunar, isLunar"
std::wstring SettingsNotRead(std::wstring_view names);
// `fault`: the registry's message for the value that could not be written.
std::wstring SettingsNotSaved(std::wstring_view fault);
std::wstring OwnDayNotSaved(std::wstring_view shownName, std::wstring_view fault);

// --- The registry
std::wstring KeyNotOpenedForRead(std::wstring_view key);
std::wstring KeyNotCreated(std::wstring_view key);
std::wstring KeyNotOpenedForWrite(std::wstring_view key);
std::wstring ValueNotAccessed(std::wstring_view key, std::wstring_view value);

} // namespace tulma::texts
