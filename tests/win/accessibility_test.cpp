// The calendar and the clock as UI Automation sees them: through the provider
// objects in process (the tree, the names, the grid, the patterns), through
// WM_GETOBJECT, and through Wine's own UIA client where it answers.
// Lunar dates from tests/data/korean_lunar_months.tsv (2025-07-25 the first of
// the leap sixth month); 광복절 from tests/data/korean_public_holidays.tsv.
#include "core/Texts.h"
#include "win/RunningProgram.h"
#include "win/TestWindows.h"
#include "win/UiaClient.h"
#include "win/WidgetWindows.h"
#include "win32/base/Com.h"
#include "win32/widget/UiaInterfaces.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <string>
#include <vector>

namespace tulma {
namespace {

// Checks what assistive technology reads from the two windows, first from the provider objects
// directly, then by WM_GETOBJECT, then through the flat and COM clients. Held owns one COM
// reference and drops it at scope end; As, Property and Pattern build on it to query an interface,
// read a property as text and fetch a pattern. AugustWindows sets the calendar to 20 August 2025
// in Korean with one day of the user's own, which is what the expected names, cells and counts
// rest on. Both client tests expect the same 48 elements below the calendar's root.
template <class T> struct Held {
    T* p = nullptr;
    Held() = default;
    // Takes over a reference the caller already owns; nothing is added, so the caller must not
    // release it as well.
    explicit Held(T* raw) : p(raw) {}
    // The source is emptied, or both destructors would release the same reference.
    Held(Held&& other) noexcept : p(other.p) { other.p = nullptr; }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
    // For out-parameters. Call it on an empty holder only: a pointer already held would be
    // overwritten without its release.
    T** Out() { return &p; }
    explicit operator bool() const { return p != nullptr; }
};

// The query adds a reference of its own, so the caller still releases `from`. A null `from` or a
// refused interface gives an empty holder.
template <class T> Held<T> As(IUnknown* from) {
    Held<T> to;
    if (from) from->QueryInterface(__uuidof(T), reinterpret_cast<void**>(to.Out()));
    return to;
}

// Turns a property into text so that one comparison serves strings, numbers and flags: a control
// type is compared with std::to_wstring of its id. A failed call gives "<failed>", while a value
// of another type, or none, gives an empty string.
std::wstring Property(IRawElementProviderSimple* e, PROPERTYID id) {
    VARIANT v;
    VariantInit(&v);
    if (FAILED(e->GetPropertyValue(id, &v))) return L"<failed>";
    std::wstring s;
    if (v.vt == VT_BSTR)
        s = v.bstrVal ? v.bstrVal : L"";
    else if (v.vt == VT_I4)
        s = std::to_wstring(v.lVal);
    else if (v.vt == VT_BOOL)
        s = v.boolVal ? L"true" : L"false";
    // Frees the string inside the variant, which has been copied to `s` by now.
    VariantClear(&v);
    return s;
}

// A provider without the pattern may succeed and still return null, so both are checked. The empty
// holder that results is how a test sees that a pattern is not supported.
template <class P> Held<P> Pattern(IRawElementProviderSimple* e, PATTERNID id) {
    Held<IUnknown> unknown;
    if (FAILED(e->GetPatternProvider(id, unknown.Out())) || !unknown) return {};
    return As<P>(unknown.p);
}

// The base class creates the windows before this constructor body runs, so `host`, `state` and
// `calendar` are ready for use in it.
struct AugustWindows : test::WidgetWindows {
    AugustWindows() {
        host.Show();
        state.Set(&UserSettings::english, false);
        // The language is set outside the window objects, so it is set here and not left to
        // whatever ran before.
        texts::SetLanguage(texts::Language::Korean);
        state.SetOwnDays({{L"어머니 생신", OwnDayKind::Solar, 0, 8, 29, false, false}});
        calendar.ShowDay({2025, 8, 20});
        calendar.RefreshDisplay();
    }
    // Element() hands over a reference, which the holder releases.
    Held<IRawElementProviderSimple> Root() {
        return Held<IRawElementProviderSimple>(calendar.Accessible().Element(L"CalendarWindow"));
    }
    // Ids are fixed words such as "Month" or "NextMonth", or a date as in "Day2025-08-15". An id
    // with no element gives an empty holder.
    Held<IRawElementProviderSimple> Part(const wchar_t* id) {
        return Held<IRawElementProviderSimple>(calendar.Accessible().Element(id));
    }
};

TEST(Accessibility, UiAutomationIsThereUnderWine) {
    // Looked up at run time; Wine 8 has uiautomationcore.dll.
    EXPECT_TRUE(UiaProvider::Available());
}

TEST(Accessibility, TheTreeFromTheRootDown) {
    AugustWindows w;
    Held<IRawElementProviderSimple> root = w.Root();
    ASSERT_TRUE(root);
    EXPECT_EQ(Property(root.p, uia::kControlTypeProperty), std::to_wstring(uia::kCalendarControl));
    EXPECT_EQ(Property(root.p, uia::kNameProperty), L"달력");
    // The host provider is the system's own for the window; it supplies what the window itself
    // knows, and the tree hangs on it.
    Held<IRawElementProviderSimple> host;
    EXPECT_EQ(root->get_HostRawElementProvider(host.Out()), S_OK);
    EXPECT_TRUE(host) << "the window's host provider";

    // In the order of the tree. The caption button and the grid share the name "2025년 8월", so only
    // the type tells them apart. The lunar line follows from 25 July being day 1: 1 August is day
    // 8 and 20 August day 27.
    const struct {
        std::wstring name;
        CONTROLTYPEID type;
    } children[] = {
        {L"메뉴", uia::kButtonControl},         {L"시간 숨기기", uia::kButtonControl},
        {L"위치 이동", uia::kButtonControl},    {L"달력 숨기기", uia::kButtonControl},
        {L"종료", uia::kButtonControl},         {L"이전 달", uia::kButtonControl},
        {L"2025년 8월", uia::kButtonControl},   {L"다음 달", uia::kButtonControl},
        {L"2025년 8월", uia::kDataGridControl}, {L"음력 윤6월 27일", uia::kTextControl},
    };
    Held<IRawElementProviderFragment> rootFragment = As<IRawElementProviderFragment>(root.p);
    ASSERT_TRUE(rootFragment);
    Held<IRawElementProviderFragment> child;
    ASSERT_EQ(rootFragment->Navigate(NavigateDirection_FirstChild, child.Out()), S_OK);
    // Goes along the siblings, and from each child back up to the root, so that links in both
    // directions are checked.
    for (const auto& c : children) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(child);
        Held<IRawElementProviderSimple> simple = As<IRawElementProviderSimple>(child.p);
        EXPECT_EQ(Property(simple.p, uia::kNameProperty), c.name);
        EXPECT_EQ(Property(simple.p, uia::kControlTypeProperty), std::to_wstring(c.type));
        Held<IRawElementProviderFragment> parent;
        ASSERT_EQ(child->Navigate(NavigateDirection_Parent, parent.Out()), S_OK);
        EXPECT_EQ(Property(As<IRawElementProviderSimple>(parent.p).p, uia::kAutomationIdProperty),
                  L"CalendarWindow");
        Held<IRawElementProviderFragment> next;
        ASSERT_EQ(child->Navigate(NavigateDirection_NextSibling, next.Out()), S_OK);
        // Held cannot be assigned, so the raw pointers change places: `child` moves on, and `next`
        // releases the old element at the end of the pass.
        std::swap(child.p, next.p);
    }
    EXPECT_FALSE(child) << "nothing after the lunar line";
}

TEST(Accessibility, TheMonthIsAGridAndATableOfNamedDays) {
    AugustWindows w;
    Held<IRawElementProviderSimple> grid = w.Part(L"Month");
    ASSERT_TRUE(grid);
    // One element answers for all three patterns; each is asserted before its methods are called.
    Held<IGridProvider> g = Pattern<IGridProvider>(grid.p, uia::kGridPattern);
    Held<ITableProvider> t = Pattern<ITableProvider>(grid.p, uia::kTablePattern);
    Held<ISelectionProvider> s = Pattern<ISelectionProvider>(grid.p, uia::kSelectionPattern);
    ASSERT_TRUE(g);
    ASSERT_TRUE(t);
    ASSERT_TRUE(s);
    int rows = 0, columns = 0;
    EXPECT_EQ(g->get_RowCount(&rows), S_OK);
    EXPECT_EQ(g->get_ColumnCount(&columns), S_OK);
    // 1 August 2025 is a Friday, column 5 with Sunday first, so the month fills 5 + 31 = 36 cells
    // and needs a sixth row.
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(columns, 7);
    SAFEARRAY* headers = nullptr;
    ASSERT_EQ(t->GetColumnHeaders(&headers), S_OK);
    ASSERT_NE(headers, nullptr);
    // Array bounds are inclusive. These starting values describe an empty array, so a failed
    // bounds call gives a count of 0 and not 7.
    LONG low = 0, high = -1;
    SafeArrayGetLBound(headers, 1, &low);
    SafeArrayGetUBound(headers, 1, &high);
    const std::wstring weekdays[] = {L"일요일", L"월요일", L"화요일", L"수요일",
                                     L"목요일", L"금요일", L"토요일"};
    ASSERT_EQ(high - low + 1, 7);
    for (LONG i = low; i <= high; ++i) {
        IUnknown* header = nullptr;
        SafeArrayGetElement(headers, &i, &header);
        Held<IRawElementProviderSimple> h = As<IRawElementProviderSimple>(header);
        // SafeArrayGetElement added a reference to the copy it gave, and `h` holds another from
        // its query, so the first is dropped here.
        if (header) header->Release();
        EXPECT_EQ(Property(h.p, uia::kNameProperty), weekdays[i - low]);
        EXPECT_EQ(Property(h.p, uia::kControlTypeProperty),
                  std::to_wstring(uia::kHeaderItemControl));
    }
    // Also releases the references the array itself holds.
    SafeArrayDestroy(headers);

    // Day n is at index n + 4, counted from the top left: the 20th gives 24, which is row 3,
    // column 3, and the 31st gives 35, row 5, column 0. The leap month ends on 22 August, so the
    // 29th is already day 7 of the seventh month.
    const struct {
        int row, column;
        std::wstring name; // empty: no day in the cell
        bool selected;
    } cells[] = {
        {0, 4, L"", false},
        {0, 5, L"8월 1일 금요일, 음력 윤6월 8일", false},
        {2, 5, L"8월 15일 금요일, 음력 윤6월 22일, 광복절", false},
        {3, 3, L"8월 20일 수요일, 음력 윤6월 27일", true},
        {4, 5, L"8월 29일 금요일, 음력 7월 7일, 어머니 생신", false},
        {5, 0, L"8월 31일 일요일, 음력 7월 9일", false},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.name);
        Held<IRawElementProviderSimple> item;
        // A cell without a day is a success with a null element, not an error.
        ASSERT_EQ(g->GetItem(c.row, c.column, item.Out()), S_OK);
        if (c.name.empty()) {
            EXPECT_FALSE(item);
            continue;
        }
        ASSERT_TRUE(item);
        std::wstring name = Property(item.p, uia::kNameProperty);
        // The real today (not in August 2025 when the tests run) says nothing more.
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(Property(item.p, uia::kControlTypeProperty),
                  std::to_wstring(uia::kDataItemControl));
        Held<IGridItemProvider> gi = Pattern<IGridItemProvider>(item.p, uia::kGridItemPattern);
        Held<ISelectionItemProvider> si =
            Pattern<ISelectionItemProvider>(item.p, uia::kSelectionItemPattern);
        Held<ITableItemProvider> ti = Pattern<ITableItemProvider>(item.p, uia::kTableItemPattern);
        ASSERT_TRUE(gi);
        ASSERT_TRUE(si);
        ASSERT_TRUE(ti);
        // Starting values that no cell has, so a call that writes nothing is noticed.
        int row = -1, column = -1;
        gi->get_Row(&row);
        gi->get_Column(&column);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
        // Starts as the opposite of the expected answer, for the same reason.
        BOOL selected = !c.selected;
        si->get_IsSelected(&selected);
        EXPECT_EQ(selected != FALSE, c.selected);
        // A day names the header of its own column, here the single element at index 0.
        SAFEARRAY* own = nullptr;
        ASSERT_EQ(ti->GetColumnHeaderItems(&own), S_OK);
        LONG first = 0;
        IUnknown* header = nullptr;
        SafeArrayGetElement(own, &first, &header);
        Held<IRawElementProviderSimple> h = As<IRawElementProviderSimple>(header);
        if (header) header->Release();
        SafeArrayDestroy(own);
        EXPECT_EQ(Property(h.p, uia::kNameProperty), weekdays[c.column]);
        // Where the day is drawn, in screen pixels.
        Held<IRawElementProviderFragment> f = As<IRawElementProviderFragment>(item.p);
        UiaRect r{};
        ASSERT_EQ(f->get_BoundingRectangle(&r), S_OK);
        // CellRect counts columns and rows from 1, the grid provider from 0, so row 0, column 5
        // becomes CellRect(6, 1). The result is scaled to the window's DPI, since the provider
        // reports real pixels.
        const Rect cell = ScaleRect(CellRect(c.column + 1, c.row + 1), w.calendar.Dpi());
        POINT at{cell.left, cell.top};
        // Only the corner is converted: moving from client to screen coordinates leaves the size
        // alone.
        ClientToScreen(w.calendar.Handle(), &at);
        EXPECT_EQ(r.left, at.x);
        EXPECT_EQ(r.top, at.y);
        EXPECT_EQ(r.width, cell.right - cell.left);
        // The point in the middle of the cell finds the day again.
        Held<IRawElementProviderFragmentRoot> root =
            As<IRawElementProviderFragmentRoot>(w.Root().p);
        Held<IRawElementProviderFragment> under;
        // The middle is well clear of the edges, where a rounded coordinate could fall into the
        // neighbouring cell.
        ASSERT_EQ(
            root->ElementProviderFromPoint(r.left + r.width / 2, r.top + r.height / 2, under.Out()),
            S_OK);
        EXPECT_EQ(Property(As<IRawElementProviderSimple>(under.p).p, uia::kNameProperty), c.name);
    }
}

