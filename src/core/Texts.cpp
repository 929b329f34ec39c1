#include "core/Texts.h"

#include <atomic>
#include <iterator>

namespace tulma::texts {

namespace {

std::atomic<Language> gLanguage{Language::Korean};

std::wstring Number(long long n) {
    return std::to_wstring(n);
}

std::wstring MonthName(int month) {
    return month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month - 1)].Get()
                                     : Number(month);
}

} // namespace

#define TULMA_TEXT(name, korean, english) {#name, {korean, english}},
const TableEntry kTable[] = {
#include "core/TextTable.inc"
};
#undef TULMA_TEXT
const std::size_t kTableSize = std::size(kTable);

void SetLanguage(Language language) {
    gLanguage.store(language);
}

Language CurrentLanguage() {
    return gLanguage.load();
}

std::wstring Format(const Text& pattern, std::initializer_list<std::wstring_view> args) {
    return FormatIn(CurrentLanguage(), pattern, args);
}

std::wstring FormatIn(Language language, const Text& pattern,
                      std::initializer_list<std::wstring_view> args) {
    std::wstring out;
    for (const wchar_t* p = pattern.In(language); *p; ++p) {
        if (*p == L'{' && p[1] >= L'0' && p[1] <= L'9' && p[2] == L'}') {
            const auto i = static_cast<std::size_t>(p[1] - L'0');
            if (i < args.size()) out += *(args.begin() + i);
            p += 2;
            continue;
        }
        out += *p;
    }
    return out;
}

std::wstring OpacityCaption(int position) {
    const int percent = (position * 100 + 127) / 255;
    return Format(kOpacityCaption, {Number(percent)});
}

std::wstring AboutNotice(std::wstring_view host) {
    return Format(kAboutNotice, {host});
}

std::wstring PictureWithoutReader(std::wstring_view path, std::wstring_view extension) {
    const std::wstring kind = extension.empty() ? std::wstring(kFileWithoutExtension)
                                                : Format(kFileWithExtension, {extension});
    return Format(kPictureWithoutReader, {path, kind});
}

std::wstring PictureNotFound(std::wstring_view path) {
    return Format(kPictureNotFound, {path});
}

std::wstring PictureDamaged(std::wstring_view path) {
    return Format(kPictureDamaged, {path});
}

std::wstring PictureWithoutImaging(std::wstring_view path) {
    return Format(kPictureWithoutImaging, {path});
}

std::wstring PictureTooLargeToCompose(std::wstring_view path, std::uint32_t width,
                                      std::uint32_t height) {
    return Format(kPictureTooLargeToCompose, {path, Number(width), Number(height)});
}

std::wstring PictureTooBigForMemory(std::wstring_view path) {
    return Format(kPictureTooBigForMemory, {path});
}

std::wstring EmptyPictureNotSaved(std::wstring_view target) {
    return Format(kEmptyPictureNotSaved, {target});
}

std::wstring FileNotCreated(std::wstring_view target) {
    return Format(kFileNotCreated, {target});
}

std::wstring FileNotWritten(std::wstring_view target) {
    return Format(kFileNotWritten, {target});
}

std::wstring FileNotReplaced(std::wstring_view target) {
    return Format(kFileNotReplaced, {target});
}

std::wstring FileNotOpened(std::wstring_view path) {
    return Format(kFileNotOpened, {path});
}

std::wstring FileNotABitmap(std::wstring_view path) {
    return Format(kFileNotABitmap, {path});
}

std::wstring WholeFileNotCreated(std::wstring_view shown) {
    return Format(kWholeFileNotCreated, {shown});
}

std::wstring WholeFileNotWritten(std::wstring_view shown) {
    return Format(kWholeFileNotWritten, {shown});
}

std::wstring WholeFileNotReplaced(std::wstring_view shown) {
    return Format(kWholeFileNotReplaced, {shown});
}

std::wstring MonthDay(int month, int day) {
    return Format(kMonthDay, {Number(month), Number(day), MonthName(month)});
}

std::wstring YearMonthDay(int year, int month, int day) {
    return Format(kYearMonthDay, {Number(year), Number(month), Number(day), MonthName(month)});
}

std::wstring SolarMonthDay(int month, int day) {
    return Format(kSolarMonthDay, {Number(month), Number(day), MonthName(month)});
}

