/*
 * Takes a typed feed address apart into scheme, host, port and path, and puts it together again
 * for fetching or display. ReadFeedAddress works from the outside in, each step cutting its piece
 * off the text before the next one looks at it, so the order of the steps matters. The first
 * problem ends the reading and leaves `address` empty. The comparisons on a FeedAddress rely on
 * the lower-case host and the filled-in port that the reading gives.
 */
#include "feeds/FeedAddress.h"

#include <algorithm>
#include <cwctype>

namespace tulma {
namespace {

// `prefix` has to be lower-case already, since only `text` is folded.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (static_cast<wchar_t>(std::towlower(text[i])) != prefix[i]) return false;
    return true;
}

std::wstring_view Trimmed(std::wstring_view s) {
    while (!s.empty() && std::iswspace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && std::iswspace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsIpv4Loopback(std::wstring_view host) {
    // Four decimal parts, the first 127.
    int parts = 0, first = -1;
    std::size_t i = 0;
    // The bound includes the end of the text, so a trailing dot leads to an empty part and is
    // refused: "127.0.0.1." is no loopback here, and neither is the short form "127.1".
    while (i <= host.size()) {
        std::size_t j = i;
        int value = 0;
        while (j < host.size() && host[j] >= L'0' && host[j] <= L'9' && j - i < 3)
            value = value * 10 + (host[j++] - L'0');
        if (j == i || value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        if (j == host.size()) break;
        if (host[j] != L'.') return false;
        i = j + 1;
    }
    return parts == 4 && first == 127;
}

} // namespace

std::wstring FeedAddress::Url() const {
    std::wstring url = secure ? L"https://" : L"http://";
    url += host;
    // The scheme's own port is left out, so an address typed with ":443" and one without give the
    // same https URL.
    if (port != (secure ? 443 : 80)) url += L":" + std::to_wstring(port);
    return url + pathAndQuery;
}

// Compares exactly, so the host must be in lower case, and an IPv6 one in its brackets and short
// form.
bool FeedAddress::IsLoopback() const {
    return host == L"localhost" || host == L"[::1]" || IsIpv4Loopback(host);
}

AddressReading ReadFeedAddress(std::wstring_view typed) {
    AddressReading reading;
    std::wstring_view s = Trimmed(typed);
    if (s.empty()) {
        reading.problem = AddressProblem::Empty;
        return reading;
    }
    for (wchar_t c : s)
        if (c <= 0x20 || c == 0x7F) {
            reading.problem = AddressProblem::BadCharacter;
            return reading;
        }
    FeedAddress a;
    static constexpr struct {
        std::wstring_view prefix;
        bool secure;
    } kSchemes[] = {
        {L"webcals://", true}, {L"webcal://", true}, {L"https://", true}, {L"http://", false}};
    bool known = false;
    for (const auto& scheme : kSchemes)
        if (StartsWithNoCase(s, scheme.prefix)) {
            a.secure = scheme.secure;
            s.remove_prefix(scheme.prefix.size());
            known = true;
            break;
        }
    if (!known) {
        reading.problem = AddressProblem::UnknownScheme;
        return reading;
    }
    a.port = a.secure ? 443 : 80;
    // The fragment is the reader's, never sent.
    if (const auto hash = s.find(L'#'); hash != std::wstring_view::npos) s = s.substr(0, hash);
    // The path is cut off before the search for '@' and ':', which may both occur in a path or
    // query and would otherwise be taken for user data or a port.
    const auto end = s.find_first_of(L"/?");
    std::wstring_view authority = s.substr(0, end);
    std::wstring_view rest = end == std::wstring_view::npos ? std::wstring_view{} : s.substr(end);
    // user:password@ belongs to the address, not to its host.
    if (const auto at = authority.rfind(L'@'); at != std::wstring_view::npos)
        authority.remove_prefix(at + 1);
    std::wstring_view host = authority, port;
    bool hasPort = false;
    // An IPv6 address holds colons itself, so a port is looked for only after the closing bracket:
    // "[::1]:8080" gives the host "[::1]" and the port "8080".
    if (!authority.empty() && authority.front() == L'[') {
        const auto close = authority.find(L']');
        if (close == std::wstring_view::npos) {
            reading.problem = AddressProblem::NoHost;
            return reading;
        }
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != L':') {
                reading.problem = AddressProblem::BadPort;
                return reading;
            }
            port = authority.substr(close + 2);
            hasPort = true;
        }
    } else if (const auto colon = authority.find(L':'); colon != std::wstring_view::npos) {
        // The first colon splits, so an IPv6 address without brackets ends as BadPort: "fe80::1"
        // would leave ":1" as its port.
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        hasPort = true;
    }
    if (host.empty() || host == L"[]") {
        reading.problem = AddressProblem::NoHost;
        return reading;
    }
    if (hasPort) {
        // At most five digits keep std::stoi within an int; 99999 still gets through here and
        // fails the range check below. A colon with nothing after it is refused too.
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(),
                         [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
            reading.problem = AddressProblem::BadPort;
            return reading;
        }
        a.port = std::stoi(std::wstring(port));
        if (a.port < 1 || a.port > 65535) {
            reading.problem = AddressProblem::BadPort;
            return reading;
        }
    }
    a.host.reserve(host.size());
    for (wchar_t c : host)
        a.host += static_cast<wchar_t>(std::towlower(c));
    // "?a=1" straight after the host becomes "/?a=1", and nothing becomes "/". The path keeps its
    // case, unlike the host.
    a.pathAndQuery =
        rest.empty() || rest.front() == L'?' ? L"/" + std::wstring(rest) : std::wstring(rest);
    // Has to be worked out before `a` is moved from on the next line, as IsLoopback reads the
    // host.
    reading.needsUnencryptedConsent = !a.secure && !a.IsLoopback();
    reading.address = std::move(a);
    return reading;
}

std::wstring ShortenedAddress(const FeedAddress& address) {
    FeedAddress shown = address;
    shown.pathAndQuery.clear();
    return shown.Url() + L"/\u2026";
}

bool SameServer(const FeedAddress& a, const FeedAddress& b) {
    return a.secure == b.secure && a.host == b.host && a.port == b.port;
}

} // namespace tulma
