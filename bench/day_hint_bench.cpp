// The day hint's lines as a hover builds them, for a day of a year in the
// tabulated Sun's years (Arg 2026) and of one outside them (Arg 2080, where
// the Sun comes from VSOP87): what one hover over a new day costs.
#include <benchmark/benchmark.h>

#include "lunar/DayHint.h"
#include "lunar/DayItems.h"

namespace {

void BM_DayHintLines(benchmark::State& state) {
    const int year = static_cast<int>(state.range(0));
    int day = 1;
    for (auto _ : state) {
        day = day % 28 + 1; // a new day each time, as the pointer moves on
        const tulma::CivilDate date{year, 5, day};
        benchmark::DoNotOptimize(tulma::DayHintLines(date, tulma::ItemsOfDay(date, {})));
    }
}
BENCHMARK(BM_DayHintLines)->Arg(2026)->Arg(2080)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
