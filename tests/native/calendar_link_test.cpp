// A start's argument read as a calendar link: each scheme, plain http asked
// first (loopback not), an address already subscribed, what cannot be read,
// arguments that are no link at all; the question names the server and
// never the secret rest of the address; "구독" appends the feed once.
#include "core/Texts.h"
#include "widget/CalendarLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tulma {
namespace {

using Kind = CalendarLinkOffer::Kind;

const std::vector<CalendarSubscription> kSubscribed = {
    {L"00000000000000AA", L"https://calendar.example.com/holidays.ics", L"", L"대한민국 공휴일",
     0x000000FF, true, true, kNoEventReminder, L"", L""},
    {L"00000000000000BB", L"http://127.0.0.1:8080/family", L"", L"", 0x0000FF00, false, true,
     kNoEventReminder, L"", L""},
};

// Each row is read against the same list and its whole offer is compared, so rows do not depend on
// one another. The messages are compared word for word, which is why the language is fixed first.
TEST(CalendarLink, ReadsEachKindOfArgument) {
    texts::SetLanguage(texts::Language::Korean);
    const struct {
        const wchar_t* argument;
        Kind kind;
        const wchar_t* message;
        // True expects a non-empty unencryptedQuestion. Loopback rows stay false although they are
        // plain http.
        bool asksUnencrypted;
        const wchar_t* address; // to subscribe
        const wchar_t* secret;  // never in a text shown; empty: none
    } cases[] = {
        {L"webcal://calendar.google.com/calendar/ical/x%40gmail.com/private-9f3a1c/basic.ics",
         Kind::Subscribe, L"이 캘린더를 구독할까요?\n서버: calendar.google.com", false,
         L"https://calendar.google.com/calendar/ical/x%40gmail.com/private-9f3a1c/basic.ics",
         L"private-9f3a1c"},
        {L"WEBCALS://P01-Caldav.iCloud.com/published/2/MTIzNDU2Nzg5", Kind::Subscribe,
         L"이 캘린더를 구독할까요?\n서버: p01-caldav.icloud.com", false,
         L"https://p01-caldav.icloud.com/published/2/MTIzNDU2Nzg5", L"MTIzNDU2Nzg5"},
        {L"https://outlook.live.com/owa/calendar/1/reachcalendar.ics?token=s3cr3t#top",
         Kind::Subscribe, L"이 캘린더를 구독할까요?\n서버: outlook.live.com", false,
         L"https://outlook.live.com/owa/calendar/1/reachcalendar.ics?token=s3cr3t", L"s3cr3t"},
        {L"https://cal.example.net:8443/feed?key=abc123", Kind::Subscribe,
         L"이 캘린더를 구독할까요?\n서버: cal.example.net:8443", false,
         L"https://cal.example.net:8443/feed?key=abc123", L"abc123"},
        // Plain http to another computer: the question of the options' page first.
        {L"http://intranet.example.org/team/cal.ics?user=kim&pw=hunter2", Kind::Subscribe,
         L"이 캘린더를 구독할까요?\n서버: intranet.example.org", true,
         L"http://intranet.example.org/team/cal.ics?user=kim&pw=hunter2", L"hunter2"},
        {L"  http://127.0.0.1:5000/today  ", Kind::Subscribe,
         L"이 캘린더를 구독할까요?\n서버: 127.0.0.1:5000", false, L"http://127.0.0.1:5000/today",
         L"/today"},
        // Already in the list, however the link spells it.
        {L"webcal://CALENDAR.example.com/holidays.ics", Kind::AlreadySubscribed,
         L"이 캘린더는 이미 구독하고 있습니다.\n대한민국 공휴일", false, L"", L"holidays"},
        {L"http://127.0.0.1:8080/family", Kind::AlreadySubscribed,
         L"이 캘린더는 이미 구독하고 있습니다.\n127.0.0.1:8080", false, L"", L"family"},
        // Meant as an address, not readable as one.
        {L"webcal://", Kind::Unreadable,
         L"링크를 캘린더 주소로 읽을 수 없어 구독하지 않았습니다.\n주소에 서버 이름이 없습니다.",
         false, L"", L""},
        {L"mailto:kim@example.com", Kind::Unreadable,
         L"링크를 캘린더 주소로 읽을 수 없어 구독하지 않았습니다.\n주소는 https://, webcal:// "
         L"또는 http://로 시작해야 합니다.",
         false, L"", L"kim@"},
        {L"webcal://cal.example.com/a b?token=zz9", Kind::Unreadable,
         L"링크를 캘린더 주소로 읽을 수 없어 구독하지 않았습니다.\n주소에 빈칸이나 쓸 수 없는 "
         L"문자가 있습니다.",
         false, L"", L"zz9"},
        {L"https://cal.example.com:99999/x", Kind::Unreadable,
         L"링크를 캘린더 주소로 읽을 수 없어 구독하지 않았습니다.\n주소의 포트 번호가 올바르지 "
         L"않습니다.",
         false, L"", L""},
        // No link at all: the start just shows the widget.
        {L"", Kind::NotALink, L"", false, L"", L""},
        {L"   ", Kind::NotALink, L"", false, L"", L""},
        {L"probe-1234", Kind::NotALink, L"", false, L"", L""},
        {L"C:\\Users\\kim\\cal.ics", Kind::NotALink, L"", false, L"", L""},
    };
    for (const auto& c : cases) {
        // Narrowing one character at a time is enough because the arguments in the table are plain
        // ASCII.
        SCOPED_TRACE(testing::Message()
                     << std::string(c.argument, c.argument + wcslen(c.argument)));
        const CalendarLinkOffer offer = ReadCalendarLink(c.argument, kSubscribed);
        EXPECT_EQ(offer.kind, c.kind);
        EXPECT_EQ(offer.message, c.message);
        // For the other kinds the address must be empty, so a link that cannot be subscribed
        // carries nothing to add.
        EXPECT_EQ(offer.address, c.address);
        EXPECT_EQ(!offer.unencryptedQuestion.empty(), c.asksUnencrypted);
        // The host below belongs to the one row that sets asksUnencrypted; another such row would
        // need its own expected text.
        if (c.asksUnencrypted) {
            EXPECT_NE(offer.unencryptedQuestion.find(L"http://intranet.example.org/…"),
                      std::wstring::npos)
                << "the options' page's question, with the shortened address";
        }
        // An empty string is found at position 0 of any text, so rows without a secret have to
        // skip these checks or they would fail.
        if (*c.secret) {
            EXPECT_EQ(offer.message.find(c.secret), std::wstring::npos);
            EXPECT_EQ(offer.unencryptedQuestion.find(c.secret), std::wstring::npos);
        }
    }
}

TEST(CalendarLink, AsksInTheInterfacesLanguage) {
    texts::SetLanguage(texts::Language::English);
    // The calendar's own name stays Korean in the English message; only the sentence around it is
    // translated. The last link has a port but no host, which counts as a missing server name.
    const struct {
        const wchar_t* argument;
        const wchar_t* message;
    } cases[] = {
        {L"webcal://calendar.google.com/calendar/ical/a/private-b/basic.ics",
         L"Subscribe to this calendar?\nServer: calendar.google.com"},
        {L"webcals://calendar.example.com/holidays.ics",
         L"You already subscribe to this calendar.\n대한민국 공휴일"},
        {L"webcal://:443/x", L"The link cannot be read as a calendar's address; nothing was "
                             L"subscribed.\nThe address has no server name."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadCalendarLink(c.argument, kSubscribed).message, c.message);
    // The language is shared by the whole program and outlasts this test, so it is put back for
    // tests that compare Korean texts.
    texts::SetLanguage(texts::Language::Korean);
}

TEST(CalendarLink, SubscribingAppendsTheFeedOnce) {
    const CalendarLinkOffer offer = ReadCalendarLink(
        L"webcal://calendar.google.com/calendar/ical/a/private-b/basic.ics", kSubscribed);
    // The rest needs an offer that can be added, so another kind stops the test here.
    ASSERT_EQ(offer.kind, Kind::Subscribe);
    // The random number names an id already taken: another is chosen.
    const auto after = WithLinkedCalendar(kSubscribed, offer, 0xAA);
    ASSERT_EQ(after.size(), kSubscribed.size() + 1);
    // The earlier entries must come through unchanged and in order. The round brackets matter:
    // braces would build a vector holding the two iterators instead of the range between them.
    EXPECT_EQ(std::vector(after.begin(), after.end() - 1), kSubscribed);
    const CalendarSubscription& added = after.back();
    EXPECT_EQ(added.address, L"https://calendar.google.com/calendar/ical/a/private-b/basic.ics");
    // Ids are 16 hexadecimal digits. 0xAA alone would give 00000000000000AA, the id of the first
    // entry.
    EXPECT_EQ(added.id.size(), 16u);
    EXPECT_NE(added.id, kSubscribed[0].id);
    EXPECT_NE(added.id, kSubscribed[1].id);
    EXPECT_TRUE(added.enabled);
    // A link brings no name typed by the user, so this field stays empty.
    EXPECT_TRUE(added.typedName.empty());
    EXPECT_EQ(added.reminder, kNoEventReminder);
    // The same link again is a duplicate now.
    EXPECT_EQ(
        ReadCalendarLink(L"webcal://calendar.google.com/calendar/ical/a/private-b/basic.ics", after)
            .kind,
        Kind::AlreadySubscribed);

    // One argument for each kind that is not Subscribe: no link, unreadable, already subscribed.
    // The list must come back equal to the one given.
    for (const wchar_t* notToAdd :
         {L"", L"webcal://", L"webcal://calendar.example.com/holidays.ics"})
        EXPECT_EQ(WithLinkedCalendar(kSubscribed, ReadCalendarLink(notToAdd, kSubscribed), 7),
                  kSubscribed);
}

} // namespace
} // namespace tulma
