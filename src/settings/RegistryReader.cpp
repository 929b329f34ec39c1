/*
 * Converts between the raw bytes of registry values and the texts, numbers and settings the
 * program uses. RegString and RegDword build values; the RegValue functions take them apart, with
 * ParseDecimal handling numbers stored as text. ReadSetting sits on top and picks the conversion
 * by the type of the current setting. Results that may fail are optionals, so a value that does
 * not fit is told apart from a zero or an empty text. Nothing here touches the registry itself or
 * keeps state.
 */
#include "settings/RegistryReader.h"
#include "core/Texts.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace tulma {

// Folds one character at a time, so names of different length are never equal, and the C locale in
// force decides which letters pair up.
bool SameNameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i])))
            return false;
    return true;
}

RegValue RegString(std::wstring_view text) {
    RegValue v{regtype::Sz, {}};
    // Two bytes for each character and two for the NUL, low byte first: "A" becomes 41 00 00 00 in
    // hex.
    v.data.reserve((text.size() + 1) * 2);
    for (wchar_t c : text) {
        auto u = static_cast<std::uint16_t>(c);
        v.data.push_back(static_cast<std::uint8_t>(u & 0xFF));
        v.data.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    v.data.push_back(0);
    v.data.push_back(0);
    return v;
}

RegValue RegDword(std::uint32_t value) {
    // Low byte first, the order RegValueInteger reads: 258 is stored as 02 01 00 00.
    return RegValue{regtype::Dword,
                    {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                     static_cast<std::uint8_t>(value >> 16),
                     static_cast<std::uint8_t>(value >> 24)}};
}

std::wstring RegistryErrorMessage(HiveStatus status, std::wstring_view key,
                                  std::wstring_view name) {
    const std::wstring k(key);
    switch (status) {
    case HiveStatus::OpenForReadFailed:
        return texts::Format(texts::kKeyNotOpenedForRead, k);
    case HiveStatus::CreateKeyFailed:
        return texts::Format(texts::kKeyNotCreated, k);
    case HiveStatus::OpenForWriteFailed:
        return texts::Format(texts::kKeyNotOpenedForWrite, k);
    case HiveStatus::AccessValueFailed:
        return texts::Format(texts::kValueNotAccessed, k, name);
    case HiveStatus::Ok:
    case HiveStatus::Missing:
        break;
    }
    return {};
}

// Stops at the first NUL, as a reader of C strings would, and also manages data stored without
// one. Writing the loop test as i + 1 < size drops an odd last byte and avoids wrapping below zero
// on empty data.
std::optional<std::wstring> RegValueText(const RegValue& v) {
    if (v.type != regtype::Sz && v.type != regtype::ExpandSz && v.type != regtype::Binary)
        return std::nullopt;
    std::wstring text;
    for (size_t i = 0; i + 1 < v.data.size(); i += 2) {
        auto c = static_cast<wchar_t>(v.data[i] | (v.data[i + 1] << 8));
        if (c == L'\0') break;
        text.push_back(c);
    }
    return text;
}

// Differs from RegValueText in keeping inner NULs: a, NUL, b, NUL gives three characters here and
// one there. DecodeOwnDays relies on this to lose a single entry to a NUL instead of the rest of
// the list.
std::optional<std::wstring> RegValueWholeText(const RegValue& v) {
    if (v.type != regtype::Sz && v.type != regtype::ExpandSz && v.type != regtype::Binary)
        return std::nullopt;
    std::wstring text;
    text.reserve(v.data.size() / 2);
    for (size_t i = 0; i + 1 < v.data.size(); i += 2)
        text.push_back(static_cast<wchar_t>(v.data[i] | (v.data[i + 1] << 8)));
    // Trailing NULs are dropped however many there are, since the stored length may count the
    // terminator.
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

std::optional<std::int32_t> ParseDecimal(std::wstring_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    // An empty text or a sign alone is no number. Blanks are not skipped, so " 5" fails as well.
    if (i == text.size()) return std::nullopt;
    std::int64_t n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') return std::nullopt;
        n = n * 10 + (text[i] - L'0');
        // The limit is one above the largest int32, because the sign is applied later and
        // -2147483648 must pass; the second test then refuses +2147483648. Testing after each
        // digit also keeps n far from overflowing on a long text.
        if (n > 2147483648LL) return std::nullopt;
    }
    if (negative) n = -n;
    if (n > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

std::optional<std::int32_t> RegValueInteger(const RegValue& v) {
    switch (v.type) {
    case regtype::Dword:
        // A DWORD must have exactly four bytes; QWORD and binary data may have any length up to
        // eight, and empty data reads as 0.
        if (v.data.size() != 4) return std::nullopt;
        [[fallthrough]];
    case regtype::Qword:
    case regtype::Binary: {
        if (v.data.size() > 8) return std::nullopt;
        std::uint64_t n = 0;
        // Runs from the last byte to the first because the lowest is stored first: 02 01 gives 1 *
        // 256 + 2 = 258. The post-decrement in the test lets the unsigned index end at 0.
        for (size_t i = v.data.size(); i-- > 0;)
            n = (n << 8) | v.data[i];
        // Keeps the low 32 bits, so a DWORD of FFFFFFFF in hex is -1 and a larger QWORD loses its
        // upper half.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
    }
    case regtype::Sz:
    case regtype::ExpandSz:
        return ParseDecimal(*RegValueText(v));
    default:
        return std::nullopt;
    }
}

namespace {

// Compared with text that Upper has folded, so an entry added here must be in capitals to match.
constexpr std::array<std::wstring_view, 3> kTrueTexts{L"TRUE", L"YES", L"Y"};
constexpr std::array<std::wstring_view, 3> kFalseTexts{L"FALSE", L"NO", L"N"};

std::wstring Upper(std::wstring s) {
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}

} // namespace

// Takes just the type from `current`, except for a setting that is neither bool nor int, which
// comes back unchanged. An empty result means the stored value does not fit that type.
std::optional<SettingValue> ReadSetting(const RegValue& v, const SettingValue& current) {
    if (current.IsBool()) {
        // Words come before numbers, and binary data gets here too, so bytes that spell "yes" in
        // UTF-16 turn the setting on.
        if (const auto text = RegValueText(v)) {
            const std::wstring upper = Upper(*text);
            for (auto t : kTrueTexts)
                if (upper == t) return SettingValue::Bool(true);
            for (auto t : kFalseTexts)
                if (upper == t) return SettingValue::Bool(false);
        }
        // All of a QWORD counts: 2^32 is on, though its low 32 bits are 0.
        if (RegValueInteger(v) && v.type != regtype::Sz && v.type != regtype::ExpandSz)
            return SettingValue::Bool(
                std::any_of(v.data.begin(), v.data.end(), [](std::uint8_t b) { return b != 0; }));
        // Reached with a result for text alone: "0" is off, "2" and "-1" are on, and an empty text
        // falls through to no result.
        if (auto n = RegValueInteger(v)) return SettingValue::Bool(*n != 0);
        return std::nullopt;
    }
    if (current.IsInt()) {
        if (auto n = RegValueInteger(v)) return SettingValue::Int(*n);
        return std::nullopt;
    }
    return current;
}

std::vector<std::wstring> SplitWords(std::wstring_view text) {
    std::vector<std::wstring> words;
    std::wstring word;
    for (wchar_t c : text) {
        // Commas and blanks both separate and runs of them yield no empty words: "a, b,,c" gives
        // a, b and c. A tab is an ordinary character.
        if (c == L',' || c == L' ') {
            if (!word.empty()) words.push_back(std::move(word));
            // Clearing gives the moved-from string a known empty state before the next word is
            // gathered.
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    // The last word has no separator behind it, so it is added here.
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

} // namespace tulma
