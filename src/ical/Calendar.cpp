/*
 * Turns the text of a feed into a Calendar in one forward pass. Read handles the top level and
 * hands each event or zone to a method that consumes lines up to its END; they all draw from the
 * same line reader, so each must stop exactly there for the next to start in the right place. A
 * value that cannot be read marks only its own event or zone as broken, and reading goes on. The
 * helpers before the class turn a line's value and parameters into dates.
 */
#include "ical/Calendar.h"

#include "ical/ContentLines.h"

namespace tulma::ical {
namespace {

// An empty text gives one empty part, and so does a comma at the end: "a," is "a" and "".
std::vector<std::string_view> SplitCommas(std::string_view s) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = s.find(',');
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

bool IsDateValue(const ContentLine& line) {
    const std::string* value = line.Find("VALUE");
    return value && *value == "DATE";
}

// The view points into `line` and is good only until that line is read over.
std::string_view TzidOf(const ContentLine& line) {
    const std::string* tzid = line.Find("TZID");
    return tzid ? std::string_view(*tzid) : std::string_view();
}

std::optional<DateTime> DateTimeOf(const ContentLine& line) {
    return ParseDateTime(line.value, IsDateValue(line), TzidOf(line));
}

// RDATE and EXDATE hold lists; an RDATE period keeps its start.
bool AddDateList(const ContentLine& line, std::vector<DateTime>& to) {
    const std::string* type = line.Find("VALUE");
    const bool period = type && *type == "PERIOD";
    for (std::string_view item : SplitCommas(line.value)) {
        if (period) item = item.substr(0, item.find('/'));
        const auto dt = ParseDateTime(item, IsDateValue(line), TzidOf(line));
        // Items before the bad one are already in `to`; the false return makes the callers drop
        // the whole event or zone.
        if (!dt) return false;
        to.push_back(*dt);
    }
    return true;
}

class Reader {
  public:
    explicit Reader(std::string_view text) : lines_(text) {}

    ReadResult Read() {
        ReadResult result;
        ContentLine line;
        if (!lines_.Next(line) || line.name != "BEGIN" || !EqualsUpper(line.value, "VCALENDAR")) {
            result.status = ReadStatus::NotICalendar;
            return result;
        }
        // Holds until END:VCALENDAR is seen, so a text that breaks off keeps this status along
        // with what was read.
        result.status = ReadStatus::Truncated;
        Calendar& calendar = result.calendar;
        std::optional<Seconds> ttl;
        while (lines_.Next(line)) {
            if (line.name == "END" && EqualsUpper(line.value, "VCALENDAR")) {
                result.status = ReadStatus::Ok;
                break;
            }
            if (line.name == "BEGIN") {
                if (EqualsUpper(line.value, "VEVENT")) {
                    Event event;
                    if (ReadEvent(event))
                        calendar.events.push_back(std::move(event));
                    else
                        ++calendar.brokenEvents;
                } else if (EqualsUpper(line.value, "VTIMEZONE")) {
                    VTimeZone zone;
                    if (ReadZone(zone))
                        calendar.zones.push_back(std::move(zone));
                    else
                        ++calendar.brokenZones;
                } else {
                    SkipComponent();
                }
            } else if (line.name == "X-WR-CALNAME" && calendar.name.empty()) {
                // Taken only while the name is empty, so a later X-WR-CALNAME does not replace one
                // already read.
                calendar.name = UnescapeText(line.value);
            } else if (line.name == "REFRESH-INTERVAL" || line.name == "X-PUBLISHED-TTL") {
                const auto d = ParseDuration(line.value);
                // Zero and negative durations are ignored as if absent. P1DT1H is 1 day and 3600
                // seconds, so 90000 in all.
                if (d && d->days >= 0 && d->seconds >= 0 && (d->days > 0 || d->seconds > 0)) {
                    const Seconds s = d->days * kSecondsPerDay + d->seconds;
                    if (line.name == "REFRESH-INTERVAL")
                        calendar.refreshInterval = s;
                    else
                        ttl = s;
                }
            }
        }
        // Settled after the loop, so REFRESH-INTERVAL wins in whichever order the two came.
        if (!calendar.refreshInterval) calendar.refreshInterval = ttl;
        return result;
    }

  private:
    // Folds only the first argument; `upper` must be in capitals already.
    static bool EqualsUpper(std::string_view value, std::string_view upper) {
        if (value.size() != upper.size()) return false;
        for (std::size_t i = 0; i < value.size(); ++i) {
            char c = value[i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c != upper[i]) return false;
        }
        return true;
    }

    // Reads past the END that matches a BEGIN already read.
    void SkipComponent() {
        // The BEGIN already read counts as 1; nested ones raise the depth, so an inner END does
        // not end the skipping early.
        int depth = 1;
        ContentLine line;
        while (depth > 0 && lines_.Next(line)) {
            if (line.name == "BEGIN")
                ++depth;
            else if (line.name == "END")
                --depth;
        }
    }

