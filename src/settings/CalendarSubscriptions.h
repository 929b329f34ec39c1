// The user's calendar subscriptions in the registry. Everything but the
// address is one REG_SZ value, as the own days are:
//
// Value "List" of HKEY_CURRENT_USER\Software\TulmaCalendar\Calendars, lines
// separated by LF:
//   TulmaCalendar calendars 1
//   <id><TAB><typed name><TAB><feed's name><TAB>RRGGBB<TAB><days off><TAB><on>
//       <TAB><reminder><TAB><ETag><TAB><Last-Modified>
// id: 16 hex digits, chosen when subscribing; days off and on: 1 or 0;
// reminder: minutes before an event (0, 10, 30, 60 or 1440), - for none;
// text fields escaped as FieldEscape.h says. A line that cannot be read is
// kept and written back as it was.
//
// The address of each is a secret: it is kept by the SecretKeeper (DPAPI)
// and stored only as what that gives back, in the value "Address <id>" of
// the same key ("dpapi:" and base64). A subscription whose address cannot
// be read back (another user's, damaged) stays listed without one, for the
// user to type it again; removing a subscription removes its address.
#pragma once
#include "core/Geometry.h"
#include "settings/RegistryHive.h"
#include "settings/SecretKeeper.h"

#include <optional>
#include <string>
#include <vector>

namespace tulma {

inline constexpr wchar_t kCalendarsKey[] = L"Software\\TulmaCalendar\\Calendars";
inline constexpr wchar_t kCalendarsValue[] = L"List";
inline constexpr int kCalendarsFormat = 1;
inline constexpr int kNoEventReminder = -1;
inline constexpr int kEventReminderLeads[] = {kNoEventReminder, 0, 10, 30, 60, 1440};

struct CalendarSubscription {
    std::wstring id;
    std::wstring address; // empty when it could not be read back
    std::wstring typedName;
    std::wstring feedName; // X-WR-CALNAME, as last fetched
    Colour colour = 0x00D77800;
    bool daysOff = false; // its all-day events are days off
    bool enabled = true;
    int reminder = kNoEventReminder; // minutes before, one of kEventReminderLeads
    std::wstring etag, lastModified; // of the last good copy, for a conditional request
    // What the lists show: the typed name, else the feed's own.
    const std::wstring& ShownName() const { return typedName.empty() ? feedName : typedName; }
    friend bool operator==(const CalendarSubscription&, const CalendarSubscription&) = default;
};

struct SubscriptionsLoad {
    std::vector<CalendarSubscription> calendars;
    std::vector<std::wstring> unreadLines; // written back after the others
    // A registry error reading the list; the list is then empty.
    HiveStatus status = HiveStatus::Ok;
};

SubscriptionsLoad LoadSubscriptions(RegistryHive& hive, SecretKeeper& keeper);

// Each new address first, then the list in one write, then the addresses of
// ids no longer listed go. The first failure stops the save and is returned,
// the stored list whole; an address the keeper refuses is never stored any
// other way (AccessValueFailed). A changed address is a new subscription
// with an id of its own, so a failed save never leaves a listed id with
// another address.
HiveStatus SaveSubscriptions(RegistryHive& hive, SecretKeeper& keeper,
                             const std::vector<CalendarSubscription>& calendars,
                             const std::vector<std::wstring>& unreadLines = {});

// A fresh id: 16 hex digits of `random`, none of `taken`.
std::wstring NewSubscriptionId(std::uint64_t random, const std::vector<std::wstring>& taken);

} // namespace tulma
