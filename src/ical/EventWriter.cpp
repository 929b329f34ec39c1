/*
 * Writes events as iCalendar objects and edits existing ones, carrying along the properties it
 * does not handle. An edit parses the object twice: into a Component tree that is changed and
 * written back, and into a Calendar from which values and zones are read. ReadEventFields gives
 * the fields as a form shows them; ChangeEventInObject compares the edited fields with a fresh
 * reading, so that only differences reach the tree. ObjectZones converts between the object's
 * zones, the local clock and UTC. Lines stay unfolded while they are worked on, and Write folds
 * them at the end.
 */
#include "ical/EventWriter.h"

#include "core/Utf8.h"
#include "ical/Calendar.h"
#include "ical/ContentLines.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tulma::ical {
namespace {

// An object as its lines: what this program does not change is written
// back as it was read (unfolded, then folded again).
struct Component {
    std::string name;               // upper case
    std::vector<std::string> lines; // its properties, logical lines in order
    std::vector<Component> children;
};

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Unfolds as ContentLineReader does, but keeps each line whole, so that it can be written back
// with its own spelling and parameters. A continuation with no line before it is dropped.
std::vector<std::string> LogicalLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view physical = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!physical.empty() && physical.back() == '\r') physical.remove_suffix(1);
        if (!physical.empty() && (physical[0] == ' ' || physical[0] == '\t')) {
            if (!lines.empty()) lines.back().append(physical.substr(1));
            continue;
        }
        if (!physical.empty()) lines.emplace_back(physical);
    }
    return lines;
}

// Open components wait on a stack, and each END moves the top one into its parent. An END of
// another name, a property outside any component or a missing last END gives no object at all,
// since writing back a half-understood tree would lose data. Text after the outermost END is
// ignored.
std::optional<Component> ParseObject(std::string_view text) {
    std::vector<Component> stack;
    std::optional<Component> root;
    for (std::string& line : LogicalLines(text)) {
        const ContentLine parsed = ParseContentLine(line);
        if (parsed.name == "BEGIN") {
            stack.push_back({Upper(parsed.value), {}, {}});
        } else if (parsed.name == "END") {
            if (stack.empty() || stack.back().name != Upper(parsed.value)) return std::nullopt;
            Component done = std::move(stack.back());
            stack.pop_back();
            if (stack.empty()) {
                root = std::move(done);
                break;
            }
            stack.back().children.push_back(std::move(done));
        } else {
            if (stack.empty()) return std::nullopt;
            stack.back().lines.push_back(std::move(line));
        }
    }
    if (!root || root->name != "VCALENDAR") return std::nullopt;
    return root;
}

// Properties come out before nested components, even where the object read had them mixed; the
// order within each group is kept.
void Write(const Component& c, std::string& out) {
    out += FoldLine("BEGIN:" + c.name);
    for (const std::string& line : c.lines)
        out += FoldLine(line);
    for (const Component& child : c.children)
        Write(child, out);
    out += FoldLine("END:" + c.name);
}

std::string NameOf(const std::string& line) {
    return ParseContentLine(line).name;
}

// Gives the first match. The pointer goes into `c.lines`, so it must not be used after a line is
// added or removed.
const std::string* FindLine(const Component& c, std::string_view name) {
    for (const std::string& line : c.lines)
        if (NameOf(line) == name) return &line;
    return nullptr;
}

void RemoveLines(Component& c, std::initializer_list<std::string_view> names) {
    std::erase_if(c.lines, [&](const std::string& line) {
        const std::string n = NameOf(line);
        return std::find(names.begin(), names.end(), n) != names.end();
    });
}

// Puts `line` where the first property of its name was (the others of that
// name go), or at the end.
void SetLine(Component& c, std::string_view name, std::string line) {
    auto first = std::find_if(c.lines.begin(), c.lines.end(),
                              [&](const std::string& l) { return NameOf(l) == name; });
    if (first == c.lines.end()) {
        c.lines.push_back(std::move(line));
        return;
    }
    *first = std::move(line);
    // Nothing is inserted on this path, so `first` still gives the right index. Running backwards,
    // each erase shifts only lines already looked at.
    const std::size_t at = static_cast<std::size_t>(first - c.lines.begin());
    for (std::size_t i = c.lines.size(); i-- > at + 1;)
        if (NameOf(c.lines[i]) == name) c.lines.erase(c.lines.begin() + static_cast<long>(i));
}

// Unquoted, a colon in the value would end the parameters too early when ParseContentLine reads
// the line again.
std::string ParameterValue(std::string_view value) {
    if (value.find_first_of(":;,") == std::string_view::npos) return std::string(value);
    return "\"" + std::string(value) + "\"";
}

