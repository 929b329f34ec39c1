/*
 * Carries one GET from an address to a filled FeedFetchResult, looping while the answers are
 * redirects. The WinHTTP session is opened on the first fetch, kept in handles_ and reused; the
 * connection and request are made anew for each hop. One Deadline, started at the top, bounds both
 * the hop loop and the body loop. When Cancel() on another thread closes the handles, the blocked
 * call fails and the failure path reports Cancelled.
 */
#include "win32/net/FeedFetch.h"

#include "tulma_version.h"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <optional>

namespace tulma {
namespace {

constexpr unsigned long kWsaTimedOut = 10060; // Wine's timeout while waiting for an answer

// Turns each byte into one wide character without decoding, so it is right for ASCII text only.
std::wstring Widen(const char* text) {
    std::wstring wide;
    for (; *text; ++text)
        wide += static_cast<wchar_t>(*text);
    return wide;
}

// Asks twice: the first call has no buffer and fails on purpose, leaving the needed size in bytes;
// the second fills the text. An absent header fails with another error and gives nullopt. For
// "304" the first call asks for 8 bytes with the terminator, the buffer gets 5 characters, and the
// second call reports 6 bytes, which trims the text to 3.
std::optional<std::wstring> QueryText(HINTERNET request, DWORD what) {
    DWORD size = 0;
    WinHttpQueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                        &size, WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return std::nullopt;
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &size,
                             WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    text.resize(size / sizeof(wchar_t));
    return text;
}

std::optional<std::int64_t> QueryNumber(HINTERNET request, DWORD what) {
    const std::optional<std::wstring> text = QueryText(request, what);
    if (!text || text->empty()) return std::nullopt;
    std::int64_t value = 0;
    for (wchar_t c : *text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        // Stops before value * 10 + 9 could overflow, so an absurdly long Content-Length still
        // compares as huge instead of wrapping to a small or negative number.
        if (value > (INT64_MAX - 9) / 10) return INT64_MAX;
        value = value * 10 + (c - L'0');
    }
    return value;
}

// WinHttpConnect takes an IPv6 address without its brackets.
std::wstring ServerName(const FeedAddress& address) {
    const std::wstring& host = address.host;
    // "[::1]" becomes "::1"; the size test keeps a bare "[]" from turning into an empty name.
    if (host.size() > 2 && host.front() == L'[' && host.back() == L']')
        return host.substr(1, host.size() - 2);
    return host;
}

// A fixed moment on the GetTickCount64 clock, which changes of the wall clock do not move. A zero
// or negative time counts as passed from the start.
class Deadline {
  public:
    explicit Deadline(int milliseconds) : end_(GetTickCount64() + std::max(milliseconds, 0)) {}
    int Left() const {
        const ULONGLONG now = GetTickCount64();
        // Compared before subtracting: the unsigned end_ - now would wrap to a huge number once
        // the moment is past.
        return now >= end_ ? 0 : static_cast<int>(std::min<ULONGLONG>(end_ - now, INT32_MAX));
    }
    bool Passed() const { return Left() == 0; }

