// The calendar window's popup menu: its items in order with their captions
// in the current language and their icons, the caption font and text of its side bar, and the
// six 16 by 16 icons, drawn here so the program carries no picture files.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "lunar/DayItems.h"
#include "widget/BarPopupMenu.h"

namespace tulma {

// The command ids the window gives the items.
struct CalendarMenuCommands {
    int wallpaper = 0; // compose the calendar into the wallpaper
    int options = 0;
    int help = 0;
    int community = 0;
    int about = 0;
    int exit = 0;
    int today = 0;       // the month of today, today marked
    int chooseMonth = 0; // another month, chosen in a small dialog
};

constexpr int kMenuIconSize = 16;
constexpr int kMenuIconCount = 6;
enum class MenuIcon { Wallpaper, Options, Help, About, Exit, Community };

// Top-down pixels 0xAARRGGBB with straight (not premultiplied) alpha.
using MenuIconPixels = std::array<std::uint32_t, kMenuIconSize * kMenuIconSize>;
MenuIconPixels DrawMenuIcon(MenuIcon icon);
// The same icon drawn at `size` by `size` pixels (its size at a display's scale).
std::vector<std::uint32_t> DrawMenuIcon(MenuIcon icon, int size);

std::vector<MenuItem> CalendarMenuItems(const CalendarMenuCommands& commands);
// The notification area icon's menu: "위젯 숨기기" while the widget is shown,
// "위젯 보이기" while it is hidden; while clicks go through the windows the
// way to turn that off; then the calendar's menu.
struct TrayMenuCommands {
    int showHideWidget = 0;
    int clickThroughOff = 0;
};
std::vector<MenuItem> TrayMenuItems(const CalendarMenuCommands& commands,
                                    const TrayMenuCommands& tray, bool clickThrough,
                                    bool widgetShown);
// The items a right click on a day puts before the calendar's: "일정 추가"
// when a calendar can take events, one "편집… 14:00–15:00 회의" for each of
// the day's events that can be changed (the first kMaxDayMenuEvents), then
// a line. None when there is neither: the menu is the calendar's alone.
struct DayMenuCommands {
    int addEvent = 0;
    int firstEvent = 0; // the day's editable events take this and the ids after it
};
constexpr int kMaxDayMenuEvents = 8;
std::vector<MenuItem> DayMenuItems(const DayItems& day, bool canAdd,
                                   const DayMenuCommands& commands);
// The day's events that can be changed, in the order DayMenuItems lists them.
std::vector<EventSource> EditableEventsOf(const DayItems& day);
// The side bar's caption font: white "Tahoma" 13 pixels high, bold italic.
MenuFont CalendarMenuFont();
// Sets the items, the caption font and the caption "Tulma Calendar".
void ConfigureCalendarMenu(BarPopupMenu& menu, const CalendarMenuCommands& commands);

} // namespace tulma
