// The program's state over an in-memory registry: read once at the load,
// saved once, every observer told of each change in order, and a failed
// save reported.
#include "settings/ProgramState.h"
#include "settings/ReminderStore.h"
#include "support/MemoryHive.h"
#include "support/NoWindow.h"
#include "support/ReversingKeeper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tulma {
namespace {

// Counts the reads and the writes that reach the registry.
struct CountingHive : MemoryHive {
    // The counts cover only calls made through these overrides. The fixture's Put calls do not add
    // to them, which is why SavesOnceAndOnlyWhatWasLoaded can still expect zero writes after the
    // fixture has filled the hive.
    HiveStatus ReadValue(std::wstring_view key, std::wstring_view name, RegValue& out) override {
        ++reads;
        return MemoryHive::ReadValue(key, name, out);
    }
    HiveStatus WriteString(std::wstring_view key, std::wstring_view name,
                           std::wstring_view text) override {
        ++writes;
        return MemoryHive::WriteString(key, name, text);
    }
    HiveStatus WriteDword(std::wstring_view key, std::wstring_view name,
                          std::uint32_t value) override {
        ++writes;
        return MemoryHive::WriteDword(key, name, value);
    }
    int reads = 0, writes = 0;
};

// The two days serve as before and after values: kBirthday is what the fixture stores, kFounding
// is what a test puts in its place. They must stay unequal, or a replaced list could not be told
// from an untouched one.
const OwnDay kBirthday{L"어머니 생신", OwnDayKind::Lunar, 0, 8, 15, false, false};
const OwnDay kFounding{L"창립 기념일", OwnDayKind::Once, 2026, 5, 1, false, true};

// Members are built in declaration order, so hive and window must stand before state, whose
// constructor takes them. The constructor body fills the hive before a test calls Load, so each
// test starts from stored values that are not yet loaded.
struct Fixture {
    CountingHive hive;
    NoWindow window;
    std::vector<std::wstring> reported;
    ProgramState state{hive, window, [this](const std::wstring& m) { reported.push_back(m); }};
    std::vector<std::string> told; // "name:loaded/settings/ownDays" per observer call

