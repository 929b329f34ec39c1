// The calendar subscriptions in the registry: read back as saved, the
// address kept only by the secret keeper, damaged lines and addresses kept
// or named, and a refused or failed save leaving the stored list whole.
#include "settings/CalendarSubscriptions.h"
#include "support/MemoryHive.h"
#include "support/ReversingKeeper.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tulma {
namespace {

// Reads a stored string back from its raw bytes, low byte first: 0x41 0x00 becomes 'A'. A missing
// value gives "(missing)", so it cannot be confused with an empty one. An odd last byte is ignored
// and closing zeros are removed, so expected texts need no terminator.
std::wstring Stored(const MemoryHive& hive, std::wstring_view name) {
    const auto v = hive.Get(kCalendarsKey, name);
    if (!v) return L"(missing)";
    std::wstring text;
    for (std::size_t i = 0; i + 1 < v->data.size(); i += 2)
        text += static_cast<wchar_t>(v->data[i] | v->data[i + 1] << 8);
    while (!text.empty() && text.back() == 0)
        text.pop_back();
    return text;
}

// Two entries that differ in nearly each stored field: one has only a feed name, a reminder and
// both cache headers, the other a typed name, days off, and is disabled. The ids are fixed so that
// the tests can name the address values.
std::vector<CalendarSubscription> TwoCalendars() {
    CalendarSubscription google;
    google.id = L"00000000000000A1";
    google.address = L"https://calendar.google.com/calendar/ical/me/private-0123abcd/basic.ics";
    // The tab separates fields in the stored line and the backslash starts an escape, so this name
    // is lost unless both are escaped.
    google.feedName = L"가족\t일정\\";
    google.colour = 0x00336699; // 0x00BBGGRR
    google.reminder = 10;
    google.etag = L"\"v1-42\"";
    google.lastModified = L"Sat, 02 Jan 2027 10:00:00 GMT";
    CalendarSubscription holidays;
    holidays.id = L"00000000000000B2";
    holidays.address = L"webcal://example.com/holidays.ics";
    holidays.typedName = L"공휴일";
    holidays.feedName = L"South Korea";
    holidays.daysOff = true;
    holidays.enabled = false;
    return {google, holidays};
}

TEST(CalendarSubscriptions, ReadBackAsSavedWithTheAddressKeptApart) {
    MemoryHive hive;
    ReversingKeeper keeper;
    const auto calendars = TwoCalendars();
    ASSERT_EQ(SaveSubscriptions(hive, keeper, calendars), HiveStatus::Ok);

    // A header line, then one line of nine tab-separated fields per calendar, with "-" for no
    // reminder. The colour is written as RRGGBB: 0x00336699 has blue 33, green 66 and red 99,
    // giving 996633. The second calendar sets no colour and shows the default, 0078D7.
    EXPECT_EQ(Stored(hive, kCalendarsValue),
              L"TulmaCalendar calendars 1\n"
              L"00000000000000A1\t\t가족\\t일정\\\\\t996633\t0\t1\t10\t\"v1-42\"\t"
              L"Sat, 02 Jan 2027 10:00:00 GMT\n"
              L"00000000000000B2\t공휴일\tSouth Korea\t0078D7\t1\t0\t-\t\t");
    for (const auto& c : calendars) {
        const std::wstring address = Stored(hive, L"Address " + c.id);
        // rfind with position 0 matches only at the start, so this asks for the prefix.
        EXPECT_EQ(address.rfind(L"dpapi:", 0), 0u) << address;
        // Neither the address nor any part of its secret path is in the registry.
        for (const auto* entry : {hive.Values(kCalendarsKey)})
            for (const auto& e : *entry) {
                const std::wstring text = Stored(hive, e.name);
                EXPECT_EQ(text.find(L"private-0123abcd"), std::wstring::npos) << e.name;
                EXPECT_EQ(text.find(L"holidays.ics"), std::wstring::npos) << e.name;
            }
    }
    const SubscriptionsLoad load = LoadSubscriptions(hive, keeper);
    EXPECT_EQ(load.status, HiveStatus::Ok);
    // Compares whole entries, addresses included, so the keeper must have given back exactly what
    // it was handed.
    EXPECT_EQ(load.calendars, calendars);
    EXPECT_TRUE(load.unreadLines.empty());
    EXPECT_EQ(load.calendars[0].ShownName(), L"가족\t일정\\");
    // A typed name wins over the feed's own name; the first calendar has none and falls back to
    // the feed's.
    EXPECT_EQ(load.calendars[1].ShownName(), L"공휴일");
}

// A missing value is the normal state before the first save and must not be reported as an error.
TEST(CalendarSubscriptions, NothingStoredIsAnEmptyList) {
    MemoryHive hive;
    ReversingKeeper keeper;
    const SubscriptionsLoad load = LoadSubscriptions(hive, keeper);
    EXPECT_EQ(load.status, HiveStatus::Ok);
    EXPECT_TRUE(load.calendars.empty());
}

TEST(CalendarSubscriptions, DamagedLinesAreKeptAndWrittenBack) {
    MemoryHive hive;
    ReversingKeeper keeper;
    const std::wstring good = L"00000000000000A1\t\tWork\t112233\t0\t1\t-\t\t";
    // Each of these but the last departs from the good line in a single field or in the number of
    // fields, so each rule of the reader is tested alone.
    const std::wstring damaged[] = {
        L"00000000000000a1\t\tWork\t112233\t0\t1\t-\t\t",  // lower-case id
        L"00000000000000A2\t\tWork\t11223\t0\t1\t-\t\t",   // short colour
        L"00000000000000A3\t\tWork\t112233\t2\t1\t-\t\t",  // days off not 0/1
        L"00000000000000A4\t\tWork\t112233\t0\t1\t15\t\t", // no such lead
        L"00000000000000A5\t\tWork\t112233\t0\t1\t-\t\t\textra",
        L"00000000000000A6\t\tBad \\q escape\t112233\t0\t1\t-\t\t",
        L"not a line",
    };
    // The good line comes first because a save writes the readable calendars before the unread
    // lines; only in this order can the list at the end equal the one put in.
    std::wstring list = L"TulmaCalendar calendars 1\n" + good;
    for (const auto& d : damaged)
        list += L"\n" + d;
    hive.Put(kCalendarsKey, kCalendarsValue, RegString(list));

    SubscriptionsLoad load = LoadSubscriptions(hive, keeper);
    ASSERT_EQ(load.calendars.size(), 1u);
    EXPECT_EQ(load.calendars[0].feedName, L"Work");
    EXPECT_EQ(load.calendars[0].address, L""); // no address stored: to be typed again
    ASSERT_EQ(load.unreadLines.size(), std::size(damaged));
    for (std::size_t i = 0; i < std::size(damaged); ++i)
        EXPECT_EQ(load.unreadLines[i], damaged[i]);

    // Saved twice, the damaged lines stay exactly as they were, unread.
    for (int round = 0; round < 2; ++round) {
        // The unread lines survive because the caller hands them back with each save. The second
        // round shows that writing them does not alter or multiply them.
        ASSERT_EQ(SaveSubscriptions(hive, keeper, load.calendars, load.unreadLines),
                  HiveStatus::Ok);
        load = LoadSubscriptions(hive, keeper);
        EXPECT_EQ(load.calendars.size(), 1u);
        EXPECT_EQ(load.unreadLines.size(), std::size(damaged));
    }
    EXPECT_EQ(Stored(hive, kCalendarsValue), list);
}

TEST(CalendarSubscriptions, AListOfAnotherFormatIsKeptWhole) {
    MemoryHive hive;
    ReversingKeeper keeper;
    const std::wstring list = L"TulmaCalendar calendars 2\n00000000000000A1\tnew\tfields";
    hive.Put(kCalendarsKey, kCalendarsValue, RegString(list));
    const SubscriptionsLoad load = LoadSubscriptions(hive, keeper);
    EXPECT_TRUE(load.calendars.empty());
    // The header counts as an unread line as well, so one header and one entry make two.
    EXPECT_EQ(load.unreadLines.size(), 2u);
}

TEST(CalendarSubscriptions, AnAddressThatCannotBeReadBackIsAskedForAgain) {
    MemoryHive hive;
    ReversingKeeper keeper;
    auto calendars = TwoCalendars();
    ASSERT_EQ(SaveSubscriptions(hive, keeper, calendars), HiveStatus::Ok);
    // Another user's blob, damaged base64, and a value in plain text.
    hive.Put(kCalendarsKey, L"Address 00000000000000A1", RegString(L"dpapi:AAAAAAAA"));
    // The first value is valid base64 that the keeper cannot open, this one is not base64 at all.
    // In both cases the calendar stays listed and only its address comes back empty.
    hive.Put(kCalendarsKey, L"Address 00000000000000B2", RegString(L"dpapi:%%%"));
    SubscriptionsLoad load = LoadSubscriptions(hive, keeper);
    ASSERT_EQ(load.calendars.size(), 2u);
    EXPECT_EQ(load.calendars[0].address, L"");
    EXPECT_EQ(load.calendars[1].address, L"");
    hive.Put(kCalendarsKey, L"Address 00000000000000A1", RegString(L"https://example.com/x"));
    // Without the "dpapi:" prefix the value is not taken as an address, even though it reads as
    // one.
    EXPECT_EQ(LoadSubscriptions(hive, keeper).calendars[0].address, L"");

    // A save without the address leaves what is stored for a later start.
    ASSERT_EQ(SaveSubscriptions(hive, keeper, load.calendars), HiveStatus::Ok);
    // load was read before the plain text was put in, and its addresses are empty. An empty
    // address must neither overwrite nor delete the stored value.
    EXPECT_EQ(Stored(hive, L"Address 00000000000000A1"), L"https://example.com/x");
}

TEST(CalendarSubscriptions, RemovingOneRemovesItsAddress) {
    MemoryHive hive;
    ReversingKeeper keeper;
    auto calendars = TwoCalendars();
    ASSERT_EQ(SaveSubscriptions(hive, keeper, calendars), HiveStatus::Ok);
    calendars.erase(calendars.begin());
    // Address values of ids no longer in the list are deleted by the save itself; the caller only
    // leaves the calendar out.
    ASSERT_EQ(SaveSubscriptions(hive, keeper, calendars), HiveStatus::Ok);
    EXPECT_EQ(Stored(hive, L"Address 00000000000000A1"), L"(missing)");
    EXPECT_NE(Stored(hive, L"Address 00000000000000B2"), L"(missing)");
    EXPECT_EQ(LoadSubscriptions(hive, keeper).calendars, calendars);
}

TEST(CalendarSubscriptions, ARefusedOrFailedSaveKeepsTheStoredList) {
    MemoryHive hive;
    ReversingKeeper keeper;
    const auto before = TwoCalendars();
    ASSERT_EQ(SaveSubscriptions(hive, keeper, before), HiveStatus::Ok);
    const std::wstring stored = Stored(hive, kCalendarsValue);
    std::vector<std::pair<std::wstring, std::wstring>> addresses;
    for (const auto& c : before)
        addresses.emplace_back(c.id, Stored(hive, L"Address " + c.id));
    // The new list renames one calendar and replaces the other's id. A save that stopped halfway
    // would show either as a changed list or as a missing address.
    auto changed = before;
    changed[0].feedName = L"Changed";
    CalendarSubscription moved = changed[1]; // a changed address is a new id
    moved.id = L"00000000000000C3";
    moved.address = L"https://example.com/changed.ics";
    changed[1] = moved;

    keeper.refuse = true; // the address is never stored any other way
    EXPECT_EQ(SaveSubscriptions(hive, keeper, changed), HiveStatus::AccessValueFailed);
    EXPECT_EQ(Stored(hive, kCalendarsValue), stored);
    // The comma expression first lets the keeper work again and then passes that same keeper on.
    EXPECT_EQ(LoadSubscriptions(hive, (keeper.refuse = false, keeper)).calendars, before);

    // Now the keeper works but the list value fails. The address of the dropped id B2 may go only
    // after the new list is stored; deleted earlier, the old list would still name a calendar
    // whose address is gone.
    hive.FailValue(kCalendarsKey, kCalendarsValue);
    EXPECT_NE(SaveSubscriptions(hive, keeper, changed), HiveStatus::Ok);
    EXPECT_EQ(Stored(hive, kCalendarsValue), stored);
    // Every listed id still has its own address.
    for (const auto& [id, address] : addresses)
        EXPECT_EQ(Stored(hive, L"Address " + id), address) << id;
}

TEST(CalendarSubscriptions, NewIdsAreFreshHexadecimal) {
    const std::wstring first = NewSubscriptionId(0xABCDEF0123456789ULL, {});
    EXPECT_EQ(first, L"ABCDEF0123456789");
    // The same number with its id already taken must lead to another id, so uniqueness does not
    // rest on the random number.
    const std::wstring second = NewSubscriptionId(0xABCDEF0123456789ULL, {first});
    EXPECT_NE(second, first);
    EXPECT_EQ(second.size(), 16u);
    // Upper case is required, not just preferred: a line with a lower-case id is treated as
    // damaged when the list is read.
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F');
    }));
}

} // namespace
} // namespace tulma
