// The settings are read by name on every paint; a load and a save run once
// per session.
#include "support/MemoryHive.h"
#include "settings/SettingsStore.h"

#include <benchmark/benchmark.h>

namespace {

struct StillWindow : tulma::WindowPort {
    tulma::WindowPlacement GetPlacement() override {
        return {0, 1, -1, -1, -1, -1, {10, 20, 160, 220}};
    }
    void SetPlacement(const tulma::WindowPlacement&) override {}
    bool IsVisible() override { return false; }
    tulma::ScreenRect Bounds() override { return {10, 20, 160, 220}; }
    int ScreenWidth() override { return 1920; }
    int ScreenHeight() override { return 1080; }
    int PixelsPerInch() override { return 96; }
    std::vector<tulma::ScreenRect> WorkAreas() override { return {{0, 0, 1920, 1040}}; }
};

// What one calendar paint asks for.
void BM_ReadsOfOnePaint(benchmark::State& state) {
    tulma::MemoryHive hive;
    StillWindow window;
    tulma::SettingsStore store(hive, window, {});
    const wchar_t* names[] = {L"isCalendar", L"isEnglish", L"isLunar", L"isShadow",
                              L"colYear",    L"colMonth",  L"colSun",  L"colMon",
                              L"colSat",     L"colToday",  L"colLunar"};
    for (auto _ : state)
        for (const wchar_t* n : names)
            benchmark::DoNotOptimize(store.GetStoredValue(n));
}
BENCHMARK(BM_ReadsOfOnePaint);

void BM_SaveThenRestore(benchmark::State& state) {
    tulma::MemoryHive hive;
    StillWindow window;
    tulma::SettingsStore store(hive, window, {});
    for (auto _ : state) {
        store.SaveSettings();
        benchmark::DoNotOptimize(store.RestoreSettings());
    }
}
BENCHMARK(BM_SaveThenRestore);

} // namespace

BENCHMARK_MAIN();
