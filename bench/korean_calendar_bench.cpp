// The precise Korean calendar: a batch over every day of 1900..2050 in
// order, starting from an empty cache, one conversion with nothing cached,
// and the solar terms of a year.
#include <benchmark/benchmark.h>

#include <array>

#include "lunar/KoreanCalendar.h"

namespace {

const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

void BM_EveryDay1900To2050(benchmark::State& state) {
    for (auto _ : state) {
        tulma::detail::ClearKoreanCalendarCache();
        long long days = 0;
        long long sum = 0;
        for (int y = 1900; y <= 2050; ++y) {
            const bool leapYear = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
            for (int m = 1; m <= 12; ++m) {
                const int n = kMonthDays[m - 1] + (m == 2 && leapYear ? 1 : 0);
                for (int d = 1; d <= n; ++d) {
                    tulma::LunarDate l;
                    tulma::SolarToLunarPrecise(y, m, d, l);
                    sum += l.day;
                    ++days;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
        state.counters["days"] = static_cast<double>(days);
    }
}
BENCHMARK(BM_EveryDay1900To2050)->Unit(benchmark::kMillisecond);

// One conversion, the cache emptied before each (outside the timing); the
// dates walk through the supported years so that no two share a year. A date
// in late December lies past the start of month 11 and needs two years' data.
void BM_OneDayEmptyCache(benchmark::State& state) {
    int year = tulma::PreciseFirstYear;
    for (auto _ : state) {
        state.PauseTiming();
        tulma::detail::ClearKoreanCalendarCache();
        year = year == tulma::PreciseLastYear ? tulma::PreciseFirstYear : year + 1;
        state.ResumeTiming();
        tulma::LunarDate l;
        tulma::SolarToLunarPrecise(year, static_cast<int>(state.range(0)), 28, l);
        benchmark::DoNotOptimize(l);
    }
}
BENCHMARK(BM_OneDayEmptyCache)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);

// The 24 solar terms of one year (what the hint and `--terms` ask for): in
// the years of the tabulated Sun (Arg 1) and outside them, from VSOP87 (Arg 0).
void BM_SolarTermsOfYear(benchmark::State& state) {
    const int first = state.range(0) ? 1950 : 2100;
    int year = first;
    for (auto _ : state) {
        year = year == first + 99 ? first : year + 1;
        std::array<tulma::SolarTerm, 24> terms;
        tulma::SolarTermsOfYear(year, terms);
        benchmark::DoNotOptimize(terms);
    }
}
BENCHMARK(BM_SolarTermsOfYear)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
