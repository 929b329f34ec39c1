/*
 * Turns the user's own days into one text and back, and moves that text between memory and the
 * registry. Loading runs from LoadOwnDays through DecodeOwnDays to ParseEntry, line by line; a
 * line that fails becomes an UnreadOwnDay with a message and a key instead of ending the load.
 * Saving runs the other way: SaveOwnDays checks the days, then EncodeOwnDays writes them with the
 * unread entries wrapped behind them. A caller that saves must pass the loaded unread entries
 * back, or they vanish from the value. ParseEntry and EncodeOwnDays must agree on field order and
 * spelling.
 */
#include "settings/OwnDaysStore.h"

#include "core/Texts.h"
#include "settings/FieldEscape.h"
#include "settings/RegistryReader.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tulma {
namespace {

constexpr std::wstring_view kMarker = L"TulmaCalendar days ";
// The first field of a kept entry's line.
constexpr std::wstring_view kUnreadKind = L"unread";

// Exactly `digits` decimal digits.
std::optional<int> Number(std::wstring_view s, std::size_t digits) {
    // With two digits wanted, "05" gives 5, while "5" fails on its length and "+5" on its sign.
    if (s.size() != digits) return std::nullopt;
    int v = 0;
    for (wchar_t c : s) {
        if (c < L'0' || c > L'9') return std::nullopt;
        v = v * 10 + (c - L'0');
    }
    return v;
}

// Fills the date fields of `day` from MM-DD[L] or YYYY-MM-DD by its kind.
bool ParseDate(std::wstring_view s, OwnDay& day) {
    // Only the shape is checked here: 13-45 passes and is left to ValidateOwnDay.
    if (day.kind == OwnDayKind::Once) {
        const auto y = Number(s.substr(0, 4), 4);
        // The size test stands before s[4], which a shorter text would not have. Cutting "2026-"
        // off then leaves MM-DD for the code shared by the three kinds.
        if (s.size() != 10 || !y || s[4] != L'-') return false;
        day.year = *y;
        s.remove_prefix(5);
    } else if (day.kind == OwnDayKind::Lunar && !s.empty() && s.back() == L'L') {
        // The L is taken off for lunar days alone, so a solar "02-29L" keeps six characters and
        // fails the size test below.
        day.leapMonth = true;
        s.remove_suffix(1);
    }
    const auto m = Number(s.substr(0, 2), 2);
    const auto d = s.size() == 5 && s[2] == L'-' ? Number(s.substr(3), 2) : std::nullopt;
    if (!m || !d) return false;
    day.month = *m;
    day.day = *d;
    return true;
}

// Control characters as blanks and a long name cut, for a message.
std::wstring ShownName(const std::wstring& name) {
    // A name of exactly 30 characters is shown whole; the ellipsis starts at 31.
    constexpr std::size_t kShown = 30;
    std::wstring out;
    for (wchar_t c : name.substr(0, kShown))
        out += static_cast<unsigned long>(c) < 0x20 ? L' ' : c;
    if (name.size() > kShown) out += L"…";
    return out;
}

// ParseEntry sets `day` just when `fault` stays empty. `name` can stand beside a fault, so that
// the message can say which entry is meant.
struct EntryResult {
    std::optional<OwnDay> day;
    std::wstring name; // when it could be read
    std::wstring fault;
};

// Compares whole texts, so "01" or "+1" is no reminder although it has the value of one. The
// number behind kNoReminder is passed over, because that state is spelled "-".
std::optional<int> ParseReminder(std::wstring_view s) {
    if (s == L"-") return kNoReminder;
    for (int lead : kReminderLeads)
        if (lead != kNoReminder && s == std::to_wstring(lead)) return lead;
    return std::nullopt;
}

// Reads one line by the rules of the list version it came from, which for a kept entry need not be
// the version in the current header. The first fault found ends the reading and is the one
// reported.
EntryResult ParseEntry(std::wstring_view line, int version) {
    EntryResult r;
    if (line.find(L'\0') != std::wstring_view::npos) {
        r.fault = texts::kEntryHasNul;
        return r;
    }
    const auto fields = SplitFields(line, L'\t');
    // A newer version's fields beyond ours are left unread, and so is a
    // reminder field it no longer writes as we do.
    const bool newer = version > kOwnDaysFormat;
    const std::size_t count = version == 1 ? 4 : 5;
    // Version 1 needs exactly four fields and version 2 exactly five. A newer list needs at least
    // four, so one with seven fields is still read from its first five.
    if (newer ? fields.size() < 4 : fields.size() != count) {
        r.fault = texts::kEntryFieldCount;
        return r;
    }
    // The name is unescaped before the other checks so that their faults can carry it; a bad
    // escape itself is reported only after them.
    const auto name = UnescapeField(fields[3]);
    if (name) r.name = *name;
    OwnDay day;
    if (fields[0] == L"solar")
        day.kind = OwnDayKind::Solar;
    else if (fields[0] == L"lunar")
        day.kind = OwnDayKind::Lunar;
    else if (fields[0] == L"once")
        day.kind = OwnDayKind::Once;
    else {
        r.fault = texts::kEntryKindUnknown;
        return r;
    }
    if (!ParseDate(fields[1], day)) {
        r.fault = texts::kEntryDateUnreadable;
        return r;
    }
    if (fields[2] != L"0" && fields[2] != L"1") {
        r.fault = texts::kEntryDayOffUnreadable;
        return r;
    }
    day.dayOff = fields[2] == L"1";
    // A version 1 entry skips this and keeps OwnDay's own default reminder. In a newer list an
    // unknown reminder becomes none instead of costing the whole entry.
    if (version >= 2 && fields.size() > 4) {
        const auto reminder = ParseReminder(fields[4]);
        if (!reminder && !newer) {
            r.fault = texts::kEntryReminderUnreadable;
            return r;
        }
        day.reminder = reminder.value_or(kNoReminder);
    }
    if (!name) {
        r.fault = texts::kEntryBadEscape;
        return r;
    }
    day.name = *name;
    // The editor's wording asks for a name; here one is missing.
    r.fault = day.name.empty() ? std::wstring(texts::kEntryNameEmpty) : ValidateOwnDay(day);
    if (r.fault.empty()) r.day = std::move(day);
    return r;
}

// A line written by EncodeOwnDays for an entry it could not read; none for
// any other line, which is then read as an entry (and a damaged one kept).
std::optional<UnreadOwnDay> ParseKeptEntry(std::wstring_view line) {
    const auto fields = SplitFields(line, L'\t');
    // The entry's own tabs are escaped inside the third field, so a wrapped line splits into
    // exactly three however many fields the original had.
    if (fields.size() != 3 || fields[0] != kUnreadKind) return std::nullopt;
    int version = 0;
    // "-" becomes version 0, the mark of a list of no known format. A written "0" is refused, so 0
    // has one spelling.
    if (fields[1] != L"-") {
        const auto v = Number(fields[1], fields[1].size());
        if (fields[1].empty() || fields[1].size() > 6 || !v || *v < 1) return std::nullopt;
        version = *v;
    }
    auto original = UnescapeField(fields[2]);
    if (!original) return std::nullopt;
    return UnreadOwnDay{std::move(*original), version};
}

// Why a kept entry was not read, as its list's version read it; it stays
// unread even where that reading would now take it.
EntryResult ParseKeptFault(const UnreadOwnDay& kept) {
    EntryResult r;
    // Parsing again words the fault in the current language and recovers the name. The day is
    // dropped afterwards, so DecodeOwnDays takes its unread branch even when this parse succeeds.
    if (kept.version > 0) r = ParseEntry(kept.line, kept.version);
    r.day.reset();
    if (r.fault.empty())
        r.fault = kept.version > 0 ? texts::kEntryKeptUnread : texts::kEntryFromUnknownList;
    return r;
}

std::wstring TwoDigits(int v) {
    wchar_t buf[8];
    std::swprintf(buf, 8, L"%02d", v);
    return buf;
}

} // namespace

