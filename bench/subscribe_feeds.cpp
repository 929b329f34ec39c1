// Subscribes the program of this Wine prefix to the feeds named on the
// command line, as the options' 일정 page would (the list in the registry,
// each address through DPAPI), for bench/idle-cpu.
//
//   bench_subscribe_feeds.exe ADDRESS...
#include "settings/CalendarSubscriptions.h"
#include "win32/base/DpapiSecretKeeper.h"
#include "win32/base/WinRegistryHive.h"

#include <windows.h>

#include <cstdio>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    using namespace tulma;
    const Colour colours[] = {0x00D77800, 0x000000FF, 0x0000A000};
    std::vector<CalendarSubscription> calendars;
    std::vector<std::wstring> ids;
    for (int i = 1; i < argc; ++i) {
        CalendarSubscription c;
        c.id = NewSubscriptionId(0x5EED0000ull + static_cast<unsigned>(i), ids);
        ids.push_back(c.id);
        c.address = argv[i];
        c.colour = colours[(i - 1) % 3];
        c.reminder = 10;
        calendars.push_back(c);
    }
    WinRegistryHive hive;
    DpapiSecretKeeper keeper;
    if (SaveSubscriptions(hive, keeper, calendars) != HiveStatus::Ok) {
        std::fprintf(stderr, "subscribe_feeds: the subscriptions could not be saved\n");
        return 1;
    }
    return 0;
}
