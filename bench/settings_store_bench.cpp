// The settings are read on every paint and written by a click; a load and a
// save run once per session.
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

// What one calendar paint asks for: typed fields, no lookup by name.
void BM_ReadsOfOnePaint(benchmark::State& state) {
    tulma::MemoryHive hive;
    StillWindow window;
    tulma::SettingsStore store(hive, window, {});
    for (auto _ : state) {
        const tulma::UserSettings& s = store.Current();
        for (bool b : {s.showCalendar, s.english, s.showLunarLine, s.outline})
            benchmark::DoNotOptimize(b);
        for (tulma::Colour c : {s.yearColour, s.monthColour, s.sundayColour, s.weekdayColour,
                                s.saturdayColour, s.todayColour, s.lunarColour})
            benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_ReadsOfOnePaint);

// A click on the clock or calendar button: one setting written by its table row.
void BM_ToggleOneSetting(benchmark::State& state) {
    tulma::MemoryHive hive;
    StillWindow window;
    tulma::SettingsStore store(hive, window, {});
    for (auto _ : state)
        store.Set(&tulma::UserSettings::showClock, !store.Current().showClock);
}
BENCHMARK(BM_ToggleOneSetting);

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
