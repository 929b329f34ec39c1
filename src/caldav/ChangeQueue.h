// The accounts' changes not yet on their servers: each new, changed or
// deleted object waits here, on the disk ("account-changes.txt" in the
// program's local folder, written whole after every change), until its
// server took it or refused it, so nothing the user entered is lost when
// the server is away or the program ends. A change is shown at once: it is
// laid over the calendar's copy until the server's answer replaces it.
#pragma once
#include "caldav/CalDavClient.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tulma::caldav {

struct PendingChange {
    std::string account;  // the account's id
    std::string calendar; // the calendar's key
    std::string href;     // the object's path on the server
    std::string etag;     // the version changed; empty: a new object (If-None-Match: *)
    std::string data;     // the object to write; empty: delete it
    friend bool operator==(const PendingChange&, const PendingChange&) = default;
};

std::string WriteChangesText(const std::vector<PendingChange>& changes);
// None when it is not such a list or is cut short.
std::optional<std::vector<PendingChange>> ReadChangesText(std::string_view text);

// Adds `change` to `queue`: a later change of an object still waiting
// takes the earlier one's place (keeping the version it was read at, so the
// server still checks against that); deleting a new object not yet sent
// leaves nothing to send.
void QueueChange(std::vector<PendingChange>& queue, PendingChange change);

// The copy as the widget shows it: the waiting changes of this calendar laid over it.
void LayChangesOver(CalendarCopy& copy, const std::vector<PendingChange>& queue,
                    std::string_view account, std::string_view calendar);

} // namespace tulma::caldav