// "DTSTART;TZID=Asia/Seoul:20270105T090000", "EXDATE;VALUE=DATE:20270105".
std::string DateTimeLine(std::string_view name, const DateTime& value) {
    std::string line(name);
    if (value.kind == DateTime::Kind::Date) line += ";VALUE=DATE";
    if (value.kind == DateTime::Kind::Zoned) line += ";TZID=" + ParameterValue(value.tzid);
    return line + ":" + FormatDateTime(value);
}

std::optional<DateTime> DateTimeOfLine(const std::string& line) {
    const ContentLine parsed = ParseContentLine(line);
    const std::string* type = parsed.Find("VALUE");
    const std::string* tzid = parsed.Find("TZID");
    return ParseDateTime(parsed.value, type && *type == "DATE",
                         tzid ? std::string_view(*tzid) : std::string_view());
}

// An unreadable identifier gives none, just like an empty one, so callers treat both as an event
// with no occurrence to name.
std::optional<DateTime> RecurrenceIdOf(const EventSource& source) {
    if (source.recurrenceId.empty()) return std::nullopt;
    return ParseDateTime(source.recurrenceId, false, source.recurrenceZone);
}

bool IsEvent(const Component& c, std::string_view uid) {
    if (c.name != "VEVENT") return false;
    const std::string* line = FindLine(c, "UID");
    return line && ParseContentLine(*line).value == uid;
}

// The master is the VEVENT of this UID without a RECURRENCE-ID; an object may hold only overrides,
// and then there is none. The pointer goes into `calendar.children` and is lost when components
// are inserted or erased there.
Component* Master(Component& calendar, std::string_view uid) {
    for (Component& c : calendar.children)
        if (IsEvent(c, uid) && !FindLine(c, "RECURRENCE-ID")) return &c;
    return nullptr;
}

bool Overrides(const Component& c, std::string_view uid, const DateTime& occurrence) {
    if (!IsEvent(c, uid)) return false;
    const std::string* line = FindLine(c, "RECURRENCE-ID");
    if (!line) return false;
    const std::optional<DateTime> value = DateTimeOfLine(*line);
    return value && *value == occurrence;
}

Component* Override(Component& calendar, std::string_view uid, const DateTime& occurrence) {
    for (Component& c : calendar.children)
        if (Overrides(c, uid, occurrence)) return &c;
    return nullptr;
}

std::string Stamp(Seconds now) {
    return FormatDateTime({DateTime::Kind::Utc, now, {}});
}

// Resolves the zones of one object: its own VTIMEZONEs, then the platform's.
class ObjectZones {
  public:
    // Both arguments are kept by reference and must outlive this object, as must any Zone
    // pointer's use end before it goes.
    ObjectZones(const Calendar& calendar, const WriteClock& clock)
        : calendar_(calendar), clock_(clock) {}

    // Without a local zone in the clock, UTC takes its place, so local conversions still have a
    // zone to work with.
    const Zone& Local() const { return clock_.local ? *clock_.local : utc_; }

    // The zone of a TZID around the wall time `near`; null when unknown.
    const Zone* Find(const std::string& tzid, Seconds near) {
        for (const VTimeZone& z : calendar_.zones)
            if (z.tzid == tzid) {
                // The observances are laid out only for the years near the time asked: for a time
                // in 2027, from 2025 to 2029. The zone returned is therefore not meant for times
                // far from `near`.
                const int year = DateOfWall(near).year;
                // Each call builds a new zone. Holding them by unique_ptr keeps the pointers
                // returned earlier valid while the vector grows.
                own_.push_back(std::make_unique<ObservanceZone>(z, year - 2, year + 2));
                return own_.back().get();
            }
        return clock_.zones ? clock_.zones->Find(tzid) : nullptr;
    }

    // A value as a UTC instant; dates and floating times on the local clock.
    Seconds ToUtc(const DateTime& v) {
        switch (v.kind) {
        case DateTime::Kind::Utc:
            return v.wall;
        case DateTime::Kind::Zoned:
            // A TZID that nobody knows falls through to the local clock, so the event still gets a
            // time.
            if (const Zone* z = Find(v.tzid, v.wall)) return WallToUtc(*z, v.wall);
            break;
        case DateTime::Kind::Date:
        case DateTime::Kind::Floating:
            break;
        }
        return WallToUtc(Local(), v.wall);
    }

    Seconds ToLocalWall(const DateTime& v) {
        // These two kinds carry no zone and are read on the local clock already; a trip through
        // UTC would gain nothing and could shift a time the clock skips.
        if (v.kind == DateTime::Kind::Date || v.kind == DateTime::Kind::Floating) return v.wall;
        return UtcToWall(Local(), ToUtc(v));
    }

