/*
 * Words a feed's state for the user: when it was last refreshed and with how many events, or what
 * went wrong and which copy is still kept. FeedStatusText asks FetchFailureText first and takes an
 * empty answer to mean that there is no failure to tell, so a text returned for a good outcome
 * would show up as an error.
 */
#include "feeds/FeedStatusText.h"

#include "core/Texts.h"

#include <cstdio>

namespace tulma {
namespace {

// The date form also serves a moment after today, as it can occur once the clock was set back.
std::wstring When(const LocalMinute& at, const CivilDate& today) {
    wchar_t time[8];
    std::swprintf(time, 8, L"%02d:%02d", at.minuteOfDay / 60, at.minuteOfDay % 60);
    if (at.date == today) return texts::Format(texts::kFeedWhenToday, std::wstring(time));
    if (AddDays(at.date, 1) == today)
        return texts::Format(texts::kFeedWhenYesterday, std::wstring(time));
    return texts::Format(texts::kFeedWhenOnDate, texts::MonthDay(at.date.month, at.date.day),
                         std::wstring(time));
}

} // namespace

std::wstring FetchFailureText(FetchOutcome outcome, int httpStatus, unsigned long systemError) {
    using namespace texts;
    switch (outcome) {
    case FetchOutcome::Ok:
    case FetchOutcome::NotModified:
    case FetchOutcome::Cancelled:
        // A cancelled fetch is no failure to the user, so it is silent like the two good outcomes.
        return {};
    case FetchOutcome::NameNotResolved:
        return kFeedNameNotResolved.Get();
    case FetchOutcome::CannotConnect:
        return kFeedCannotConnect.Get();
    case FetchOutcome::TimedOut:
        return Format(kFeedTimedOut, static_cast<int>(kFetchTimeout));
    case FetchOutcome::CertificateInvalid:
        return kFeedCertificateInvalid.Get();
    case FetchOutcome::NotICalendar:
        return kFeedNotICalendar.Get();
    case FetchOutcome::TooLarge:
        // Whole division: the limit is shown in full units of 1024 * 1024 bytes.
        return Format(kFeedTooLarge, static_cast<int>(kLargestFeedBytes / (1024 * 1024)));
    case FetchOutcome::HttpError:
        // 404 and 410 read as not found, 401 and 403 as refused; another status, such as 500,
        // falls through to the server error with its number.
        if (httpStatus == 404 || httpStatus == 410) return Format(kFeedNotFound, httpStatus);
        if (httpStatus == 401 || httpStatus == 403) return Format(kFeedRefused, httpStatus);
        return Format(kFeedServerError, httpStatus);
    case FetchOutcome::TooManyRedirects:
        return kFeedTooManyRedirects.Get();
    case FetchOutcome::RedirectToUnencrypted:
        return kFeedRedirectToUnencrypted.Get();
    case FetchOutcome::BadRedirect:
        return kFeedBadRedirect.Get();
    case FetchOutcome::BadAnswer:
        return kFeedBadAnswer.Get();
    case FetchOutcome::OtherError:
        // There is no default case, so a compiler can warn when a new outcome is not handled.
        // `systemError` is used only for the text below.
        break;
    }
    return Format(kFeedOtherError, static_cast<int>(systemError));
}

std::wstring FeedStatusText(const FeedState& state, std::optional<LocalMinute> lastSuccess,
                            const CivilDate& today, unsigned long systemError) {
    const int events = static_cast<int>(state.events);
    const std::wstring failure =
        state.lastOutcome ? FetchFailureText(*state.lastOutcome, state.httpStatus, systemError)
                          : std::wstring{};
    // Reached before the first fetch and also when the only one was cancelled. A copy read from
    // the disk does not change this, as only `lastSuccess` counts.
    if (failure.empty() && !lastSuccess) return texts::kFeedNotFetched.Get();
    // "1 event", not "1 events".
    const std::wstring when = lastSuccess ? When(*lastSuccess, today) : std::wstring{};
    if (failure.empty())
        return events == 1 ? texts::Format(texts::kFeedRefreshedOneEvent, when)
                           : texts::Format(texts::kFeedRefreshed, when, events);
    // Without an earlier success there is no time to give for a kept copy, so the failure stands
    // alone.
    if (!lastSuccess) return failure;
    // After a success and then a timeout this gives the timeout text, the separator, and the time
    // and event count of the copy still shown.
    return failure + texts::kTipSeparator.Get() +
           (events == 1 ? texts::Format(texts::kFeedKeptOneEvent, when)
                        : texts::Format(texts::kFeedKept, when, events));
}

} // namespace tulma
