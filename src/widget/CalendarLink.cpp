/*
 * Turns a start argument into an offer and, once the offer is accepted, into a longer list of
 * calendars. ReadCalendarLink trims the text, tests its scheme, reads the address and compares it
 * with the calendars kept; the first test that settles the matter returns. Nothing is changed
 * there: the offer carries the address to WithLinkedCalendar, which returns the new list to its
 * caller.
 */
#include "widget/CalendarLink.h"

#include "core/Texts.h"
#include "feeds/FeedAddress.h"
#include "widget/CalendarsPage.h"

#include <algorithm>
#include <cwctype>
#include <utility>

namespace tulma {
namespace {

// "word:" at the start: meant as an address, so worth a message when it
// does not read as one. A plain word is no link, nor is a path ("C:\").
bool HasScheme(std::wstring_view text) {
    const auto colon = text.find(L':');
    if (colon == std::wstring_view::npos || colon < 2) return false;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](wchar_t c) { return std::iswalpha(static_cast<std::wint_t>(c)) != 0; });
}

std::wstring_view Trimmed(std::wstring_view text) {
    while (!text.empty() && std::iswspace(static_cast<std::wint_t>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(static_cast<std::wint_t>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The host, with a port of its own: what the user may recognise, nothing
// of the secret path or query.
std::wstring ServerOf(const FeedAddress& address) {
    const int schemePort = address.secure ? 443 : 80;
    return address.port == schemePort ? address.host
                                      : address.host + L":" + std::to_wstring(address.port);
}

} // namespace

CalendarLinkOffer ReadCalendarLink(std::wstring_view argument,
                                   const std::vector<CalendarSubscription>& calendars) {
    using Kind = CalendarLinkOffer::Kind;
    argument = Trimmed(argument);
    // Trimming came first because a leading blank would fail the scheme's letter test. The empty
    // offer's kind is NotALink.
    if (argument.empty() || !HasScheme(argument)) return {};
    const AddressReading reading = ReadFeedAddress(argument);
    if (!reading.address)
        return {Kind::Unreadable,
                texts::Format(texts::kCalendarLinkUnreadable, AddressProblemText(reading.problem)),
                {},
                {}};
    const FeedAddress& address = *reading.address;
    const std::wstring url = address.Url();
    for (const CalendarSubscription& c : calendars) {
        // Both sides go through the same reader and are compared as Url(), not as typed. A kept
        // address that cannot be read matches nothing.
        const AddressReading kept = ReadFeedAddress(c.address);
        if (!kept.address || kept.address->Url() != url) continue;
        const std::wstring name = c.ShownName().empty() ? ServerOf(address) : c.ShownName();
        return {Kind::AlreadySubscribed,
                texts::Format(texts::kCalendarLinkAlreadySubscribed, name),
                {},
                {}};
    }
    CalendarLinkOffer offer{
        Kind::Subscribe, texts::Format(texts::kCalendarLinkQuestion, ServerOf(address)), {}, url};
    if (reading.needsUnencryptedConsent)
        offer.unencryptedQuestion =
            texts::Format(texts::kFeedUnencryptedQuestion, ShortenedAddress(address));
    return offer;
}

std::vector<CalendarSubscription> WithLinkedCalendar(std::vector<CalendarSubscription> calendars,
                                                     const CalendarLinkOffer& offer,
                                                     std::uint64_t random) {
    // An offer of another kind has no address to add, so the list comes back as it was.
    if (offer.kind != CalendarLinkOffer::Kind::Subscribe || offer.address.empty()) return calendars;
    // The ids in use are handed over with `random`, so that the new id can differ from them.
    std::vector<std::wstring> taken;
    for (const CalendarSubscription& c : calendars)
        taken.push_back(c.id);
    CalendarSubscription added;
    added.id = NewSubscriptionId(random, taken);
    added.address = offer.address;
    calendars.push_back(std::move(added));
    return calendars;
}

} // namespace tulma