    // A local wall time in the form of `like` (Date: the day).
    DateTime InFormOf(const DateTime& like, Seconds localWall) {
        // The result names the same instant as the local wall time, except for dates, which keep
        // only the day, and floating times, which keep the wall time itself.
        switch (like.kind) {
        case DateTime::Kind::Date:
            return {DateTime::Kind::Date, WallSeconds(DateOfWall(localWall)), {}};
        case DateTime::Kind::Floating:
            return {DateTime::Kind::Floating, localWall, {}};
        case DateTime::Kind::Zoned:
            // With Asia/Seoul as the local zone, 09:00 on 5 January 2027 is 00:00 UTC, which
            // becomes 19:00 on 4 January for America/New_York. With an unknown zone the value is
            // written in UTC instead, still the same instant.
            if (const Zone* z = Find(like.tzid, localWall))
                return {DateTime::Kind::Zoned, UtcToWall(*z, WallToUtc(Local(), localWall)),
                        like.tzid};
            break;
        case DateTime::Kind::Utc:
            break;
        }
        return {DateTime::Kind::Utc, WallToUtc(Local(), localWall), {}};
    }

  private:
    const Calendar& calendar_;
    const WriteClock& clock_;
    FixedOffsetZone utc_{0};
    std::vector<std::unique_ptr<ObservanceZone>> own_;
};

Seconds WallOf(const LocalDateTime& t) {
    return WallSeconds(t.date, t.hour * 3600 + t.minute * 60 + t.second);
}

// Splits the second of the day: 50700 is 14 hours, 845 minutes modulo 60 is 5, and 0 seconds
// remain, so 14:05:00.
LocalDateTime LocalOfWall(Seconds wall) {
    const int s = SecondOfDay(wall);
    return {DateOfWall(wall), s / 3600, s / 60 % 60, s % 60, 0};
}

// DTSTART and DTEND of the fields: dates with the end exclusive, or times
// in the form of `like` (never a date).
std::pair<DateTime, DateTime> TimesOf(const EventFields& e, const DateTime& like,
                                      ObjectZones& zones) {
    if (e.allDay) {
        // An end before the start counts as a one-day event. The form's last day is included but
        // DTEND is not, hence the added day: 5 to 6 January is written with DTEND 7 January.
        const CivilDate last = std::max(e.end.date, e.start.date);
        return {{DateTime::Kind::Date, WallSeconds(e.start.date), {}},
                {DateTime::Kind::Date, WallSeconds(AddDays(last, 1)), {}}};
    }
    // A date has no zone to take over when an all-day event becomes a timed one, so UTC is used;
    // otherwise the event keeps its own form and TZID.
    const DateTime form =
        like.kind == DateTime::Kind::Date ? DateTime{DateTime::Kind::Utc, 0, {}} : like;
    return {zones.InFormOf(form, WallOf(e.start)), zones.InFormOf(form, WallOf(e.end))};
}

std::optional<std::string> TriggerOf(EventReminder r) {
    switch (r) {
    case EventReminder::None:
        return std::nullopt;
    case EventReminder::AtStart:
        return "PT0S";
    case EventReminder::Minutes10:
        return "-PT10M";
    case EventReminder::Minutes30:
        return "-PT30M";
    case EventReminder::Hour1:
        return "-PT1H";
    case EventReminder::Day1:
        return "-P1D";
    }
    return std::nullopt;
}

// `r` must not be None: TriggerOf gives no text for it, and the result is dereferenced here.
Component Alarm(EventReminder r, const std::wstring& title) {
    Component alarm{"VALARM", {}, {}};
    alarm.lines.push_back("ACTION:DISPLAY");
    alarm.lines.push_back("DESCRIPTION:" + EscapeText(ToUtf8(title)));
    alarm.lines.push_back("TRIGGER:" + *TriggerOf(r));
    return alarm;
}

// What one alarm is among the reminders this program offers; None for one
// it does not offer (after the end, at a date, another lead).
EventReminder ReminderOfAlarm(const Component& alarm) {
    const std::string* line = FindLine(alarm, "TRIGGER");
    if (!line) return EventReminder::None;
    const ContentLine trigger = ParseContentLine(*line);
    const std::string* related = trigger.Find("RELATED");
    const std::string* type = trigger.Find("VALUE");
    // Such a trigger is not a lead before the start, so its number must not be compared with the
    // ones below.
    if ((related && Upper(*related) == "END") || (type && Upper(*type) == "DATE-TIME"))
        return EventReminder::None;
    const std::optional<Duration> d = ParseDuration(trigger.value);
    if (!d) return EventReminder::None;
    // Comparing seconds makes spellings equal: -PT60M and -PT1H are both -3600. A lead of -PT15M
    // is -900, matches nothing and is reported as None.
    const Seconds s = d->days * kSecondsPerDay + d->seconds;
    if (s == 0) return EventReminder::AtStart;
    if (s == -600) return EventReminder::Minutes10;
    if (s == -1800) return EventReminder::Minutes30;
    if (s == -3600) return EventReminder::Hour1;
    if (s == -kSecondsPerDay) return EventReminder::Day1;
    return EventReminder::None;
}