// The version is part of the key, so the same line from lists of version 1 and 2 counts as two
// things. The position is not, so moving an entry leaves its key alone. The leading word keeps it
// apart from the "format" and "newer" keys.
std::wstring UnreadKey(const UnreadOwnDay& entry) {
    return L"entry\n" + std::to_wstring(entry.version) + L"\n" + entry.line;
}

std::wstring EncodeOwnDays(const std::vector<OwnDay>& days,
                           const std::vector<UnreadOwnDay>& unreadLines) {
    std::wstring out(kMarker);
    out += std::to_wstring(kOwnDaysFormat);
    for (const OwnDay& d : days) {
        // The line feed goes before each entry, so an empty list is the header alone and the text
        // has no trailing line end.
        out += L'\n';
        switch (d.kind) {
        case OwnDayKind::Solar:
            out += L"solar\t";
            break;
        case OwnDayKind::Lunar:
            out += L"lunar\t";
            break;
        case OwnDayKind::Once:
            wchar_t year[16];
            // The year brings its own dash and the shared month and day code follows: 2026, 5 and
            // 1 give "2026-05-01".
            std::swprintf(year, 16, L"%04d-", d.year);
            out += L"once\t";
            out += year;
            break;
        }
        out += TwoDigits(d.month) + L"-" + TwoDigits(d.day);
        if (d.kind == OwnDayKind::Lunar && d.leapMonth) out += L'L';
        out += d.dayOff ? L"\t1\t" : L"\t0\t";
        out += EscapeField(d.name);
        out +=
            d.reminder == kNoReminder ? std::wstring(L"\t-") : L"\t" + std::to_wstring(d.reminder);
    }
    for (const UnreadOwnDay& entry : unreadLines) {
        out += L'\n';
        out += kUnreadKind;
        // The entry keeps the version it was first read under, not kOwnDaysFormat; otherwise the
        // next load would judge it by other rules.
        out += L'\t' + (entry.version > 0 ? std::to_wstring(entry.version) : L"-") + L'\t';
        out += EscapeField(entry.line);
    }
    return out;
}

