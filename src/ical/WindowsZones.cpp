/*
 * Answers both lookups from one compiled-in table, by binary search on the IANA name and by a full
 * scan on the Windows name.
 */
#include "ical/WindowsZones.h"

#include <algorithm>
#include <iterator>

namespace tulma::ical {
namespace {

struct ZoneName {
    std::string_view iana, windows;
};

// The rows must stay sorted by `iana` in byte order, or the binary search misses names.
constexpr ZoneName kZones[] = {
#include "ical/WindowsZones.inc"
};

} // namespace

std::string_view WindowsZoneOfIana(std::string_view iana) {
    // lower_bound stops at the first name not below the wanted one, hence the equality test after
    // it.
    const auto* found =
        std::lower_bound(std::begin(kZones), std::end(kZones), iana,
                         [](const ZoneName& z, std::string_view name) { return z.iana < name; });
    return found != std::end(kZones) && found->iana == iana ? found->windows : std::string_view{};
}

bool IsWindowsZoneName(std::string_view name) {
    return !name.empty() && std::any_of(std::begin(kZones), std::end(kZones),
                                        [name](const ZoneName& z) { return z.windows == name; });
}

} // namespace tulma::ical
