// A subscription's state in words, in both languages: refreshed when and
// with how many events, never fetched, and each failure with the last good
// copy's events still shown.
#include "core/Texts.h"
#include "feeds/FeedStatusText.h"

#include <gtest/gtest.h>

namespace tulma {
namespace {

// Fixed reference date for every expected text. It lies just after New Year, so December 24 falls
// in the previous year, and that row shows the date is still written without a year.
constexpr CivilDate kToday{2027, 1, 3};

// Builds the state one fetch attempt leaves behind. lastAttempt only has to differ from a fresh
// FeedState, whose text is "Not fetched yet". lastSuccess is not set here, because the time of the
// last good copy reaches FeedStatusText as a separate argument.
FeedState After(FetchOutcome outcome, std::size_t events, int status = 0) {
    FeedState s;
    s.lastAttempt = 1;
    s.lastOutcome = outcome;
    s.events = events;
    s.httpStatus = status;
    return s;
}

// A failure's text has up to two parts: what went wrong and, if a good copy exists, which events
// are still shown. With HttpError 404, 3 events and a success on December 24, both parts appear,
// while the 404 row without a success ends after the status.
TEST(FeedStatusText, SaysWhenItWasRefreshedOrWhatWentWrong) {
    // Times are minutes since midnight: 14 * 60 + 5 = 845 reads 14:05, 23 * 60 + 59 = 1439 is the
    // last minute of a day, and 540 reads 09:00 with its leading zero.
    const LocalMinute today{kToday, 14 * 60 + 5}, yesterday{{2027, 1, 2}, 23 * 60 + 59},
        earlier{{2026, 12, 24}, 9 * 60};
    struct Case {
        FeedState state;
        // Local time of the last good copy. With nullopt, a failure's text stands alone, with no
        // mention of kept events.
        std::optional<LocalMinute> success;
        // Shown only for OtherError, where 12004 appears in the text. The BadAnswer row passes
        // 12152 and expects no number, so a code alone does not put one there.
        unsigned long systemError;
        const wchar_t* korean;
        const wchar_t* english;
    } const cases[] = {
        {FeedState{}, std::nullopt, 0, L"아직 받지 않았습니다", L"Not fetched yet"},
        {After(FetchOutcome::Ok, 132), today, 0, L"오늘 14:05에 새로 고침 · 일정 132개",
         L"Refreshed today at 14:05 · 132 events"},
        {After(FetchOutcome::NotModified, 132), yesterday, 0,
         L"어제 23:59에 새로 고침 · 일정 132개", L"Refreshed yesterday at 23:59 · 132 events"},
        {After(FetchOutcome::Ok, 0), earlier, 0, L"12월 24일 09:00에 새로 고침 · 일정 0개",
         L"Refreshed on December 24 at 09:00 · 0 events"},
        {After(FetchOutcome::Cancelled, 5), today, 0, L"오늘 14:05에 새로 고침 · 일정 5개",
         L"Refreshed today at 14:05 · 5 events"},
        {After(FetchOutcome::TimedOut, 132), today, 0,
         L"서버가 응답하지 않습니다 (30초) · 오늘 14:05에 받은 일정 132개를 계속 보여 줍니다",
         L"The server did not answer within 30 s · still showing the 132 events fetched today "
         L"at 14:05"},
        {After(FetchOutcome::NameNotResolved, 0), std::nullopt, 0, L"주소를 찾을 수 없습니다",
         L"The server's name cannot be found"},
        {After(FetchOutcome::CannotConnect, 0), std::nullopt, 0, L"서버에 연결할 수 없습니다",
         L"The server cannot be reached"},
        {After(FetchOutcome::CertificateInvalid, 0), std::nullopt, 0,
         L"인증서를 확인할 수 없습니다", L"The server's certificate cannot be verified"},
        {After(FetchOutcome::NotICalendar, 0), std::nullopt, 0, L"iCalendar 파일이 아닙니다",
         L"What the server sent is not an iCalendar file"},
        {After(FetchOutcome::TooLarge, 0), std::nullopt, 0, L"캘린더가 너무 큽니다 (20MB 초과)",
         L"The calendar is too large (over 20 MB)"},
        {After(FetchOutcome::HttpError, 0, 404), std::nullopt, 0,
         L"캘린더가 그 주소에 없습니다 (HTTP 404)", L"No calendar at that address (HTTP 404)"},
        {After(FetchOutcome::HttpError, 0, 403), std::nullopt, 0,
         L"캘린더를 볼 권한이 없습니다 (HTTP 403)",
         L"The server does not allow reading the calendar (HTTP 403)"},
        {After(FetchOutcome::HttpError, 0, 500), std::nullopt, 0,
         L"서버가 오류를 알렸습니다 (HTTP 500)", L"The server reported an error (HTTP 500)"},
        {After(FetchOutcome::TooManyRedirects, 0), std::nullopt, 0, L"리디렉션이 너무 많습니다",
         L"Redirected too many times"},
        {After(FetchOutcome::RedirectToUnencrypted, 0), std::nullopt, 0,
         L"암호화되지 않은 주소로 리디렉션되어 받지 않았습니다",
         L"Not fetched: redirected to an unencrypted address"},
        {After(FetchOutcome::BadRedirect, 0), std::nullopt, 0,
         L"서버가 잘못된 주소로 리디렉션했습니다", L"The server redirected to an invalid address"},
        {After(FetchOutcome::BadAnswer, 0), std::nullopt, 12152,
         L"서버의 응답을 알아볼 수 없습니다", L"The server's answer cannot be understood"},
        {After(FetchOutcome::OtherError, 0), std::nullopt, 12004,
         L"캘린더를 받지 못했습니다 (오류 12004)", L"Could not fetch the calendar (error 12004)"},
        // One event is one, in English too.
        {After(FetchOutcome::Ok, 1), today, 0, L"오늘 14:05에 새로 고침 · 일정 1개",
         L"Refreshed today at 14:05 · 1 event"},
        {After(FetchOutcome::CannotConnect, 1), yesterday, 0,
         L"서버에 연결할 수 없습니다 · 어제 23:59에 받은 일정 1개를 계속 보여 줍니다",
         L"The server cannot be reached · still showing the event fetched yesterday at 23:59"},
        {After(FetchOutcome::HttpError, 3, 404), earlier, 0,
         L"캘린더가 그 주소에 없습니다 (HTTP 404) · 12월 24일 09:00에 받은 일정 3개를 계속 보여 "
         L"줍니다",
         L"No calendar at that address (HTTP 404) · still showing the 3 events fetched on "
         L"December 24 at 09:00"},
    };
    for (const Case& c : cases) {
        for (const auto& [language, expected] : {std::pair{texts::Language::Korean, c.korean},
                                                 std::pair{texts::Language::English, c.english}}) {
            // The language is shared state rather than an argument of FeedStatusText, so it has to
            // be set before each call.
            texts::SetLanguage(language);
            EXPECT_EQ(FeedStatusText(c.state, c.success, kToday, c.systemError), expected);
        }
    }
    // The loop ends in English, so Korean is set again for tests that run later in the same
    // process.
    texts::SetLanguage(texts::Language::Korean);
}

// Cancelled counts with the successes here: it yields no failure text, which agrees with the table
// above, where a cancelled fetch with 5 events still reads as refreshed today at 14:05. The
// statuses 200 and 304 must not leak into the text either.
TEST(FeedStatusText, SuccessHasNoFailureText) {
    EXPECT_EQ(FetchFailureText(FetchOutcome::Ok, 200), L"");
    EXPECT_EQ(FetchFailureText(FetchOutcome::NotModified, 304), L"");
    EXPECT_EQ(FetchFailureText(FetchOutcome::Cancelled, 0), L"");
}

} // namespace
} // namespace tulma
