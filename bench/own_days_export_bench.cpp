// The iCalendar export of many own days, as "내보내기" runs it: 20 years of
// every day, half of them lunar, from a cold cache of lunar years.
#include <benchmark/benchmark.h>

#include "lunar/KoreanCalendar.h"
#include "lunar/OwnDaysICalendar.h"

namespace {

std::vector<tulma::OwnDay> OwnDays(int count) {
    std::vector<tulma::OwnDay> days;
    for (int i = 0; i < count; ++i)
        days.push_back({L"기념일 " + std::to_wstring(i),
                        i % 2 ? tulma::OwnDayKind::Lunar : tulma::OwnDayKind::Solar, 0, 1 + i % 12,
                        1 + i % 28, i % 10 == 1, i % 3 == 0});
    return days;
}

void BM_OwnDaysToICalendar(benchmark::State& state) {
    const auto days = OwnDays(static_cast<int>(state.range(0)));
    const tulma::LocalDateTime now{{2026, 3, 1}, 1, 0, 0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        tulma::detail::ClearKoreanCalendarCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(tulma::OwnDaysToICalendar(days, now.date, now));
    }
}
BENCHMARK(BM_OwnDaysToICalendar)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
