// A calendar feed's address as the user typed or a link gave it: webcal:
// is read as https, https is taken, plain http only after the user agreed
// that the address travels unencrypted (a loopback address needs no such
// word). The address of a private feed is its password, so what is shown of
// it is only the scheme and host ("https://calendar.google.com/…").
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tulma {

struct FeedAddress {
    bool secure = true;        // https; http otherwise
    std::wstring host;         // lower-case; an IPv6 address in its brackets
    int port = 443;            // the scheme's own unless given
    std::wstring pathAndQuery; // from the first '/' on, "/" at least; no fragment
    // "https://host[:port]/path?query", as it is fetched.
    std::wstring Url() const;
    // 127.0.0.0/8, [::1] or localhost: never leaves this computer.
    bool IsLoopback() const;
    friend bool operator==(const FeedAddress&, const FeedAddress&) = default;
};

enum class AddressProblem {
    None,
    Empty,
    UnknownScheme, // not webcal:, webcals:, https: or http:
    NoHost,
    BadPort,
    BadCharacter, // a blank or a control character inside the address
};

struct AddressReading {
    std::optional<FeedAddress> address;
    AddressProblem problem = AddressProblem::None;
    // Plain http to another computer: to be fetched only once the user agreed.
    bool needsUnencryptedConsent = false;
};

// Blanks around the address are ignored; the scheme and host in any case.
AddressReading ReadFeedAddress(std::wstring_view typed);

// The scheme and host with "…" for the rest, for lists and messages.
std::wstring ShortenedAddress(const FeedAddress& address);

// Same scheme, host and port: where credentials may be sent again.
bool SameServer(const FeedAddress& a, const FeedAddress& b);

} // namespace tulma
