// The options dialog's page of calendar subscriptions ("일정"), driven from
// the keyboard and the mouse as a user drives it: an address typed and
// added with Enter, shown shortened once left, plain http only after the
// question, a bad address refused with its message, change, remove after its
// question, the state line and "지금 새로 고침", and the edited list handed
// back on "확인" (a form not yet in the list offered first); closing with
// edits asks first.
#include "core/Texts.h"
#include "settings/CalendarSubscriptions.h"
#include "support/StoredDays.h"
#include "win/RunningProgram.h"
#include "win/TestWindows.h"
#include "win32/base/Program.h"
#include "win32/base/WinRegistryHive.h"
#include "win32/base/WinWindowPort.h"
#include "win32/dialogs/OptionsDialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace tulma {
namespace {

using test::DialogAnswerer;
using test::WindowText;

// Plays a user's clicks and keys into the page through the system's input queue, starting from one
// subscription already in the list. Open builds the dialog with this entry, brings it to the
// foreground and turns to the page; after that a test queues input and then has to run Pump, since
// the dialog lives on the test's own thread and sees nothing until its messages are dispatched.
// Services handed in by the fixture supply new ids and record refreshes. Questions are answered by
// a DialogAnswerer that has to exist before the click that brings the box.
const CalendarSubscription kHolidays{L"00000000000000AA",
                                     L"https://calendar.example.com/holidays/secret.ics",
                                     L"",
                                     L"대한민국 공휴일",
                                     0x000000FF,
                                     true,
                                     true,
                                     kNoEventReminder,
                                     L"",
                                     L""};

std::vector<std::wstring> ListItems(HWND list) {
    std::vector<std::wstring> items;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXTLEN leaves out the terminating null, but LB_GETTEXT writes one as well; it
        // lands on the string's own terminator behind its last character, so the size needs no
        // extra place.
        std::wstring item(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        items.push_back(item);
    }
    return items;
}

POINT CentreOf(HWND w) {
    // Screen coordinates, which is what a click through the system's input needs. A window from
    // 100 to 181 has its centre at 281 / 2 = 140.
    RECT r{};
    GetWindowRect(w, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Appends one key event. A virtual key goes in vk with unicode 0; a character goes in unicode with
// vk 0 and KEYEVENTF_UNICODE in flags, the form SendInput asks for.
void AddKey(std::vector<INPUT>& in, WORD vk, wchar_t unicode, DWORD flags) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = unicode;
    i.ki.dwFlags = flags;
    in.push_back(i);
}

// Keys through the system's input, with `held` down meanwhile.
void PressKeys(std::initializer_list<WORD> held, WORD key) {
    // All events go in with one SendInput call, so no other input can fall between them.
    // PressKeys({VK_SHIFT}, VK_HOME) makes four: Shift down, Home down, Home up, Shift up.
    std::vector<INPUT> in;
    for (WORD h : held)
        AddKey(in, h, 0, 0);
    AddKey(in, key, 0, 0);
    AddKey(in, key, 0, KEYEVENTF_KEYUP);
    for (WORD h : held)
        AddKey(in, h, 0, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// Characters typed into the focused control.
void Type(const std::wstring& text) {
    std::vector<INPUT> in;
    // One press and one release for each UTF-16 unit, independent of the keyboard layout: L"가족"
    // becomes four events.
    for (wchar_t c : text) {
        AddKey(in, 0, c, KEYEVENTF_UNICODE);
        AddKey(in, 0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
    }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

class CalendarsPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        texts::SetLanguage(texts::Language::Korean);
        // The registry is cleared before as well as after, so values left by a run that was broken
        // off do not reach the dialog.
        test::ForgetProgramRegistry();
    }
    void TearDown() override { test::ForgetProgramRegistry(); }

    WinRegistryHive hive;
    WinWindowPort window;
    // Has to stay below hive and window: members are initialised in the order of their declaration
    // and the store is built from both.
    SettingsStore store{hive, window, [](const std::wstring&) {}};
    std::vector<std::wstring> refreshed;
    // Source of the ids for new entries; the first one added gets 0x200, which is stored as
    // sixteen hex digits, 0000000000000200.
    std::uint64_t nextId = 0x200;

    std::unique_ptr<OptionsDialog> Open() {
        CalendarsServices services;
        services.calendars = {kHolidays};
        // These lambdas point back at the fixture, so the dialog must not outlive it; the tests
        // hold it in a local variable.
        services.random = [this] { return nextId++; };
        services.refresh = [this](const CalendarSubscription& c) { refreshed.push_back(c.id); };
        auto options = std::make_unique<OptionsDialog>(
            store, hive, test::StoredDaysIn(hive), ExecutablePath(), OptionsDialog::ColourChooser{},
            OwnDaysServices{}, services);
        EXPECT_NE(options->Show(nullptr), nullptr);
        // Keys from SendInput go to the foreground window, so the dialog has to be there before
        // anything is typed.
        SetForegroundWindow(options->Handle());
        Pump(*options, [] { return true; });
        // The page's button as a user clicks it.
        test::SendClick(CentreOf(options->PageButton(OptionsPage::Calendars)));
        EXPECT_TRUE(Pump(*options, [&] { return options->Page() == OptionsPage::Calendars; }));
        return options;
    }

    // The thread's messages through the dialog's keyboard interface until
    // `done` holds; false when it does not come.
    template <class Done> static bool Pump(OptionsDialog& options, Done done) {
        const ULONGLONG end = GetTickCount64() + 5000;
        for (;;) {
            MSG msg;
            // The queue is emptied before done is asked, so a condition that holds from the start
            // still gets the waiting messages handled once; Open relies on that. A message the
            // dialog took as a keyboard command must not be dispatched again.
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                if (!options.TranslateDialogMessage(msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            if (done()) return true;
            if (GetTickCount64() >= end) return false;
            // Sleeps until input comes or 20 ms pass. The limit is needed because done may turn
            // true without a new message.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }

    // Clicked into, emptied and typed, as a user does.
    static void TypeInto(OptionsDialog& options, HWND edit, const std::wstring& text) {
        test::SendClick(CentreOf(edit));
        // The keys below go to whatever has the focus, so the click has to have taken effect
        // first. A failed ASSERT leaves this function alone, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(Pump(options, [&] { return GetFocus() == edit; }));
        // End, then Shift+Home, then Delete: the whole line is selected from its end and removed,
        // wherever the click put the caret.
        PressKeys({}, VK_END);
        PressKeys({VK_SHIFT}, VK_HOME);
        PressKeys({}, VK_DELETE);
        Type(text);
        ASSERT_TRUE(Pump(options, [&] { return WindowText(edit) == text; }))
            << testing::PrintToString(WindowText(edit));
    }

    // A click, and its messages until what it brings has come.
    static void ClickUntil(OptionsDialog& options, HWND button, const std::function<bool()>& done) {
        test::SendClick(CentreOf(button));
        EXPECT_TRUE(Pump(options, done));
    }
};

TEST_F(CalendarsPageTest, AnAddressTypedAndAddedWithEnterIsHandedBackOnOk) {
    auto options = Open();
    OptionsCalendarsPage& page = options->CalendarsPage();
    EXPECT_EQ(ListItems(page.CalendarList()),
              std::vector<std::wstring>{L"대한민국 공휴일 - https://calendar.example.com/…"});
    ASSERT_NO_FATAL_FAILURE(
        TypeInto(*options, page.AddressEdit(), L"webcal://p01-caldav.icloud.com/published/2/abc"));
    // Left, the address shows its host only; back in, all of it.
    PressKeys({}, VK_TAB);
    ASSERT_TRUE(Pump(*options, [&] { return GetFocus() != page.AddressEdit(); }));
    EXPECT_EQ(WindowText(page.AddressEdit()), L"https://p01-caldav.icloud.com/…");
    ASSERT_NO_FATAL_FAILURE(TypeInto(*options, page.NameEdit(), L"가족"));
    test::SendClick(CentreOf(page.AddressEdit()));
    ASSERT_TRUE(Pump(*options, [&] { return GetFocus() == page.AddressEdit(); }));
    EXPECT_EQ(WindowText(page.AddressEdit()), L"webcal://p01-caldav.icloud.com/published/2/abc");
    // The reminder from the keyboard: Tab on to its list, the arrows down.
    SetFocus(page.ReminderChoice());
    // Two steps down from the first choice reach index 2, which comes back as a reminder of 10 in
    // the list handed back below.
    PressKeys({}, VK_DOWN);
    PressKeys({}, VK_DOWN);
    ASSERT_TRUE(Pump(*options,
                     [&] { return SendMessageW(page.ReminderChoice(), CB_GETCURSEL, 0, 0) == 2; }));
    // Enter in the form adds it.
    PressKeys({}, VK_RETURN);
    ASSERT_TRUE(Pump(*options, [&] { return ListItems(page.CalendarList()).size() == 2; }));
    EXPECT_EQ(ListItems(page.CalendarList())[1], L"가족 - https://p01-caldav.icloud.com/…");
    EXPECT_NE(options->Handle(), nullptr);
    EXPECT_TRUE(IsWindow(options->Handle())) << "Enter in the form does not close the dialog";

    ClickUntil(*options, options->OkButton(), [&] { return options->ModalResult() == IDOK; });
    EXPECT_EQ(options->ModalResult(), IDOK);
    ASSERT_EQ(options->Calendars().size(), 2u);
    EXPECT_EQ(options->Calendars()[0], kHolidays);
    const CalendarSubscription& added = options->Calendars()[1];
    EXPECT_EQ(added.id, L"0000000000000200");
    // The address was typed as webcal and is kept as https, in full, though the list and the field
    // show its host alone.
    EXPECT_EQ(added.address, L"https://p01-caldav.icloud.com/published/2/abc");
    EXPECT_EQ(added.typedName, L"가족");
    EXPECT_EQ(added.reminder, 10);
    EXPECT_TRUE(added.enabled);
    EXPECT_FALSE(added.daysOff);
    EXPECT_TRUE(options->CalendarsEdited());
}

// "확인" with an address typed but not added offers it first: "예" adds it
// and closes, the list handed back with it.
TEST_F(CalendarsPageTest, OkOffersAFormNotYetInTheList) {
    auto options = Open();
    OptionsCalendarsPage& page = options->CalendarsPage();
    ASSERT_NO_FATAL_FAILURE(TypeInto(*options, page.AddressEdit(), L"https://a.example/x.ics"));
    std::vector<std::wstring> boxes;
    {
        // The answerer lives in a block of its own so that it covers this one click.
        DialogAnswerer answer(IDYES, [&](HWND box) {
            wchar_t text[1024] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 1024);
            boxes.push_back(text);
        });
        ClickUntil(*options, options->OkButton(), [&] { return options->ModalResult() == IDOK; });
    }
    EXPECT_EQ(boxes, std::vector<std::wstring>{texts::kCalendarAddQuestion.Get()});
    ASSERT_EQ(options->Calendars().size(), 2u);
    EXPECT_EQ(options->Calendars()[1].address, L"https://a.example/x.ics");
}

TEST_F(CalendarsPageTest, PlainHttpAsksFirstAndABadAddressIsRefused) {
    auto options = Open();
    OptionsCalendarsPage& page = options->CalendarsPage();
    // The cases share one dialog, so lines counts what the earlier ones left: 1 after the refused
    // address and after the answer no, 2 once http is accepted, 3 with the loopback address, which
    // is taken without a box.
    const struct {
        const wchar_t* typed;
        int answer;               // to the box, if one comes
        const wchar_t* boxStarts; // none: no box
        std::size_t lines;        // in the list after
    } cases[] = {
        {L"ftp://example.org/x.ics", IDOK,
         L"주소는 https://, webcal:// 또는 http://로 시작해야 합니다.", 1},
        {L"http://example.org/x.ics", IDNO, L"이 주소는 암호화되지 않은 http로", 1},
        {L"http://example.org/x.ics", IDYES, L"이 주소는 암호화되지 않은 http로", 2},
        {L"http://127.0.0.1:8080/x.ics", IDOK, nullptr, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
        ASSERT_NO_FATAL_FAILURE(TypeInto(*options, page.AddressEdit(), c.typed));
        std::vector<std::wstring> boxes;
        {
            DialogAnswerer answer(c.answer, [&](HWND box) {
                wchar_t text[1024] = {};
                GetDlgItemTextW(box, 0xFFFF, text, 1024);
                boxes.push_back(text);
            });
            // Both parts are needed: for the first two cases the list already has its final
            // length, so the box is what shows that the click was handled; for the last one no box
            // comes and the list's length shows it.
            ClickUntil(*options, page.AddButton(), [&] {
                return boxes.size() == (c.boxStarts ? 1u : 0u) &&
                       ListItems(page.CalendarList()).size() == c.lines;
            });
        }
        if (c.boxStarts) {
            ASSERT_EQ(boxes.size(), 1u);
            // rfind with position 0 finds the text at the very start or nowhere, so this is a
            // starts-with test.
            EXPECT_EQ(boxes[0].rfind(c.boxStarts, 0), 0u) << testing::PrintToString(boxes[0]);
            // The question names the host only.
            EXPECT_EQ(boxes[0].find(L"x.ics"), std::wstring::npos);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_EQ(ListItems(page.CalendarList()).size(), c.lines);
    }
    EXPECT_EQ(options->CalendarsPage().Calendars().Calendars()[1].address,
              L"http://example.org/x.ics");
}

TEST_F(CalendarsPageTest, ChangeRemoveStateLineAndRefreshNow) {
    auto options = Open();
    OptionsCalendarsPage& page = options->CalendarsPage();
    // The line is set while no entry is chosen: the label stays empty, and the text appears once
    // its entry is selected.
    page.SetStatusText(kHolidays.id, L"오늘 14:05에 새로 고침 · 일정 132개");
    EXPECT_FALSE(IsWindowEnabled(page.RefreshButton())) << "none chosen";
    EXPECT_EQ(WindowText(page.StatusLabel()), L"");
    // The list's first line clicked.
    RECT item{};
    // LB_GETITEMRECT answers in the list's client coordinates; the click needs the screen's, hence
    // the conversion.
    SendMessageW(page.CalendarList(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(page.CalendarList(), &at);
    test::SendClick(at);
    ASSERT_TRUE(Pump(*options, [&] { return page.Calendars().Selected() == 0; }));
    EXPECT_EQ(WindowText(page.StatusLabel()), L"오늘 14:05에 새로 고침 · 일정 132개");
    EXPECT_EQ(WindowText(page.AddressEdit()), L"https://calendar.example.com/…");
    EXPECT_EQ(WindowText(page.NameEdit()), L"");
    EXPECT_TRUE(test::Checked(page.DaysOffBox()));
    EXPECT_EQ(page.FormColour(), kHolidays.colour);
    page.SetStatusText(kHolidays.id, L"주소를 찾을 수 없습니다");
    EXPECT_EQ(WindowText(page.StatusLabel()), L"주소를 찾을 수 없습니다");
    ClickUntil(*options, page.RefreshButton(), [&] { return !refreshed.empty(); });
    EXPECT_EQ(refreshed, std::vector<std::wstring>{kHolidays.id});

    // Switched off and renamed: the same feed, its id kept.
    ClickUntil(*options, page.EnabledBox(), [&] { return !test::Checked(page.EnabledBox()); });
    ASSERT_NO_FATAL_FAILURE(TypeInto(*options, page.NameEdit(), L"공휴일"));
    ClickUntil(*options, page.ChangeButton(),
               [&] { return !page.Calendars().Calendars()[0].enabled; });
    EXPECT_EQ(ListItems(page.CalendarList()),
              std::vector<std::wstring>{L"공휴일 - https://calendar.example.com/… (꺼짐)"});
    EXPECT_EQ(page.Calendars().Calendars()[0].id, kHolidays.id);
    EXPECT_EQ(page.Calendars().Calendars()[0].address, kHolidays.address);

    // "삭제" asks; "아니요" keeps it, "예" removes it.
    for (int answer : {IDNO, IDYES}) {
        std::vector<std::wstring> boxes;
        DialogAnswerer answerer(answer, [&](HWND box) {
            wchar_t text[1024] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 1024);
            boxes.push_back(text);
        });
        // With no as the answer the length is 1 from the start, so the box alone tells that the
        // click was handled; with yes the list also has to become empty.
        ClickUntil(*options, page.RemoveButton(), [&] {
            return boxes.size() == 1 &&
                   ListItems(page.CalendarList()).size() == (answer == IDYES ? 0u : 1u);
        });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0],
                  L"이 캘린더 구독을 삭제할까요?\n공휴일 - https://calendar.example.com/… (꺼짐)");
        EXPECT_EQ(ListItems(page.CalendarList()).size(), answer == IDYES ? 0u : 1u);
    }
    // Closing with the edits asks before they are lost; "아니요" stays.
    {
        std::vector<std::wstring> boxes;
        DialogAnswerer answerer(IDNO, [&](HWND box) {
            wchar_t text[1024] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 1024);
            boxes.push_back(text);
        });
        ClickUntil(*options, options->CancelButton(), [&] { return boxes.size() == 1; });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], texts::kCalendarsDiscardQuestion.Get());
        EXPECT_TRUE(IsWindow(options->Handle()));
    }
}

} // namespace
} // namespace tulma
