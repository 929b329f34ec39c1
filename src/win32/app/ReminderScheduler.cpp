#include "win32/app/ReminderScheduler.h"

#include "settings/ReminderStore.h"

#include <algorithm>

namespace tulma {
namespace {

constexpr UINT_PTR kPlanTimer = 1, kNoticeTimer = 2;
// SetTimer's longest wait is about 24.8 days; a farther reminder is aimed
// at in steps.
constexpr std::int64_t kLongestWaitMs = 24LL * 24 * 60 * 60 * 1000;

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

void ReminderScheduler::Replan() {
    const LocalDateTime now = now_();
    std::set<std::wstring> shown = LoadShownReminders(hive_);
    for (const Reminder& r : queue_)
        shown.insert(r.key); // already waiting
    ReminderSettings settings;
    settings.minuteOfDay = LoadReminderTime(hive_);
    settings.holidayEve = holidayEve_;
    ReminderPlan plan = PlanReminders(days_, settings, now, shown);
    next_ = plan.next;
    for (Reminder& r : plan.due)
        queue_.push_back(std::move(r));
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
    const Reminder r = queue_.front();
    std::set<std::wstring> shown = LoadShownReminders(hive_);
    if (!shown.count(r.key)) {
        // The day may have passed while it waited.
        if (r.day < now_().date) {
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
