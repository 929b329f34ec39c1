// The platform-free share of opening the calendar's menu (measuring, the
// strip row by row, the caption) and of a hover redraw once the strip is
// complete, into a canvas that only counts.
#include <benchmark/benchmark.h>

#include <vector>

#include "widget/BarPopupMenu.h"
#include "widget/CalendarMenu.h"

namespace {

// Drawing is turned into a running total: the callbacks add to calls, some of them an argument
// such as x or r.top. The benchmarks hand that total to DoNotOptimize, so the drawing work cannot
// be discarded as unused.
class CountingCanvas : public tulma::BarMenuCanvas {
  public:
    long long calls = 0;
    void DrawStandardItem(const tulma::MenuItem&, const tulma::Rect&, unsigned) override {
        ++calls;
    }
    void FillRect(const tulma::Rect& r, tulma::Colour c) override {
        // A fill at top 40 with an odd colour adds 41, so calls is a mixture of arguments and not
        // a number of calls.
        calls += r.top + static_cast<int>(c & 1);
    }
    tulma::Colour ColourToRGB(tulma::Colour c) override { return c & 0xFFFFFF; }
    void BeginRotatedFont(const tulma::MenuFont&, int) override { ++calls; }
    void EndRotatedFont() override { ++calls; }
    int TextHeight(std::wstring_view) override { return 16; }
    void TextOutClipped(int x, int, const tulma::Rect&, std::wstring_view) override { calls += x; }
    void DrawBitmap(int, int, const tulma::BarBitmap&) override { ++calls; }
};

// Measures each item at 20 pixels (separators 9) and draws them in order.
class CountedMenu : public tulma::BarPopupMenu {
  public:
    CountingCanvas canvas;
    std::vector<tulma::Rect> rects;

  protected:
    // Works in two passes, so the rects are complete before the first item is drawn. Clearing
    // rects first keeps a second Popup from appending to the old layout. With heights of 20, 9 and
    // 20 the tops are 0, 20 and 29.
    int ShowMenu(int, int) override {
        rects.clear();
        int top = 0;
        for (const tulma::MenuItem& item : Items()) {
            int w = 150, h = item.IsLine() ? 9 : 20;
            MeasureBarItem(item, w, h);
            rects.push_back({0, top, w, top + h});
            top += h;
        }
        for (size_t i = 0; i < Items().size(); ++i)
            DrawBarItem(Items()[i], canvas, rects[i], 0);
        return 0;
    }
};

void BM_OpenCalendarMenu(benchmark::State& state) {
    CountedMenu menu;
    tulma::ConfigureCalendarMenu(menu, {1, 2, 3, 4, 5, 6});
    for (auto _ : state) {
        menu.Popup(0, 0);
        benchmark::DoNotOptimize(menu.canvas.calls);
    }
}
BENCHMARK(BM_OpenCalendarMenu);

void BM_HoverRedrawAfterTheStrip(benchmark::State& state) {
    CountedMenu menu;
    tulma::ConfigureCalendarMenu(menu, {1, 2, 3, 4, 5, 6});
    // This untimed opening has to come first: rects is empty until ShowMenu has run, and the loop
    // reads rects[3].
    menu.Popup(0, 0);
    for (auto _ : state) {
        menu.DrawBarItem(menu.Items()[3], menu.canvas, menu.rects[3], tulma::odsSelected);
        benchmark::DoNotOptimize(menu.canvas.calls);
    }
}
BENCHMARK(BM_HoverRedrawAfterTheStrip);

// One iteration draws the whole set of icons, so the reported time is for kMenuIconCount icons
// together.
void BM_DrawMenuIcons(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < tulma::kMenuIconCount; ++i)
            benchmark::DoNotOptimize(tulma::DrawMenuIcon(static_cast<tulma::MenuIcon>(i)));
}
BENCHMARK(BM_DrawMenuIcons);

} // namespace

BENCHMARK_MAIN();
