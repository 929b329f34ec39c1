/*
 * Builds flat trees of named, placed nodes for a screen reader, one for the calendar window and
 * one for the clock, and answers how the nodes of a tree lie to each other. Nodes refer to their
 * parent and children by index into one vector, so a parent has to be added before its children.
 * BuildCalendarTree adds the parts in the order they are to be read, and the lookups then work on
 * the finished indexes, with -1 for nothing there. SpokenDayName and SpokenTime put together the
 * names.
 */
#include "widget/AccessibleTree.h"

#include "core/Texts.h"
#include "lunar/DayHint.h"
#include "lunar/Holidays.h"

#include <cstdio>

namespace tulma {

namespace {

// A control character, such as a line break or tab inside an item's name, becomes one space, so
// the spoken name stays on one line and keeps its length. The cast keeps a negative value, where
// wchar_t is signed, from counting as below 0x20.
std::wstring Printable(const std::wstring& name) {
    std::wstring out;
    for (wchar_t c : name)
        out += static_cast<unsigned long>(c) < 0x20 ? L' ' : c;
    return out;
}

// Indexed by the CalendarButton value, so the order has to follow the enumerators. These ids are
// not translated, unlike the names.
constexpr const wchar_t* kButtonIds[kCalendarButtonCount] = {
    L"Menu", L"Clock", L"Move", L"Calendar", L"Close", L"PrevMonth", L"NextMonth"};

// The parent's child list gets the index the node is about to have, so the parent must already be
// in the tree; a parent of -1 makes a root. Children keep the order they were added in, which is
// the order the sibling lookups walk.
int Add(AccessibleTree& tree, AccessibleNode node) {
    const int index = static_cast<int>(tree.nodes.size());
    if (node.parent >= 0) tree.nodes[static_cast<size_t>(node.parent)].children.push_back(index);
    tree.nodes.push_back(std::move(node));
    return index;
}

// The root is turned away along with bad indexes: its parent is -1 and must not be used to index
// the nodes.
int Sibling(const AccessibleTree& tree, int node, int by) {
    if (node <= 0 || node >= static_cast<int>(tree.nodes.size())) return -1;
    const auto& siblings = tree.nodes[static_cast<size_t>(tree.nodes[node].parent)].children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == node) {
            // Signed arithmetic, so one step back from the first child gives -1 and fails the
            // range check instead of wrapping round.
            const auto at = static_cast<long>(i) + by;
            return at >= 0 && at < static_cast<long>(siblings.size()) ? siblings[at] : -1;
        }
    return -1;
}

std::wstring DayId(const CivilDate& d) {
    wchar_t id[24];
    std::swprintf(id, 24, L"Day%04d-%02d-%02d", d.year, d.month, d.day);
    return id;
}

} // namespace

// Cells lie row after row: row 2, column 3 is entry 2 * 7 + 3 = 17. Without a month rows is 0, so
// the answer is -1 before the empty vector is touched.
int AccessibleTree::Cell(int row, int column) const {
    if (row < 0 || row >= rows || column < 0 || column >= 7) return -1;
    return cells[static_cast<size_t>(row * 7 + column)];
}

int AccessibleTree::NextSibling(int node) const {
    return Sibling(*this, node, 1);
}

int AccessibleTree::PreviousSibling(int node) const {
    return Sibling(*this, node, -1);
}

int AccessibleTree::FirstChild(int node) const {
    if (node < 0 || node >= static_cast<int>(nodes.size())) return -1;
    const auto& c = nodes[static_cast<size_t>(node)].children;
    return c.empty() ? -1 : c.front();
}

int AccessibleTree::LastChild(int node) const {
    if (node < 0 || node >= static_cast<int>(nodes.size())) return -1;
    const auto& c = nodes[static_cast<size_t>(node)].children;
    return c.empty() ? -1 : c.back();
}

