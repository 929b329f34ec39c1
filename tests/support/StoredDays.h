// The own days a registry holds, as the program's state would load them,
// for a test that opens the options over that registry.
#pragma once
#include "settings/OwnDaysStore.h"
#include "settings/ProgramState.h"
#include "settings/ReminderStore.h"

namespace tulma::test {

inline StoredOwnDays StoredDaysIn(RegistryHive& hive) {
    OwnDaysLoad load = LoadOwnDays(hive);
    return {std::move(load.days), std::move(load.unreadLines), LoadReminderTime(hive)};
}

} // namespace tulma::test