// The alarm the form shows: the first that this program offers.
std::vector<Component>::iterator ShownAlarm(Component& event) {
    // Must pick the same alarm as ReminderOf: that one tells the form what to show, and this one
    // is erased when the user changes it.
    return std::find_if(event.children.begin(), event.children.end(), [](const Component& c) {
        return c.name == "VALARM" && ReminderOfAlarm(c) != EventReminder::None;
    });
}

EventReminder ReminderOf(const Component& event) {
    for (const Component& alarm : event.children)
        if (alarm.name == "VALARM")
            if (const EventReminder r = ReminderOfAlarm(alarm); r != EventReminder::None) return r;
    return EventReminder::None;
}

// With an empty `occurrence` this finds the master, because two empty optionals compare equal.
const Event* FindEvent(const Calendar& calendar, std::string_view uid,
                       const std::optional<DateTime>& occurrence) {
    for (const Event& e : calendar.events)
        if (e.uid == uid && e.recurrenceId == occurrence) return &e;
    return nullptr;
}

// An event's times on the local clock, as the form shows them; `start` is
// the start of the occurrence (its series' start moved there).
void FillTimes(const Event& e, const DateTime& start, ObjectZones& zones, EventFields& out) {
    out.allDay = start.kind == DateTime::Kind::Date;
    // The end is stored for the series' first occurrence and has to move as far as the start did.
    const Seconds shift = start.wall - e.start.wall;
    if (out.allDay) {
        // One day is the length when neither a later DTEND nor a DURATION in days says otherwise.
        // For a series from 5 January with DTEND 7 January, the occurrence on 12 January has a
        // shift of 7 days and an exclusive end on 14 January.
        Seconds endWall = start.wall + kSecondsPerDay;
        if (e.end && e.end->kind == DateTime::Kind::Date && e.end->wall > e.start.wall)
            endWall = e.end->wall + shift;
        else if (e.duration && e.duration->days > 0)
            endWall = start.wall + e.duration->days * kSecondsPerDay;
        out.start = {DateOfWall(start.wall), 0, 0, 0, 0};
        // Back from the exclusive end to the last day included, the opposite of what TimesOf does;
        // 14 January is shown as 13 January.
        out.end = {DateOfWall(endWall - kSecondsPerDay), 0, 0, 0, 0};
        return;
    }
    const Seconds from = zones.ToUtc(start);
    Seconds to = from;
    // DTEND wins over DURATION. Its length is measured between UTC instants, so start and end may
    // be in different zones, and a negative length counts as zero. The days of a DURATION are
    // added on the wall clock and its seconds on the instant, so P1D keeps the time of day across
    // a daylight saving change.
    if (e.end)
        to = from + std::max<Seconds>(0, zones.ToUtc(*e.end) - zones.ToUtc(e.start));
    else if (e.duration)
        to = WallToUtc(zones.Local(),
                       UtcToWall(zones.Local(), from) + e.duration->days * kSecondsPerDay) +
             e.duration->seconds;
    out.start = LocalOfWall(UtcToWall(zones.Local(), from));
    out.end = LocalOfWall(UtcToWall(zones.Local(), std::max(from, to)));
}

// One object in two forms: `tree` is edited and written back, `calendar` supplies parsed values
// and zones. Changes to the tree do not show up in the calendar.
struct Found {
    Component tree;
    Calendar calendar;
};

std::optional<Found> Open(std::string_view object) {
    std::optional<Component> tree = ParseObject(object);
    if (!tree) return std::nullopt;
    ReadResult read = ReadCalendar(object);
    // A truncated object is refused here, though a feed in that state would keep its events.
    if (read.status != ReadStatus::Ok) return std::nullopt;
    return Found{std::move(*tree), std::move(read.calendar)};
}

// Marks a VEVENT as changed, once per edit. A missing, negative or non-numeric SEQUENCE counts as
// 0, so it becomes 1, while 3 becomes 4.
void Touch(Component& event, Seconds now) {
    SetLine(event, "DTSTAMP", "DTSTAMP:" + Stamp(now));
    SetLine(event, "LAST-MODIFIED", "LAST-MODIFIED:" + Stamp(now));
    int sequence = 0;
    if (const std::string* line = FindLine(event, "SEQUENCE"))
        sequence = std::max(0, std::atoi(ParseContentLine(*line).value.c_str()));
    SetLine(event, "SEQUENCE", "SEQUENCE:" + std::to_string(sequence + 1));
}