// Looks through the grid's cells only, so a date outside the shown month gives -1, as does a tree
// without a grid.
int AccessibleTree::DayNode(const CivilDate& day) const {
    for (int i : cells)
        if (i >= 0 && nodes[static_cast<size_t>(i)].date == day) return i;
    return -1;
}

std::wstring SpokenDayName(const CivilDate& date, const DayItems& items, bool isToday) {
    // ISO numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0, the first entry of the
    // weekday names, and leaves the others as they are.
    const int weekday = IsoWeekday(date) % 7;
    std::wstring name = texts::Format(texts::kSpokenMonthDayWeekday, date.month, date.day,
                                      texts::kMonthNames[static_cast<size_t>(date.month - 1)],
                                      texts::kWeekdayNames[static_cast<size_t>(weekday)]);
    auto add = [&name](const std::wstring& part) {
        name += texts::kNameSeparator.Get();
        name += part;
    };
    add(LunarDateLine(date));
    for (const DayItem& item : items.items) {
        if (item.kind == DayItemKind::Holiday)
            add(Printable(HolidayNameShown(item.name)));
        else if (item.kind == DayItemKind::OwnDay)
            add(Printable(item.dayOff ? texts::Format(texts::kOwnDayHintDayOff, item.name)
                                      : item.name));
    }
    // Events take a second pass, so they follow the holidays and own days whatever order the items
    // are in.
    for (const DayItem& item : items.items)
        if (item.kind == DayItemKind::Event) add(Printable(EventHintLine(item)));
    if (isToday) add(texts::kSpokenToday.Get());
    return name;
}

std::wstring SpokenTime(const TimeOfDay& time, bool hour24) {
    // The minute is handed over both as a number and as two digits, so a text can use either form:
    // 5 past three as "5" in words or as "05" after a colon.
    wchar_t minute2[4];
    std::swprintf(minute2, 4, L"%02d", time.minute);
    if (hour24) return texts::Format(texts::kSpokenTime24Hour, time.hour, time.minute, minute2);
    // Hours 0 and 12 are both spoken as 12, and 15 as 3; morning or afternoon is chosen from the
    // 24-hour value, so 0 is morning and 12 afternoon.
    const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
    return texts::Format(time.hour < 12 ? texts::kSpokenMorning : texts::kSpokenAfternoon, hour12,
                         time.minute, minute2);
}

