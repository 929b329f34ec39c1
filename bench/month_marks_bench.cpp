// What falls on the days of one month, as the calendar window computes it
// for every grid it builds: public holidays and own days, half lunar. The
// year changes at every run, so neither the holidays nor the lunar months of
// a year come from a cache.
#include <benchmark/benchmark.h>

#include "lunar/Holidays.h"
#include "lunar/KoreanCalendar.h"
#include "lunar/DayItems.h"

namespace {

std::vector<tulma::OwnDay> OwnDays(int count) {
    std::vector<tulma::OwnDay> days;
    for (int i = 0; i < count; ++i)
        days.push_back({L"기념일", i % 2 ? tulma::OwnDayKind::Lunar : tulma::OwnDayKind::Solar, 0,
                        1 + i % 12, 1 + i % 28, false, i % 3 == 0});
    return days;
}

void BM_ItemsOfMonth(benchmark::State& state) {
    const auto days = OwnDays(static_cast<int>(state.range(0)));
    int year = tulma::HolidaysFirstYear;
    for (auto _ : state) {
        state.PauseTiming();
        tulma::detail::ClearKoreanCalendarCache();
        year = year == tulma::HolidaysLastYear ? tulma::HolidaysFirstYear : year + 1;
        state.ResumeTiming();
        benchmark::DoNotOptimize(tulma::ItemsOfMonth(year, 9, days));
    }
}
BENCHMARK(BM_ItemsOfMonth)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
