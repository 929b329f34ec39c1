/*
 * Holds the current language and builds texts from patterns. A caption or date function picks an
 * entry, Format turns the arguments into strings and takes the current language's form, and Fill
 * puts the strings in. The language is read at each call, so a string already built keeps the
 * language it was made in.
 */
#include "core/Texts.h"

#include <atomic>
#include <iterator>

namespace tulma::texts {

namespace {

// Atomic, so one thread can switch the language while others read texts.
std::atomic<Language> gLanguage{Language::Korean};

std::wstring MonthName(int month) {
    return month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month - 1)].Get()
                                     : std::to_wstring(month);
}

} // namespace

// Expands the same include as the header, here into rows that carry the entry's name as a string,
// so the list and the constants cannot drift apart.
#define TULMA_TEXT(name, korean, english)                                                          \
    {#name, {korean, english}, ArgumentCount(korean, english)},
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

namespace detail {

std::wstring Fill(const wchar_t* form, const std::wstring* args, std::size_t count) {
    std::wstring out;
    for (const wchar_t* p = form; *p; ++p) {
        // Takes a single digit between braces; other text, such as {12}, is copied as it stands.
        // Inserted arguments are not scanned again, so braces inside them stay literal.
        if (*p == L'{' && p[1] >= L'0' && p[1] <= L'9' && p[2] == L'}') {
            const auto i = static_cast<std::size_t>(p[1] - L'0');
            if (i < count) out += args[i];
            p += 2;
            continue;
        }
        out += *p;
    }
    return out;
}

} // namespace detail

std::wstring OpacityCaption(int position) {
    // Adding 127 rounds to the nearest per cent: 10 gives 1127 / 255 = 4, and 255 gives 100.
    const int percent = (position * 100 + 127) / 255;
    return Format(kOpacityCaption, percent);
}

std::wstring MonthDay(int month, int day) {
    // Passes the month's number and its name, so a language's form can use whichever it needs.
    return Format(kMonthDay, month, day, MonthName(month));
}

std::wstring YearMonthDay(int year, int month, int day) {
    return Format(kYearMonthDay, year, month, day, MonthName(month));
}

std::wstring SolarMonthDay(int month, int day) {
    return Format(kSolarMonthDay, month, day, MonthName(month));
}

std::wstring LunarMonthDay(int month, int day, bool leapMonth) {
    return leapMonth ? Format(kLunarLeapMonthDay, month, day) : Format(kLunarMonthDay, month, day);
}

std::wstring DateWithWeekday(int year, int month, int day, int weekday) {
    // Sunday is 0 here but 7 from IsoWeekday. A weekday outside 0 to 6 leaves the name empty.
    const std::wstring name = weekday >= 0 && weekday < 7
                                  ? std::wstring(kWeekdayNames[static_cast<std::size_t>(weekday)])
                                  : std::wstring();
    return Format(kDateWithWeekday, year, month, day, MonthName(month), name);
}

std::wstring SolarDayRange(int month, int lastDay) {
    return Format(kSolarDayRange, month, lastDay, MonthName(month));
}

std::wstring DateDayRange(int year, int month, int lastDay) {
    return Format(kDateDayRange, year, month, lastDay, MonthName(month));
}

} // namespace tulma::texts
