/*
 * Works out when a feed is fetched again and whether a redirect is followed, by computation alone,
 * with no state kept between calls. A redirect goes from NextRedirect to Resolved, which turns the
 * Location text into a full address and has ReadFeedAddress check it. NextRedirect then judges
 * that address against the current one. The caller counts the redirects followed so far and passes
 * the count in.
 */
#include "feeds/FetchPolicy.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace tulma {

FeedSeconds RefreshInterval(std::optional<FeedSeconds> feedWish) {
    if (!feedWish || *feedWish <= 0) return kDefaultRefreshInterval;
    return std::max(*feedWish, kShortestRefreshInterval);
}

FeedSeconds RetryDelay(int failuresInARow, FeedSeconds interval) {
    // The cap is never below the first delay, so an interval under five minutes still waits five.
    const FeedSeconds longest = std::max(interval, kFirstRetryDelay);
    FeedSeconds delay = kFirstRetryDelay;
    // Stopping at the cap also keeps the doubling from overflowing after many failures. With an
    // interval of 3600, failure 4 waits 2400 and failure 5 reaches 4800, cut to 3600.
    for (int i = 1; i < failuresInARow && delay < longest; ++i)
        delay *= 2;
    return std::min(delay, longest);
}

namespace {

bool IsWebAddress(std::wstring_view s) {
    for (std::wstring_view scheme :
         {std::wstring_view(L"https://"), std::wstring_view(L"http://")}) {
        if (s.size() < scheme.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i)
            same = static_cast<wchar_t>(std::towlower(s[i])) == scheme[i];
        if (same) return true;
    }
    return false;
}

// "/a/b/../c/./d" is "/a/c/d": the path a server means by a relative move.
std::wstring WithoutDotSegments(std::wstring_view pathAndQuery) {
    const auto q = pathAndQuery.find(L'?');
    const std::wstring_view path = pathAndQuery.substr(0, q);
    std::vector<std::wstring_view> kept;
    std::size_t i = 1; // after the leading '/'
    // The bound is inclusive so that a trailing slash yields one last empty segment: "/a/" stays
    // "/a/".
    while (i <= path.size()) {
        const auto slash = std::min(path.find(L'/', i), path.size());
        const std::wstring_view segment = path.substr(i, slash - i);
        const bool last = slash == path.size();
        if (segment == L"..") {
            // With nothing left to drop, the path stays at the root. An ending ".." names a
            // folder, so an empty segment keeps the final slash: "/a/b/.." becomes "/a/".
            if (!kept.empty()) kept.pop_back();
            if (last) kept.push_back({});
        } else if (segment == L".") {
            if (last) kept.push_back({});
        } else {
            kept.push_back(segment);
        }
        i = slash + 1;
    }
    std::wstring out;
    for (std::wstring_view segment : kept)
        (out += L'/') += segment;
    if (out.empty()) out = L"/";
    if (q != std::wstring_view::npos) out += pathAndQuery.substr(q);
    return out;
}

std::optional<FeedAddress> Resolved(const FeedAddress& base, std::wstring_view location) {
    while (!location.empty() && location.front() == L' ')
        location.remove_prefix(1);
    while (!location.empty() && location.back() == L' ')
        location.remove_suffix(1);
    if (location.empty()) return std::nullopt;
    // A server sends on to web addresses only: no webcal there.
    if (location.find(L"://") != std::wstring_view::npos)
        return IsWebAddress(location) ? ReadFeedAddress(location).address : std::nullopt;
    if (location.substr(0, 2) == L"//")
        return ReadFeedAddress((base.secure ? L"https:" : L"http:") + std::wstring(location))
            .address;
    FeedAddress next = base;
    // A relative name replaces what follows the last slash, without the query: from
    // "/cal/a.ics?x=1", "b.ics" leads to "/cal/b.ics" and "?y=2" to "/cal/a.ics?y=2".
    const std::wstring basePath = base.pathAndQuery.substr(0, base.pathAndQuery.find(L'?'));
    if (location.front() == L'/')
        next.pathAndQuery = std::wstring(location);
    else if (location.front() == L'?')
        next.pathAndQuery = basePath + std::wstring(location);
    else
        next.pathAndQuery = basePath.substr(0, basePath.rfind(L'/') + 1) + std::wstring(location);
    if (const auto hash = next.pathAndQuery.find(L'#'); hash != std::wstring::npos)
        next.pathAndQuery.resize(hash);
    next.pathAndQuery = WithoutDotSegments(next.pathAndQuery);
    // Read again as any address: no blank or control character comes through.
    return ReadFeedAddress(next.Url()).address;
}

} // namespace

Redirect NextRedirect(const FeedAddress& current, int status, std::wstring_view location,
                      int followed) {
    Redirect r;
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) return r;
    // Counts 0 to 4 may still go on; the sixth redirect in a row, with `followed` at 5, is
    // refused.
    if (followed >= kMostRedirects) {
        r.verdict = RedirectVerdict::TooMany;
        return r;
    }
    const std::optional<FeedAddress> next = Resolved(current, location);
    if (!next) {
        r.verdict = RedirectVerdict::BadLocation;
        return r;
    }
    if (current.secure && !next->secure) {
        r.verdict = RedirectVerdict::ToUnencrypted;
        return r;
    }
    r.verdict = RedirectVerdict::Follow;
    r.next = *next;
    r.permanent = status == 301 || status == 308;
    r.sameServer = SameServer(current, *next);
    return r;
}

} // namespace tulma