    Fixture() {
        // After a load from this value the tests expect showClock to be false, so setting it to
        // true later is a real change that has to be saved.
        hive.Put(kSettingsKey, L"isTimer", RegDword(0));
        hive.Put(kOwnDaysKey, kOwnDaysValue, RegString(EncodeOwnDays({kBirthday})));
        hive.Put(kOwnDaysKey, kReminderTimeValue, RegString(L"07:30"));
        // Both observers append to the same vector, so its order shows who was told first. The
        // call for a load gives "first:LSD-" and then "second:LSD-"; the fourth letter, A, stands
        // for allSettings.
        for (const char* name : {"first", "second"})
            state.Observe([this, name](const StateChange& c) {
                told.push_back(std::string(name) + ":" + (c.loaded ? "L" : "-") +
                               (c.settings ? "S" : "-") + (c.ownDays ? "D" : "-") +
                               (c.allSettings ? "A" : "-"));
            });
    }
};

TEST(ProgramState, LoadsOnceAndTellsEveryObserver) {
    Fixture f;
    EXPECT_FALSE(f.state.Loaded());
    f.state.Load(0, false);
    EXPECT_TRUE(f.state.Loaded());
    EXPECT_FALSE(f.state.Current().showClock);
    EXPECT_EQ(f.state.OwnDays(), std::vector<OwnDay>{kBirthday});
    EXPECT_EQ(f.state.StoredDays().reminderMinute, 7 * 60 + 30);
    EXPECT_EQ(f.told, (std::vector<std::string>{"first:LSD-", "second:LSD-"}));

    // A second load reads nothing and tells no one: what the registry holds
    // now is not what the program shows.
    const int reads = f.hive.reads;
    // Changes the registry behind the program's back. If the second Load read again, OwnDays would
    // become kFounding and the read count would rise.
    f.hive.Put(kOwnDaysKey, kOwnDaysValue, RegString(EncodeOwnDays({kFounding})));
    f.state.Load(0, false);
    EXPECT_EQ(f.hive.reads, reads);
    EXPECT_EQ(f.state.OwnDays(), std::vector<OwnDay>{kBirthday});
    EXPECT_EQ(f.told.size(), 2u);
}

TEST(ProgramState, TellsWhatChanged) {
    struct Case {
        const char* name;
        // A plain function pointer accepts only lambdas without captures, so each change gets its
        // state as the argument and may use only constants of the namespace, such as kFounding.
        void (*change)(ProgramState&);
        const char* told;
    } cases[] = {
        {"a setting", [](ProgramState& s) { s.Set(&UserSettings::showClock, true); }, "-S--"},
        {"the own days", [](ProgramState& s) { s.SetOwnDays({kFounding}); }, "--D-"},
        {"the options' OK",
         [](ProgramState& s) {
             // The last value is the reminder time in minutes after midnight, here 540 for 09:00.
             // Applying the options is the one change in this table that sets allSettings along
             // with both narrower flags.
             s.OptionsApplied({{kFounding}, {}, 9 * 60});
         },
         "-SDA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps one change from altering the state that the next one
        // starts from.
        Fixture f;
        f.state.Load(0, false);
        // Drops the two entries made by the load, so that only the calls caused by the change are
        // compared.
        f.told.clear();
        c.change(f.state);
        EXPECT_EQ(f.told, (std::vector<std::string>{std::string("first:") + c.told,
                                                    std::string("second:") + c.told}));
    }
    Fixture f;
    f.state.Load(0, false);
    // Replacing the days alone must keep the rest of the stored record: the reminder stays at 450
    // minutes (07:30). OptionsApplied below replaces both the days and the time.
    f.state.SetOwnDays({kFounding});
    EXPECT_EQ(f.state.OwnDays(), std::vector<OwnDay>{kFounding});
    EXPECT_EQ(f.state.StoredDays().reminderMinute, 7 * 60 + 30);
    f.state.OptionsApplied({{kBirthday}, {}, 8 * 60});
    EXPECT_EQ(f.state.OwnDays(), std::vector<OwnDay>{kBirthday});
    EXPECT_EQ(f.state.StoredDays().reminderMinute, 8 * 60);
    f.state.Set(&UserSettings::showClock, true);
    EXPECT_TRUE(f.state.Current().showClock);
}

TEST(ProgramState, SavesOnceAndOnlyWhatWasLoaded) {
    Fixture f;
    // Never loaded: the defaults do not overwrite what is stored.
    EXPECT_TRUE(f.state.SaveUnlessSaved());
    // SaveUnlessSaved returns true here although nothing was written: having nothing to save
    // counts as success.
    EXPECT_EQ(f.hive.writes, 0);

    f.state.Load(0, false);
    f.state.Set(&UserSettings::showClock, true);
    EXPECT_TRUE(f.state.SaveUnlessSaved());
    const int writes = f.hive.writes;
    EXPECT_GT(writes, 0);
    {
        // A second state over the same hive shows what really reached the registry, not what the
        // first one holds in memory.
        NoWindow window;
        ProgramState again(f.hive, window, nullptr);
        again.Load(0, false);
        EXPECT_TRUE(again.Current().showClock);
    }
    // Nothing changed since: the end of the session and the close save nothing more.
    EXPECT_TRUE(f.state.SaveUnlessSaved());
    EXPECT_EQ(f.hive.writes, writes);
    // The calendar moved: saved again.
    f.state.NoteLocationChanged();
    EXPECT_TRUE(f.state.SaveUnlessSaved());
    EXPECT_GT(f.hive.writes, writes);
    EXPECT_TRUE(f.reported.empty());
}

TEST(ProgramState, ReportsAFailedSave) {
    Fixture f;
    f.state.Load(0, false);
    f.state.Set(&UserSettings::showClock, true);
    // Set only after the load, so the fixture's values are read normally and the failure strikes
    // the save alone.
    f.hive.FailOpenForWrite(kSettingsKey);
    EXPECT_FALSE(f.state.SaveUnlessSaved());
    ASSERT_EQ(f.reported.size(), 1u);
    EXPECT_FALSE(f.reported.front().empty());
    // What was stored before is whole.
    NoWindow window;
    // Reads the hive back through a new state. The old false must still be there, although the
    // first state holds true in memory.
    ProgramState again(f.hive, window, nullptr);
    again.Load(0, false);
    EXPECT_FALSE(again.Current().showClock);
}

TEST(ProgramState, NamesWhatCouldNotBeReadOnce) {
    Fixture f;
    // February 30 does not exist, so the row cannot become a day. It is not dropped either: it is
    // counted in unread, while OwnDays stays empty.
    f.hive.Put(kOwnDaysKey, kOwnDaysValue,
               RegString(L"TulmaCalendar days 2\nsolar\t02-30\t0\t없는 날\t1\n"));
    f.state.Load(0, false);
    EXPECT_TRUE(f.state.OwnDays().empty());
    EXPECT_EQ(f.state.StoredDays().unread.size(), 1u);
    // Taking the problems also clears them, so the first call returns text and the second returns
    // none.
    EXPECT_FALSE(f.state.TakeStartProblems().empty());
    EXPECT_TRUE(f.state.TakeStartProblems().empty());
}

} // namespace
} // namespace tulma