TEST(Accessibility, SelectingADayMarksItAndAStaleElementSaysItIsGone) {
    AugustWindows w;
    Held<IRawElementProviderSimple> day = w.Part(L"Day2025-08-15");
    ASSERT_TRUE(day);
    Held<ISelectionItemProvider> si =
        Pattern<ISelectionItemProvider>(day.p, uia::kSelectionItemPattern);
    ASSERT_TRUE(si);
    // Selecting takes effect within the call, so the date is read at once without waiting for
    // messages.
    EXPECT_EQ(si->Select(), S_OK);
    EXPECT_EQ(w.calendar.ShownDate().date, (CivilDate{2025, 8, 15}));
    BOOL selected = FALSE;
    si->get_IsSelected(&selected);
    EXPECT_TRUE(selected);
    Held<ISelectionProvider> s =
        Pattern<ISelectionProvider>(w.Part(L"Month").p, uia::kSelectionPattern);
    SAFEARRAY* chosen = nullptr;
    ASSERT_EQ(s->GetSelection(&chosen), S_OK);
    // With `last` starting at -1, an upper bound that could not be read does not pass for one
    // selected day.
    LONG first = 0, last = -1;
    SafeArrayGetUBound(chosen, 1, &last);
    EXPECT_EQ(last, 0) << "one day";
    IUnknown* only = nullptr;
    SafeArrayGetElement(chosen, &first, &only);
    Held<IRawElementProviderSimple> o = As<IRawElementProviderSimple>(only);
    if (only) only->Release();
    SafeArrayDestroy(chosen);
    EXPECT_EQ(Property(o.p, uia::kAutomationIdProperty), L"Day2025-08-15");
    // Another month: the 15th of August is no longer shown.
    w.calendar.ShowDay({2025, 9, 15});
    VARIANT v;
    VariantInit(&v);
    // The holder keeps the provider object alive, but the day it stands for has left the calendar.
    // It must say so and not repeat its old name.
    EXPECT_EQ(day->GetPropertyValue(uia::kNameProperty, &v), uia::kElementNotAvailable);
    // The same holds for a pattern fetched while the day was still shown.
    EXPECT_EQ(si->Select(), uia::kElementNotAvailable);
}

