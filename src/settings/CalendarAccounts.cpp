/*
 * Keeps the calendar accounts in the registry in two parts: one readable list of accounts and
 * calendars, and for each account a protected value with its server, home, user and calendar
 * addresses. LoadAccounts decodes the list and then completes each account from its secret.
 * SaveAccounts writes changed secrets, then the list, and last deletes the secrets of accounts
 * that are gone. Lines that cannot be understood are handed out on loading and must be passed back
 * on saving, or they are lost.
 */
#include "settings/CalendarAccounts.h"

#include "core/Utf8.h"
#include "settings/FieldEscape.h"
#include "settings/RegistryReader.h"

#include <algorithm>
#include <cstdio>

namespace tulma {
namespace {

constexpr std::wstring_view kHeader = L"TulmaCalendar accounts 1";
constexpr std::wstring_view kSecretPrefix = L"dpapi:";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::wstring SecretValueName(std::wstring_view id) {
    return L"Account " + std::wstring(id);
}

// Sets the text only on Ok. A value that gives no whole text is reported as a failure, so it is
// not mistaken for an empty list.
HiveStatus ReadText(RegistryHive& hive, std::wstring_view name, std::wstring& text) {
    RegValue v;
    const HiveStatus s = hive.ReadValue(kCalendarsKey, name, v);
    if (s != HiveStatus::Ok) return s;
    auto whole = RegValueWholeText(v);
    if (!whole) return HiveStatus::AccessValueFailed;
    text = std::move(*whole);
    return HiveStatus::Ok;
}

std::wstring Base64(const std::vector<std::uint8_t>& bytes) {
    std::wstring out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes make 24 bits, with zeros for missing ones. The single byte 0x4D gives the
        // digits 19 and 16, T and Q, and two pad signs: "TQ==".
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
            // Padding may stand only in the last two places of the last group.
            if (c == L'=' && i + 4 == text.size() && j >= 2) {
                ++pad;
                v = 0;
            } else if (!pad && c < 128) {
                // The guard before this refuses digits after padding, as in "TQ=A", and wide
                // characters that the narrowing would turn into a digit: U+0141 would become A.
                // The length 64 leaves out the array's closing zero.
                if (const char* at =
                        std::char_traits<char>::find(kBase64, 64, static_cast<char>(c)))
                    v = static_cast<int>(at - kBase64);
            }
            if (v < 0) return std::nullopt;
            n = n << 6 | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        // Each pad sign stands for one byte less: "TQ==" gives one byte, a group without padding
        // three.
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

// Ids and calendar keys of this form hold no tab or line break, so they are written without
// escaping.
bool IsId(std::wstring_view s) {
    return s.size() == 16 && std::all_of(s.begin(), s.end(), [](wchar_t c) {
               return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F');
           });
}

std::optional<Colour> ParseRgb(std::wstring_view s) {
    if (s.size() != 6) return std::nullopt;
    std::uint32_t v = 0;
    for (wchar_t c : s) {
        int d = -1;
        if (c >= L'0' && c <= L'9') d = c - L'0';
        if (c >= L'A' && c <= L'F') d = c - L'A' + 10;
        if (d < 0) return std::nullopt;
        v = v << 4 | static_cast<std::uint32_t>(d);
    }
    // The text is RRGGBB while Colour has red in its low byte, so the outer bytes swap: "FF8000"
    // becomes 0x0080FF. Rgb swaps them back.
    return static_cast<Colour>((v >> 16 & 0xFF) | (v & 0xFF00) | (v & 0xFF) << 16);
}

std::wstring Rgb(Colour c) {
    wchar_t text[8];
    std::swprintf(text, 8, L"%06X",
                  static_cast<unsigned>((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF)));
    return text;
}

bool Flag(std::wstring_view s, bool& out) {
    if (s != L"0" && s != L"1") return false;
    out = s == L"1";
    return true;
}

std::optional<std::pair<std::wstring, AccountCalendar>> ParseCalendar(std::wstring_view line) {
    const auto f = SplitFields(line, L'\t');
    // The fields are the mark C, account id, calendar key, name, colour, day off, enabled,
    // reminder and writable. One bad field refuses the whole line, which Decode then keeps as
    // unread instead of loading it with defaults.
    if (f.size() != 9 || f[0] != L"C" || !IsId(f[1]) || !IsId(f[2])) return std::nullopt;
    AccountCalendar c;
    c.key = f[2];
    auto name = UnescapeField(f[3]);
    const auto rgb = ParseRgb(f[4]);
    if (!name || !rgb || !Flag(f[5], c.daysOff) || !Flag(f[6], c.enabled) ||
        !Flag(f[8], c.writable))
        return std::nullopt;
    c.name = std::move(*name);
    c.colour = *rgb;
    if (f[7] == L"-") {
        c.reminder = kNoEventReminder;
    } else {
        // Compared as text, so only the exact spelling that CalendarLine writes for a known lead
        // passes; a leading zero does not.
        const auto it = std::find_if(std::begin(kEventReminderLeads), std::end(kEventReminderLeads),
                                     [&](int lead) { return f[7] == std::to_wstring(lead); });
        if (it == std::end(kEventReminderLeads) || *it == kNoEventReminder) return std::nullopt;
        c.reminder = *it;
    }
    return std::pair{std::wstring(f[1]), std::move(c)};
}

// Must write the fields in the order ParseCalendar reads them. The address is left out here
// because it belongs to the secret.
std::wstring CalendarLine(const std::wstring& account, const AccountCalendar& c) {
    std::wstring line =
        L"C\t" + account + L"\t" + c.key + L"\t" + EscapeField(c.name) + L"\t" + Rgb(c.colour);
    line += c.daysOff ? L"\t1" : L"\t0";
    line += c.enabled ? L"\t1" : L"\t0";
    line += L'\t' + (c.reminder == kNoEventReminder ? L"-" : std::to_wstring(c.reminder));
    line += c.writable ? L"\t1" : L"\t0";
    return line;
}

struct Decoded {
    std::vector<CalendarAccount> accounts;
    std::vector<std::wstring> unread;
};

Decoded Decode(std::wstring_view text) {
    Decoded d;
    const auto lines = SplitFields(text, L'\n');
    // Under any other first line nothing is parsed, and every line that is not empty, the first
    // included, goes to unread.
    const bool known = !lines.empty() && lines.front() == kHeader;
    for (std::size_t i = known ? 1 : 0; i < lines.size(); ++i) {
        const std::wstring_view line = lines[i];
        if (line.empty()) continue;
        // 18 characters are the A, the tab and the 16 of the id.
        if (known && line.size() == 18 && line.substr(0, 2) == L"A\t" && IsId(line.substr(2))) {
            CalendarAccount a;
            a.id = line.substr(2);
            d.accounts.push_back(std::move(a));
            continue;
        }
        if (auto c = known ? ParseCalendar(line) : std::nullopt) {
            auto owner = std::find_if(d.accounts.begin(), d.accounts.end(),
                                      [&](const CalendarAccount& a) { return a.id == c->first; });
            // A calendar line needs its account's line somewhere above it; without one it is kept
            // as unread.
            if (owner != d.accounts.end()) {
                owner->calendars.push_back(std::move(c->second));
                continue;
            }
        }
        d.unread.emplace_back(line);
    }
    return d;
}

// server, home, user, then key<TAB>address per calendar, each escaped.
std::string SecretText(const CalendarAccount& a) {
    // The same account always gives the same text, which lets SaveAccounts compare it with what is
    // stored.
    std::wstring text =
        EscapeField(a.server) + L"\n" + EscapeField(a.home) + L"\n" + EscapeField(a.user);
    for (const AccountCalendar& c : a.calendars)
        text += L"\n" + c.key + L"\t" + EscapeField(c.address);
    return ToUtf8(text);
}

bool ApplySecret(CalendarAccount& a, std::string_view secret) {
    const std::wstring text = FromUtf8(secret);
    const auto lines = SplitFields(text, L'\n');
    if (lines.size() < 3) return false;
    auto server = UnescapeField(lines[0]), home = UnescapeField(lines[1]),
         user = UnescapeField(lines[2]);
    // All three are checked before the first is assigned, so a bad secret leaves the account as it
    // was.
    if (!server || !home || !user) return false;
    a.server = *server;
    a.home = *home;
    a.user = *user;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const auto f = SplitFields(lines[i], L'\t');
        // A malformed line or an unknown key costs only that address, not the rest of the secret.
        if (f.size() != 2) continue;
        const auto address = UnescapeField(f[1]);
        for (AccountCalendar& c : a.calendars)
            if (c.key == f[0] && address) c.address = *address;
    }
    return true;
}

// A missing value, another prefix, bad Base64 and a failed Unprotect all give the same empty
// answer.
std::optional<std::string> StoredSecret(RegistryHive& hive, SecretKeeper& keeper,
                                        std::wstring_view id) {
    std::wstring stored;
    if (ReadText(hive, SecretValueName(id), stored) != HiveStatus::Ok) return std::nullopt;
    if (stored.rfind(kSecretPrefix, 0) != 0) return std::nullopt;
    const auto blob = FromBase64(std::wstring_view(stored).substr(kSecretPrefix.size()));
    if (!blob) return std::nullopt;
    return keeper.Unprotect(*blob);
}

} // namespace

AccountsLoad LoadAccounts(RegistryHive& hive, SecretKeeper& keeper) {
    AccountsLoad load;
    std::wstring text;
    load.status = ReadText(hive, kAccountsValue, text);
    // No value yet means no accounts, not an error; the empty text then decodes to an empty list.
    if (load.status == HiveStatus::Missing) load.status = HiveStatus::Ok;
    if (load.status != HiveStatus::Ok) return load;
    Decoded d = Decode(text);
    // An account without a readable secret stays in the list with an empty server, the sign by
    // which SaveAccounts leaves its stored secret alone.
    for (CalendarAccount& a : d.accounts)
        if (const auto secret = StoredSecret(hive, keeper, a.id)) ApplySecret(a, *secret);
    load.accounts = std::move(d.accounts);
    load.unreadLines = std::move(d.unread);
    return load;
}

HiveStatus SaveAccounts(RegistryHive& hive, SecretKeeper& keeper,
                        const std::vector<CalendarAccount>& accounts,
                        const std::vector<std::wstring>& unreadLines) {
    // Read before the list is overwritten, since the deletions at the end need the old ids. If it
    // cannot be read, nothing is deleted.
    std::wstring previous;
    if (ReadText(hive, kAccountsValue, previous) != HiveStatus::Ok) previous.clear();
    for (const CalendarAccount& a : accounts) {
        // Secrets that could not be read back stay as stored.
        if (a.server.empty()) continue;
        const std::string secret = SecretText(a);
        // An unchanged secret is not protected and written again. An unreadable one compares
        // unequal and is replaced.
        if (StoredSecret(hive, keeper, a.id) == secret) continue;
        const auto blob = keeper.Protect(secret);
        if (!blob) return HiveStatus::AccessValueFailed;
        // Secrets go before the list, so a failure here returns with the old list still in place.
        if (const HiveStatus s = hive.WriteString(kCalendarsKey, SecretValueName(a.id),
                                                  std::wstring(kSecretPrefix) + Base64(*blob));
            s != HiveStatus::Ok)
            return s;
    }
    std::wstring text(kHeader);
    for (const CalendarAccount& a : accounts) {
        // The account's line comes before its calendars, as Decode requires.
        text += L"\nA\t" + a.id;
        for (const AccountCalendar& c : a.calendars)
            (text += L'\n') += CalendarLine(a.id, c);
    }
    for (const std::wstring& line : unreadLines)
        (text += L'\n') += line;
    if (const HiveStatus s = hive.WriteString(kCalendarsKey, kAccountsValue, text);
        s != HiveStatus::Ok)
        return s;
    // Only after the new list is written: had that failed, the old list would still need these
    // secrets.
    for (const CalendarAccount& old : Decode(previous).accounts)
        if (std::none_of(accounts.begin(), accounts.end(),
                         [&](const CalendarAccount& a) { return a.id == old.id; }))
            hive.DeleteValue(kCalendarsKey, SecretValueName(old.id));
    return HiveStatus::Ok;
}

} // namespace tulma