namespace tulma {
namespace {

// Sets only these three fields and leaves the others at their defaults, so two calls with the same
// arguments compare equal.
CalendarSubscription Subscription(const wchar_t* id, const wchar_t* address) {
    CalendarSubscription c;
    c.id = id;
    c.address = address;
    c.feedName = L"가족";
    return c;
}

// As in Fixture, what state is given must be declared before it; here that includes the keeper,
// passed by address. Adding the bool c.calendars raises toldCalendars by one only for changes that
// concern the calendars.
struct CalendarsFixture {
    MemoryHive hive;
    NoWindow window;
    ReversingKeeper keeper;
    std::vector<std::wstring> reported;
    ProgramState state{hive, window, [this](const std::wstring& m) { reported.push_back(m); },
                       &keeper};
    int toldCalendars = 0;
    CalendarsFixture() {
        state.Observe([this](const StateChange& c) { toldCalendars += c.calendars; });
    }
};

TEST(ProgramStateCalendars, LoadedOnceSavedWhenChangedAndTold) {
    const auto family = Subscription(L"00000000000000A1", L"https://example.com/private-1.ics");
    {
        CalendarsFixture f;
        // Stored before the load and through the same keeper that state uses, so Load has one
        // subscription to find.
        ASSERT_EQ(SaveSubscriptions(f.hive, f.keeper, {family}), HiveStatus::Ok);
        f.state.Load(0, false);
        EXPECT_EQ(f.state.Subscriptions(), std::vector<CalendarSubscription>{family});
        EXPECT_EQ(f.toldCalendars, 1);

        // What a fetch learnt is saved and told; the same again is neither.
        CalendarSubscription renewed = family;
        // The id stays the same while the etag and the address change; the renewed entry replaces
        // the listed one as a whole, as the read back list shows.
        renewed.etag = L"\"v2\"";
        renewed.address = L"https://example.com/moved.ics";
        EXPECT_TRUE(f.state.RenewSubscription(renewed));
        EXPECT_EQ(f.toldCalendars, 2);
        EXPECT_TRUE(f.state.RenewSubscription(renewed));
        EXPECT_EQ(f.toldCalendars, 2);
        EXPECT_EQ(LoadSubscriptions(f.hive, f.keeper).calendars,
                  std::vector<CalendarSubscription>{renewed});

        // An id no longer listed is not brought back by a late answer.
        EXPECT_TRUE(f.state.SetSubscriptions({}));
        EXPECT_EQ(f.toldCalendars, 3);
        // The late answer returns true, since ignoring it is not a failure, and the list stays
        // empty both in memory and in the store.
        EXPECT_TRUE(f.state.RenewSubscription(renewed));
        EXPECT_TRUE(f.state.Subscriptions().empty());
        EXPECT_TRUE(LoadSubscriptions(f.hive, f.keeper).calendars.empty());
        EXPECT_TRUE(f.reported.empty());
    }
    {
        // A refused address is reported and never stored in plain.
        CalendarsFixture f;
        f.state.Load(0, false);
        f.keeper.refuse = true;
        // The call fails, yet the new list stays in memory for this session. Only the stored copy
        // lacks it, so false means "not saved" and not "not applied".
        EXPECT_FALSE(f.state.SetSubscriptions({family}));
        EXPECT_EQ(f.state.Subscriptions(), std::vector<CalendarSubscription>{family});
        EXPECT_EQ(f.reported.size(), 1u);
        // The refusal is lifted before reading back, so it cannot be the reason for the empty
        // list.
        f.keeper.refuse = false;
        EXPECT_TRUE(LoadSubscriptions(f.hive, f.keeper).calendars.empty());
    }
    {
        // Without a keeper there are no subscriptions, and none are written.
        MemoryHive hive;
        NoWindow window;
        ReversingKeeper keeper;
        ASSERT_EQ(SaveSubscriptions(hive, keeper, {family}), HiveStatus::Ok);
        ProgramState state{hive, window, nullptr};
        state.Load(0, false);
        EXPECT_TRUE(state.Subscriptions().empty());
        // Setting an empty list succeeds without a keeper but must not erase the subscription
        // stored above, so the final count stays 1.
        EXPECT_TRUE(state.SetSubscriptions({}));
        EXPECT_EQ(LoadSubscriptions(hive, keeper).calendars.size(), 1u);
    }
}

} // namespace
} // namespace tulma

