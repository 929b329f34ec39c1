// Accounts' calendars kept in memory and written through the program's own
// iCalendar writer: the EventEditor the tests give the widget in place of a
// CalDAV server. Every change is published at once as the day items'
// events, as the accounts publish theirs, and recorded.
#pragma once
#include "caldav/EventEditor.h"
#include "feeds/EventDays.h"
#include "ical/EventWriter.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tulma::test {

// Holds each object as its iCalendar text, keyed by href. Reads parse that text anew and edits
// replace it, so what a test sees published has been through the real writer and reader. A
// successful add, change or delete records a Call and then publishes.
class MemoryEventEditor : public EventEditor {
  public:
    struct Call {
        std::string what; // "add", "change", "delete"
        std::string calendar;
        EditScope scope = EditScope::Series;
        EventFields fields;
    };

    // Nothing is published here; the first publish comes with a Put or an edit. The zone is kept
    // by reference and must outlive the editor.
    MemoryEventEditor(std::vector<WritableCalendar> calendars, const ical::Zone& local,
                      CivilDate first, CivilDate last, std::function<void(EventDays)> publish)
        : calendars_(std::move(calendars)), local_(local), first_(first), last_(last),
          publish_(std::move(publish)) {}

    // An object on the "server", as another client wrote it.
    void Put(const std::string& calendar, const std::string& href, std::string text) {
        // An href already in use gets its object replaced. The call list stays untouched, so it
        // holds only edits made through the EventEditor interface.
        objects_[href] = {calendar, std::move(text)};
        Publish();
    }
    const std::vector<Call>& Calls() const { return calls_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    std::vector<WritableCalendar> WritableCalendars() const override { return calendars_; }

    std::optional<EventFields> Fields(const EventSource& source, EditScope scope) const override {
        const auto found = objects_.find(source.href);
        if (found == objects_.end()) return std::nullopt;
        return ical::ReadEventFields(found->second.text, source, scope, Clock());
    }

    bool AddEvent(const std::string& calendarKey, const EventFields& event) override {
        if (std::none_of(calendars_.begin(), calendars_.end(),
                         [&](const WritableCalendar& c) { return c.key == calendarKey; }))
            return false;
        const std::string uid = ical::NewUid();
        // The href is built from key and uid: key home and uid u1 give /home/u1.ics.
        objects_["/" + calendarKey + "/" + uid + ".ics"] = {
            calendarKey, ical::NewEventObject(event, uid, Clock())};
        calls_.push_back({"add", calendarKey, EditScope::Series, event});
        Publish();
        return true;
    }

    bool ChangeEvent(const EventSource& source, EditScope scope,
                     const EventFields& event) override {
        const auto found = objects_.find(source.href);
        if (found == objects_.end()) return false;
        // The new text comes back as a separate result, so a refused change leaves the stored
        // object as it was and publishes nothing.
        auto changed = ical::ChangeEventInObject(found->second.text, source, scope, event, Clock());
        if (!changed) return false;
        found->second.text = std::move(*changed);
        calls_.push_back({"change", found->second.calendar, scope, event});
        Publish();
        return true;
    }

    bool DeleteEvent(const EventSource& source, EditScope scope) override {
        const auto found = objects_.find(source.href);
        if (found == objects_.end()) return false;
        calls_.push_back({"delete", found->second.calendar, scope, {}});
        // An event that does not repeat has no other occurrence to keep, so its whole object goes
        // whatever the scope.
        if (scope == EditScope::Series || !source.Repeats()) {
            objects_.erase(found);
        } else {
            auto changed = ical::DeleteOccurrenceFromObject(found->second.text, source, Clock());
            if (!changed) return false;
            found->second.text = std::move(*changed);
        }
        Publish();
        return true;
    }

  private:
    struct Object {
        std::string calendar, text;
    };

    // Hands out the address of the caller's zone, not of a copy.
    ical::WriteClock Clock() const { return {&local_, nullptr, 0}; }

    // Rebuilds all calendars from the stored texts instead of patching the last result. A calendar
    // without objects is still published, empty, and the objects are visited in href order, not in
    // order of creation.
    void Publish() {
        std::vector<SubscribedCalendar> shown;
        for (const WritableCalendar& c : calendars_) {
            auto merged = std::make_shared<ical::Calendar>();
            SubscribedCalendar s{nullptr, c.colour, false};
            s.writableKey = c.key;
            for (const auto& [href, object] : objects_) {
                if (object.calendar != c.key) continue;
                ical::ReadResult read = ical::ReadCalendar(object.text);
                for (ical::Event& e : read.calendar.events) {
                    // The uid is read before the event is moved away on the next statement. Events
                    // sharing a uid within one object write the same entry again.
                    s.objects[e.uid] = {href, "\"1\""};
                    merged->events.push_back(std::move(e));
                }
                for (ical::VTimeZone& z : read.calendar.zones)
                    merged->zones.push_back(std::move(z));
            }
            s.calendar = merged;
            shown.push_back(std::move(s));
        }
        // An empty function would throw when called, so an editor made without a listener skips
        // this.
        if (publish_) publish_(EventDays(shown, first_, last_, local_, nullptr));
    }

    std::vector<WritableCalendar> calendars_;
    const ical::Zone& local_;
    CivilDate first_, last_;
    std::function<void(EventDays)> publish_;
    std::map<std::string, Object> objects_;
    std::vector<Call> calls_;
};

} // namespace tulma::test