AccessibleTree BuildCalendarTree(const CivilDate& marked, const CivilDate& today,
                                 const DayGrid& grid, const MonthItems& items,
                                 const UserSettings& settings) {
    AccessibleTree tree;
    AccessibleNode window;
    window.role = AccessibleRole::Window;
    window.name = texts::kSpokenCalendar.Get();
    window.automationId = L"CalendarWindow";
    window.bounds = {0, 0, kCalendarWidth, kCalendarHeight};
    // The root has to go in first: the parts below name it as parent 0.
    Add(tree, window);
    const auto& rects = CalendarButtonRects();
    // In reading order: the top buttons, then the arrows round the caption.
    auto addButton = [&](CalendarButton b) {
        AccessibleNode n;
        n.role = AccessibleRole::Button;
        n.name = CalendarButtonHint(b, settings);
        n.automationId = kButtonIds[static_cast<size_t>(b)];
        n.bounds = rects[static_cast<size_t>(b)];
        n.parent = 0;
        n.action = AccessibleAction::Button;
        n.button = b;
        Add(tree, n);
    };
    for (CalendarButton b : {CalendarButton::Menu, CalendarButton::Clock, CalendarButton::Move,
                             CalendarButton::Calendar, CalendarButton::Close})
        addButton(b);
    // With the month hidden the tree ends after the five top buttons; grid stays -1, rows 0 and
    // cells empty, which the lookups answer with -1.
    if (!settings.showCalendar) return tree;
    addButton(CalendarButton::PrevMonth);
    {
        AccessibleNode caption;
        caption.role = AccessibleRole::Button;
        caption.name = texts::Format(texts::kSpokenYearMonth, marked.year, marked.month,
                                     texts::kMonthNames[static_cast<size_t>(marked.month - 1)]);
        caption.helpText = texts::kMenuToday.Get();
        caption.automationId = L"MonthCaption";
        caption.bounds = MonthCaptionRect();
        caption.parent = 0;
        caption.action = AccessibleAction::ShowToday;
        Add(tree, caption);
    }
    addButton(CalendarButton::NextMonth);

    // Layout row 0 holds the weekday headers and the weeks start at row 1, so the last row's
    // number is also the count of weeks.
    const int lastRow = LastGridRow(grid);
    AccessibleNode month;
    month.role = AccessibleRole::DataGrid;
    month.name = texts::Format(texts::kSpokenYearMonth, marked.year, marked.month,
                               texts::kMonthNames[static_cast<size_t>(marked.month - 1)]);
    month.automationId = L"Month";
    month.bounds = {CellRect(1, 0).left, CellRect(1, 0).top, CellRect(7, 0).right,
                    CellRect(7, lastRow).bottom};
    month.parent = 0;
    tree.grid = Add(tree, month);
    tree.rows = lastRow;
    for (int c = 0; c < 7; ++c) {
        AccessibleNode h;
        h.role = AccessibleRole::HeaderItem;
        h.name = texts::kWeekdayNames[static_cast<size_t>(c)].Get();
        h.automationId = std::wstring(L"Weekday") + static_cast<wchar_t>(L'0' + c);
        h.bounds = CellRect(c + 1, 0);
        h.parent = tree.grid;
        h.column = c;
        tree.headers.push_back(Add(tree, h));
    }
    // Filled with -1 before the days go in, so the blank cells before the 1st and after the last
    // day need no node.
    tree.cells.assign(static_cast<size_t>(lastRow * 7), -1);
    for (int r = 0; r < lastRow; ++r)
        for (int c = 0; c < 7; ++c) {
            // The day grid is indexed column first, unlike cells, and 0 marks a blank cell.
            const int day = grid[static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (day == 0) continue;
            const CivilDate date{marked.year, marked.month, day};
            AccessibleNode d;
            d.role = AccessibleRole::DataItem;
            static const DayItems none;
            d.name = SpokenDayName(date, items.Holds(date) ? items.Of(date) : none, date == today);
            d.automationId = DayId(date);
            // Node rows and columns count from 0 while the layout's cells start at 1, so the first
            // week's Sunday is at CellRect(1, 1).
            d.bounds = CellRect(c + 1, r + 1);
            d.parent = tree.grid;
            d.row = r;
            d.column = c;
            d.selected = date == marked;
            d.action = AccessibleAction::MarkDay;
            d.date = date;
            tree.cells[static_cast<size_t>(r * 7 + c)] = Add(tree, d);
        }
    if (settings.showLunarLine) {
        AccessibleNode lunar;
        lunar.role = AccessibleRole::Text;
        lunar.name = LunarDateLine(marked);
        lunar.helpText = texts::kSpokenLunarLine.Get();
        lunar.automationId = L"LunarLine";
        // Placed from the number of weeks shown, since the line sits below the last of them.
        const int y = LunarLineY(lastRow);
        lunar.bounds = {17, y, 134, y + 17};
        lunar.parent = 0;
        Add(tree, lunar);
    }
    return tree;
}

// The single node is its own root at index 0, so it has no siblings or children, and the grid
// fields keep their empty defaults.
AccessibleTree BuildClockTree(const TimeOfDay& time, const UserSettings& settings, int width) {
    AccessibleTree tree;
    AccessibleNode clock;
    clock.role = AccessibleRole::Text;
    clock.name = SpokenTime(time, settings.clock24Hour);
    clock.helpText = texts::kSpokenClock.Get();
    clock.automationId = L"Clock";
    clock.bounds = {0, 0, width, kClockHeight};
    Add(tree, clock);
    return tree;
}

} // namespace tulma
