// What falls on the days of one month, as the calendar window computes it
// for every grid it builds: public holidays and own days, half lunar. The
// year changes at every run, so neither the holidays nor the lunar months of
// a year come from a cache. With three subscribed calendars (a busy work
// calendar, a family one, a holiday feed), the months of the expanded window
// in turn, and the expansion itself, done at a feed's answer and at the
// month's turn.
#include <benchmark/benchmark.h>

#include "busy_feed.h"
#include "feeds/EventDays.h"
#include "ical/Calendar.h"
#include "lunar/Holidays.h"
#include "lunar/KoreanCalendar.h"
#include "lunar/DayItems.h"

#include <malloc.h>

#include <algorithm>
#include <memory>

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

// Sizes as such calendars are: 5,000 events (ten years of a busy
// calendar), 1,000 and 300.
std::vector<tulma::SubscribedCalendar> ThreeCalendars() {
    std::vector<tulma::SubscribedCalendar> calendars;
    const struct {
        int events;
        unsigned seed;
        int lead;
    } sizes[] = {{5000, 12345, 10}, {1000, 777, 30}, {300, 4242, tulma::kNoEventLead}};
    for (const auto& size : sizes) {
        tulma::ical::ReadResult r =
            tulma::ical::ReadCalendar(tulma::bench::BusyFeed(size.events, size.seed));
        calendars.push_back({std::make_shared<const tulma::ical::Calendar>(std::move(r.calendar)),
                             0x0000FF, size.lead == tulma::kNoEventLead, size.lead});
    }
    return calendars;
}

const tulma::ical::FixedOffsetZone kSeoul(9 * 3600);
constexpr tulma::CivilDate kToday{2027, 1, 15};

tulma::EventDays ExpandAround(const std::vector<tulma::SubscribedCalendar>& calendars,
                              const tulma::CivilDate& today) {
    const auto [first, last] = tulma::EventDays::WindowAround(today);
    return tulma::EventDays(calendars, first, last, kSeoul, nullptr,
                            tulma::EventDays::ReminderDaysAround(today));
}

void BM_ItemsOfMonthWithThreeCalendars(benchmark::State& state) {
    const auto days = OwnDays(10);
    const tulma::EventDays events = ExpandAround(ThreeCalendars(), kToday);
    int step = 0, items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tulma::detail::ClearKoreanCalendarCache();
        // Each of the window's 25 months in turn.
        const int month = (kToday.year * 12 + kToday.month - 1 - 12) + step;
        step = (step + 1) % 25;
        state.ResumeTiming();
        tulma::MonthItems marks = tulma::ItemsOfMonth(month / 12, month % 12 + 1, days);
        events.AddTo(marks);
        benchmark::DoNotOptimize(marks);
        state.PauseTiming();
        for (int d = 1; d <= 31; ++d)
            items = std::max(
                items, static_cast<int>(marks.Of({month / 12, month % 12 + 1, d}).items.size()));
        state.ResumeTiming();
    }
    state.counters["most_items_a_day"] = items;
}
BENCHMARK(BM_ItemsOfMonthWithThreeCalendars)->Unit(benchmark::kMicrosecond);

void BM_ExpandThreeCalendarsAroundToday(benchmark::State& state) {
    const auto calendars = ThreeCalendars();
    std::size_t dayItems = 0, reminding = 0, daysHeld = 0;
    for (auto _ : state) {
        const tulma::EventDays events = ExpandAround(calendars, kToday);
        reminding = events.Reminding().size();
        dayItems = 0;
        daysHeld = 0;
        for (tulma::CivilDate d = tulma::EventDays::WindowAround(kToday).first;
             d <= tulma::EventDays::WindowAround(kToday).second; d = tulma::AddDays(d, 1)) {
            dayItems += events.Of(d).size();
            daysHeld += !events.Of(d).empty();
        }
        benchmark::DoNotOptimize(dayItems);
    }
    // The heap the expanded window holds (glibc's count), the feeds aside.
    const std::size_t before = mallinfo2().uordblks;
    const tulma::EventDays held = ExpandAround(calendars, kToday);
    state.counters["window_heap_MB"] =
        static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
    benchmark::DoNotOptimize(held);
    state.counters["day_items"] = static_cast<double>(dayItems);
    state.counters["days_held"] = static_cast<double>(daysHeld);
    state.counters["reminding"] = static_cast<double>(reminding);
}
BENCHMARK(BM_ExpandThreeCalendarsAroundToday)->Unit(benchmark::kMillisecond);

// What the reminders do with them at each plan (an expansion, the timer, a
// clock change): the due ones and the next moment.
void BM_PlanRemindersOfThreeCalendars(benchmark::State& state) {
    const tulma::EventDays events = ExpandAround(ThreeCalendars(), kToday);
    const auto wallToUtc = [](const tulma::CivilDate& d, int minute) {
        return tulma::ical::WallToUtc(kSeoul, tulma::ical::WallSeconds(d, minute * 60));
    };
    const tulma::FeedSeconds now = wallToUtc(kToday, 12 * 60);
    std::size_t due = 0;
    for (auto _ : state) {
        const tulma::EventReminderPlan plan =
            tulma::PlanEventReminders(events.Reminding(), now, 9 * 60, wallToUtc, {});
        due = plan.due.size();
        benchmark::DoNotOptimize(plan.next);
    }
    state.counters["occurrences"] = static_cast<double>(events.Reminding().size());
    state.counters["due"] = static_cast<double>(due);
}
BENCHMARK(BM_PlanRemindersOfThreeCalendars)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
