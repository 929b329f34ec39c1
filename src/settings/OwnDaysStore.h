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
//
// An entry that could not be read is written back, after the days, as
//   unread<TAB>1<TAB>solar\t02-30\t0\t없는 날\t1
// the version of the list it was read from (- for a list of no known
// format) and the entry as stored, escaped as a name is. So the next load
// sees exactly what was stored (a NUL, a line end, trailing blanks), and
// the entry is not read under the version-2 header it now stands below.
// Versions before this one skip such a line as damaged and keep it as is.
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

// An entry that could not be read.
struct UnreadOwnDay {
    std::wstring line; // as stored in its list, before any wrapping
    int version = 0;   // of that list; 0 for a list of no known format
    friend bool operator==(const UnreadOwnDay&, const UnreadOwnDay&) = default;
};

// What tells one damaged thing from another, whatever the language: the
// same entry or fault gives the same key at every load.
std::wstring UnreadKey(const UnreadOwnDay& entry);

struct OwnDaysLoad {
    std::vector<OwnDay> days;
    // What could not be read, in the current language, one message each, for the user:
    // skipped entries by number and name, an unreadable or foreign value,
    // a list saved by a newer version.
    std::vector<std::wstring> problems;
    // For each problem what it is about (UnreadKey for an entry); empty for
    // a registry error, which is named at every load.
    std::vector<std::wstring> problemKeys;
    // The entries that could not be read, in order, so that a save writes
    // them back after the readable ones.
    std::vector<UnreadOwnDay> unreadLines;
};

std::wstring EncodeOwnDays(const std::vector<OwnDay>& days,
                           const std::vector<UnreadOwnDay>& unreadLines = {});
OwnDaysLoad DecodeOwnDays(std::wstring_view text);

// A missing key or value is an empty list without problems. The value is
// read by its stored length: a NUL inside it damages one entry, not the rest.
OwnDaysLoad LoadOwnDays(RegistryHive& hive);
// The problems of a load as one short message for a message box: the first
// few a line each, how many more, and that unread entries are kept (when
// the load holds any); empty without problems.
std::wstring ProblemsMessage(const OwnDaysLoad& load);
inline constexpr std::size_t kProblemsShown = 5;
// Empty when saved; otherwise the message for the user. The list is written
// in one value write, so on failure the stored list is the previous one; a
// list with a day ValidateOwnDay refuses is not written. `unreadLines`
// follow the days unchanged.
std::wstring SaveOwnDays(RegistryHive& hive, const std::vector<OwnDay>& days,
                         const std::vector<UnreadOwnDay>& unreadLines = {});

} // namespace tulma