// Writes what changed from `was` to `now` into one VEVENT.
void ApplyFields(Component& event, const EventFields& was, const EventFields& now,
                 const DateTime& startForm, ObjectZones& zones) {
    if (now.title != was.title)
        SetLine(event, "SUMMARY", "SUMMARY:" + EscapeText(ToUtf8(now.title)));
    // For an all-day event only the dates are compared, as its times of day mean nothing. A switch
    // between all-day and timed counts as a change even on the same dates.
    const bool timesChanged = now.allDay != was.allDay || now.start.date != was.start.date ||
                              now.end.date != was.end.date ||
                              (!now.allDay && (now.start != was.start || now.end != was.end));
    if (timesChanged) {
        const auto [start, end] = TimesOf(now, startForm, zones);
        SetLine(event, "DTSTART", DateTimeLine("DTSTART", start));
        // A VEVENT may have DTEND or DURATION but not both, and the new end is written as DTEND.
        RemoveLines(event, {"DURATION"});
        SetLine(event, "DTEND", DateTimeLine("DTEND", end));
    }
    // Only the alarm the form showed gives way: those set on other devices
    // (another lead, a date, after the end) stay.
    if (now.reminder != was.reminder) {
        // Erasing comes before adding, or the search could meet the new alarm instead of the old
        // one.
        if (const auto shown = ShownAlarm(event); shown != event.children.end())
            event.children.erase(shown);
        if (now.reminder != EventReminder::None)
            event.children.push_back(Alarm(now.reminder, now.title));
    }
}

// Where an occurrence of a series goes when the series' start moves from
// `from` to `to`: by the same time on the same clock, or, when the series
// turns from dates to times or back, by the same days to the new time of day.
DateTime Moved(const DateTime& value, const DateTime& from, const DateTime& to,
               ObjectZones& zones) {
    if (from.kind == to.kind && from.tzid == to.tzid) {
        // A value in another form than the series' start is left alone, since adding wall-clock
        // seconds across two zones would not name the same shift.
        if (value.kind != from.kind || value.tzid != from.tzid) return value;
        // If the start goes from 09:00 to 10:30, an exception at 09:00 on 12 January moves by 5400
        // seconds to 10:30 that day.
        return {value.kind, value.wall + (to.wall - from.wall), value.tzid};
    }
    // Across forms only whole local days are carried over, and the time comes from the new start.
    // When an all-day series from 5 January turns into one at 14:00 from 6 January, the exception
    // on 12 January becomes 14:00 on 13 January.
    const std::int64_t days = DayNumber(DateOfWall(zones.ToLocalWall(to))) -
                              DayNumber(DateOfWall(zones.ToLocalWall(from)));
    const CivilDate day = AddDays(DateOfWall(zones.ToLocalWall(value)), static_cast<int>(days));
    const int timeOfDay = to.kind == DateTime::Kind::Date ? 0 : SecondOfDay(zones.ToLocalWall(to));
    return zones.InFormOf(to, WallSeconds(day, timeOfDay));
}

