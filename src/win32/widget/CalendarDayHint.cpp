#include "win32/widget/CalendarDayHint.h"

#include <utility>

namespace tulma {

namespace {

// The calendar's own timer ids; its other timers take others.
constexpr UINT_PTR kShowTimer = 1, kWatchTimer = 2;
// How often the pointer is looked for while it is over a day: between the
// digits the window's shape lets it through to the desktop, so no mouse
// message tells when it leaves the day.
constexpr UINT kWatchMs = 100;
// A hint opened by a reminder stays this long before the watch looks for
// the pointer.
constexpr UINT kShownAtMs = 8000;

} // namespace

CalendarDayHint::CalendarDayHint(DayAt dayAt, LinesOf linesOf)
    : dayAt_(std::move(dayAt)), linesOf_(std::move(linesOf)) {}

void CalendarDayHint::ShowHint(const CivilDate& day, POINT screen, int dpi) {
    std::wstring text;
    std::vector<std::optional<Colour>> marks;
    for (DayHintLine& line : linesOf_(day)) {
        if (!marks.empty()) text += L'\n';
        text += line.text;
        marks.push_back(line.mark);
    }
    hint_.Show(window_, text, screen, dpi, std::move(marks));
}

void CalendarDayHint::PointerAt(POINT client) {
    const std::optional<CivilDate> day = dayAt_(client);
    if (day == day_) return;
    const bool wasShown = hint_.Shown();
    Forget();
    if (!day) return;
    day_ = day;
    // From one day to the next the hint follows sooner, as tooltips reshow.
    const UINT delay = GetDoubleClickTime() / (wasShown ? 5 : 1);
    SetTimer(window_, kShowTimer, delay, nullptr);
    SetTimer(window_, kWatchTimer, kWatchMs, nullptr);
}

void CalendarDayHint::ShowAt(const CivilDate& day, POINT screen, int dpi) {
    Forget();
    day_ = day;
    ShowHint(day, screen, dpi);
    SetTimer(window_, kWatchTimer, kShownAtMs, nullptr);
}

bool CalendarDayHint::OnTimer(UINT_PTR timer, int dpi) {
    if (timer != kShowTimer && timer != kWatchTimer) return false;
    POINT pointer{};
    GetCursorPos(&pointer);
    if (timer == kShowTimer) {
        KillTimer(window_, kShowTimer);
        if (day_) ShowHint(*day_, pointer, dpi);
        return true;
    }
    ScreenToClient(window_, &pointer);
    PointerAt(pointer);
    return true;
}

void CalendarDayHint::Forget() {
    hint_.Hide();
    day_.reset();
    if (!window_ || !IsWindow(window_)) return;
    KillTimer(window_, kShowTimer);
    KillTimer(window_, kWatchTimer);
}

} // namespace tulma
