// What a start with a link as its argument offers: a webcal:, webcals:,
// https: or http: address handed over by a browser (the program is the
// user's webcal: handler) or forwarded from a second start. The question
// names only the feed's server: the rest of a private feed's address is its
// password. Plain http to another computer asks first, as the options' page
// does; an address already subscribed is said so, never added twice; what
// cannot be read as an address is said so and changes nothing.
#pragma once
#include "settings/CalendarSubscriptions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

struct CalendarLinkOffer {
    enum class Kind {
        NotALink,          // no argument, or a word without a scheme: nothing to ask
        Unreadable,        // `message` says why; nothing changes
        AlreadySubscribed, // `message` names the subscription
        Subscribe,         // ask `message`, after `unencryptedQuestion` when it is not empty
    };
    Kind kind = Kind::NotALink;
    std::wstring message;
    std::wstring unencryptedQuestion;
    std::wstring address; // Subscribe: the address to keep, as it is fetched
};

CalendarLinkOffer ReadCalendarLink(std::wstring_view argument,
                                   const std::vector<CalendarSubscription>& calendars);

// `calendars` with the offer's feed appended under a fresh id (from
// `random`), as the options' page adds one: the feed's own name, the
// default colour, on, no reminder.
std::vector<CalendarSubscription> WithLinkedCalendar(std::vector<CalendarSubscription> calendars,
                                                     const CalendarLinkOffer& offer,
                                                     std::uint64_t random);

} // namespace tulma
