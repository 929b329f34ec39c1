// What the tests of the subscribed calendars look at in the real program:
// the shown tooltip (the day hint) and every registry value of the
// program's key, for a plain address.
#pragma once
#include "feeds/EventDays.h"
#include "feeds/FeedCopies.h"
#include "widget/CalendarHover.h"
#include "widget/CalendarLayout.h"
#include "widget/MonthGrid.h"
#include "win/RunningProgram.h"
#include "win32/app/SystemZones.h"

#include <commctrl.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tulma::test {

// The text of a shown tooltip of `pid`; empty when none shows.
inline std::wstring ShownTip(DWORD pid) {
    std::wstring text;
    FindTopLevelWindow([&](HWND w, DWORD owner) {
        if (owner != pid || !HasClass(w, TOOLTIPS_CLASSW) || !IsWindowVisible(w)) return false;
        std::wstring shown(2048, L'\0');
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(w, WM_GETTEXT, shown.size(),
                                 reinterpret_cast<LPARAM>(shown.data()), SMTO_ABORTIFHUNG, 1000,
                                 &length))
            return false;
        shown.resize(length);
        text = shown;
        return true;
    });
    return text;
}

// Every value below the program's key, as raw bytes.
inline void EveryValueBelow(HKEY root, const std::wstring& path, std::vector<std::string>& all) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLen = 256, size = 0;
        if (RegEnumValueW(key, i, name, &nameLen, nullptr, nullptr, nullptr, &size) !=
            ERROR_SUCCESS)
            break;
        std::string data(size, '\0');
        nameLen = 256;
        RegEnumValueW(key, i, name, &nameLen, nullptr, nullptr,
                      reinterpret_cast<BYTE*>(data.data()), &size);
        all.push_back(data);
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLen = 256;
        if (RegEnumKeyExW(key, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        EveryValueBelow(root, path + L"\\" + name, all);
    }
    RegCloseKey(key);
}

inline bool Holds(const std::string& bytes, const std::wstring& text) {
    const std::string wide(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    const std::string narrow(text.begin(), text.end());
    return bytes.find(wide) != std::string::npos || bytes.find(narrow) != std::string::npos;
}

// The hint the program should show for `day`, from the copy it kept of a
// feed shown in `colour`.
inline std::wstring ExpectedDayHint(const std::filesystem::path& copy, Colour colour,
                                    const CivilDate& day) {
    const auto bytes = ReadFeedCopy(copy);
    if (!bytes) return L"(no copy)";
    ical::ReadResult read = ical::ReadCalendar(*bytes);
    const auto calendar = std::make_shared<const ical::Calendar>(std::move(read.calendar));
    const auto local = CurrentSystemZone();
    const auto [first, last] = EventDays::WindowAround(day);
    const EventDays events({{calendar, colour, false}}, first, last, *local, nullptr);
    return DayHintText(day, WithEvents(ItemsOfDay(day, {}), day, events));
}

// Where `day` is drawn in its month's grid: column and row from 1.
inline std::pair<int, int> CellOfDay(const CivilDate& day) {
    const DayGrid grid = BuildMonthGrid(day.year, day.month);
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 6; ++r)
            if (grid[c - 1][r - 1] == day.day) return {c, r};
    return {1, 1};
}

// The pointer over `day` of the shown month: true once its hint shows `expected`.
inline bool DayHintShows(const RunningProgram& program, const CivilDate& day,
                         const std::wstring& expected) {
    HWND calendar = program.Window(RunningProgram::kCalendarClass);
    const auto [c, r] = CellOfDay(day);
    const Rect cell = CellRect(c, r);
    POINT client{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    POINT screen = client;
    ClientToScreen(calendar, &screen);
    return WaitUntil(
        [&] {
            SetCursorPos(screen.x, screen.y);
            PostMessageW(calendar, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
            return ShownTip(GetProcessId(program.Process())) == expected;
        },
        20000);
}

} // namespace tulma::test