  private:
    ULONGLONG end_;
};

} // namespace

std::wstring FeedUserAgent() {
    return L"TulmaCalendar/" + Widen(TULMA_VERSION_TEXT) + L" (Windows)";
}

FetchOutcome OutcomeOfSystemError(unsigned long error) {
    switch (error) {
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
        return FetchOutcome::NameNotResolved;
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case ERROR_WINHTTP_CONNECTION_ERROR:
        return FetchOutcome::CannotConnect;
    case ERROR_WINHTTP_TIMEOUT:
    case kWsaTimedOut:
        return FetchOutcome::TimedOut;
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR: // Wine: an untrusted certificate
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
    case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
    case ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED:
        return FetchOutcome::CertificateInvalid;
    case ERROR_WINHTTP_OPERATION_CANCELLED:
        return FetchOutcome::Cancelled;
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
    case ERROR_WINHTTP_INVALID_HEADER:
        return FetchOutcome::BadAnswer;
    default:
        return FetchOutcome::OtherError;
    }
}

void FeedFetcher::Cancel() {
    handles_.Cancel();
}

FeedFetchResult FeedFetcher::Fetch(const FeedFetchRequest& asked) {
    FeedFetchResult result;
    result.finalAddress = asked.address;
    const Deadline deadline(asked.timeouts.overall);

    // The cancelled flag outranks the error code, because a call whose handle was closed under it
    // may fail in various ways. An unclassified error after the deadline counts as a timeout,
    // while a recognised one, such as an unresolved name, keeps its own outcome. A partial body is
    // dropped.
    auto failed = [&](DWORD error) {
        const bool cancelled = handles_.Cancelled();
        result.systemError = error;
        result.body.clear();
        result.outcome = cancelled ? FetchOutcome::Cancelled : OutcomeOfSystemError(error);
        if (!cancelled && result.outcome == FetchOutcome::OtherError && deadline.Passed())
            result.outcome = FetchOutcome::TimedOut;
        handles_.CloseExchange();
        return result;
    };
    // For a deadline noticed between calls, when there is no system error to report; WinHTTP's own
    // timeout code stands in.
    auto timedOut = [&] {
        result.body.clear();
        result.outcome = FetchOutcome::TimedOut;
        result.systemError = ERROR_WINHTTP_TIMEOUT;
        handles_.CloseExchange();
        return result;
    };

    // The fetching thread works on copies; Cancel() may close the originals under it.
    HINTERNET session = handles_.Get(WinHttpHandles::Session);
    // The options set here last as long as the session, so later fetches skip this block. After
    // Cancel() the slot is empty: a new session is opened, Keep() closes it, and the fetch ends as
    // Cancelled.
    if (!session) {
        session = WinHttpOpen(FeedUserAgent().c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                              WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
        if (!session) return failed(GetLastError());
        if (!handles_.Keep(WinHttpHandles::Session, session))
            return failed(ERROR_WINHTTP_OPERATION_CANCELLED);
        DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
        WinHttpSetOption(session, WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
        // Where the system decodes gzip it asks for it; elsewhere (Wine 8) the body comes plain.
        DWORD decompression = WINHTTP_DECOMPRESSION_FLAG_ALL;
        WinHttpSetOption(session, WINHTTP_OPTION_DECOMPRESSION, &decompression,
                         sizeof decompression);
        // Windows 7 offers TLS 1.0 alone unless asked; a system without 1.3 refuses its flag.
        DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
        if (!WinHttpSetOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols,
                              sizeof protocols)) {
            protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
            WinHttpSetOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols,
                             sizeof protocols);
        }
    }

    FeedAddress current = asked.address;
    // Once false it stays false: a 302 followed by a 301 is not a permanent move. It reaches the
    // result only on a redirect, so a fetch without one leaves movedPermanently false.
    bool allPermanent = true;
    for (int followed = 0;; ++followed) {
        if (deadline.Passed()) return timedOut();
        // No phase may outlast what is left of the whole fetch.
        auto phase = [&](int ms) { return std::max(1, std::min(ms, deadline.Left())); };
        const FetchTimeouts& t = asked.timeouts;
        // Set again on each hop, before the connection and request are created from the session,
        // since the time left shrinks. With 4000 ms left, a 15000 ms phase gets 4000. The floor of
        // 1 matters because WinHTTP takes 0 as no timeout at all.
        WinHttpSetTimeouts(session, phase(t.resolve), phase(t.connect), phase(t.send),
                           phase(t.receive));

        const std::wstring server = ServerName(current);
        HINTERNET connection =
            WinHttpConnect(session, server.c_str(), static_cast<INTERNET_PORT>(current.port), 0);
        // Keep() is false for a null handle and also after Cancel(), when the last error may mean
        // nothing; failed() looks at the cancelled flag first, so both cases end rightly.
        if (!handles_.Keep(WinHttpHandles::Connection, connection)) return failed(GetLastError());
        const DWORD flags = WINHTTP_FLAG_REFRESH | (current.secure ? WINHTTP_FLAG_SECURE : 0);
        HINTERNET request =
            WinHttpOpenRequest(connection, L"GET", current.pathAndQuery.c_str(), nullptr,
                               WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags);
        if (!handles_.Keep(WinHttpHandles::Request, request)) return failed(GetLastError());
        DWORD disable = WINHTTP_DISABLE_REDIRECTS;
        WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &disable, sizeof disable);
        // WinHTTP times the wait for the response headers with an option of its own, so the
        // receive timeout above does not bound it.
        DWORD headersWait = static_cast<DWORD>(phase(t.receive));
        WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &headersWait,
                         sizeof headersWait);

