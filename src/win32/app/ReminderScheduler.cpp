#include "win32/app/ReminderScheduler.h"

#include "ical/TimeZones.h"
#include "ical/Values.h"
#include "settings/ReminderStore.h"
#include "win32/app/SystemZones.h"

#include <algorithm>

namespace tulma {
namespace {

constexpr UINT_PTR kPlanTimer = 1;
// SetTimer's longest wait is about 24.8 days; a farther reminder is aimed
// at in steps.
constexpr std::int64_t kLongestWaitMs = 24LL * 24 * 60 * 60 * 1000;

// The events' planner counts in UTC, the own days' on the local clock.
FeedSeconds ToUtc(const ical::Zone& zone, const LocalDateTime& t) {
    return ical::WallToUtc(zone,
                           ical::WallSeconds(t.date, (t.hour * 60 + t.minute) * 60 + t.second));
}

LocalDateTime ToLocal(const ical::Zone& zone, FeedSeconds utc) {
    const ical::Seconds wall = ical::UtcToWall(zone, utc);
    const int second = ical::SecondOfDay(wall);
    return {ical::DateOfWall(wall), second / 3600, second / 60 % 60, second % 60, 0};
}

} // namespace

ReminderScheduler::ReminderScheduler(RegistryHive& hive, ReminderNotifier& notifier,
                                     std::function<LocalDateTime()> now, UINT noticeGapMs)
    : hive_(hive), notifier_(notifier), now_(std::move(now)), noticeGapMs_(noticeGapMs) {
    // A top-level window, hidden: broadcasts such as WM_TIMECHANGE and
    // WM_POWERBROADCAST do not reach a message-only one.
    CreateOwnWindow({kClassName}, WS_EX_TOOLWINDOW, L"", WS_POPUP, 0, 0, 0, 0, nullptr);
}

ReminderScheduler::~ReminderScheduler() {
    DestroyOwnWindow();
}

void ReminderScheduler::SetDays(std::vector<OwnDay> days, bool holidayEve) {
    days_ = std::move(days);
    holidayEve_ = holidayEve;
    Replan();
}

void ReminderScheduler::SetEvents(std::vector<EventOccurrence> events) {
    events_ = std::move(events);
    Replan();
}

void ReminderScheduler::Replan() {
    const LocalDateTime now = now_();
    std::set<std::wstring> shown = LoadShownReminders(hive_);
    for (const Queued& w : queue_)
        shown.insert(w.reminder.key); // already waiting
    ReminderSettings settings;
    settings.minuteOfDay = LoadReminderTime(hive_);
    settings.holidayEve = holidayEve_;
    ReminderPlan plan = PlanReminders(days_, settings, now, shown);
    next_ = plan.next;
    for (Reminder& r : plan.due)
        queue_.push_back({std::move(r), std::nullopt});
    if (!events_.empty()) {
        const std::unique_ptr<ical::Zone> zone = CurrentSystemZone();
        const EventReminderPlan events = PlanEventReminders(
            events_, ToUtc(*zone, now), settings.minuteOfDay,
            [&](const CivilDate& day, int minute) {
                return ical::WallToUtc(*zone, ical::WallSeconds(day, minute * 60));
            },
            shown);
        for (const DueEventReminder& due : events.due) {
            const EventNotice notice = EventReminderNotice(due.occurrence, now.date);
            Queued w{{due.key, due.occurrence.day, notice.title, notice.text}, std::nullopt};
            // Begun is counted to the minute, as the planner counts it.
            if (!due.occurrence.allDay) w.notAfter = ToLocal(*zone, due.occurrence.start + 60);
            queue_.push_back(std::move(w));
        }
        if (events.next) {
            const LocalDateTime at = ToLocal(*zone, *events.next);
            if (!next_ || MillisecondsBetween(at, *next_) > 0) next_ = at;
        }
    }
    ArmPlanTimer();
    ArmNotice();
}

void ReminderScheduler::ArmNotice() {
    if (!queue_.empty() && hwnd_ && !held_) {
        // Right away, unless a notification is still showing.
        const DWORD since = GetTickCount() - lastNoticeTick_;
        const UINT wait = anyShown_ && since < noticeGapMs_ ? noticeGapMs_ - since : 0;
        SetTimer(hwnd_, kNoticeTimer, wait, nullptr);
    }
}

void ReminderScheduler::ArmPlanTimer() {
    if (!hwnd_) return;
    KillTimer(hwnd_, kPlanTimer);
    if (!next_) return;
    // A second late rather than early: the plan then finds it due.
    const std::int64_t wait =
        std::clamp<std::int64_t>(MillisecondsBetween(now_(), *next_) + 1000, 0, kLongestWaitMs);
    SetTimer(hwnd_, kPlanTimer, static_cast<UINT>(wait), nullptr);
}

void ReminderScheduler::Hold(bool held) {
    if (held == held_) return;
    held_ = held;
    if (held_) {
        if (hwnd_) KillTimer(hwnd_, kNoticeTimer);
    } else {
        ArmNotice();
    }
}

void ReminderScheduler::ShowNext() {
    KillTimer(hwnd_, kNoticeTimer);
    if (queue_.empty() || held_) return;
    const Reminder r = queue_.front().reminder;
    const std::optional<LocalDateTime> notAfter = queue_.front().notAfter;
    std::set<std::wstring> shown = LoadShownReminders(hive_);
    if (!shown.count(r.key)) {
        // The day may have passed, or the event begun, while it waited.
        if (r.day < now_().date || (notAfter && MillisecondsBetween(now_(), *notAfter) <= 0)) {
            queue_.pop_front();
        } else if (!notifier_.Notify(r.title, r.text)) {
            SetTimer(hwnd_, kNoticeTimer, kRetryMs, nullptr);
            return;
        } else {
            lastShownDay_ = r.day;
            lastNoticeTick_ = GetTickCount();
            anyShown_ = true;
            shown.insert(r.key);
            SaveShownReminders(hive_, PrunedShown(shown, now_().date));
            queue_.pop_front();
        }
    } else {
        queue_.pop_front(); // shown by another session meanwhile
    }
    if (!queue_.empty()) SetTimer(hwnd_, kNoticeTimer, anyShown_ ? noticeGapMs_ : 0, nullptr);
}

void ReminderScheduler::NoticeClicked() {
    if (lastShownDay_ && openDay_) openDay_(*lastShownDay_);
}

LRESULT ReminderScheduler::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TIMER:
        if (wp == kPlanTimer) {
            Replan();
            return 0;
        }
        if (wp == kNoticeTimer) {
            ShowNext();
            return 0;
        }
        break;
    // Timers count elapsed time, not clock time, so a changed clock makes the armed wait wrong.
    case WM_TIMECHANGE:
        Replan();
        return 0;
    case WM_POWERBROADCAST:
        if (wp == PBT_APMRESUMEAUTOMATIC || wp == PBT_APMRESUMESUSPEND) Replan();
        return TRUE;
    }
    return DefaultHandling(msg, wp, lp);
}

} // namespace tulma
