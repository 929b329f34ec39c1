/*
 * Turns an account's Failure and FeedState into the words shown for it. AccountProblemText words
 * one failure, and AccountStatusText puts those words, or the feeds' usual status, first and then
 * appends the conflict and waiting parts. Both fall back on the feeds' texts where an account has
 * no words of its own.
 */
#include "caldav/AccountStatusText.h"

#include "core/Texts.h"

namespace tulma::caldav {

std::wstring AccountProblemText(const Failure& failure) {
    switch (failure.problem) {
    case AccountProblem::None:
        return {};
    case AccountProblem::WrongPassword:
        return texts::kAccountWrongPassword.Get();
    case AccountProblem::NotCalDav:
        return texts::kAccountNotCalDav.Get();
    case AccountProblem::NoCalendars:
        return texts::kAccountNoCalendars.Get();
    case AccountProblem::Conflict:
        return texts::kAccountConflict.Get();
    case AccountProblem::Network:
        return FetchFailureText(failure.outcome, failure.httpStatus, failure.systemError);
    case AccountProblem::ServerError:
        break;
    }
    // ServerError leaves the switch to land here. The outcome is given as HttpError whatever the
    // failure's own outcome says, so the HTTP status decides the words.
    return FetchFailureText(FetchOutcome::HttpError, failure.httpStatus);
}

std::wstring AccountStatusText(const FeedState& state, std::optional<LocalMinute> lastSuccess,
                               const CivilDate& today, const Failure& failure, bool conflict,
                               int waiting) {
    std::wstring text;
    if (failure) {
        text = AccountProblemText(failure);
        if (lastSuccess) {
            // The feeds' words for the copy still shown: what follows their
            // failure text and the separator.
            FeedState failed = state;
            // CannotConnect is set just to get the feeds' failure form; its own words stand before
            // the separator and are cut off below.
            failed.lastOutcome = FetchOutcome::CannotConnect;
            const std::wstring feeds = FeedStatusText(failed, lastSuccess, today);
            const std::wstring separator = texts::kTipSeparator.Get();
            const auto at = feeds.find(separator);
            if (at != std::wstring::npos) text += feeds.substr(at);
        }
    } else {
        text = FeedStatusText(state, lastSuccess, today);
    }
    if (conflict) (text += texts::kTipSeparator.Get()) += texts::kAccountConflict.Get();
    if (waiting > 0)
        (text += texts::kTipSeparator.Get()) +=
            texts::Format(texts::kAccountChangesWaiting, waiting);
    return text;
}

} // namespace tulma::caldav