TEST(Accessibility, ButtonsInvokeWhatAClickDoes) {
    AugustWindows w;
    const CivilDate today = LocalNow().date;
    // The cases run in order on one window: forward to September, back to August, on to today,
    // then hidden. A day of 0 means that only year and month are compared.
    const struct {
        const wchar_t* id;
        CivilDate shownAfter; // year 0: the calendar hidden, then shown again
    } cases[] = {
        {L"NextMonth", {2025, 9, 0}},
        {L"PrevMonth", {2025, 8, 0}},
        {L"MonthCaption", today},
        {L"Calendar", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Held<IRawElementProviderSimple> button = w.Part(c.id);
        ASSERT_TRUE(button);
        Held<IInvokeProvider> invoke = Pattern<IInvokeProvider>(button.p, uia::kInvokePattern);
        ASSERT_TRUE(invoke);
        // Read before the call, because the button toggles: the wait is for the opposite of this
        // value.
        const bool shown = w.state.Current().showCalendar;
        ASSERT_EQ(invoke->Invoke(), S_OK);
        // Posted, as a click's command runs after the click.
        if (c.shownAfter.year == 0) {
            EXPECT_TRUE(
                test::WaitUntil([&] { return w.state.Current().showCalendar != shown; }, 5000));
            // Shows the calendar again for the part after the loop.
            w.host.ToggleCalendar();
        } else if (c.shownAfter.day == 0) {
            EXPECT_TRUE(test::WaitUntil(
                [&] {
                    const CivilDate d = w.calendar.ShownDate().date;
                    return d.year == c.shownAfter.year && d.month == c.shownAfter.month;
                },
                5000));
        } else {
            EXPECT_TRUE(
                test::WaitUntil([&] { return w.calendar.ShownDate().date == today; }, 5000));
        }
    }
    // A day has no Invoke: it is selected, not pressed.
    w.calendar.ShowDay({2025, 8, 20});
    Held<IRawElementProviderSimple> day = w.Part(L"Day2025-08-15");
    ASSERT_TRUE(day);
    EXPECT_FALSE(Pattern<IInvokeProvider>(day.p, uia::kInvokePattern));
}

// A provider's answer to this request is a nonzero result; 0 would mean that the window did not
// handle it.
TEST(Accessibility, WmGetObjectAnswersUiAutomationsRequest) {
    AugustWindows w;
    for (HWND window : {w.calendar.Handle(), w.clock.Handle()}) {
        EXPECT_NE(SendMessageW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(uia::kRootObjectId)),
                  0);
    }
}

