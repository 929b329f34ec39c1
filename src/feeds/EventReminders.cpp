#include "feeds/EventReminders.h"

#include <algorithm>
#include <cstdio>

namespace tulma {
namespace {

std::wstring KeyOf(const EventOccurrence& e) {
    wchar_t when[32];
    if (e.allDay)
        std::swprintf(when, 32, L"%04d-%02d-%02d", e.day.year, e.day.month, e.day.day);
    else
        std::swprintf(when, 32, L"%lld", static_cast<long long>(e.start));
    return L"event " + std::wstring(when) + L" " + std::to_wstring(e.lead) + L" " + e.uid;
}

} // namespace

EventReminderPlan
PlanEventReminders(const std::vector<EventOccurrence>& events, FeedSeconds nowUtc,
                   int reminderMinuteOfDay,
                   const std::function<FeedSeconds(const CivilDate&, int minuteOfDay)>& wallToUtc,
                   const std::set<std::wstring>& shown) {
    EventReminderPlan plan;
    std::vector<std::pair<FeedSeconds, DueEventReminder>> due;
    for (const EventOccurrence& e : events) {
        if (e.lead == kNoEventLead) continue;
        FeedSeconds at = 0, over = 0;
        if (e.allDay) {
            at = wallToUtc(e.lead >= kDayLead ? AddDays(e.day, -1) : e.day, reminderMinuteOfDay);
            over = wallToUtc(AddDays(e.day, 1), 0);
        } else {
            at = e.start - static_cast<FeedSeconds>(e.lead) * 60;
            // Begun is counted to the minute, so "at the start" has its minute.
            over = e.start + 60;
        }
        if (nowUtc >= over) continue;
        std::wstring key = KeyOf(e);
        if (shown.count(key)) continue;
        if (at <= nowUtc)
            due.push_back({at, {std::move(key), e}});
        else
            plan.next = plan.next ? std::min(*plan.next, at) : at;
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& d : due)
        plan.due.push_back(std::move(d.second));
    return plan;
}

} // namespace tulma