void MoveDateList(Component& event, std::string_view name, const DateTime& from, const DateTime& to,
                  ObjectZones& zones) {
    for (std::string& line : event.lines) {
        const ContentLine parsed = ParseContentLine(line);
        if (parsed.name != name) continue;
        const std::string* type = parsed.Find("VALUE");
        // Periods have an end or a length too, which the single date-time rebuilt below could not
        // hold.
        if (type && Upper(*type) == "PERIOD") continue;
        std::vector<std::string> values;
        std::optional<DateTime> first;
        std::string_view rest = parsed.value;
        bool ok = true;
        // The whole list is worked out before the line is touched, so one unreadable item leaves
        // it as it was rather than half moved.
        while (ok) {
            const std::size_t comma = rest.find(',');
            const std::string_view item = rest.substr(0, comma);
            const std::string* tzid = parsed.Find("TZID");
            const auto v = ParseDateTime(item, type && Upper(*type) == "DATE",
                                         tzid ? std::string_view(*tzid) : std::string_view());
            ok = v.has_value();
            if (ok) {
                const DateTime moved = Moved(*v, from, to, zones);
                if (!first) first = moved;
                values.push_back(FormatDateTime(moved));
            }
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        if (!ok || !first) continue; // left as it was
        std::string joined;
        for (const std::string& v : values)
            joined += (joined.empty() ? "" : ",") + v;
        // The first moved value decides VALUE and TZID for the whole line, as a list has one set
        // of parameters. A formatted date-time holds no colon, so the last colon in `head` is the
        // separator even if a quoted TZID has one.
        const std::string head = DateTimeLine(name, *first);
        line = head.substr(0, head.rfind(':') + 1) + joined;
    }
}

// UNTIL is a date for a series of dates and UTC otherwise; it moves with
// the series' start.
void MoveUntil(Component& event, const DateTime& from, const DateTime& to, ObjectZones& zones) {
    const bool wasDates = from.kind == DateTime::Kind::Date;
    const bool isDates = to.kind == DateTime::Kind::Date;
    // Counted in local days, and used only when the series changes between dates and times.
    const int dayShift = static_cast<int>(DayNumber(DateOfWall(zones.ToLocalWall(to))) -
                                          DayNumber(DateOfWall(zones.ToLocalWall(from))));
    for (std::string& line : event.lines) {
        const ContentLine parsed = ParseContentLine(line);
        if (parsed.name != "RRULE") continue;
        // Upper keeps the length, so the position also fits the original text. In
        // "FREQ=DAILY;UNTIL=20270110" the name is at 11, the value starts at 17 and, with no
        // further ';', it ends at 25.
        const std::size_t at = Upper(parsed.value).find("UNTIL=");
        if (at == std::string::npos) continue;
        const std::size_t valueAt = at + 6;
        const std::size_t end = std::min(parsed.value.find(';', valueAt), parsed.value.size());
        const auto until = ParseDateTime(parsed.value.substr(valueAt, end - valueAt), false, {});
        if (!until) continue;
        DateTime moved = *until;
        if (wasDates != isDates) {
            // On the way to a timed series the limit is the last second of its local day, 86399 or
            // 23:59:59, so an occurrence on that day still falls within it. The other way round,
            // only the day is left.
            const CivilDate day = AddDays(DateOfWall(zones.ToLocalWall(*until)), dayShift);
            moved = isDates ? DateTime{DateTime::Kind::Date, WallSeconds(day), {}}
                            : DateTime{DateTime::Kind::Utc,
                                       WallToUtc(zones.Local(), WallSeconds(day, 86399)),
                                       {}};
        } else if (isDates && until->kind == DateTime::Kind::Date) {
            moved.wall += to.wall - from.wall;
        } else if (!isDates && until->kind != DateTime::Kind::Date) {
            // The limit moves by the same span between UTC instants as the start, which keeps its
            // distance from the start.
            moved = {
                DateTime::Kind::Utc, zones.ToUtc(*until) + zones.ToUtc(to) - zones.ToUtc(from), {}};
        }
        std::string value = parsed.value;
        value.replace(valueAt, end - valueAt, FormatDateTime(moved));
        // The value is the tail of the line, so cutting off its length leaves the name and
        // parameters as they were.
        line = line.substr(0, line.size() - parsed.value.size()) + value;
    }
}

} // namespace

