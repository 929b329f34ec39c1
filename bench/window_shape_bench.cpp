// The platform-free share of a clock tick and a calendar repaint: painting
// into a recording canvas and scanning a drawn-looking image into runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "widget/CalendarLayout.h"
#include "widget/ClockLayout.h"
#include "widget/ColourKeyShape.h"
#include "widget/RegionScan.h"
#include "core/Dpi.h"
#include "support/RecordingCanvas.h"

namespace {

// Glyph-like strokes: short opaque runs separated by black, varying per row.
std::vector<std::uint32_t> StrokeImage(int width, int height) {
    // The width is widened to size_t before the multiplication, so the product is not computed in
    // int. The zero fill is the black background, so the loop writes only strokes.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(width) * height, 0);
    // In row 0 the lit pixels are x = 0-2, 7-9 and so on; in row 1 the 3 * y term moves them to
    // 4-6 and 11-13. Neighbouring rows therefore never have the same runs.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x + 3 * y) % 7 < 3) px[static_cast<std::size_t>(y) * width + x] = 0x80FF80;
    return px;
}

// The image is built once, before the timed loop, so only the scan, the batching and the size
// calculation count. The view borrows the pixels of `px`, which must outlive it.
void BM_ScanClockImage(benchmark::State& state) {
    const auto px = StrokeImage(tulma::kClockWidth, tulma::kClockHeight);
    const tulma::PixelView view{px.data(), tulma::kClockWidth, tulma::kClockHeight,
                                tulma::kClockWidth};
    for (auto _ : state) {
        const auto runs = tulma::ScanOpaqueRuns(view, 0, 0);
        const auto batches = tulma::BatchRegionRuns(runs, 1);
        for (const auto& b : batches)
            benchmark::DoNotOptimize(tulma::RegionDataBytes(b));
    }
}
BENCHMARK(BM_ScanClockImage);

// Uses the same stroke pattern as the clock scan, so the two results differ by picture size and
// not by the kind of content.
void BM_ScanCalendarImage(benchmark::State& state) {
    const auto px = StrokeImage(tulma::kCalendarWidth, tulma::kCalendarHeight);
    const tulma::PixelView view{px.data(), tulma::kCalendarWidth, tulma::kCalendarHeight,
                                tulma::kCalendarWidth};
    for (auto _ : state) {
        const auto runs = tulma::ScanOpaqueRuns(view, 0, 0);
        const auto batches = tulma::BatchRegionRuns(runs, 1);
        for (const auto& b : batches)
            benchmark::DoNotOptimize(tulma::RegionDataBytes(b));
    }
}
BENCHMARK(BM_ScanCalendarImage);

// The platform-free share of a clock tick that changes one digit: where the
// picture changed.
std::vector<std::uint32_t> DigitsImage(int width, int height, int changedDigit) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(width) * height, 0);
    // Each digit takes a 14-pixel cell with its strokes in columns 2 to 11, and the loop condition
    // keeps the last cell inside the width. The changed digit has its diagonals shifted by one: x
    // + y = 6 is lit elsewhere, 5 in that digit. Passing -1 matches no digit.
    for (int digit = 0; digit * 14 + 12 < width; ++digit)
        for (int y = 4; y < height - 4; ++y)
            for (int x = digit * 14 + 2; x < digit * 14 + 12; ++x)
                if ((x + y + (digit == changedDigit ? 1 : 0)) % 3 == 0)
                    px[static_cast<std::size_t>(y) * width + x] = 0xFFFFFF;
    return px;
}

// The two pictures can differ only in digit 9, columns 128 to 137, and only when the width exceeds
// 138; a narrower picture would leave that digit out and make them equal.
void BM_ClockChangedBounds(benchmark::State& state) {
    const auto before = DigitsImage(tulma::kClockWidth, tulma::kClockHeight, -1);
    const auto after = DigitsImage(tulma::kClockWidth, tulma::kClockHeight, 9);
    const tulma::PixelView a{before.data(), tulma::kClockWidth, tulma::kClockHeight,
                             tulma::kClockWidth};
    const tulma::PixelView b{after.data(), tulma::kClockWidth, tulma::kClockHeight,
                             tulma::kClockWidth};
    for (auto _ : state)
        benchmark::DoNotOptimize(tulma::ChangedBounds(a, b));
}
BENCHMARK(BM_ClockChangedBounds);

// The keyed picture of a clock tick that changes one digit, at 96 and 144 dpi.
void BM_ClockColourKey(benchmark::State& state) {
    // The benchmark argument is the dpi. DigitsImage keeps its 14-pixel cells at any size, so a
    // wider picture holds more digits, not larger ones.
    const int width = tulma::ScaleLength(tulma::kClockWidth, static_cast<int>(state.range(0)));
    const int height = tulma::ScaleLength(tulma::kClockHeight, static_cast<int>(state.range(0)));
    const auto before = DigitsImage(width, height, -1);
    const auto after = DigitsImage(width, height, 9);
    std::vector<std::uint32_t> keyed(before.size());
    const tulma::PixelSpan span{keyed.data(), width, height, width};
    // Lives across iterations together with `keyed`, as both do across real ticks.
    tulma::ColourKeyShape shape;
    bool odd = false;
    for (auto _ : state) {
        // `odd` flips before it is tested, so the first pass takes `after`, the next `before`, and
        // no pass repeats the previous picture.
        const auto& drawing = (odd = !odd) ? after : before;
        benchmark::DoNotOptimize(shape.Apply({drawing.data(), width, height, width}, 1, span));
    }
}
BENCHMARK(BM_ClockColourKey)->Arg(96)->Arg(144);

void BM_PaintClockRecorded(benchmark::State& state) {
    const tulma::UserSettings settings = tulma::DefaultSettings();
    for (auto _ : state) {
        // A fresh canvas per pass keeps recorded operations from piling up; its setup and teardown
        // are part of the time.
        tulma::RecordingCanvas canvas;
        tulma::PaintClock(canvas, {21, 34, 56}, settings, L":");
        benchmark::DoNotOptimize(canvas.ops.data());
    }
}
BENCHMARK(BM_PaintClockRecorded);

void BM_PaintCalendarRecorded(benchmark::State& state) {
    const tulma::UserSettings settings = tulma::DefaultSettings();
    const tulma::DayGrid grid = tulma::BuildMonthGrid(2025, 8);
    const tulma::MonthItems marks = tulma::ItemsOfMonth(2025, 8, {});
    // A constant answer keeps the cost of a real lunar conversion out of the measurement.
    const tulma::LunarLookup lunar = [](int, int, int) { return tulma::LunarDay{2025, 6, 21}; };
    for (auto _ : state) {
        tulma::RecordingCanvas canvas;
        tulma::PaintCalendar(canvas, {2025, 8, 14}, {2025, 8, 14}, grid, marks, settings, lunar);
        benchmark::DoNotOptimize(canvas.ops.data());
    }
}
BENCHMARK(BM_PaintCalendarRecorded);

} // namespace
// Defines main, so it must stay outside the unnamed namespace.
BENCHMARK_MAIN();