std::wstring LunarMonthDay(int month, int day, bool leapMonth) {
    return Format(leapMonth ? kLunarLeapMonthDay : kLunarMonthDay, {Number(month), Number(day)});
}

std::wstring DateWithWeekday(int year, int month, int day, int weekday) {
    const std::wstring name = weekday >= 0 && weekday < 7
                                  ? std::wstring(kWeekdayNames[static_cast<std::size_t>(weekday)])
                                  : std::wstring();
    return Format(kDateWithWeekday,
                  {Number(year), Number(month), Number(day), MonthName(month), name});
}

std::wstring SexagenaryDay(std::wstring_view hanja, std::wstring_view hangul,
                           std::wstring_view romanized) {
    return Format(kSexagenaryDay, {hanja, hangul, romanized});
}

std::wstring OwnDayNameTooLong(std::size_t maxLength) {
    return Format(kOwnDayNameTooLong, {Number(static_cast<long long>(maxLength))});
}

std::wstring SolarDayRange(int month, int lastDay) {
    return Format(kSolarDayRange, {Number(month), Number(lastDay), MonthName(month)});
}

std::wstring DateDayRange(int year, int month, int lastDay) {
    return Format(kDateDayRange, {Number(year), Number(month), Number(lastDay), MonthName(month)});
}

std::wstring OwnDayListLine(std::wstring_view name, std::wstring_view date, bool dayOff) {
    return Format(dayOff ? kOwnDayListLineDayOff : kOwnDayListLine, {name, date});
}

std::wstring NextOccurrence(std::wstring_view date) {
    return Format(kNextOccurrence, {date});
}
std::wstring OwnDayHintName(std::wstring_view name, bool dayOff) {
    return dayOff ? Format(kOwnDayHintDayOff, {name}) : std::wstring(name);
}
std::wstring OwnDayRemoveQuestion(std::wstring_view line) {
    return Format(kOwnDayRemoveQuestion, {line});
}
std::wstring OwnDaysExported(int dates, std::wstring_view file) {
    return Format(kOwnDaysExported, {Number(dates), file});
}
std::wstring MoreProblems(std::size_t count) {
    return Format(kMoreProblems, {std::to_wstring(count)});
}
std::wstring SettingsNotRead(std::wstring_view names) {
    return Format(kSettingsNotRead, {names});
}

std::wstring SettingsNotSaved(std::wstring_view fault) {
    return Format(kSettingsNotSaved, {fault});
}

std::wstring ComposedWallpaperSaved(std::wstring_view path) {
    return Format(kWallpaperSaved, {path});
}

std::wstring ReminderTitle(std::wstring_view name, std::wstring_view date) {
    return Format(kReminderTitle, {name, date});
}

std::wstring HolidayReminderTitle(std::wstring_view names) {
    return Format(kHolidayReminderTitle, {names});
}

std::wstring ReminderText(int daysAhead, std::wstring_view date, bool dayOff) {
    std::wstring text = daysAhead == 0   ? Format(kReminderToday, {date})
                        : daysAhead == 1 ? Format(kReminderTomorrow, {date})
                                         : Format(kReminderInDays, {Number(daysAhead), date});
    return dayOff ? Format(kReminderOnDayOff, {text}) : text;
}

std::wstring OwnDayEntrySkipped(int number, std::wstring_view shownName, std::wstring_view fault) {
    return Format(shownName.empty() ? kOwnDayEntrySkipped : kOwnDayNamedEntrySkipped,
                  {Number(number), fault, shownName});
}

std::wstring OwnDayNotSaved(std::wstring_view shownName, std::wstring_view fault) {
    return Format(kOwnDayNotSaved, {shownName, fault});
}

std::wstring KeyNotOpenedForRead(std::wstring_view key) {
    return Format(kKeyNotOpenedForRead, {key});
}

std::wstring KeyNotCreated(std::wstring_view key) {
    return Format(kKeyNotCreated, {key});
}

std::wstring KeyNotOpenedForWrite(std::wstring_view key) {
    return Format(kKeyNotOpenedForWrite, {key});
}

std::wstring ValueNotAccessed(std::wstring_view key, std::wstring_view value) {
    return Format(kValueNotAccessed, {key, value});
}

} // namespace tulma::texts
