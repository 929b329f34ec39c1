// libFuzzer target: any bytes read as a feed and expanded over fifteen
// months, with zones of the feed's own, a resolver and a local zone. Built
// and run by tests/fuzz/run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ical/Expand.h"

namespace {

class OneZoneResolver final : public tulma::ical::ZoneResolver {
  public:
    const tulma::ical::Zone* Find(std::string_view tzid) const override {
        return tzid == "Korea Standard Time" ? &zone_ : nullptr;
    }

  private:
    tulma::ical::FixedOffsetZone zone_{9 * 3600};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tulma::ical;
    const ReadResult r = ReadCalendar({reinterpret_cast<const char*>(data), size});
    if (r.status == ReadStatus::NotICalendar) return 0;
    static const OneZoneResolver resolver;
    static const FixedOffsetZone local(-5 * 3600);
    ExpandOptions options;
    options.windowStart = WallSeconds({2026, 10, 1});
    options.windowEnd = WallSeconds({2028, 1, 1});
    options.zones = &resolver;
    options.localZone = &local;
    const Expansion x = ExpandCalendar(r.calendar, options);
    // No instance ends before it starts.
    for (std::size_t i = 0; i < x.instances.size(); ++i)
        if (x.instances[i].end < x.instances[i].start) __builtin_trap();
    return 0;
}
