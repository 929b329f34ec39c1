// The user's own days in the registry: the whole list in one REG_SZ value of
// a subkey, so that versions without own days (which read only the values
// of the program's key) ignore it, and a failed write, being one call,
// leaves the previous list whole.
//
// Value "List" of HKEY_CURRENT_USER\Software\TulmaCalendar\Days, lines
// separated by LF:
//   TulmaCalendar days 2                     format marker and version
//   lunar<TAB>08-15<TAB>0<TAB>어머니 생신<TAB>1
//   lunar<TAB>06-01L<TAB>0<TAB>할아버지 제사<TAB>7  (L: a leap month)
//   solar<TAB>02-29<TAB>0<TAB>생일<TAB>-
//   once<TAB>2026-05-01<TAB>1<TAB>창립 기념일<TAB>0  (1: a day off)
// Fields: kind (solar, lunar, once), date (MM-DD with L for a leap lunar
// month, or YYYY-MM-DD for once), day off (1 or 0), name, reminder (days
// before: 0, 1, 3 or 7; - for none). In the name a backslash, tab, LF and CR
// are written \\ \t \n \r, other control characters \uXXXX and characters
// beyond U+FFFF \UXXXXXX (hex). Empty lines are skipped. Version 1 has no
// reminder field; its days have none. A later format keeps these five
// fields first and adds any new ones after them.
#pragma once
#include "lunar/OwnDays.h"
#include "settings/RegistryHive.h"

#include <string>
#include <string_view>
#include <vector>

namespace tulma {

inline constexpr wchar_t kOwnDaysKey[] = L"Software\\TulmaCalendar\\Days";
inline constexpr wchar_t kOwnDaysValue[] = L"List";
inline constexpr int kOwnDaysFormat = 2;

struct OwnDaysLoad {
    std::vector<OwnDay> days;
    // What could not be read, in Korean, one message each, for the user:
    // skipped entries by number and name, an unreadable or foreign value,
    // a list saved by a newer version.
    std::vector<std::wstring> problems;
    // The entries that could not be read, exactly as stored and in order, so
    // that a save writes them back after the readable ones.
    std::vector<std::wstring> unreadLines;
};

std::wstring EncodeOwnDays(const std::vector<OwnDay>& days,
                           const std::vector<std::wstring>& unreadLines = {});
OwnDaysLoad DecodeOwnDays(std::wstring_view text);

// A missing key or value is an empty list without problems. The value is
// read by its stored length: a NUL inside it damages one entry, not the rest.
OwnDaysLoad LoadOwnDays(RegistryHive& hive);
// The problems of a load as one short message for a message box: the first
// few a line each, how many more, and that unread entries are kept; empty
// without problems.
std::wstring ProblemsMessage(const OwnDaysLoad& load);
inline constexpr std::size_t kProblemsShown = 5;
// Empty when saved; otherwise the message for the user. The list is written
// in one value write, so on failure the stored list is the previous one; a
// list with a day ValidateOwnDay refuses is not written. `unreadLines`
// follow the days unchanged.
std::wstring SaveOwnDays(RegistryHive& hive, const std::vector<OwnDay>& days,
                         const std::vector<std::wstring>& unreadLines = {});

} // namespace tulma