        std::wstring headers = L"Accept: text/calendar, */*;q=0.5\r\n";
        // An empty validator leaves its header out; with both empty the request is unconditional.
        if (!asked.etag.empty()) headers += L"If-None-Match: " + asked.etag + L"\r\n";
        if (!asked.lastModified.empty())
            headers += L"If-Modified-Since: " + asked.lastModified + L"\r\n";
        if (!WinHttpSendRequest(request, headers.c_str(), static_cast<DWORD>(headers.size()),
                                WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
            !WinHttpReceiveResponse(request, nullptr))
            return failed(GetLastError());

        const std::optional<std::int64_t> status = QueryNumber(request, WINHTTP_QUERY_STATUS_CODE);
        if (!status) return failed(ERROR_WINHTTP_INVALID_SERVER_RESPONSE);
        result.httpStatus = static_cast<int>(*status);

        // Location must be read while the request is still open. An absent one is passed on as an
        // empty string.
        const Redirect redirect = NextRedirect(
            current, result.httpStatus,
            QueryText(request, WINHTTP_QUERY_LOCATION).value_or(std::wstring()), followed);
        if (redirect.verdict != RedirectVerdict::NotARedirect) {
            // Needed before the next hop: Keep() overwrites a slot without closing what it held,
            // so the old handles would leak.
            handles_.CloseExchange();
            switch (redirect.verdict) {
            case RedirectVerdict::TooMany:
                result.outcome = FetchOutcome::TooManyRedirects;
                return result;
            case RedirectVerdict::ToUnencrypted:
                result.outcome = FetchOutcome::RedirectToUnencrypted;
                return result;
            case RedirectVerdict::BadLocation:
                result.outcome = FetchOutcome::BadRedirect;
                return result;
            default:
                break;
            }
            allPermanent = allPermanent && redirect.permanent;
            current = redirect.next;
            result.finalAddress = current;
            result.movedPermanently = allPermanent;
            result.redirectsFollowed = followed + 1;
            continue;
        }

        result.etag = QueryText(request, WINHTTP_QUERY_ETAG).value_or(std::wstring());
        result.lastModified =
            QueryText(request, WINHTTP_QUERY_LAST_MODIFIED).value_or(std::wstring());
        if (result.httpStatus == 304) {
            // A 304 may leave the validators out; those that were sent are put back so the next
            // request can be conditional too.
            if (result.etag.empty()) result.etag = asked.etag;
            if (result.lastModified.empty()) result.lastModified = asked.lastModified;
            result.outcome = FetchOutcome::NotModified;
            handles_.CloseExchange();
            return result;
        }
        if (result.httpStatus < 200 || result.httpStatus > 299) {
            // Dropped so that an error page's validators are not taken for the feed's.
            result.etag.clear();
            result.lastModified.clear();
            result.outcome = FetchOutcome::HttpError;
            handles_.CloseExchange();
            return result;
        }

        auto tooLarge = [&] {
            result.body.clear();
            result.body.shrink_to_fit();
            result.outcome = FetchOutcome::TooLarge;
            handles_.CloseExchange();
            return result;
        };
        // Refuses early, before any of the body is read. A missing or unreadable Content-Length is
        // no error, as the loop below counts the bytes that really arrive.
        if (const std::optional<std::int64_t> declared =
                QueryNumber(request, WINHTTP_QUERY_CONTENT_LENGTH);
            declared && *declared > asked.largestBody)
            return tooLarge();
        for (;;) {
            if (deadline.Passed()) return timedOut();
            DWORD available = 0;
            if (!WinHttpQueryDataAvailable(request, &available)) return failed(GetLastError());
            if (available == 0) break;
            // Checked before the body grows. With a limit of 1000 and 900 bytes held, 100 more are
            // taken and 101 are refused.
            if (static_cast<std::int64_t>(result.body.size()) + available > asked.largestBody)
                return tooLarge();
            const std::size_t had = result.body.size();
            result.body.resize(had + available);
            DWORD read = 0;
            if (!WinHttpReadData(request, result.body.data() + had, available, &read))
                return failed(GetLastError());
            // A read may deliver less than was announced; this cuts off the unused zero bytes from
            // the resize above.
            result.body.resize(had + read);
            if (read == 0) break;
        }
        result.outcome = FetchOutcome::Ok;
        handles_.CloseExchange();
        return result;
    }
}

} // namespace tulma