TEST(Accessibility, TheClockSaysTheMinuteAndTellsOnlyItsChanges) {
    test::WidgetWindows w;
    texts::SetLanguage(texts::Language::Korean);
    UserSettings s = w.state.Current();
    // With the 12-hour clock 15:24 reads as 3:24 in the afternoon and 0:00 as 12:00 in the
    // morning.
    s.clock24Hour = false;
    // Changes are told only when some client listens, so without one the expected count stays 0 at
    // every step.
    const bool listening = UiaProvider::ClientsListening();
    // The spoken name has no seconds. From 9:00, 15:24:58 is the first change, 15:24:59 none,
    // 15:25:00 the second, the two steps after it none, and midnight the third.
    const struct {
        TimeOfDay time;
        std::wstring name;
        int told; // name changes told by then, when a client listens
    } steps[] = {
        {{15, 24, 58}, L"오후 3시 24분", 1}, {{15, 24, 59}, L"오후 3시 24분", 1},
        {{15, 25, 0}, L"오후 3시 25분", 2},  {{15, 25, 1}, L"오후 3시 25분", 2},
        {{15, 25, 30}, L"오후 3시 25분", 2}, {{0, 0, 0}, L"오전 12시 0분", 3},
    };
    // From a time no step has.
    w.clock.PaintClock(s, {9, 0, 0});
    // Taken after the first paint, so that only the changes made by the steps are counted.
    const int before = w.clock.NameChangesTold();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        w.clock.PaintClock(s, step.time);
        Held<IRawElementProviderSimple> clock(w.clock.Accessible().Element(L"Clock"));
        ASSERT_TRUE(clock);
        EXPECT_EQ(Property(clock.p, uia::kNameProperty), step.name);
        EXPECT_EQ(Property(clock.p, uia::kControlTypeProperty), std::to_wstring(uia::kTextControl));
        EXPECT_EQ(w.clock.NameChangesTold() - before, listening ? step.told : 0);
    }
}

