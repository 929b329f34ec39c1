// Shows the reminders the planners find due (lunar/Reminders.h for the own
// days, feeds/EventReminders.h for the subscribed calendars' events) through
// a notifier, one after another, and sleeps on one timer until the next is
// due. It plans anew when the list, the settings or the clock change and on
// resume from sleep, never on the one-second tick. What it has shown is kept
// in the registry (settings/ReminderStore.h), read again before each notice,
// so that a restart or the same user's second session does not repeat it.
#pragma once
#include "feeds/EventReminders.h"
#include "lunar/Reminders.h"
#include "settings/RegistryHive.h"
#include "win32/base/Window.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace tulma {

// Where a reminder is shown: the notification-area icon's notification
// (NIF_INFO) in the program.
class ReminderNotifier {
  public:
    virtual ~ReminderNotifier() = default;
    // False when it could not be shown (no icon): it is tried again later.
    virtual bool Notify(std::wstring_view title, std::wstring_view text) = 0;
};

class ReminderScheduler : public WindowBase<ReminderScheduler> {
  public:
    static constexpr wchar_t kClassName[] = L"TulmaReminderScheduler";
    // A notification shows about five seconds; the next waits for it.
    static constexpr UINT kNoticeGapMs = 6000;
    // A notice that could not be shown is tried again after this.
    static constexpr UINT kRetryMs = 60 * 1000;
    // The timer that shows what waits, one notice after another.
    static constexpr UINT_PTR kNoticeTimer = 2;

    ReminderScheduler(RegistryHive& hive, ReminderNotifier& notifier,
                      std::function<LocalDateTime()> now, UINT noticeGapMs = kNoticeGapMs);
    ~ReminderScheduler();

    // The days as saved and the holiday switch; plans anew.
    void SetDays(std::vector<OwnDay> days, bool holidayEve);
    // The occurrences of the calendars that remind; plans anew.
    void SetEvents(std::vector<EventOccurrence> events);
    // Reads the time of day again and plans: what is due is queued and
    // shown, the timer aimed at the next.
    void Replan();
    // While held (a full-screen program has the widget's monitor) what
    // comes due waits; let go, it is shown, each once, one after another.
    void Hold(bool held);
    bool Held() const { return held_; }
    // A click on the last notification: its day is opened.
    void NoticeClicked();
    void SetOnOpenDay(std::function<void(const CivilDate&)> open) { openDay_ = std::move(open); }

    std::optional<LocalDateTime> NextDue() const { return next_; }
    std::size_t Waiting() const { return queue_.size(); }

  private:
    friend class WindowBase<ReminderScheduler>;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void ShowNext();
    void ArmPlanTimer();
    // The next notice's timer, right away unless a notification still shows.
    void ArmNotice();

    RegistryHive& hive_;
    ReminderNotifier& notifier_;
    std::function<LocalDateTime()> now_;
    UINT noticeGapMs_;
    std::vector<OwnDay> days_;
    bool holidayEve_ = false;
    std::vector<EventOccurrence> events_;
    struct Queued {
        Reminder reminder;
        // An event's: dropped once it has begun, never shown late.
        std::optional<LocalDateTime> notAfter;
    };
    std::deque<Queued> queue_;
    std::optional<LocalDateTime> next_;
    std::optional<CivilDate> lastShownDay_;
    std::function<void(const CivilDate&)> openDay_;
    DWORD lastNoticeTick_ = 0;
    bool anyShown_ = false;
    bool held_ = false;
};

} // namespace tulma
