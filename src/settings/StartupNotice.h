// What a start could not read, named to the user once. Each damaged thing
// (a setting's stored value, an own-day entry, a fault of the whole list)
// leaves a fingerprint in the settings key when it is named; a later start
// names only what has no fingerprint there yet, so the same damage does not
// bring the box back at every start while it waits in the list to be
// removed. A registry error is named every time.
//
// Value "UnreadReported" (REG_SZ) of HKEY_CURRENT_USER\Software\TulmaCalendar:
// the fingerprints of what the last start found, 16 hexadecimal digits each
// (FNV-1a, 64 bits), one a line. Deleting it names everything once more.
#pragma once
#include "settings/OwnDaysStore.h"
#include "settings/RegistryHive.h"

#include <string>
#include <vector>

namespace tulma {

inline constexpr wchar_t kReportedDamageValue[] = L"UnreadReported";

// The start-up box's text for what no earlier start named: the settings
// among `unreadSettings` (registry names, read again from `hive` for their
// stored value) and the problems of `ownDays`; empty when there is none.
// Remembers what was found this time in `hive`, and forgets what is gone.
std::wstring StartupNotice(RegistryHive& hive, const std::vector<std::wstring>& unreadSettings,
                           const OwnDaysLoad& ownDays);

} // namespace tulma