OwnDaysLoad DecodeOwnDays(std::wstring_view text) {
    OwnDaysLoad r;
    // Two views of the same lines: `lines` loses a trailing CR for parsing, `stored` keeps it for
    // writing back. Both share indexes and point into `text`, so the caller's text must outlive
    // the call.
    const auto stored = SplitFields(text, L'\n');
    auto lines = stored;
    for (auto& line : lines)
        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    const std::wstring_view header = lines.front();
    const auto version =
        header.substr(0, kMarker.size()) == kMarker && header.find(L'\0') == std::wstring_view::npos
            ? ParseDecimal(header.substr(kMarker.size()))
            : std::nullopt;
    // Zero and negative versions count as unknown too. The loop below starts at 0, so the
    // unrecognised first line is kept as well, with version 0.
    if (!version || *version < 1) {
        r.problems.push_back(texts::kOwnDaysFormatUnknown.Get());
        r.problemKeys.push_back(L"format\n" + std::wstring(text));
        // Nothing of it is read, so all of it is kept.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].empty()) r.unreadLines.push_back({std::wstring(stored[i]), 0});
        return r;
    }
    const bool newer = *version > kOwnDaysFormat;
    if (newer) {
        r.problems.push_back(texts::kOwnDaysFromNewerVersion.Get());
        r.problemKeys.push_back(L"newer\n" + std::to_wstring(*version));
    }
    // Counts entries, not lines: the header and empty lines have no number, while kept unread
    // entries do.
    int number = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        ++number;
        std::optional<UnreadOwnDay> kept = ParseKeptEntry(lines[i]);
        EntryResult e = kept ? ParseKeptFault(*kept) : ParseEntry(lines[i], *version);
        if (e.day) {
            r.days.push_back(std::move(*e.day));
            continue;
        }
        // An entry that was already wrapped keeps its unwrapped text and old version; a newly
        // failing one gets the raw line and this header's version.
        if (!kept) kept = UnreadOwnDay{std::wstring(stored[i]), *version};
        const std::wstring shownName = ShownName(e.name);
        r.problems.push_back(
            shownName.empty()
                ? texts::Format(texts::kOwnDayEntrySkipped, number, e.fault)
                : texts::Format(texts::kOwnDayNamedEntrySkipped, number, e.fault, shownName));
        // `problems` and `problemKeys` are matched by index, so each message needs its key. The
        // key is built before `kept` is moved away on the next step.
        r.problemKeys.push_back(UnreadKey(*kept));
        r.unreadLines.push_back(std::move(*kept));
    }
    return r;
}

OwnDaysLoad LoadOwnDays(RegistryHive& hive) {
    RegValue value;
    const HiveStatus status = hive.ReadValue(kOwnDaysKey, kOwnDaysValue, value);
    if (status == HiveStatus::Missing) return {};
    if (status != HiveStatus::Ok) return {{}, {texts::kOwnDaysNotRead.Get()}, {L""}, {}};
    if (value.type != regtype::Sz && value.type != regtype::ExpandSz)
        return {{}, {texts::kOwnDaysNotText.Get()}, {L"not text"}, {}};
    // RegValueWholeText has a result for both types let through above, so it can be dereferenced.
    // It would accept binary data too, which this function refuses first.
    return DecodeOwnDays(*RegValueWholeText(value));
}

std::wstring ProblemsMessage(const OwnDaysLoad& load) {
    std::wstring message;
    // With seven problems, five get a line and the last line counts the other 2.
    const std::size_t shown = std::min(load.problems.size(), kProblemsShown);
    for (std::size_t i = 0; i < shown; ++i)
        message += (message.empty() ? L"" : L"\r\n") + load.problems[i];
    if (load.problems.size() > shown)
        message += L"\r\n" + texts::Format(texts::kMoreProblems, load.problems.size() - shown);
    if (!load.unreadLines.empty()) message += L"\r\n\r\n" + std::wstring(texts::kUnreadEntriesKept);
    return message;
}

// The first refused day ends the call before the registry is touched, so the stored list stays as
// it was.
std::wstring SaveOwnDays(RegistryHive& hive, const std::vector<OwnDay>& days,
                         const std::vector<UnreadOwnDay>& unreadLines) {
    // What the next load would skip is not written at all.
    for (const OwnDay& d : days)
        if (std::wstring fault = ValidateOwnDay(d); !fault.empty())
            return texts::Format(texts::kOwnDayNotSaved, ShownName(d.name), fault);
    if (hive.WriteString(kOwnDaysKey, kOwnDaysValue, EncodeOwnDays(days, unreadLines)) ==
        HiveStatus::Ok)
        return {};
    return texts::kOwnDaysNotSaved.Get();
}

} // namespace tulma