namespace tulma {
namespace {

// The subscriptions' state lines: worded by whatever fetches the feeds (none
// yet: empty), each fetch's beginning and end told as {feedStatus}, and an
// observer that stopped (a closed dialog) told nothing more while the others
// still are.
TEST(ProgramStateFeedStatus, WordedByTheFetcherAndToldUntilStopped) {
    CalendarsFixture f;
    f.state.Load(0, false);
    EXPECT_EQ(f.state.FeedStatus(L"00000000000000A1"), L"");
    std::vector<std::wstring> asked;
    // The callback gets the id exactly as FeedStatus was given it, and its result comes back
    // unchanged. It refers to the local vector asked, and the test removes it at the end by
    // setting nullptr.
    f.state.SetFeedStatusWording([&](const std::wstring& id) {
        asked.push_back(id);
        return L"line of " + id;
    });
    EXPECT_EQ(f.state.FeedStatus(L"00000000000000A1"), L"line of 00000000000000A1");
    EXPECT_EQ(asked, std::vector<std::wstring>{L"00000000000000A1"});

    int dialogTold = 0, otherTold = 0;
    // Observe returns the id that StopObserving needs. An observer that ends before the state has
    // to keep it.
    const ProgramState::ObserverId dialog =
        f.state.Observe([&](const StateChange& c) { dialogTold += c.feedStatus; });
    f.state.Observe([&](const StateChange& c) {
        otherTold += c.feedStatus;
        EXPECT_FALSE(c.calendars || c.settings || c.ownDays || c.events) << "only the status";
    });
    f.state.FeedStatusChanged();
    f.state.FeedStatusChanged();
    EXPECT_EQ(dialogTold, 2);
    EXPECT_EQ(otherTold, 2);
    // From here the counts part: the third change leaves dialogTold at 2 and takes otherTold to 3.
    f.state.StopObserving(dialog);
    f.state.FeedStatusChanged();
    EXPECT_EQ(dialogTold, 2);
    EXPECT_EQ(otherTold, 3);
    EXPECT_EQ(f.toldCalendars, 1) << "the load only";

    f.state.SetFeedStatusWording(nullptr);
    EXPECT_EQ(f.state.FeedStatus(L"00000000000000A1"), L"");
}

} // namespace
} // namespace tulma
