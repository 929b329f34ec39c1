// The options page of calendar subscriptions, without its windows: adding
// with each form of address, plain http only with the user's word (loopback
// without), refused addresses with their messages, change, remove after its
// question, the reminder choices, the name's placeholder, the state lines
// and "지금 새로 고침".
#include "core/Texts.h"
#include "widget/CalendarsPage.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace tulma {
namespace {

using Result = CalendarEdit::Result;

// Ids from a counter, so each test knows the next one.
struct Counter {
    // Each page built with its own `Counter{}` starts over at 0x100, so the first id a page makes
    // in a test is "0000000000000100", the number in sixteen hex digits.
    std::uint64_t next = 0x100;
    std::uint64_t operator()() { return next++; }
};

// Sets only the address and the name. The other fields keep the defaults of CalendarForm, so a
// test that cares about the reminder or the switch sets it on the returned form.
CalendarForm FormAt(std::wstring address, std::wstring name = L"") {
    CalendarForm form;
    form.address = std::move(address);
    form.name = std::move(name);
    return form;
}

// The shared starting point, copied by tests that need a variation. The typed name is empty while
// the feed's own name and both cache marks are filled, so a test can tell which of them a change
// keeps and which it clears. Its id ends in AA, below the counter's 0x100, so the two do not meet.
const CalendarSubscription kHolidays{L"00000000000000AA",
                                     L"https://calendar.example.com/holidays.ics",
                                     L"",
                                     L"대한민국 공휴일",
                                     0x000000FF,
                                     true,
                                     true,
                                     kNoEventReminder,
                                     L"\"v1\"",
                                     L"Sat, 02 Jan 2027 00:00:00 GMT"};

TEST(CalendarsPage, AddsEachFormOfAddress) {
    // The expected messages below are Korean, and the language is set for the whole program rather
    // than for one page, so it has to be chosen before any text is compared.
    texts::SetLanguage(texts::Language::Korean);
    const struct {
        const wchar_t* typed;
        bool agreed;
        Result result;
        const wchar_t* kept;    // as stored, when added
        const wchar_t* message; // the refusal or the question
    } cases[] = {
        {L"https://calendar.google.com/calendar/ical/x%40gmail.com/private-abc/basic.ics", false,
         Result::Done,
         L"https://calendar.google.com/calendar/ical/x%40gmail.com/private-abc/basic.ics", L""},
        // webcal: is read as https.
        {L"  webcal://p01-caldav.icloud.com/published/2/abc  ", false, Result::Done,
         L"https://p01-caldav.icloud.com/published/2/abc", L""},
        {L"WEBCALS://Outlook.Live.com/owa/calendar/1/calendar.ics", false, Result::Done,
         L"https://outlook.live.com/owa/calendar/1/calendar.ics", L""},
        // Plain http asks first and is taken once agreed.
        {L"http://example.org/feed.ics", false, Result::NeedsConsent, nullptr, nullptr},
        {L"http://example.org/feed.ics", true, Result::Done, L"http://example.org/feed.ics", L""},
        // A loopback address never leaves the computer: no question.
        {L"http://127.0.0.1:8080/feed.ics", false, Result::Done, L"http://127.0.0.1:8080/feed.ics",
         L""},
        {L"http://localhost/feed.ics", false, Result::Done, L"http://localhost/feed.ics", L""},
        {L"", false, Result::Refused, nullptr, L"캘린더 주소를 입력하세요."},
        {L"ftp://example.org/feed.ics", false, Result::Refused, nullptr,
         L"주소는 https://, webcal:// 또는 http://로 시작해야 합니다."},
        {L"https:///feed.ics", false, Result::Refused, nullptr, L"주소에 서버 이름이 없습니다."},
        {L"https://example.org:99999/feed.ics", false, Result::Refused, nullptr,
         L"주소의 포트 번호가 올바르지 않습니다."},
        {L"https://example.org/my feed.ics", false, Result::Refused, nullptr,
         L"주소에 빈칸이나 쓸 수 없는 문자가 있습니다."},
    };
    for (const auto& c : cases) {
        // Copying wchar_t into a narrow string one by one works here because the typed addresses
        // are plain ASCII. A case with other letters would need a real conversion for its trace.
        SCOPED_TRACE(testing::Message() << std::string(c.typed, c.typed + std::wcslen(c.typed)));
        // A fresh page for each case keeps the rows independent: an added calendar is always at
        // index 1 and always gets the first number of the counter.
        CalendarsPage page({kHolidays}, Counter{});
        const CalendarEdit edit = page.Add(FormAt(c.typed, L"가족"), c.agreed);
        EXPECT_EQ(edit.result, c.result);
        // `kept` is null in the rows that add nothing, so it may be compared only in this branch.
        if (c.result == Result::Done) {
            // Has to stop the test when it fails, since the lines below index the second calendar.
            ASSERT_EQ(page.Calendars().size(), 2u);
            EXPECT_EQ(page.Calendars()[1].address, c.kept);
            EXPECT_EQ(page.Calendars()[1].typedName, L"가족");
            EXPECT_EQ(page.Calendars()[1].id, L"0000000000000100");
            EXPECT_EQ(page.Selected(), 1);
            EXPECT_TRUE(page.Edited());
        } else {
            // Nothing lost, nothing added.
            EXPECT_EQ(page.Calendars(), std::vector{kHolidays});
            // The form that was refused must not move the selection either. It stays at -1, which
            // stands for none selected.
            EXPECT_EQ(page.Selected(), -1);
            EXPECT_FALSE(page.Edited());
        }
        // The row that asks for consent has a null `message`, because the question is checked by
        // its parts. It must stay out of the comparison below, which would read through the null
        // pointer.
        if (c.result == Result::NeedsConsent) {
            // The question names the host, never the rest of the address.
            EXPECT_NE(edit.message.find(L"http://example.org/…"), std::wstring::npos);
            EXPECT_EQ(edit.message.find(L"feed.ics"), std::wstring::npos);
        } else {
            EXPECT_EQ(edit.message, c.message);
        }
    }
}

TEST(CalendarsPage, NewIdsAreFreshAndFromTheRandomNumber) {
    CalendarSubscription taken = kHolidays;
    // Takes the very id that the counter's first number would give, so the first Add runs into a
    // duplicate.
    taken.id = L"0000000000000100";
    CalendarsPage page({taken}, Counter{});
    ASSERT_EQ(page.Add(FormAt(L"https://a.example/1.ics")).result, Result::Done);
    ASSERT_EQ(page.Add(FormAt(L"https://a.example/2.ics")).result, Result::Done);
    // A number whose id is taken gives another.
    EXPECT_NE(page.Calendars()[1].id, taken.id);
    // The replacement is worked out from the same number 0x100 and the ids in use, not by drawing
    // again. The next Add shows this: it gets 0x101, the second number, and as that id is free it
    // is used as it is.
    EXPECT_EQ(page.Calendars()[1].id, NewSubscriptionId(0x100, {taken.id}));
    EXPECT_EQ(page.Calendars()[2].id, L"0000000000000101");
}

TEST(CalendarsPage, ChangeKeepsTheFeedUnlessTheAddressChanges) {
    CalendarsPage page({kHolidays}, Counter{});
    // Nothing selected: nothing changes.
    EXPECT_EQ(page.Change(FormAt(L"https://other.example/x.ics")).result, Result::Done);
    // Change reports Done even with nothing selected, so the result alone does not tell that
    // something was stored. Edited does.
    EXPECT_FALSE(page.Edited());

    page.Select(0);
    CalendarForm form = page.SelectedForm();
    // The form's name is the typed one, empty here, and not the feed's own name. If it were filled
    // with the feed's name, applying the form would store that as typed.
    EXPECT_EQ(form,
              (CalendarForm{L"", kHolidays.address, 0x000000FF, true, true, kNoEventReminder}));
    form.name = L"공휴일";
    form.enabled = false;
    form.reminder = 60;
    ASSERT_EQ(page.Change(form).result, Result::Done);
    // Built from the original so that the whole subscription is compared: with the address
    // unchanged, the id, the feed's name and the cache marks must survive an edit of name, switch
    // and reminder.
    CalendarSubscription kept = kHolidays;
    kept.typedName = L"공휴일";
    kept.enabled = false;
    kept.reminder = 60;
    EXPECT_EQ(page.Calendars(), std::vector{kept});
    EXPECT_EQ(page.ListLines(),
              std::vector<std::wstring>{L"공휴일 - https://calendar.example.com/… (꺼짐)"});

    // Another address is another feed: a new id, the old copy's marks gone.
    form.address = L"webcal://calendar.example.com/other.ics";
    // The form still carries the earlier name, so the typed name goes along to the new feed. The
    // id drawn is 0x100, the counter's first, which shows that the earlier change at the same
    // address drew no number.
    ASSERT_EQ(page.Change(form).result, Result::Done);
    const CalendarSubscription& moved = page.Calendars()[0];
    EXPECT_EQ(moved.id, L"0000000000000100");
    EXPECT_EQ(moved.address, L"https://calendar.example.com/other.ics");
    // The feed's name and the two marks describe what the old address served. Kept, they could
    // make the new address look unchanged to a conditional request, or show the old feed's name.
    EXPECT_EQ(moved.feedName, L"");
    EXPECT_EQ(moved.etag, L"");
    EXPECT_EQ(moved.lastModified, L"");
    EXPECT_EQ(moved.typedName, L"공휴일");

    // A refused change leaves the subscription as it was.
    form.address = L"gopher://x";
    EXPECT_EQ(page.Change(form).result, Result::Refused);
    EXPECT_EQ(page.Calendars()[0], moved);
    form.address = L"http://example.org/x.ics";
    EXPECT_EQ(page.Change(form).result, Result::NeedsConsent);
    EXPECT_EQ(page.Calendars()[0], moved);
}

TEST(CalendarsPage, RemoveAsksFirstAndSelectsTheNext) {
    texts::SetLanguage(texts::Language::Korean);
    CalendarSubscription work = kHolidays;
    work.id = L"00000000000000BB";
    // The copy also carries the holidays' feed name, so the question below shows that the typed
    // name is preferred to it.
    work.typedName = L"회사";
    work.address = L"https://outlook.office365.com/owa/calendar/secret/calendar.ics";
    CalendarsPage page({kHolidays, work}, Counter{});
    // With nothing selected there is nothing to ask about, and the question is empty.
    EXPECT_EQ(page.RemoveQuestion(), L"");
    page.Select(0);
    // The question shows the shortened address only.
    EXPECT_EQ(page.RemoveQuestion(),
              L"이 캘린더 구독을 삭제할까요?\n대한민국 공휴일 - https://calendar.example.com/…");
    page.Remove();
    EXPECT_EQ(page.Calendars(), std::vector{work});
    // Index 0 was removed and the selection is 0 again, now meaning the calendar that moved up.
    // Remove itself does not ask: the caller has to put RemoveQuestion to the user first.
    EXPECT_EQ(page.Selected(), 0);
    EXPECT_EQ(page.RemoveQuestion(),
              L"이 캘린더 구독을 삭제할까요?\n회사 - https://outlook.office365.com/…");
    page.Remove();
    EXPECT_TRUE(page.Calendars().empty());
    // Removing the last one clears the selection, since no index is valid in an empty list.
    EXPECT_EQ(page.Selected(), -1);
    page.Remove(); // none left: nothing happens
    // Still true from the two removals above. The call that found nothing to remove does not reset
    // it.
    EXPECT_TRUE(page.Edited());
}

TEST(CalendarsPage, ReminderChoices) {
    // The reminder is a lead in minutes and `index` its place in kEventReminderLeads, so 1440 is
    // the day before at index 5. 45 is not in the list and falls back to index 0, none.
    const struct {
        int reminder;
        int index;
        const wchar_t *korean, *english;
    } cases[] = {
        {kNoEventReminder, 0, L"없음", L"None"},
        {0, 1, L"시작할 때", L"At the start"},
        {10, 2, L"10분 전", L"10 minutes before"},
        {30, 3, L"30분 전", L"30 minutes before"},
        {60, 4, L"1시간 전", L"1 hour before"},
        {1440, 5, L"1일 전", L"1 day before"},
        {45, 0, L"없음", L"None"}, // not a choice: none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reminder);
        EXPECT_EQ(EventReminderChoiceIndex(c.reminder), c.index);
        // The same choice is read in both languages in turn, so its text has to follow the
        // language at the time of the call.
        texts::SetLanguage(texts::Language::Korean);
        EXPECT_EQ(EventReminderChoiceText(c.reminder), c.korean);
        texts::SetLanguage(texts::Language::English);
        EXPECT_EQ(EventReminderChoiceText(c.reminder), c.english);
        // What the form says is what is kept; an unknown lead is none.
        CalendarsPage page({}, Counter{});
        CalendarForm form = FormAt(L"https://a.example/x.ics");
        form.reminder = c.reminder;
        ASSERT_EQ(page.Add(form).result, Result::Done);
        // The expected lead goes through the index: 45 gives index 0 and so the lead stored for
        // none, while 60 gives index 4 and comes back as 60.
        EXPECT_EQ(page.Calendars()[0].reminder, kEventReminderLeads[c.index]);
    }
    // The loop ends in English, and the language outlives this test, so it is put back for those
    // that run after it.
    texts::SetLanguage(texts::Language::Korean);
}

TEST(CalendarsPage, AnEmptyNameShowsTheFeedsOwn) {
    texts::SetLanguage(texts::Language::Korean);
    // The poorest entry there can be: no typed name, no feed name and no address. The list still
    // has to show a line for it, with words in place of both parts.
    CalendarSubscription unnamed = kHolidays;
    unnamed.id = L"00000000000000CC";
    unnamed.feedName.clear();
    unnamed.address.clear(); // could not be read back
    CalendarsPage page({kHolidays, unnamed}, Counter{});
    EXPECT_EQ(page.NamePlaceholder(), L"");
    page.Select(0);
    EXPECT_EQ(page.SelectedForm().name, L"");
    // The placeholder offers the feed's own name while the form's name stays empty, so the user
    // sees the name in use without it becoming a typed one.
    EXPECT_EQ(page.NamePlaceholder(), L"대한민국 공휴일");
    EXPECT_EQ(page.ListLines(),
              (std::vector<std::wstring>{L"대한민국 공휴일 - https://calendar.example.com/…",
                                         L"(이름 없음) - (주소를 다시 입력하세요)"}));
    page.Select(1);
    EXPECT_EQ(page.NamePlaceholder(), L"");
    // A typed name wins over the feed's own in the list.
    page.Select(0);
    CalendarForm form = page.SelectedForm();
    form.name = L"쉬는 날";
    ASSERT_EQ(page.Change(form).result, Result::Done);
    EXPECT_EQ(page.ListLines()[0], L"쉬는 날 - https://calendar.example.com/…");
    // The address did not change, so the feed's name was kept, and clearing the typed name would
    // fall back to it.
    EXPECT_EQ(page.NamePlaceholder(), L"대한민국 공휴일");
}

TEST(CalendarsPage, FormNotYetInTheList) {
    // One page serves all the rows below. Unapplied only compares a form with the list, and the
    // count of two after the later add would be wrong if a row had changed anything.
    CalendarsPage page({kHolidays}, Counter{});
    const auto unchanged = [] { return FormOf(kHolidays); };
    const struct {
        const char* name;
        int selected;
        std::function<CalendarForm()> form;
        UnappliedCalendar unapplied;
    } cases[] = {
        {"empty form, none selected", -1, [] { return CalendarForm{}; }, UnappliedCalendar::None},
        {"blanks only", -1, [] { return FormAt(L"  ", L" "); }, UnappliedCalendar::None},
        {"an address typed", -1, [] { return FormAt(L"https://a.example/x.ics"); },
         UnappliedCalendar::Add},
        {"a name typed", -1, [] { return FormAt(L"", L"가족"); }, UnappliedCalendar::Add},
        {"the selected one as it is", 0, unchanged, UnappliedCalendar::None},
        {"its address typed as webcal:", 0,
         [] {
             // Addresses are compared as they would be stored: webcal: turns into https: and
             // matches the one kept, so this form has nothing left to apply.
             CalendarForm f = FormOf(kHolidays);
             f.address = L"webcal://calendar.example.com/holidays.ics";
             return f;
         },
         UnappliedCalendar::None},
        {"another address", 0,
         [] {
             CalendarForm f = FormOf(kHolidays);
             f.address = L"https://calendar.example.com/other.ics";
             return f;
         },
         UnappliedCalendar::Change},
        {"switched off", 0,
         [] {
             CalendarForm f = FormOf(kHolidays);
             f.enabled = false;
             return f;
         },
         UnappliedCalendar::Change},
        {"another colour", 0,
         [] {
             CalendarForm f = FormOf(kHolidays);
             f.colour = 0x0000FF00;
             return f;
         },
         UnappliedCalendar::Change},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page.Select(c.selected);
        EXPECT_EQ(page.Unapplied(c.form()), c.unapplied);
    }
    // Enter's apply: with none selected an add, else a change.
    page.Select(-1);
    // The add also selects the new calendar, so SelectedForm below returns it, and the second
    // ApplyForm is a change. That is why the count stays at two.
    ASSERT_EQ(page.ApplyForm(FormAt(L"https://a.example/x.ics")).result, Result::Done);
    EXPECT_EQ(page.Calendars().size(), 2u);
    CalendarForm renamed = page.SelectedForm();
    renamed.name = L"가족";
    ASSERT_EQ(page.ApplyForm(renamed).result, Result::Done);
    EXPECT_EQ(page.Calendars().size(), 2u);
    EXPECT_EQ(page.Calendars()[1].typedName, L"가족");
}

TEST(CalendarsPage, ShownAddressIsShortenedUnlessUnreadable) {
    // Everything after the host is dropped, since the path of a private calendar address can be
    // its only protection. The scheme shown is the one it is read as, https.
    EXPECT_EQ(ShownAddress(L"webcal://calendar.google.com/calendar/ical/secret/basic.ics"),
              L"https://calendar.google.com/…");
    // Text that does not parse as an address has no host to shorten to and comes back as it is.
    EXPECT_EQ(ShownAddress(L"not an address"), L"not an address");
    EXPECT_EQ(ShownAddress(L""), L"");
}

TEST(CalendarsPage, StatusLinesAndRefreshNow) {
    CalendarSubscription work = kHolidays;
    // The two differ only in their id, so the lines below can be told apart only if the state text
    // is kept by id.
    work.id = L"00000000000000BB";
    CalendarsPage page({kHolidays, work}, Counter{});
    page.SetStatusText(kHolidays.id, L"오늘 14:05에 새로 고침 · 일정 132개");
    page.SetStatusText(work.id, L"주소를 찾을 수 없습니다");
    // Both texts are stored already, but the page shows one only for a selected calendar.
    EXPECT_EQ(page.StatusText(), L"");
    page.Select(1);
    EXPECT_EQ(page.StatusText(), L"주소를 찾을 수 없습니다");
    page.Select(0);
    EXPECT_EQ(page.StatusText(), L"오늘 14:05에 새로 고침 · 일정 132개");
    // A new text for the same id replaces the old one, and is seen at once without selecting
    // again.
    page.SetStatusText(kHolidays.id, L"서버가 응답하지 않습니다 (30초)");
    EXPECT_EQ(page.StatusText(), L"서버가 응답하지 않습니다 (30초)");

    std::vector<std::wstring> refreshed;
    // A calendar is selected here, so only the missing handler makes this false. Further down the
    // handler is there and the selection is missing: refreshing needs both.
    EXPECT_FALSE(page.CanRefresh()); // no one to ask
    page.SetRefreshHandler([&](const CalendarSubscription& c) { refreshed.push_back(c.id); });
    EXPECT_TRUE(page.CanRefresh());
    page.RefreshSelected();
    page.Select(1);
    page.RefreshSelected();
    page.Select(-1);
    EXPECT_FALSE(page.CanRefresh());
    // Must not reach the handler, which would add a third id to the list compared below.
    page.RefreshSelected();
    EXPECT_EQ(refreshed, (std::vector<std::wstring>{kHolidays.id, work.id}));
}

} // namespace
} // namespace tulma
