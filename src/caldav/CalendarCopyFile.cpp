/*
 * Converts a CalendarCopy to and from its text on disk, and merges its objects into one calendar
 * for display. WriteCopyText puts a byte length before each value, and ReadCopyText walks the text
 * with Reader, which takes exactly that many bytes, so values need no escaping. Reading is all or
 * nothing: the first mismatch gives no copy at all. CalendarOfCopy is more lenient and passes over
 * single objects that cannot be read.
 */
#include "caldav/CalendarCopyFile.h"

#include <charconv>

namespace tulma::caldav {
namespace {

constexpr std::string_view kHeader = "TulmaCalendar caldav copy 1\n";

// The length counts bytes, so a value may hold blanks and newlines itself: "abc" under "token"
// becomes "token 3", a newline, "abc" and a newline.
void Block(std::string& out, std::string_view word, std::string_view value) {
    out += word;
    out += ' ';
    out += std::to_string(value.size());
    out += '\n';
    out += value;
    out += '\n';
}

// Holds a view, so the text must outlive it. Each read consumes what it returns; after a failed
// one the position may be mid-record, and the caller has to give up.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool Done() const { return text_.empty(); }
    std::optional<std::string_view> Word() {
        const auto space = text_.find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        std::string_view w = text_.substr(0, space);
        text_.remove_prefix(space + 1);
        return w;
    }
    // Numbers separated by blanks up to the line's end.
    std::optional<std::vector<std::size_t>> Numbers(int count) {
        std::vector<std::size_t> out;
        for (int i = 0; i < count; ++i) {
            std::size_t n = 0;
            const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), n);
            // Covers a missing number, a minus sign and a value too large for size_t.
            if (error != std::errc() || end == text_.data()) return std::nullopt;
            text_.remove_prefix(static_cast<std::size_t>(end - text_.data()));
            // For a count of 3, blanks must follow the first two numbers and a newline the last.
            const char want = i + 1 == count ? '\n' : ' ';
            if (text_.empty() || text_.front() != want) return std::nullopt;
            text_.remove_prefix(1);
            out.push_back(n);
        }
        return out;
    }
    std::optional<std::string> Bytes(std::size_t n) {
        // A length beyond the remaining text is how a file cut short shows itself.
        if (text_.size() < n) return std::nullopt;
        std::string b(text_.substr(0, n));
        text_.remove_prefix(n);
        return b;
    }
    bool LineEnd() {
        if (text_.empty() || text_.front() != '\n') return false;
        text_.remove_prefix(1);
        return true;
    }

  private:
    std::string_view text_;
};

} // namespace

std::string WriteCopyText(const CalendarCopy& copy) {
    std::string out(kHeader);
    Block(out, "token", copy.syncToken);
    Block(out, "ctag", copy.ctag);
    Block(out, "complete", copy.complete ? "1" : "0");
    for (const auto& [href, object] : copy.objects) {
        out += "object " + std::to_string(href.size()) + ' ' + std::to_string(object.etag.size()) +
               ' ' + std::to_string(object.data.size()) + '\n';
        out += href;
        out += object.etag;
        out += object.data;
        out += '\n';
    }
    return out;
}

std::optional<CalendarCopy> ReadCopyText(std::string_view text) {
    if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    Reader r(text.substr(kHeader.size()));
    CalendarCopy copy;
    while (!r.Done()) {
        const std::optional<std::string_view> word = r.Word();
        if (!word) return std::nullopt;
        if (*word == "object") {
            const auto n = r.Numbers(3);
            if (!n) return std::nullopt;
            // The declarators are evaluated left to right, which must match the order
            // WriteCopyText wrote them in.
            const auto href = r.Bytes((*n)[0]), etag = r.Bytes((*n)[1]), data = r.Bytes((*n)[2]);
            if (!href || !etag || !data || !r.LineEnd()) return std::nullopt;
            copy.objects[*href] = {*etag, *data};
            continue;
        }
        const auto n = r.Numbers(1);
        if (!n) return std::nullopt;
        const auto value = r.Bytes((*n)[0]);
        if (!value || !r.LineEnd()) return std::nullopt;
        if (*word == "token")
            copy.syncToken = *value;
        else if (*word == "ctag")
            copy.ctag = *value;
        else if (*word == "complete")
            copy.complete = *value == "1";
        // A word from a later version is passed over.
    }
    return copy;
}

ical::Calendar CalendarOfCopy(const CalendarCopy& copy, const std::string& name) {
    ical::Calendar merged;
    merged.name = name;
    for (const auto& [href, object] : copy.objects) {
        ical::ReadResult read = ical::ReadCalendar(object.data);
        if (read.status == ical::ReadStatus::NotICalendar) {
            // An object that is no calendar at all counts as one broken event; a partly readable
            // one adds its own counts below.
            ++merged.brokenEvents;
            continue;
        }
        for (ical::VTimeZone& zone : read.calendar.zones)
            merged.zones.push_back(std::move(zone));
        for (ical::Event& event : read.calendar.events)
            merged.events.push_back(std::move(event));
        merged.brokenEvents += read.calendar.brokenEvents;
        merged.brokenZones += read.calendar.brokenZones;
    }
    return merged;
}

} // namespace tulma::caldav
