// A busy calendar's feed (busy_feed.h): 5,000 events over ten years, read
// and expanded for the fifteen months the program can show around a day.
#include <benchmark/benchmark.h>

#include <string>

#include "busy_feed.h"
#include "ical/Expand.h"

namespace {

using namespace tulma::ical;
using tulma::bench::BusyFeed;

// The end is exclusive: October 2026 up to the first moment of 2028 is 3 + 12 months. The bounds
// are fixed rather than taken from the clock, so runs on different days expand the same window.
ExpandOptions FifteenMonths() {
    ExpandOptions options;
    options.windowStart = WallSeconds({2026, 10, 1});
    options.windowEnd = WallSeconds({2028, 1, 1});
    return options;
}

// The feed is built once, outside the timing. The parsed calendar and its expansion are made and
// destroyed within each turn, so freeing them is part of the measured time.
void BM_ReadAndExpandBusyFeed(benchmark::State& state) {
    const std::string feed = BusyFeed(static_cast<int>(state.range(0)));
    const ExpandOptions options = FifteenMonths();
    std::size_t instances = 0;
    for (auto _ : state) {
        const ReadResult r = ReadCalendar(feed);
        const Expansion x = ExpandCalendar(r.calendar, options);
        instances = x.instances.size();
        benchmark::DoNotOptimize(instances);
    }
    state.counters["instances"] = static_cast<double>(instances);
    state.counters["feed_KB"] = static_cast<double>(feed.size()) / 1024.0;
}
BENCHMARK(BM_ReadAndExpandBusyFeed)->Arg(5000)->Unit(benchmark::kMillisecond);

// Reading alone, on the same 5,000 events and default seed as the combined benchmark, so the two
// times can be compared.
void BM_ReadBusyFeed(benchmark::State& state) {
    const std::string feed = BusyFeed(5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCalendar(feed).calendar.events.size());
}
BENCHMARK(BM_ReadBusyFeed)->Unit(benchmark::kMillisecond);

// Expansion alone: the calendar is parsed once before the loop and only read by each turn.
void BM_ExpandBusyFeed(benchmark::State& state) {
    const ReadResult r = ReadCalendar(BusyFeed(5000));
    const ExpandOptions options = FifteenMonths();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpandCalendar(r.calendar, options).instances.size());
}
BENCHMARK(BM_ExpandBusyFeed)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
