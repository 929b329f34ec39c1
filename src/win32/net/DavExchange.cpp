/*
 * Sends one CalDAV request at a time over WinHTTP and gathers the reply into a DavResponse. Send
 * follows redirects itself, building a new connection and request for each hop, and one overall
 * deadline covers the hops and the reading of the body. The Authorization header is added by hand,
 * and only if the starting address was registered through Trust before Send. handles_ holds the
 * open handles and the cancelled state that Cancel sets and Send reports.
 */
#include "win32/net/DavExchange.h"

#include "core/Utf8.h"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <optional>

namespace tulma {
namespace {

// The first call passes no buffer, so it fails by design and leaves the needed byte count in size;
// another error, such as an absent header, gives nullopt. The second call sets size to the bytes
// without the terminator. For "abc" size is first 8, then 6, and the text is cut to 3 characters.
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

// WinHttpConnect takes an IPv6 literal without its brackets, so "[::1]" becomes "::1". A bare "[]"
// is left as it is.
std::wstring ServerName(const FeedAddress& address) {
    const std::wstring& host = address.host;
    if (host.size() > 2 && host.front() == L'[' && host.back() == L']')
        return host.substr(1, host.size() - 2);
    return host;
}

// SecureZeroMemory is used because the compiler may drop a plain memset on a string that is not
// read again. The zeroing must come before clear(), which sets the size to 0.
void Wipe(std::string& s) {
    if (!s.empty()) SecureZeroMemory(s.data(), s.size());
    s.clear();
}
void Wipe(std::wstring& s) {
    if (!s.empty()) SecureZeroMemory(s.data(), s.size() * sizeof(wchar_t));
    s.clear();
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

// Three bytes become four characters, and bytes past the end count as 0 and show as '='. User "a"
// with an empty password gives "a:", bytes 61 3A, so n is 0x613A00 and the result is "Basic YTo=".
std::string BasicAuthorization(const std::wstring& user, const std::string& password) {
    std::string plain = ToUtf8(user) + ":" + password;
    std::string out = "Basic ";
    for (std::size_t i = 0; i < plain.size(); i += 3) {
        const auto b = [&](std::size_t k) {
            return k < plain.size()
                       ? static_cast<std::uint32_t>(static_cast<unsigned char>(plain[k]))
                       : 0u;
        };
        const std::uint32_t n = b(i) << 16 | b(i + 1) << 8 | b(i + 2);
        out += kBase64[n >> 18 & 63];
        out += kBase64[n >> 12 & 63];
        out += i + 1 < plain.size() ? kBase64[n >> 6 & 63] : '=';
        out += i + 2 < plain.size() ? kBase64[n & 63] : '=';
    }
    Wipe(plain);
    return out;
}

DavExchange::DavExchange(std::wstring user, std::string password, FetchTimeouts timeouts)
    : user_(std::move(user)), password_(std::move(password)), timeouts_(timeouts) {}

DavExchange::~DavExchange() {
    // The handles close as handles_ goes.
    Wipe(password_);
    Wipe(user_);
}

// Must be called before Send for credentials to go to this server; a server already listed is not
// added again.
void DavExchange::Trust(const FeedAddress& server) {
    if (!Trusted(server)) trusted_.push_back(server);
}

bool DavExchange::Trusted(const FeedAddress& address) const {
    return std::any_of(trusted_.begin(), trusted_.end(),
                       [&](const FeedAddress& t) { return SameServer(t, address); });
}

// Send learns of this when it fails: its failed helper asks handles_ whether the exchange was
// cancelled.
void DavExchange::Cancel() {
    handles_.Cancel();
}

caldav::DavResponse DavExchange::Send(const caldav::DavRequest& asked) {
    caldav::DavResponse result;
    result.finalAddress = asked.address;
    // A negative overall time counts as 0, so Send then ends as timed out before connecting.
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeouts_.overall, 0));
    auto left = [&] {
        const ULONGLONG now = GetTickCount64();
        return now >= end ? 0 : static_cast<int>(std::min<ULONGLONG>(end - now, INT32_MAX));
    };
    // Ends the exchange on an error, dropping the status and any partial body. Cancellation
    // outranks the error code, and an error with no outcome of its own counts as a timeout once
    // the deadline has passed.
    auto failed = [&](DWORD error) {
        const bool cancelled = handles_.Cancelled();
        result.systemError = error;
        result.body.clear();
        result.status = 0;
        result.outcome = cancelled ? FetchOutcome::Cancelled : OutcomeOfSystemError(error);
        if (!cancelled && result.outcome == FetchOutcome::OtherError && left() == 0)
            result.outcome = FetchOutcome::TimedOut;
        handles_.CloseExchange();
        return result;
    };

    // A session already held is used again with the options set when it was opened, so the block
    // below runs only when there is none.
    HINTERNET session = handles_.Get(WinHttpHandles::Session);
    if (!session) {
        session = WinHttpOpen(FeedUserAgent().c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                              WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
        if (!session) return failed(GetLastError());
        if (!handles_.Keep(WinHttpHandles::Session, session))
            return failed(ERROR_WINHTTP_OPERATION_CANCELLED);
        DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
        WinHttpSetOption(session, WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
        // A system that does not know the TLS 1.3 flag rejects the whole set, hence the second try
        // with TLS 1.2 alone.
        DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
        if (!WinHttpSetOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols,
                              sizeof protocols)) {
            protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
            WinHttpSetOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols,
                             sizeof protocols);
        }
    }