// UI Automation's own client, the flat API every client stands on
// (UiaNodeFromHandle, UiaGetPropertyValue, UiaFind), across WM_GETOBJECT as a
// screen reader reaches the window.
TEST(Accessibility, UiAutomationsClientReadsTheTreeThroughTheWindow) {
    // Declared before the windows and so destroyed after them: COM is still there when their
    // providers are released.
    ComScope com;
    AugustWindows w;
    const test::uia::FlatClient& uia = test::uia::Flat();
    ASSERT_TRUE(uia.Available());
    // Read here so that the client thread needs nothing of the window objects but two plain
    // handles.
    const HWND calendarWindow = w.calendar.Handle(), clockWindow = w.clock.Handle();
    // What the client saw, read on a thread of its own as a screen reader reads
    // from its process: the window's thread answers WM_GETOBJECT and the calls.
    struct Seen {
        // Starts out failed, so a step the client never reached cannot look like a success.
        HRESULT rootFound = E_FAIL, searched = E_FAIL, clockFound = E_FAIL;
        std::wstring rootName, rootType, rootId, clockName, clockType;
        LONG rows = 0, columns = 0;
        std::vector<std::wstring> names;
        int dataItems = 0;
    } seen;
    // Set as the thread's last act. `seen` has no lock: this thread reads it only after the join.
    std::atomic<bool> done{false};
    // The client waits for answers from the window's thread. That thread must therefore go on
    // handling messages, as it does in the WaitUntil below, and could not simply join here.
    std::thread client([&] {
        // COM is set up for each thread separately, so this one enters and leaves it on its own.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // Unlike Property() above, it reports a type it does not expect by number, so that a
        // failed comparison shows what arrived.
        auto property = [&uia](test::uia::HNode node, int id) {
            VARIANT v;
            VariantInit(&v);
            std::wstring s = L"<failed>";
            if (SUCCEEDED(uia.getPropertyValue(node, id, &v)))
                s = v.vt == VT_BSTR && v.bstrVal ? v.bstrVal
                    : v.vt == VT_I4              ? std::to_wstring(v.lVal)
                                                 : L"<vt " + std::to_wstring(v.vt) + L">";
            VariantClear(&v);
            return s;
        };
        test::uia::HNode root = nullptr;
        seen.rootFound = uia.nodeFromHandle(calendarWindow, &root);
        if (SUCCEEDED(seen.rootFound) && root) {
            seen.rootName = property(root, uia::kNameProperty);
            seen.rootType = property(root, uia::kControlTypeProperty);
            seen.rootId = property(root, uia::kAutomationIdProperty);
            // One condition that matches everything serves both the tree view and the search; it
            // lives until the search has returned.
            test::uia::Condition all{test::uia::kConditionTrue};
            int asked[] = {uia::kNameProperty, uia::kControlTypeProperty};
            test::uia::CacheRequest request{&all, test::uia::kTreeScopeElement, asked, 2, nullptr,
                                            0,    test::uia::kElementModeFull};
            // No limit of depth, every match and not just the first, and without the root: the
            // calendar's own element is not among the 48 rows.
            test::uia::FindParams find{-1, FALSE, TRUE, &all};
            SAFEARRAY *data = nullptr, *offsets = nullptr, *structures = nullptr;
            seen.searched = uia.find(root, &find, &request, &data, &offsets, &structures);
            if (SUCCEEDED(seen.searched) && data) {
                // One row per element: the node, then the properties asked for.
                LONG low = 0, high = -1, last = -1;
                // The array has two dimensions: the first runs over the elements, the second over
                // the columns of one element.
                SafeArrayGetLBound(data, 1, &low);
                SafeArrayGetUBound(data, 1, &high);
                SafeArrayGetUBound(data, 2, &last);
                seen.rows = high - low + 1;
                seen.columns = last + 1;
                // Rows are read only in the expected shape, one node and two properties. With
                // another shape the names stay empty and the checks on the columns and the counts
                // fail.
                for (LONG r = low; r <= high && seen.columns == 3; ++r) {
                    VARIANT v;
                    VariantInit(&v);
                    // Wine 8 leaves the cached properties empty: each node is asked.
                    LONG at[2] = {r, 0};
                    SafeArrayGetElement(data, at, &v);
                    // The node's handle travels as a 64-bit integer and is turned back into a
                    // pointer.
                    if (v.vt == VT_I8) {
                        const auto node = reinterpret_cast<test::uia::HNode>(v.llVal);
                        seen.names.push_back(property(node, uia::kNameProperty));
                        // Adds 1 for a day and 0 for anything else.
                        seen.dataItems += property(node, uia::kControlTypeProperty) ==
                                          std::to_wstring(uia::kDataItemControl);
                        // To the variant the node is a mere number, so clearing it would not
                        // release the node.
                        uia.nodeRelease(node);
                    }
                    VariantClear(&v);
                }
                SafeArrayDestroy(data);
            }
            // Each of the three arrays is the caller's to destroy, and stays null when the search
            // did not provide it.
            if (offsets) SafeArrayDestroy(offsets);
            if (structures) SafeArrayDestroy(structures);
            uia.nodeRelease(root);
        }
        test::uia::HNode clock = nullptr;
        seen.clockFound = uia.nodeFromHandle(clockWindow, &clock);
        if (SUCCEEDED(seen.clockFound) && clock) {
            seen.clockName = property(clock, uia::kNameProperty);
            seen.clockType = property(clock, uia::kControlTypeProperty);
            uia.nodeRelease(clock);
        }
        CoUninitialize();
        done = true;
    });
    // Handles this window's messages while it waits, for a minute at most; the client's calls are
    // answered in here.
    const bool finished = test::WaitUntil([&] { return done.load(); }, 60000);
    // The assertion below leaves the test, and destroying a std::thread that is still joinable
    // would end the process on the spot.
    if (!finished) client.detach(); // the process ends with the failure below
    ASSERT_TRUE(finished) << "the client did not finish";
    client.join();
    ASSERT_EQ(seen.rootFound, S_OK);
    EXPECT_EQ(seen.rootName, L"달력");
    EXPECT_EQ(seen.rootType, std::to_wstring(uia::kCalendarControl));
    EXPECT_EQ(seen.rootId, L"CalendarWindow");
    ASSERT_EQ(seen.searched, S_OK);
    EXPECT_EQ(seen.columns, 3);
    // The ten children of the window, the seven headers and the 31 days.
    EXPECT_EQ(seen.rows, 10 + 7 + 31);
    // The headers, the buttons and the lunar line have other control types, so this counts exactly
    // the days of August.
    EXPECT_EQ(seen.dataItems, 31);
    // Looks for the whole name wherever it stands; the order of the rows is not checked.
    auto has = [&seen](const std::wstring& n) {
        return std::find(seen.names.begin(), seen.names.end(), n) != seen.names.end();
    };
    EXPECT_TRUE(has(L"8월 15일 금요일, 음력 윤6월 22일, 광복절"));
    EXPECT_TRUE(has(L"8월 29일 금요일, 음력 7월 7일, 어머니 생신"));
    EXPECT_TRUE(has(L"8월 1일 금요일, 음력 윤6월 8일"));
    EXPECT_TRUE(has(L"다음 달"));
    EXPECT_TRUE(has(L"월요일"));
    ASSERT_EQ(seen.clockFound, S_OK);
    EXPECT_EQ(seen.clockType, std::to_wstring(uia::kTextControl));
    // The clock shows the running time, so its name is compared with what the window itself gives
    // now, not with fixed text.
    EXPECT_EQ(seen.clockName, w.clock.AccessibleNodes().nodes[0].name);
}