// Works byte by byte, which suits UTF-8 because no byte of a multi-byte character equals one of
// these ASCII signs. Dropping '\r' makes a Windows line end one escaped newline instead of two
// marks.
std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case ';':
            out += "\\;";
            break;
        case ',':
            out += "\\,";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string FoldLine(std::string_view logical) {
    std::string out;
    std::size_t limit = 75; // the first line's; the others' leading space counts
    // Lengths are in bytes, not characters: 200 bytes of ASCII become pieces of 75, 74 and 51.
    // Because the text is longer than `limit`, reading the byte at `cut` stays inside it.
    while (logical.size() > limit) {
        std::size_t cut = limit;
        // Never between a lead byte and its continuation bytes.
        while (cut > 0 && (static_cast<unsigned char>(logical[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(logical.substr(0, cut));
        out += "\r\n ";
        logical.remove_prefix(cut);
        limit = 74;
    }
    out.append(logical);
    out += "\r\n";
    return out;
}

// Zoned and floating values look alike here; the zone appears only in the TZID that DateTimeLine
// adds. Only UTC gets the final Z.
std::string FormatDateTime(const DateTime& value) {
    const CivilDate d = DateOfWall(value.wall);
    char text[24];
    if (value.kind == DateTime::Kind::Date) {
        std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    } else {
        const int s = SecondOfDay(value.wall);
        std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d%s", d.year, d.month, d.day,
                      s / 3600, s / 60 % 60, s % 60, value.kind == DateTime::Kind::Utc ? "Z" : "");
    }
    return text;
}

// Each draw fills eight bytes, lowest first, so the same generator state gives the same UID again.
std::string NewUid(std::mt19937_64& random) {
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 8) {
        const std::uint64_t r = random();
        for (int j = 0; j < 8; ++j)
            bytes[i + j] = static_cast<unsigned char>(r >> (8 * j));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // the RFC 4122 variant
    static const char kHex[] = "0123456789abcdef";
    std::string uid;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36
        // characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) uid += '-';
        uid += kHex[bytes[i] >> 4];
        uid += kHex[bytes[i] & 15];
    }
    return uid;
}

std::string NewUid() {
    // Eight words from the device seed the generator, as a single 32-bit seed would make equal
    // UIDs far more likely.
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(),
                       device(), device(), device(), device()};
    std::mt19937_64 random(seed);
    return NewUid(random);
}

std::string NewEventObject(const EventFields& event, std::string_view uid,
                           const WriteClock& clock) {
    // A new object has no zones of its own. Declared before `zones`, which keeps a reference to
    // it.
    const Calendar none;
    ObjectZones zones(none, clock);
    Component calendar{"VCALENDAR",
                       {"VERSION:2.0", "PRODID:-//Tulma//Tulma Calendar//EN", "CALSCALE:GREGORIAN"},
                       {}};
    Component vevent{"VEVENT", {}, {}};
    vevent.lines.push_back("UID:" + std::string(uid));
    vevent.lines.push_back("DTSTAMP:" + Stamp(clock.now));
    vevent.lines.push_back("CREATED:" + Stamp(clock.now));
    // Timed events are written in UTC, so the object needs no VTIMEZONE.
    const auto [start, end] = TimesOf(event, {DateTime::Kind::Utc, 0, {}}, zones);
    vevent.lines.push_back(DateTimeLine("DTSTART", start));
    vevent.lines.push_back(DateTimeLine("DTEND", end));
    vevent.lines.push_back("SUMMARY:" + EscapeText(ToUtf8(event.title)));
    // An all-day event is marked as not taking up time, so it does not show the day as busy.
    if (event.allDay) vevent.lines.push_back("TRANSP:TRANSPARENT");
    if (event.reminder != EventReminder::None)
        vevent.children.push_back(Alarm(event.reminder, event.title));
    calendar.children.push_back(std::move(vevent));
    std::string out;
    Write(calendar, out);
    return out;
}

std::optional<EventFields> ReadEventFields(std::string_view object, const EventSource& source,
                                           EditScope scope, const WriteClock& clock) {
    std::optional<Found> found = Open(object);
    if (!found) return std::nullopt;
    ObjectZones zones(found->calendar, clock);
    // For the whole series the occurrence in `source` is ignored, and the master's own times are
    // read.
    const std::optional<DateTime> occurrence =
        scope == EditScope::Occurrence ? RecurrenceIdOf(source) : std::nullopt;
    const Event* master = FindEvent(found->calendar, source.uid, std::nullopt);
    const Event* own = occurrence ? FindEvent(found->calendar, source.uid, occurrence) : nullptr;
    // An override describes its occurrence completely and goes before the master, which stands in
    // only when there is none.
    const Event* e = own ? own : master;
    if (!e) return std::nullopt;
    EventFields fields;
    fields.title = FromUtf8(e->summary);
    DateTime start = e->start;
    if (!own && occurrence) {
        // An occurrence the series makes: its start is its RECURRENCE-ID.
        start = *occurrence;
        // The occurrence may be named by day alone in a timed series. It then takes the master's
        // time of day and zone: with a start at 09:00, 12 January is read as 09:00 that day.
        if (e->start.kind != DateTime::Kind::Date && occurrence->kind == DateTime::Kind::Date)
            start = {e->start.kind, occurrence->wall + SecondOfDay(e->start.wall), e->start.tzid};
    }
    FillTimes(*e, start, zones, fields);
    // The reminder has to come from the tree, since ReadCalendar skips alarms. It is taken from
    // the same VEVENT as the times.
    const Component* component =
        own ? Override(found->tree, source.uid, *occurrence) : Master(found->tree, source.uid);
    if (component) fields.reminder = ReminderOf(*component);
    return fields;
}

// Returns the complete new object, or nothing if it cannot be read or the event is not in it. For
// one occurrence it edits or creates an override; for the series it edits the master and then
// moves what refers to the old start.
std::optional<std::string> ChangeEventInObject(std::string_view object, const EventSource& source,
                                               EditScope scope, const EventFields& event,
                                               const WriteClock& clock) {
    const std::optional<DateTime> occurrence = RecurrenceIdOf(source);
    if (scope == EditScope::Occurrence && !occurrence) return std::nullopt;
    // Read with the same scope and clock as the form, so that a field differs only if it was
    // edited.
    const std::optional<EventFields> was = ReadEventFields(object, source, scope, clock);
    std::optional<Found> found = Open(object);
    if (!was || !found) return std::nullopt;
    ObjectZones zones(found->calendar, clock);
    Component& calendar = found->tree;
    Component* master = Master(calendar, source.uid);

    if (scope == EditScope::Occurrence) {
        Component* own = Override(calendar, source.uid, *occurrence);
        if (!own) {
            if (!master) return std::nullopt;
            // A new override: the series' other properties and alarms, this
            // occurrence's times.
            Component created = *master;
            // A rule or date list left in would make the override a series itself. SEQUENCE goes
            // too, so Touch starts the new component at 1.
            RemoveLines(created, {"RRULE", "RDATE", "EXDATE", "EXRULE", "DTSTART", "DTEND",
                                  "DURATION", "SEQUENCE"});
            SetLine(created, "RECURRENCE-ID", DateTimeLine("RECURRENCE-ID", *occurrence));
            EventFields none = *was;
            none.allDay = !event.allDay; // so its times are written
            // An occurrence named by date alone offers no zone for timed values, so UTC is the
            // form then.
            const DateTime form = occurrence->kind == DateTime::Kind::Date
                                      ? DateTime{DateTime::Kind::Utc, 0, {}}
                                      : *occurrence;
            ApplyFields(created, none, event, form, zones);
            // ApplyFields writes a title only when it was edited, and the copied master may have
            // had none.
            if (event.title == was->title && !FindLine(created, "SUMMARY"))
                SetLine(created, "SUMMARY", "SUMMARY:" + EscapeText(ToUtf8(event.title)));
            Touch(created, clock.now);
            // `master` points into the vector that grows here, so it must not be used after the
            // insert.
            const auto at = std::find_if(calendar.children.begin(), calendar.children.end(),
                                         [&](const Component& c) { return &c == master; });
            calendar.children.insert(at + 1, std::move(created));
        } else {
            // The override may use another zone than its RECURRENCE-ID; its own DTSTART gives the
            // form for new times.
            const std::optional<DateTime> start = DateTimeOfLine(*FindLine(*own, "DTSTART"));
            ApplyFields(*own, *was, event, start ? *start : *occurrence, zones);
            Touch(*own, clock.now);
        }
    } else {
        if (!master) return std::nullopt;
        const std::string* startLine = FindLine(*master, "DTSTART");
        // A copy of the old start, taken before ApplyFields rewrites the line; the moves below
        // need both values.
        const std::optional<DateTime> from = startLine ? DateTimeOfLine(*startLine) : std::nullopt;
        if (!from) return std::nullopt;
        ApplyFields(*master, *was, event, *from, zones);
        const std::optional<DateTime> to = DateTimeOfLine(*FindLine(*master, "DTSTART"));
        // An edit of only the title, end or reminder leaves the start and so all references to it
        // alone.
        if (to && *to != *from) {
            // The exceptions and overrides keep naming the same occurrences.
            MoveDateList(*master, "EXDATE", *from, *to, zones);
            MoveDateList(*master, "RDATE", *from, *to, zones);
            MoveUntil(*master, *from, *to, zones);
            for (Component& c : calendar.children) {
                // Only the override's reference to the series moves here; its own DTSTART and
                // DTEND stay where they were put.
                if (!IsEvent(c, source.uid) || &c == master) continue;
                for (std::string& line : c.lines) {
                    if (NameOf(line) != "RECURRENCE-ID") continue;
                    if (const auto v = DateTimeOfLine(line))
                        line = DateTimeLine("RECURRENCE-ID", Moved(*v, *from, *to, zones));
                }
            }
        }
        Touch(*master, clock.now);
    }
    std::string out;
    Write(calendar, out);
    return out;
}

// Takes one occurrence out of the series with an EXDATE on the master. Without a readable
// occurrence or a master, nothing is returned.
std::optional<std::string> DeleteOccurrenceFromObject(std::string_view object,
                                                      const EventSource& source,
                                                      const WriteClock& clock) {
    const std::optional<DateTime> occurrence = RecurrenceIdOf(source);
    std::optional<Component> calendar = ParseObject(object);
    if (!occurrence || !calendar) return std::nullopt;
    Component* master = Master(*calendar, source.uid);
    if (!master) return std::nullopt;
    // Added as a further line rather than through SetLine, which would replace the exceptions
    // already there.
    master->lines.push_back(DateTimeLine("EXDATE", *occurrence));
    Touch(*master, clock.now);
    // An override left behind would remain as an event of its own. Erasing can move the
    // components, so `master` is used for the last time before this.
    std::erase_if(calendar->children,
                  [&](const Component& c) { return Overrides(c, source.uid, *occurrence); });
    std::string out;
    Write(*calendar, out);
    return out;
}

} // namespace tulma::ical