    // Working copies, since a redirect can change the address, the method and the body while asked
    // stays as given.
    FeedAddress current = asked.address;
    std::wstring method = asked.method;
    std::string body = asked.body;
    // Credentials go to the first server only, and again only while a
    // redirect stays on it.
    bool mayAuthenticate = Trusted(current) && (current.secure || current.IsLoopback()) &&
                           !(user_.empty() && password_.empty());
    for (int followed = 0;; ++followed) {
        if (left() == 0) return failed(ERROR_WINHTTP_TIMEOUT);
        // Each phase gets its own limit or the time left, whichever is less: 10000 ms with 3000
        // left gives 3000. The floor of 1 matters because WinHTTP reads 0 as no limit.
        auto phase = [&](int ms) { return std::max(1, std::min(ms, left())); };
        WinHttpSetTimeouts(session, phase(timeouts_.resolve), phase(timeouts_.connect),
                           phase(timeouts_.send), phase(timeouts_.receive));
        const std::wstring server = ServerName(current);
        HINTERNET connection =
            WinHttpConnect(session, server.c_str(), static_cast<INTERNET_PORT>(current.port), 0);
        if (!handles_.Keep(WinHttpHandles::Connection, connection)) return failed(GetLastError());
        const DWORD flags = WINHTTP_FLAG_REFRESH | (current.secure ? WINHTTP_FLAG_SECURE : 0);
        HINTERNET request =
            WinHttpOpenRequest(connection, method.c_str(), current.pathAndQuery.c_str(), nullptr,
                               WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags);
        if (!handles_.Keep(WinHttpHandles::Request, request)) return failed(GetLastError());
        // With both features off, redirects and 401 replies come back as plain statuses, and
        // WinHTTP does not answer a login challenge by itself.
        DWORD disable = WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_AUTHENTICATION;
        WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &disable, sizeof disable);
        DWORD headersWait = static_cast<DWORD>(phase(timeouts_.receive));
        WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &headersWait,
                         sizeof headersWait);

        std::wstring headers;
        if (!body.empty()) {
            headers += L"Content-Type: " +
                       (asked.contentType.empty() ? std::wstring(L"application/xml; charset=utf-8")
                                                  : asked.contentType) +
                       L"\r\n";
        }
        // A negative depth means that no Depth header is sent.
        if (asked.depth >= 0) headers += L"Depth: " + std::to_wstring(asked.depth) + L"\r\n";
        if (!asked.ifMatch.empty()) headers += L"If-Match: " + asked.ifMatch + L"\r\n";
        if (asked.ifNoneMatchAny) headers += L"If-None-Match: *\r\n";
        if (mayAuthenticate) {
            std::string authorization = BasicAuthorization(user_, password_);
            headers += L"Authorization: " + FromUtf8(authorization) + L"\r\n";
            Wipe(authorization);
        }
        const BOOL sent =
            WinHttpSendRequest(request, headers.c_str(), static_cast<DWORD>(headers.size()),
                               body.empty() ? WINHTTP_NO_REQUEST_DATA : body.data(),
                               static_cast<DWORD>(body.size()), static_cast<DWORD>(body.size()), 0);
        Wipe(headers);
        if (!sent || !WinHttpReceiveResponse(request, nullptr)) return failed(GetLastError());

        DWORD status = 0, size = sizeof status;
        if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                 WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                                 WINHTTP_NO_HEADER_INDEX))
            return failed(ERROR_WINHTTP_INVALID_SERVER_RESPONSE);
        result.status = static_cast<int>(status);

        const Redirect redirect = NextRedirect(
            current, result.status,
            QueryText(request, WINHTTP_QUERY_LOCATION).value_or(std::wstring()), followed);
        if (redirect.verdict != RedirectVerdict::NotARedirect) {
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
            // Once false this stays false: after going from server A to B and back to A, the last
            // request carries no credentials.
            mayAuthenticate = mayAuthenticate && redirect.sameServer;
            // A 303 asks for the result by GET. Emptying the body also drops its Content-Type on
            // the next hop; other redirects repeat the method and body unchanged.
            if (result.status == 303) {
                method = L"GET";
                body.clear();
            }
            current = redirect.next;
            result.finalAddress = current;
            continue;
        }
        result.etag = QueryText(request, WINHTTP_QUERY_ETAG).value_or(std::wstring());
        for (;;) {
            if (left() == 0) return failed(ERROR_WINHTTP_TIMEOUT);
            DWORD available = 0;
            if (!WinHttpQueryDataAvailable(request, &available)) return failed(GetLastError());
            if (available == 0) break;
            // Checked before the buffer grows, and in 64 bits so that the sum cannot wrap. A body
            // of exactly the limit is still accepted.
            if (static_cast<std::int64_t>(result.body.size()) + available > kLargestFeedBytes) {
                result.body.clear();
                result.outcome = FetchOutcome::TooLarge;
                handles_.CloseExchange();
                return result;
            }
            const std::size_t had = result.body.size();
            result.body.resize(had + available);
            DWORD read = 0;
            if (!WinHttpReadData(request, result.body.data() + had, available, &read))
                return failed(GetLastError());
            // A read may return less than was announced: with 100 bytes held, 50 available and 30
            // read, the body is cut back from 150 to 130.
            result.body.resize(had + read);
            if (read == 0) break;
        }
        // A 207 counts as Ok. With HttpError, as for a 404, the body and etag are still returned.
        result.outcome = result.status >= 200 && result.status <= 299 ? FetchOutcome::Ok
                                                                      : FetchOutcome::HttpError;
        handles_.CloseExchange();
        return result;
    }
}

} // namespace tulma
