// The model engine: one conversion with empty memo tables, and the batch of
// every day 1900-01-01..2050-12-31 in order, as tulma-lunar's batch mode runs.
#include "lunar/ModelEngine.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Dates are drawn before the timed loop, so generating random numbers is not part of the
// measurement.
struct Date {
    int y, m, d;
};

// The fixed seed repeats the same dates from run to run with the same standard library. Days stop
// at 28 because every month has that day.
std::vector<Date> RandomDates(std::size_t n) {
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> year(1900, 2050), month(1, 12), day(1, 28);
    std::vector<Date> dates(n);
    for (Date& d : dates)
        d = {year(rng), month(rng), day(rng)};
    return dates;
}

void BM_SolarToLunarUncached(benchmark::State& state) {
    const std::vector<Date> dates = RandomDates(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tulma::detail::ClearLunarCaches();
        // The index wraps after 4096 dates; a repeated date still starts cold, since the caches
        // were just cleared.
        const Date d = dates[i++ % dates.size()];
        state.ResumeTiming();
        tulma::LunarResult r;
        tulma::SolarToLunar(d.y, d.m, d.d, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SolarToLunarUncached)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The caches are cleared once per pass, not once per day, so later days can use what earlier ones
// left there.
void BM_EveryDay1900To2050(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        tulma::detail::ClearLunarCaches();
        state.ResumeTiming();
        long days = 0;
        for (int y = 1900; y <= 2050; ++y)
            for (int m = 1; m <= 12; ++m) {
                // The length of a month is the distance between two firsts. For December this asks
                // for month 13, so DayOfYear must count on past the year's end.
                const int n = tulma::DayOfYear(y, m + 1, 1) - tulma::DayOfYear(y, m, 1);
                for (int d = 1; d <= n; ++d, ++days) {
                    tulma::LunarResult r;
                    tulma::SolarToLunar(y, m, d, r);
                    benchmark::DoNotOptimize(r);
                }
            }
        state.counters["days"] = static_cast<double>(days);
    }
}
BENCHMARK(BM_EveryDay1900To2050)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