// The COM client (IUIAutomation), where the system registers it: Wine 8.0
// does not (REGDB_E_CLASSNOTREG, and uiautomationcore's DllGetClassObject is
// a stub there), so this runs only on a system that has it.
TEST(Accessibility, TheComClientReadsTheTreeWhereThereIsOne) {
    ComScope com;
    AugustWindows w;
    // Stays null when nothing is created, and the holder then has nothing to release.
    test::uia::IAutomation* raw = nullptr;
    const HRESULT made =
        CoCreateInstance(test::uia::kCUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                         test::uia::kIUIAutomation, reinterpret_cast<void**>(&raw));
    Held<test::uia::IAutomation> automation(raw);
    // Having no such class is a property of the system and not a failure, so the test is skipped
    // with the error code in hexadecimal.
    if (FAILED(made) || !automation) GTEST_SKIP() << "no CUIAutomation: " << std::hex << made;
    Held<test::uia::IElement> calendar;
    const HRESULT found = automation->ElementFromHandle(w.calendar.Handle(), calendar.Out());
    ASSERT_EQ(found, S_OK);
    ASSERT_TRUE(calendar);
    // Here a value that is neither text nor a number gives an empty string, and "<failed>" still
    // means that the call itself failed.
    auto name = [](test::uia::IElement* e, int property) {
        VARIANT v;
        VariantInit(&v);
        std::wstring s = L"<failed>";
        if (SUCCEEDED(e->GetCurrentPropertyValue(property, &v))) {
            s = v.vt == VT_BSTR && v.bstrVal ? v.bstrVal
                : v.vt == VT_I4              ? std::to_wstring(v.lVal)
                                             : L"";
        }
        VariantClear(&v);
        return s;
    };
    EXPECT_EQ(name(calendar.p, uia::kNameProperty), L"달력");
    EXPECT_EQ(name(calendar.p, uia::kControlTypeProperty), std::to_wstring(uia::kCalendarControl));
    // Matches every element. The search covers descendants only, so the calendar itself is not
    // counted.
    Held<test::uia::ICondition> all;
    ASSERT_EQ(automation->CreateTrueCondition(all.Out()), S_OK);
    Held<test::uia::IElementArray> parts;
    const HRESULT searched =
        calendar->FindAll(test::uia::kTreeScopeDescendants, all.p, parts.Out());
    ASSERT_EQ(searched, S_OK);
    ASSERT_TRUE(parts);
    // Stays 0 if the length cannot be read, which the count below then reports.
    int count = 0;
    parts->get_Length(&count);
    std::vector<std::wstring> names;
    for (int i = 0; i < count; ++i) {
        Held<test::uia::IElement> e;
        // An element that cannot be fetched adds no name but is still in `count`, so a gap shows
        // up in the names looked for and not in the total.
        if (SUCCEEDED(parts->GetElement(i, e.Out())) && e)
            names.push_back(name(e.p, uia::kNameProperty));
    }
    // The ten children of the window, the seven headers and the 31 days.
    EXPECT_EQ(count, 10 + 7 + 31);
    auto has = [&names](const std::wstring& n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    EXPECT_TRUE(has(L"8월 15일 금요일, 음력 윤6월 22일, 광복절"));
    EXPECT_TRUE(has(L"8월 29일 금요일, 음력 7월 7일, 어머니 생신"));
    EXPECT_TRUE(has(L"다음 달"));
    EXPECT_TRUE(has(L"월요일"));
}

} // namespace
} // namespace tulma
