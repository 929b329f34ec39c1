/*
 * Turns a list of waiting calendar changes into length-prefixed text and back, folds a new change
 * into the list, and applies the list to a calendar's copy. Writer and reader must name the five
 * fields in the same order, since the text carries only their sizes.
 */
#include "caldav/ChangeQueue.h"

#include <algorithm>
#include <charconv>

namespace tulma::caldav {
namespace {

constexpr std::string_view kHeader = "TulmaCalendar caldav changes 1\n";

} // namespace

std::string WriteChangesText(const std::vector<PendingChange>& changes) {
    std::string out(kHeader);
    for (const PendingChange& c : changes) {
        // Sizes in bytes come first, so a field may hold spaces or line breaks without escaping.
        // Fields "a", "b", "/c", "" and "xy" give "change 1 1 2 0 2", then "ab/cxy" on the next
        // line.
        out += "change";
        for (const std::string* f : {&c.account, &c.calendar, &c.href, &c.etag, &c.data})
            out += ' ' + std::to_string(f->size());
        out += '\n';
        for (const std::string* f : {&c.account, &c.calendar, &c.href, &c.etag, &c.data})
            out += *f;
        out += '\n';
    }
    return out;
}

std::optional<std::vector<PendingChange>> ReadChangesText(std::string_view text) {
    if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    text.remove_prefix(kHeader.size());
    std::vector<PendingChange> changes;
    while (!text.empty()) {
        if (text.substr(0, 6) != "change") return std::nullopt;
        text.remove_prefix(6);
        std::size_t sizes[5];
        for (std::size_t& n : sizes) {
            if (text.empty() || text.front() != ' ') return std::nullopt;
            text.remove_prefix(1);
            // A minus sign, a missing digit or a number too large for size_t is an error here, so
            // no wrapped size reaches the cuts below.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (error != std::errc()) return std::nullopt;
            text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        }
        if (text.empty() || text.front() != '\n') return std::nullopt;
        text.remove_prefix(1);
        PendingChange c;
        std::string* fields[] = {&c.account, &c.calendar, &c.href, &c.etag, &c.data};
        for (int i = 0; i < 5; ++i) {
            // Checked first because substr would quietly shorten the field, and remove_prefix past
            // the end is undefined.
            if (text.size() < sizes[i]) return std::nullopt;
            *fields[i] = std::string(text.substr(0, sizes[i]));
            text.remove_prefix(sizes[i]);
        }
        if (text.empty() || text.front() != '\n') return std::nullopt;
        text.remove_prefix(1);
        changes.push_back(std::move(c));
    }
    return changes;
}

void QueueChange(std::vector<PendingChange>& queue, PendingChange change) {
    // The calendar is not compared: within an account the href alone identifies the object.
    const auto same = std::find_if(queue.begin(), queue.end(), [&](const PendingChange& c) {
        return c.account == change.account && c.href == change.href;
    });
    if (same == queue.end()) {
        queue.push_back(std::move(change));
        return;
    }
    // Must come before the test below, which asks whether the waiting entry was new, whatever etag
    // the caller passed. Deleting an entry that waits with etag "5" keeps a deletion against "5".
    change.etag = same->etag;
    if (change.etag.empty() && change.data.empty()) {
        queue.erase(same); // never sent, now gone: nothing to tell the server
        return;
    }
    *same = std::move(change);
}

void LayChangesOver(CalendarCopy& copy, const std::vector<PendingChange>& queue,
                    std::string_view account, std::string_view calendar) {
    for (const PendingChange& c : queue) {
        if (c.account != account || c.calendar != calendar) continue;
        if (c.data.empty())
            copy.objects.erase(c.href);
        else
            copy.objects[c.href] = {c.etag, c.data};
    }
}

} // namespace tulma::caldav
