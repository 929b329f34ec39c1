/*
 * Keeps the subscription list as one registry text and each address apart, as a protected blob in
 * base64. Loading splits the text into lines and each line into fields, then looks up the address
 * of every line that parsed. Saving compares each address with the stored one first, so one that
 * reads back the same is not protected again. Lines that do not parse come out of the load as
 * plain text, and the caller has to pass them to the save, which rewrites the whole list and would
 * otherwise drop them.
 */
#include "settings/CalendarSubscriptions.h"

#include "core/Utf8.h"
#include "settings/FieldEscape.h"
#include "settings/RegistryReader.h"

#include <algorithm>
#include <cstdio>

namespace tulma {
namespace {

constexpr std::wstring_view kHeader = L"TulmaCalendar calendars 1";
constexpr std::wstring_view kSecretPrefix = L"dpapi:";
constexpr std::size_t kFields = 9;

std::wstring AddressValueName(std::wstring_view id) {
    return L"Address " + std::wstring(id);
}

// A text value by its stored length; Missing or an error as the hive says,
// AccessValueFailed for a value that holds no text.
HiveStatus ReadText(RegistryHive& hive, std::wstring_view name, std::wstring& text) {
    RegValue v;
    const HiveStatus s = hive.ReadValue(kCalendarsKey, name, v);
    if (s != HiveStatus::Ok) return s;
    auto whole = RegValueWholeText(v);
    if (!whole) return HiveStatus::AccessValueFailed;
    text = std::move(*whole);
    return HiveStatus::Ok;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::wstring Base64(const std::vector<std::uint8_t>& bytes) {
    std::wstring out;
    // Three bytes make 24 bits, cut into four 6-bit indexes; a missing byte counts as 0 and its
    // place is filled with =. The single byte 0x4D gives n = 0x4D0000, indexes 19 and 16, so TQ==.
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kBase64[n >> 18 & 63];
        out += kBase64[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kBase64[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> FromBase64(std::wstring_view text) {
    if (text.size() % 4) return std::nullopt;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t n = 0;
        int pad = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const wchar_t c = text[i + j];
            int v = -1;
            // Padding is taken only in the last two places of the last group. Once one = is seen
            // no letter may follow, so TQ=A is refused.
            if (c == L'=' && i + 4 == text.size() && j >= 2) {
                ++pad;
                v = 0;
            } else if (!pad && c < 128) {
                // The search covers the 64 letters without the terminator, so a zero character
                // finds nothing. The test against 128 keeps the cast from folding a wider
                // character onto a letter.
                if (const char* at =
                        std::char_traits<char>::find(kBase64, 64, static_cast<char>(c)))
                    v = static_cast<int>(at - kBase64);
            }
            if (v < 0) return std::nullopt;
            n = n << 6 | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

std::wstring Hex(std::uint64_t value, int digits) {
    wchar_t text[24];
    std::swprintf(text, 24, L"%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// Takes exactly `digits` upper-case digits, the form Hex writes. The callers ask for 16 or 6, so
// the value fits 64 bits.
std::optional<std::uint64_t> ParseHex(std::wstring_view s, std::size_t digits) {
    if (s.size() != digits) return std::nullopt;
    std::uint64_t v = 0;
    for (wchar_t c : s) {
        int d = -1;
        if (c >= L'0' && c <= L'9') d = c - L'0';
        if (c >= L'A' && c <= L'F') d = c - L'A' + 10;
        if (d < 0) return std::nullopt;
        v = v << 4 | static_cast<std::uint64_t>(d);
    }
    return v;
}

std::optional<CalendarSubscription> ParseLine(std::wstring_view line) {
    // The split comes before the unescaping, so a tab inside a name, still written as \t here, is
    // not taken for a separator.
    const auto f = SplitFields(line, L'\t');
    if (f.size() != kFields || !ParseHex(f[0], 16)) return std::nullopt;
    CalendarSubscription c;
    c.id = f[0];
    auto typed = UnescapeField(f[1]), feed = UnescapeField(f[2]), etag = UnescapeField(f[7]),
         modified = UnescapeField(f[8]);
    const auto rgb = ParseHex(f[3], 6);
    if (!typed || !feed || !etag || !modified || !rgb) return std::nullopt;
    if ((f[4] != L"0" && f[4] != L"1") || (f[5] != L"0" && f[5] != L"1")) return std::nullopt;
    c.typedName = std::move(*typed);
    c.feedName = std::move(*feed);
    c.etag = std::move(*etag);
    c.lastModified = std::move(*modified);
    // Stored as RRGGBB, kept as the system's 0x00BBGGRR.
    c.colour = static_cast<Colour>((*rgb >> 16 & 0xFF) | (*rgb & 0xFF00) | (*rgb & 0xFF) << 16);
    c.daysOff = f[4] == L"1";
    c.enabled = f[5] == L"1";
    if (f[6] == L"-") {
        c.reminder = kNoEventReminder;
    } else {
        const auto it = std::find_if(std::begin(kEventReminderLeads), std::end(kEventReminderLeads),
                                     [&](int lead) { return f[6] == std::to_wstring(lead); });
        // The text must match a lead exactly as to_wstring writes it, so 15 or 010 leaves the
        // whole line unread. A written -1 matches the first entry and is turned away here, since
        // none is spelled only as -.
        if (it == std::end(kEventReminderLeads) || *it == kNoEventReminder) return std::nullopt;
        c.reminder = *it;
    }
    return c;
}

std::wstring Line(const CalendarSubscription& c) {
    const std::uint32_t rgb =
        (c.colour & 0xFF) << 16 | (c.colour & 0xFF00) | (c.colour >> 16 & 0xFF);
    // The id goes out unescaped and unchecked. It has to be 16 upper-case hex digits, or the next
    // load cannot read the line.
    std::wstring line = c.id;
    for (const std::wstring* text : {&c.typedName, &c.feedName})
        (line += L'\t') += EscapeField(*text);
    line += L'\t' + Hex(rgb, 6);
    line += c.daysOff ? L"\t1" : L"\t0";
    line += c.enabled ? L"\t1" : L"\t0";
    line += L'\t' + (c.reminder == kNoEventReminder ? L"-" : std::to_wstring(c.reminder));
    for (const std::wstring* text : {&c.etag, &c.lastModified})
        (line += L'\t') += EscapeField(*text);
    return line;
}

struct Decoded {
    std::vector<CalendarSubscription> calendars;
    std::vector<std::wstring> unreadLines;
};

Decoded Decode(std::wstring_view text) {
    Decoded d;
    auto lines = SplitFields(text, L'\n');
    // A list of no known format keeps every line, unread.
    const bool known = !lines.empty() && lines.front() == kHeader;
    // A known header is skipped, as the save writes it anew. In an unknown format the first line
    // is kept with the rest.
    for (std::size_t i = known ? 1 : 0; i < lines.size(); ++i) {
        // An empty text splits into one empty line, so it yields neither a calendar nor an unread
        // line.
        if (lines[i].empty()) continue;
        if (auto c = known ? ParseLine(lines[i]) : std::nullopt)
            d.calendars.push_back(std::move(*c));
        else
            d.unreadLines.emplace_back(lines[i]);
    }
    return d;
}

// Gives an empty text for every failure: no value, another prefix, bad base64 or a blob the keeper
// cannot open. The load passes that on as the address, and the save takes an empty address as
// nothing to write.
std::wstring StoredAddress(RegistryHive& hive, SecretKeeper& keeper, std::wstring_view id) {
    std::wstring stored;
    if (ReadText(hive, AddressValueName(id), stored) != HiveStatus::Ok) return {};
    if (stored.rfind(kSecretPrefix, 0) != 0) return {};
    const auto blob = FromBase64(std::wstring_view(stored).substr(kSecretPrefix.size()));
    if (!blob) return {};
    const auto secret = keeper.Unprotect(*blob);
    return secret ? FromUtf8(*secret) : std::wstring{};
}

} // namespace

SubscriptionsLoad LoadSubscriptions(RegistryHive& hive, SecretKeeper& keeper) {
    SubscriptionsLoad load;
    std::wstring text;
    load.status = ReadText(hive, kCalendarsValue, text);
    // No list yet means no subscriptions, which is not an error to report.
    if (load.status == HiveStatus::Missing) load.status = HiveStatus::Ok;
    if (load.status != HiveStatus::Ok) return load;
    Decoded d = Decode(text);
    for (CalendarSubscription& c : d.calendars)
        c.address = StoredAddress(hive, keeper, c.id);
    load.calendars = std::move(d.calendars);
    load.unreadLines = std::move(d.unreadLines);
    return load;
}

HiveStatus SaveSubscriptions(RegistryHive& hive, SecretKeeper& keeper,
                             const std::vector<CalendarSubscription>& calendars,
                             const std::vector<std::wstring>& unreadLines) {
    std::wstring previous;
    // The ids stored before, whose addresses go when they are no longer
    // listed; an unreadable list leaves its addresses where they are.
    if (ReadText(hive, kCalendarsValue, previous) != HiveStatus::Ok) previous.clear();
    for (const CalendarSubscription& c : calendars) {
        // No address read back: what is stored stays for a later start.
        if (c.address.empty() || StoredAddress(hive, keeper, c.id) == c.address) continue;
        const auto blob = keeper.Protect(ToUtf8(c.address));
        // The list has not been touched at this point. Addresses written earlier in the loop
        // remain, and a later save skips those that read back equal.
        if (!blob) return HiveStatus::AccessValueFailed;
        const std::wstring stored = std::wstring(kSecretPrefix) + Base64(*blob);
        if (const HiveStatus s = hive.WriteString(kCalendarsKey, AddressValueName(c.id), stored);
            s != HiveStatus::Ok)
            return s;
    }
    std::wstring text(kHeader);
    for (const CalendarSubscription& c : calendars)
        (text += L'\n') += Line(c);
    for (const std::wstring& line : unreadLines)
        (text += L'\n') += line;
    if (const HiveStatus s = hive.WriteString(kCalendarsKey, kCalendarsValue, text);
        s != HiveStatus::Ok)
        return s;
    // The deletes wait until the new list is stored; done earlier, a failed list write would leave
    // listed ids without their addresses. Only lines that parse give old ids, so a line kept
    // unread does not cause its address to be deleted.
    for (const CalendarSubscription& old : Decode(previous).calendars) {
        const bool kept =
            std::any_of(calendars.begin(), calendars.end(),
                        [&](const CalendarSubscription& c) { return c.id == old.id; });
        if (!kept) hive.DeleteValue(kCalendarsKey, AddressValueName(old.id));
    }
    return HiveStatus::Ok;
}

std::wstring NewSubscriptionId(std::uint64_t random, const std::vector<std::wstring>& taken) {
    // The first try is `random` itself, and each id already taken leads to one more step modulo
    // 2^64. With this multiplier and odd increment the steps pass through all 64-bit values before
    // one repeats, so the loop ends at a free id.
    for (;; random = random * 6364136223846793005ULL + 1442695040888963407ULL) {
        std::wstring id = Hex(random, 16);
        if (std::find(taken.begin(), taken.end(), id) == taken.end()) return id;
    }
}

} // namespace tulma