    // Goes on to the event's END even after a bad value, since stopping there would leave Read in
    // the middle of the event. The result is false without a readable DTSTART, or when a line or
    // value could not be read.
    bool ReadEvent(Event& event) {
        bool ok = true, haveStart = false;
        ContentLine line;
        while (lines_.Next(line)) {
            if (line.malformed) {
                ok = false;
                continue;
            }
            const std::string& n = line.name;
            if (n == "END") break;
            if (n == "BEGIN") {
                // An alarm may have a DURATION or SUMMARY of its own, which must not overwrite the
                // event's.
                SkipComponent(); // VALARM and the like
            } else if (n == "UID") {
                event.uid = line.value;
            } else if (n == "SUMMARY") {
                event.summary = UnescapeText(line.value);
            } else if (n == "LOCATION") {
                event.location = UnescapeText(line.value);
            } else if (n == "STATUS") {
                event.cancelled = EqualsUpper(line.value, "CANCELLED");
            } else if (n == "DTSTART") {
                const auto dt = DateTimeOf(line);
                ok &= dt.has_value();
                if (dt) event.start = *dt;
                haveStart = dt.has_value();
            } else if (n == "DTEND") {
                event.end = DateTimeOf(line);
                ok &= event.end.has_value();
            } else if (n == "DURATION") {
                event.duration = ParseDuration(line.value);
                ok &= event.duration.has_value();
            } else if (n == "RRULE") {
                // The first readable rule stands. If the first cannot be read, a second may fill
                // in, but `ok` stays false and the event is still dropped.
                if (!event.rule) {
                    event.rule = ParseRecurrenceRule(line.value);
                    ok &= event.rule.has_value();
                }
            } else if (n == "RDATE") {
                ok &= AddDateList(line, event.dates);
            } else if (n == "EXDATE") {
                ok &= AddDateList(line, event.exceptions);
            } else if (n == "RECURRENCE-ID") {
                event.recurrenceId = DateTimeOf(line);
                ok &= event.recurrenceId.has_value();
            }
        }
        if (!haveStart) return false;
        event.allDay = event.start.kind == DateTime::Kind::Date;
        return ok;
    }

    // DTSTART, TZOFFSETFROM and TZOFFSETTO are all required, as neither the moment of the change
    // nor its size is known otherwise.
    bool ReadObservance(Observance& o) {
        bool ok = true, haveStart = false, haveFrom = false, haveTo = false;
        ContentLine line;
        while (lines_.Next(line)) {
            if (line.malformed) {
                ok = false;
                continue;
            }
            const std::string& n = line.name;
            if (n == "END") break;
            if (n == "BEGIN") {
                SkipComponent();
            } else if (n == "DTSTART") {
                const auto dt = ParseDateTime(line.value, false, {});
                // The start is a wall time in the zone being defined, so a UTC value or a bare
                // date does not count.
                haveStart = dt && dt->kind == DateTime::Kind::Floating;
                if (haveStart) o.start = dt->wall;
            } else if (n == "TZOFFSETFROM") {
                const auto v = ParseUtcOffset(line.value);
                haveFrom = v.has_value();
                if (v) o.offsetFrom = *v;
            } else if (n == "TZOFFSETTO") {
                const auto v = ParseUtcOffset(line.value);
                haveTo = v.has_value();
                if (v) o.offsetTo = *v;
            } else if (n == "RRULE") {
                o.rule = ParseRecurrenceRule(line.value);
                ok &= o.rule.has_value();
            } else if (n == "RDATE") {
                std::vector<DateTime> dates;
                ok &= AddDateList(line, dates);
                for (const auto& d : dates)
                    o.dates.push_back(d.wall);
            }
        }
        return ok && haveStart && haveTo && haveFrom;
    }

    bool ReadZone(VTimeZone& zone) {
        bool ok = true;
        ContentLine line;
        while (lines_.Next(line)) {
            // Passed over here, while inside an observance or event such a line spoils the whole.
            if (line.malformed) continue;
            if (line.name == "END") break;
            if (line.name == "TZID") {
                zone.tzid = line.value;
            } else if (line.name == "BEGIN") {
                const bool standard = EqualsUpper(line.value, "STANDARD");
                if (standard || EqualsUpper(line.value, "DAYLIGHT")) {
                    Observance o;
                    o.daylight = !standard;
                    // One bad observance spoils the zone, but the loop still runs on to the zone's
                    // END.
                    if (ReadObservance(o))
                        zone.observances.push_back(std::move(o));
                    else
                        ok = false;
                } else {
                    SkipComponent();
                }
            }
        }
        // A zone without a TZID could not be looked up by any event.
        return ok && !zone.tzid.empty() && !zone.observances.empty();
    }

    ContentLineReader lines_;
};

} // namespace

ReadResult ReadCalendar(std::string_view text) {
    return Reader(text).Read();
}

} // namespace tulma::ical
